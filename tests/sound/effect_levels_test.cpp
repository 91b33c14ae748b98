// The recordings' levels, measured on the samples the game plays: none
// stands far above or below the others, none sits off the centre line, and
// none starts or stops with a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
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

}  // namespace
