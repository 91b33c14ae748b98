// Recordings and MIDI pieces made on the spot for the sound tests.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "media/music.h"
#include "media/sound.h"
#include "platform/headless.h"
#include "test_util.h"

namespace soundtest {

// An effect recording: 100 header bytes, the samples, a 400-byte tail.
inline void WriteRecording(const std::string& name, const std::vector<uint8_t>& samples) {
  // Laid out at its final size: growing a 100-byte vector by insertion sets
  // off a false -Warray-bounds in GCC 12's inlined reallocation.
  std::vector<uint8_t> bytes(100 + samples.size() + 400, 0x22);
  std::fill_n(bytes.begin(), 100, uint8_t{0x11});
  std::copy(samples.begin(), samples.end(), bytes.begin() + 100);
  std::FILE* f = std::fopen(name.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// n samples of one level (128 is silence).
inline std::vector<uint8_t> Level(int n, uint8_t v) { return std::vector<uint8_t>(n, v); }

// A one-track MIDI file: 480 ticks a quarter, 120 bpm, one note lasting
// `ms` milliseconds (multiples of 250 stay exact).
inline std::vector<uint8_t> MidiOfLength(int ms) {
  const uint32_t ticks = static_cast<uint32_t>(ms) * 480 / 500;
  auto varlen = [](std::vector<uint8_t>& o, uint32_t v) {
    uint8_t b[4];
    int n = 0;
    do { b[n++] = v & 0x7F; v >>= 7; } while (v != 0);
    while (n > 1) o.push_back(b[--n] | 0x80);
    o.push_back(b[0]);
  };
  std::vector<uint8_t> t;
  varlen(t, 0); t.insert(t.end(), {0xC0, 0x00});
  varlen(t, 0); t.insert(t.end(), {0x90, 60, 100});
  varlen(t, ticks); t.insert(t.end(), {0x80, 60, 0});
  varlen(t, 0); t.insert(t.end(), {0xFF, 0x2F, 0x00});
  std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
  const uint32_t n = static_cast<uint32_t>(t.size());
  f.insert(f.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  f.insert(f.end(), t.begin(), t.end());
  return f;
}

inline void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace soundtest
