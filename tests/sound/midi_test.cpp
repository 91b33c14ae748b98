#include <gtest/gtest.h>

#include "platform/music_midi.h"

namespace {

using platform::midi::Parse;
using platform::midi::Song;

std::vector<uint8_t> Header(uint16_t format, uint16_t tracks, uint16_t division) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format), 0, uint8_t(tracks), uint8_t(division >> 8),
          uint8_t(division)};
}
void AddTrack(std::vector<uint8_t>& f, const std::vector<uint8_t>& body) {
  const uint32_t n = static_cast<uint32_t>(body.size());
  f.insert(f.end(), {'M', 'T', 'r', 'k', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  f.insert(f.end(), body.begin(), body.end());
}

TEST(MidiFile, TempoMapFromOneTrackTimesTheOthers) {
  // 96 ticks a quarter. Track 0: 120 bpm, at tick 192 (1 s) 60 bpm.
  auto f = Header(1, 2, 96);
  AddTrack(f, {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,   // 500000 us
               0x81, 0x40, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,  // +192: 1000000 us
               0x00, 0xFF, 0x2F, 0x00});
  // Track 1, running status: notes at 0, 192 and 288 ticks, end at 384.
  AddTrack(f, {0x00, 0x90, 60, 100, 0x81, 0x40, 62, 100, 0x60, 64, 0, 0x60, 0xFF, 0x2F, 0x00});
  Song s;
  ASSERT_TRUE(Parse(f.data(), f.size(), s));
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].time_us, 0);
  EXPECT_EQ(s.events[1].time_us, 1000000);
  EXPECT_EQ(s.events[1].data1, 62);
  EXPECT_EQ(s.events[2].time_us, 2000000);  // 96 ticks at 60 bpm: one second more
  EXPECT_EQ(s.events[2].data2, 0);
  EXPECT_EQ(s.length_us, 3000000);
}

TEST(MidiFile, DamagedFilesAreRefusedOrCutWhereTheDamageBegins) {
  Song s;
  const std::vector<uint8_t> not_midi(40, 'x');
  EXPECT_FALSE(Parse(not_midi.data(), not_midi.size(), s));
  auto no_tracks = Header(0, 1, 96);
  EXPECT_FALSE(Parse(no_tracks.data(), no_tracks.size(), s));
  // A file cut in the middle of a note-off, its track still claiming the
  // whole length, keeps the notes before the cut.
  auto cut = Header(0, 1, 96);
  AddTrack(cut, {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
  cut.erase(cut.end() - 5, cut.end());
  ASSERT_TRUE(Parse(cut.data(), cut.size(), s));
  EXPECT_EQ(s.events.size(), 1u);
  // Data without a status byte first is not a track we can read.
  auto no_status = Header(0, 1, 96);
  AddTrack(no_status, {0x00, 60, 100});
  ASSERT_TRUE(Parse(no_status.data(), no_status.size(), s));
  EXPECT_TRUE(s.events.empty());
}

}  // namespace
