// The recordings' file layout and the small wave tools.
#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include "tools/mkdata/sound_kit.h"

namespace mkdata::sfx {

namespace {

// The standard 44-byte header of an 8-bit mono PCM wave file.
#pragma pack(push, 1)
struct WaveHeader {
  // The struct only supplies field offsets and the size to EffectFile, which writes the header
  // byte by byte, so the host's byte order never reaches the file.
  char riff[4];
  uint32_t riff_size;
  char wave[4];
  char fmt[4];
  uint32_t fmt_size;
  uint16_t format_tag;
  uint16_t channels;
  uint32_t samples_per_sec;
  uint32_t bytes_per_sec;
  uint16_t block_align;
  uint16_t bits_per_sample;
  char data[4];
  uint32_t data_size;
};
#pragma pack(pop)
static_assert(sizeof(WaveHeader) == 44, "wave header is 44 bytes");

// Unsigned 8-bit samples swing round the middle of 0..255, so a zero byte would be full negative
// swing.
constexpr uint8_t kSilence = 128;

// Stores the low byte first, as RIFF needs: 22050 (0x5622) in four bytes becomes 22 56 00 00. The
// buffer must already reach at + bytes.
void PutLe(std::vector<uint8_t>& out, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

std::vector<uint8_t> EffectFile(const Wave& samples) {
  const size_t total = kHeadBytes + samples.size() + kTailBytes;
  // This admits 1 to 99500 samples, about 4.5 seconds; an empty wave totals 500 bytes and throws.
  if (total < kMinFileBytes || total > kMaxFileBytes)
    throw std::runtime_error("effect recording of " + std::to_string(total) + " bytes");
  // The padding and the tail are silence inside the data chunk, so the file
  // is an ordinary wave file as well.
  std::vector<uint8_t> out(total, kSilence);
  // For 1000 samples the total is 1500, the data size 1456 (56 padding, 1000 samples, 400 tail)
  // and the RIFF size 1492.
  const size_t data_size = total - sizeof(WaveHeader);
  auto put = [&](size_t at, const char* tag) { std::copy(tag, tag + 4, out.begin() + static_cast<long>(at)); };
  put(offsetof(WaveHeader, riff), "RIFF");
  PutLe(out, offsetof(WaveHeader, riff_size), static_cast<uint32_t>(total - 8), 4);
  put(offsetof(WaveHeader, wave), "WAVE");
  put(offsetof(WaveHeader, fmt), "fmt ");
  PutLe(out, offsetof(WaveHeader, fmt_size), 16, 4);
  PutLe(out, offsetof(WaveHeader, format_tag), 1, 2);
  PutLe(out, offsetof(WaveHeader, channels), 1, 2);
  PutLe(out, offsetof(WaveHeader, samples_per_sec), kRate, 4);
  PutLe(out, offsetof(WaveHeader, bytes_per_sec), kRate, 4);
  PutLe(out, offsetof(WaveHeader, block_align), 1, 2);
  PutLe(out, offsetof(WaveHeader, bits_per_sample), 8, 2);
  put(offsetof(WaveHeader, data), "data");
  PutLe(out, offsetof(WaveHeader, data_size), static_cast<uint32_t>(data_size), 4);
  for (size_t i = 0; i < samples.size(); ++i) {
    const float v = std::clamp(samples[i], -1.0f, 1.0f);
    // 1.0 becomes 255, 0 becomes 128 and -1.0 becomes 1.
    out[kHeadBytes + i] = static_cast<uint8_t>(std::clamp(std::lround(v * 127.0f) + 128, 0L, 255L));
  }
  return out;
}

// Overlaps add up unclipped, so a mix may pass full scale until Normalize brings it down. The
// start time must not be negative, as it becomes an unsigned index.
void MixInto(Wave& dst, const Wave& src, double at, float gain) {
  const size_t start = static_cast<size_t>(Samples(at));
  if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Normalize(Wave& w, float peak) {
  float m = 0;
  for (float s : w) m = std::max(m, std::fabs(s));
  // A silent or empty wave has no peak to divide by and stays as it is.
  if (m <= 0) return;
  for (float& s : w) s *= peak / m;
}

void FadeOut(Wave& w, double seconds) {
  const size_t n = std::min(w.size(), static_cast<size_t>(Samples(seconds)));
  // Gains for n = 4 run 1, 0.75, 0.5, 0.25: the last sample is near zero, not at it.
  for (size_t i = 0; i < n; ++i) w[w.size() - n + i] *= static_cast<float>(n - i) / static_cast<float>(n);
}

void FadeIn(Wave& w, double seconds) {
  const size_t n = std::min(w.size(), static_cast<size_t>(Samples(seconds)));
  // Unlike FadeOut, this reaches exact zero, at the first sample.
  for (size_t i = 0; i < n; ++i) w[i] *= static_cast<float>(i) / static_cast<float>(n);
}

double Rms(const Wave& w) {
  if (w.empty()) return 0;
  double sum = 0;
  for (float s : w) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(w.size()));
}

void FitRms(Wave& w, double low, double high, float max_peak) {
  const double now = Rms(w);
  if (now <= 0 || (now >= low && now <= high)) return;
  double g = (now > high ? high : low) / now;
  float peak = 0;
  for (float s : w) peak = std::max(peak, std::fabs(s));
  // Only raising can push the peak too high. With RMS 0.063, low 0.126 and peak 0.7, the gain of 2
  // is cut to 0.95 / 0.7, about 1.36, leaving the level below low.
  if (now < low && peak > 0) g = std::min(g, static_cast<double>(max_peak / peak));
  for (float& s : w) s *= static_cast<float>(g);
}

}  // namespace mkdata::sfx
