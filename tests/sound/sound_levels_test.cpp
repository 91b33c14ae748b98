// The sound data's levels, measured on what the game plays: no recording
// stands far above or below the others, sits off the centre line, or starts
// or stops with a jump; no piece of music comes near full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/music_midi.h"
#include "platform/music_synth.h"
#include "sound/sound_fixture.h"

namespace {

// The recordings' layout: samples after a 100-byte head, before a 400-byte tail.
constexpr size_t kHeadBytes = 100, kTailBytes = 400;
constexpr int kCentre = 128;

struct Level {
  std::string name;
  double rms_db = 0;  // of the samples as -1..1
  double dc = 0;      // their mean, in the same units
  int first = 0, last = 0;
  bool read = false;
};

Level Measure(const std::string& name) {
  Level l;
  l.name = name;
  bool ok = false;
  const auto bytes = platform::ReadFileAll(name, 200000, ok);
  if (!ok || bytes.size() <= kHeadBytes + kTailBytes) return l;
  const size_t begin = kHeadBytes, end = bytes.size() - kTailBytes;
  double sum = 0, sum_sq = 0;
  for (size_t i = begin; i < end; ++i) {
    const double v = (bytes[i] - kCentre) / 128.0;
    sum += v;
    sum_sq += v * v;
  }
  const double n = static_cast<double>(end - begin);
  l.dc = sum / n;
  l.rms_db = 20 * std::log10(std::max(std::sqrt(sum_sq / n), 1e-9));
  l.first = bytes[begin];
  l.last = bytes[end - 1];
  l.read = true;
  return l;
}

TEST(SoundData, EveryRecordingSitsNearTheOthersLevelOnTheCentreWithoutClicks) {
  std::vector<Level> levels;
  for (int n = 1; n <= media::kSeVoiceCount; ++n) levels.push_back(Measure(media::SeFileName(n)));
  for (int k = 1; k <= media::kVoiceClipCount; ++k) levels.push_back(Measure(media::VoiceClipFileName(k)));
  std::vector<double> rms;
  for (const Level& l : levels) rms.push_back(l.rms_db);
  std::nth_element(rms.begin(), rms.begin() + static_cast<long>(rms.size() / 2), rms.end());
  const double median = rms[rms.size() / 2];

  // Each rule: how far a recording may stray, and by how much it does.
  struct Rule {
    const char* what;
    double limit;
    double (*measure)(const Level&, double median);
  };
  const Rule rules[] = {
      {"RMS level from the median (dB)", 5.0, [](const Level& l, double m) { return std::fabs(l.rms_db - m); }},
      {"DC offset", 0.02, [](const Level& l, double) { return std::fabs(l.dc); }},
      {"first sample from the centre (steps)", 4, [](const Level& l, double) { return std::abs(l.first - kCentre) * 1.0; }},
      {"last sample from the centre (steps)", 4, [](const Level& l, double) { return std::abs(l.last - kCentre) * 1.0; }},
  };
  for (const Level& l : levels) {
    ASSERT_TRUE(l.read) << l.name;
    for (const Rule& r : rules) EXPECT_LE(r.measure(l, median), r.limit) << l.name << ": " << r.what;
  }
}

// Every piece through the game's own synthesizer, from start to end. A
// piece that wants more voices than the synthesizer has gets notes cut, and
// costs the most to play.
TEST(SoundData, EveryPieceLeavesHeadroomAndSpareVoicesOnTheSynthesizer) {
  constexpr int kRate = 22050, kBlock = 1024;
  constexpr float kFullScale = 32767.0f;
  // At least 7.5 dB below full scale, so a louder General MIDI bank or
  // renderer does not clip either.
  const float limit = kFullScale * std::pow(10.0f, -7.5f / 20);
  auto synth = platform::midi::Synth::Create(kRate, platform::midi::SoundFontPath());
  if (!synth) GTEST_SKIP() << "no General MIDI bank at " << platform::midi::SoundFontPath();
  for (const char* name : {"init.mid", "title.mid", "bgm_r.mid", "bgm01.mid", "bgm02.mid", "bgm03.mid", "bgm04.mid",
                           "bgm05.mid", "boss.mid", "name.mid", "end.mid", "clr.mid"}) {
    auto song = std::make_shared<platform::midi::Song>();
    bool not_found = false;
    ASSERT_TRUE(platform::midi::LoadFile(name, *song, not_found)) << name;
    synth->Reset();
    platform::midi::SongCursor cursor;
    cursor.Load(song, kRate);
    cursor.Seek(0, synth.get());
    std::vector<float> out(2 * kBlock);
    float peak = 0;
    int voices = 0;
    while (!cursor.AtEnd()) {
      std::fill(out.begin(), out.end(), 0.0f);
      cursor.Advance(kBlock, synth.get(), out.data());
      for (float v : out) peak = std::max(peak, std::fabs(v));
      voices = std::max(voices, synth->ActiveVoices());
    }
    EXPECT_LT(voices, platform::midi::Synth::kPolyphony) << name << " wants " << voices << " voices at once";
    EXPECT_LT(peak, limit) << name << " peaks at " << 20 * std::log10(peak / kFullScale) << " dB";
    EXPECT_GT(peak, limit / 8) << name << " is heard";
  }
}

}  // namespace
