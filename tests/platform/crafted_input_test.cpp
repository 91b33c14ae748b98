// Crafted data files whose numbers overflow the readers' arithmetic: each is
// refused or held in range, never undefined (the sanitizer build checks).
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap.h"
#include "platform/music.h"
#include "platform/music_midi.h"
#include "platform/music_synth.h"
#include "platform/platform.h"
#include "sound/sound_fixture.h"

namespace {

namespace midi = platform::midi;
using Bytes = std::vector<uint8_t>;

void VarLen(Bytes& o, uint32_t v) {
  uint8_t b[4];
  int n = 0;
  do {
    b[n++] = v & 0x7F;
    v >>= 7;
  } while (v != 0);
  while (n > 1) o.push_back(b[--n] | 0x80);
  o.push_back(b[0]);
}

// One track: an optional tempo, then `steps` text events each `delta` ticks
// after the one before, then a note and the end of track.
Bytes Piece(uint16_t division, uint32_t tempo, uint32_t delta, int steps) {
  Bytes t;
  if (tempo != 0) t.insert(t.end(), {0x00, 0xFF, 0x51, 0x03, uint8_t(tempo >> 16), uint8_t(tempo >> 8), uint8_t(tempo)});
  for (int i = 0; i < steps; ++i) {
    VarLen(t, delta);
    t.insert(t.end(), {0xFF, 0x01, 0x00});
  }
  t.insert(t.end(), {0x00, 0x90, 60, 100, 0x00, 0xFF, 0x2F, 0x00});
  Bytes f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, uint8_t(division >> 8), uint8_t(division), 'M', 'T', 'r', 'k'};
  const uint32_t n = static_cast<uint32_t>(t.size());
  f.insert(f.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
  f.insert(f.end(), t.begin(), t.end());
  return f;
}

constexpr uint32_t kLongestDelta = 0x0FFFFFFF;  // the largest four-byte number

TEST(CraftedMidi, APieceWithNoUsableLengthIsABadFile) {
  struct Case {
    const char* what;
    Bytes file;
    bool usable;
    int64_t length_us;  // when usable
  };
  const Case cases[] = {
      // 2^28 ticks at one tick a quarter of 16.7 s: about 142 years.
      {"slowest tempo, longest delta", Piece(1, 0xFFFFFF, kLongestDelta, 1), false, 0},
      // Summed past any 64-bit count of microseconds (2^62 ticks of 16.7 s).
      {"thousands of longest deltas", Piece(1, 0xFFFFFF, kLongestDelta, 1 << 14), false, 0},
      // SMPTE time, 24 frames of one tick a second: 2^28 / 24 s, over 49 days.
      {"SMPTE ticks past the limit", Piece(0xE801, 0, kLongestDelta, 1), false, 0},
      // The default tempo at 96 ticks a quarter: 2^28 ticks are 16 days.
      {"sixteen days", Piece(96, 0, kLongestDelta, 1), true, int64_t{kLongestDelta} * 500000 / 96},
      {"an ordinary second", Piece(96, 0, 192, 1), true, 1000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    midi::Song s;
    ASSERT_EQ(midi::Parse(c.file.data(), c.file.size(), s), c.usable);
    if (!c.usable) {
      EXPECT_TRUE(s.events.empty());
      EXPECT_EQ(s.length_us, 0);
      continue;
    }
    EXPECT_EQ(s.length_us, c.length_us);
    ASSERT_FALSE(s.events.empty());
    EXPECT_EQ(s.events.back().time_us, c.length_us);
  }
}

TEST(CraftedMidi, TheSequencerReportsSuchAPieceAsAnInvalidFile) {
  platform::Init(platform::BackendKind::Headless);
  platform::headless::Reset();
  testutil::TempDir dir;
  soundtest::WriteFile("long.mid", Piece(1, 0xFFFFFF, kLongestDelta, 1 << 14));
  EXPECT_EQ(platform::seq::Open(dir.path() + "/long.mid"), platform::seq::MCIERR_INVALID_FILE);
  soundtest::WriteFile("days.mid", Piece(96, 0, kLongestDelta, 1));
  ASSERT_EQ(platform::seq::Open(dir.path() + "/days.mid"), platform::seq::MCI_OK);
  // The last millisecond of sixteen days is in range, and the position is
  // exact there.
  const uint32_t last_ms = platform::seq::LengthMs();
  EXPECT_EQ(last_ms, static_cast<uint32_t>(int64_t{kLongestDelta} * 500000 / 96 / 1000));
  EXPECT_EQ(platform::seq::Seek(last_ms), platform::seq::MCI_OK);
  EXPECT_EQ(platform::seq::PositionMs(), last_ms);
  EXPECT_EQ(platform::seq::Seek(last_ms + 1), platform::seq::MCIERR_OUTOFRANGE);
  platform::seq::Close();
}

TEST(CraftedMidi, ACursorHoldsAnyTimeOfAHandMadeSongInRange) {
  auto song = std::make_shared<midi::Song>();
  song->length_us = INT64_MAX;
  song->events.push_back({INT64_MAX, 0x90, 60, 100});
  midi::SongCursor c;
  c.Load(song, 48000);
  c.Seek(INT64_MAX, nullptr);
  EXPECT_EQ(c.PositionUs(), midi::kMaxLengthUs);
  EXPECT_TRUE(c.AtEnd());
  c.Seek(INT64_MIN, nullptr);
  EXPECT_EQ(c.PositionUs(), 0);
  EXPECT_EQ(c.Advance(480, nullptr, nullptr), 480);
  EXPECT_EQ(c.PositionUs(), 10000);
}

// A 54-byte header, then the pixel rows.
Bytes Bitmap(int32_t width, int32_t height, uint16_t bpp, uint32_t data_off, const Bytes& pixels) {
  // Made at its final size: growing it with insert trips a false bounds
  // warning in GCC 12.
  Bytes f(54 + pixels.size(), 0);
  auto le32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
  };
  f[0] = 'B', f[1] = 'M';
  le32(10, data_off);
  le32(14, 40);
  le32(18, static_cast<uint32_t>(width));
  le32(22, static_cast<uint32_t>(height));
  f[26] = 1;
  f[28] = uint8_t(bpp);
  std::copy(pixels.begin(), pixels.end(), f.begin() + 54);
  return f;
}

TEST(CraftedBitmap, ImpossibleSizesAreRefusedAndRowsLandTheRightWayUp) {
  platform::Init(platform::BackendKind::Headless);
  // Two rows of two palette pixels, each row padded to four bytes.
  const Bytes rows = {1, 2, 0, 0, 3, 4, 0, 0};
  struct Case {
    const char* what;
    Bytes file;
    bool ok;
    uint8_t top_left, bottom_left;  // when drawn
  };
  const Case cases[] = {
      {"bottom-up", Bitmap(2, 2, 8, 54, rows), true, 3, 1},
      {"top-down", Bitmap(2, -2, 8, 54, rows), true, 1, 3},
      {"height INT32_MIN", Bitmap(2, INT32_MIN, 8, 54, rows), false, 0, 0},
      {"height INT32_MAX", Bitmap(2, INT32_MAX, 8, 54, rows), false, 0, 0},
      {"height zero", Bitmap(2, 0, 8, 54, rows), false, 0, 0},
      {"one row more than the file", Bitmap(2, 3, 8, 54, rows), false, 0, 0},
      {"rows past the end", Bitmap(2, 2, 8, 58, rows), false, 0, 0},
      {"data offset past the end", Bitmap(2, 1, 8, UINT32_MAX, rows), false, 0, 0},
      {"widest 24-bit rows", Bitmap(INT32_MAX, INT32_MAX, 24, 54, rows), false, 0, 0},
      {"negative width", Bitmap(-2, 2, 8, 54, rows), false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Surface8 target(4, 4);
    EXPECT_EQ(platform::DrawBitmapBytes(c.file.data(), c.file.size(), target, 0, 0, 4, 4), c.ok);
    EXPECT_EQ(target.At(0, 0), c.top_left);
    EXPECT_EQ(target.At(0, 1), c.bottom_left);
  }
  // The same through a file.
  testutil::TempDir dir;
  soundtest::WriteFile("min.bmp", Bitmap(2, INT32_MIN, 8, 54, rows));
  platform::Surface8 target(4, 4);
  EXPECT_FALSE(platform::LoadBitmapInto("min.bmp", target, 0, 0, 4, 4));
}

}  // namespace
