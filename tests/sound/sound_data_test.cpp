// The data kit's recordings and pieces, as the game loads them.
#include <gtest/gtest.h>

#include "platform/audio_headless.h"
#include "platform/files.h"
#include "platform/music_midi.h"
#include "sound/sound_fixture.h"

namespace {

TEST(SoundData, EveryRecordingFitsTheLayoutAndLoads) {
  std::vector<std::string> names;
  for (int n = 1; n <= media::kSeVoiceCount; ++n) names.push_back(media::SeFileName(n));
  for (int k = 1; k <= media::kVoiceClipCount; ++k) names.push_back(media::VoiceClipFileName(k));
  for (const std::string& name : names) {
    bool ok = false;
    const auto bytes = platform::ReadFileAll(name, 200000, ok);
    ASSERT_TRUE(ok) << name;
    EXPECT_GT(bytes.size(), 500u) << name;
    EXPECT_LE(bytes.size(), 100000u) << name;
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF") << name;
    // Not silent where it is played from. Steady tones peak lowest, about
    // 11 dB down, as their level is held to that of the others.
    int loudest = 0;
    // The bound adds 400 to i instead of subtracting it from the unsigned size, which would wrap
    // for a short file; the size check above does not stop the test.
    for (size_t i = 100; i + 400 < bytes.size(); ++i) loudest = std::max(loudest, std::abs(bytes[i] - 128));
    // 32 of 128 steps is a quarter of full scale, about 12 dB down.
    EXPECT_GT(loudest, 32) << name;
  }
  media::SoundRequest = {};
  media::SoundUnitInitialization();
  media::CreateEffectVoices(false);
  EXPECT_EQ(media::SoundRequest.SoundUnavailable, 0);
  // 26 effect voices of seven buffers each, an original and its duplicates, plus six single-buffer
  // clips: 182 + 6 = 188.
  EXPECT_EQ(platform::audio::headless::LiveBuffers(), 26 * 7 + 6);
  media::FreeEffectVoices();
}

TEST(SoundData, EveryPieceReadsBackWithALengthFitForItsMoment) {
  struct Case {
    const char* name;
    int min_s, max_s;
  };
  const Case cases[] = {
      {"init.mid", 40, 180},  {"title.mid", 40, 180}, {"bgm_r.mid", 40, 180}, {"bgm01.mid", 40, 180},
      {"bgm02.mid", 40, 180}, {"bgm03.mid", 40, 180}, {"bgm04.mid", 40, 180}, {"bgm05.mid", 40, 180},
      {"boss.mid", 30, 180},  {"name.mid", 30, 180},  {"end.mid", 3, 15},     {"clr.mid", 3, 15},
  };
  for (const Case& c : cases) {
    platform::midi::Song song;
    bool not_found = true;
    ASSERT_TRUE(platform::midi::LoadFile(c.name, song, not_found)) << c.name;
    // Lengths are in microseconds, so a 40-second minimum is compared as 40000000.
    EXPECT_GE(song.length_us, c.min_s * 1000000LL) << c.name;
    EXPECT_LE(song.length_us, c.max_s * 1000000LL) << c.name;
    int notes = 0;
    // The mask drops the channel, so 0x93 counts as a note-on just like 0x90. A note-on with
    // velocity 0 ends a note and is left out. Each match adds 1.
    for (const auto& e : song.events) notes += (e.status & 0xF0) == 0x90 && e.data2 > 0;
    EXPECT_GT(notes, 20) << c.name;
  }
}

}  // namespace
