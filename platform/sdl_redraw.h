// Drawing a form window only when its picture changed. A form left alone
// builds the same Dear ImGui frame again and again (its controls are polled,
// not signalled); the digest of the frame's draw lists tells whether the
// window already shows it, so the renderer draws and presents nothing then.
#pragma once
#include <cstddef>
#include <cstdint>

struct ImDrawData;

namespace platform::sdl {

// FNV-1a over byte ranges, in order.
class Digest {
 public:
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) value_ = (value_ ^ p[i]) * 0x100000001B3ull;
  }
  uint64_t Value() const { return value_; }

 private:
  uint64_t value_ = 0xCBF29CE484222325ull;
};

// Everything a frame's drawing depends on: vertices, indices, and each
// command's clip, texture and range.
uint64_t DigestOf(const ImDrawData* frame);

// What a window shows. Changed is true when the frame must be drawn and
// presented (and then counts it as shown); Forget after anything that may
// have spoilt the window's picture (exposed, resized, new textures).
class ShownFrame {
 public:
  bool Changed(uint64_t digest) {
    if (valid_ && digest == digest_) return false;
    digest_ = digest;
    valid_ = true;
    return true;
  }
  bool Changed(const ImDrawData* frame) { return Changed(DigestOf(frame)); }
  void Forget() { valid_ = false; }

 private:
  uint64_t digest_ = 0;
  bool valid_ = false;
};

}  // namespace platform::sdl
