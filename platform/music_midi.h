// Standard MIDI files (formats 0 and 1): the channel events of all tracks on
// one time line in microseconds, with the tempo map applied.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::midi {

struct Event {
  int64_t time_us = 0;
  uint8_t status = 0;  // channel message: 0x80..0xEF
  uint8_t data1 = 0;
  uint8_t data2 = 0;
};

struct Song {
  std::vector<Event> events;  // in time order; ties keep file order
  int64_t length_us = 0;      // the latest end of track (or event)
};

// Largest file we read.
constexpr size_t kMaxFileBytes = 4u << 20;
constexpr uint32_t kDefaultTempoUsPerQuarter = 500000;
// Longest piece we play: the device reports positions and lengths in 32-bit
// milliseconds. A piece whose time line runs past this has no usable length
// and is refused as a bad file; below it, times in frames fit 64 bits at any
// output rate up to kMaxRate.
constexpr int64_t kMaxLengthUs = int64_t{0xFFFFFFFF} * 1000;
constexpr int kMaxRate = 1000000;

// False when the bytes are not a MIDI file we can play.
bool Parse(const uint8_t* data, size_t size, Song& out);
// False when the file cannot be read or parsed; not_found tells which.
bool LoadFile(const std::string& path, Song& out, bool& not_found);

}  // namespace platform::midi
