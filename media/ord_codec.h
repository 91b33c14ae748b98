// The run-length picture format of the sprite sheets (".ORD"): 640x480 palette
// indexes, no header. A byte 1..255 is one pixel of that colour; a 0 followed
// by a count n is n pixels of colour 0. A stream may stop early; the rest of
// the picture is then colour 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace media {

constexpr int kSheetWidth = 640;
constexpr int kSheetHeight = 480;
constexpr int kSheetPixels = kSheetWidth * kSheetHeight;  // 307200
// The reader takes at most this many bytes of a file; the rest is not read.
constexpr int kOrdReadLimit = kSheetPixels;
// Size of the static stream buffer the loader reads into.
constexpr int kOrdStreamSize = 307204;
// Longest possible stream: alternating single zeros and coloured pixels.
constexpr int kOrdMaxEncoded = kSheetPixels * 3 / 2;  // 460800

// Decodes the first n bytes of stream into picture (kSheetPixels bytes, row
// length 640). Pixels the stream does not reach become 0.
void DecodeOrd(const uint8_t* stream, size_t n, uint8_t* picture);

// Encodes a 640x480 picture whose rows are pitch bytes apart. out must hold
// kOrdMaxEncoded bytes; returns the stream length.
size_t EncodeOrd(const uint8_t* picture, int pitch, uint8_t* out);

// Convenience for tools and tests: a picture with rows of 640.
std::vector<uint8_t> EncodeOrd(const uint8_t* picture);

}  // namespace media
