// The data kit's sound workshop: small synthesis tools for the effect
// recordings and voice clips, their file layout, and the MIDI pieces.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace mkdata::sfx {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Wave = std::vector<float>;

// EffectSoundFile: a 44-byte wave header, padding to byte 100, the samples
// (8-bit unsigned mono at 22050 Hz), a 400-byte tail; 501..100000 bytes.
constexpr size_t kHeadBytes = 100;
constexpr size_t kTailBytes = 400;
constexpr size_t kMinFileBytes = 501;
constexpr size_t kMaxFileBytes = 100000;
std::vector<uint8_t> EffectFile(const Wave& samples);

inline int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }

// The one noise source: a linear congruential generator, so every build
// writes the same bytes.
struct Noise {
  uint32_t s;
  explicit Noise(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(static_cast<int32_t>(s)) / 2147483648.0f;
  }
};

// A phase accumulator; frequency may change every sample.
struct Osc {
  double phase = 0;  // 0..1
  double Step(double hz) {
    phase += hz / kRate;
    phase -= std::floor(phase);
    return phase;
  }
  float Sine(double hz) { return static_cast<float>(std::sin(2 * kPi * Step(hz))); }
  float Square(double hz, double duty = 0.5) { return Step(hz) < duty ? 1.0f : -1.0f; }
  float Saw(double hz) { return static_cast<float>(2 * Step(hz) - 1); }
  float Triangle(double hz) {
    const double p = Step(hz);
    return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  }
};

// One-pole low-pass; cutoff may change every sample.
struct LowPass {
  float y = 0;
  float Run(float x, double hz) {
    const double a = 1 - std::exp(-2 * kPi * hz / kRate);
    y += static_cast<float>(a) * (x - y);
    return y;
  }
};
struct HighPass {
  LowPass lp;
  float Run(float x, double hz) { return x - lp.Run(x, hz); }
};

// Two-pole resonator (band-pass, unity gain at the centre).
struct Resonator {
  double y1 = 0, y2 = 0;
  float Run(float x, double hz, double bandwidth) {
    const double r = std::exp(-kPi * bandwidth / kRate);
    const double c = 2 * r * std::cos(2 * kPi * hz / kRate);
    const double y = (1 - r) * x + c * y1 - r * r * y2;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y * 2);
  }
};

// Envelopes over time t in seconds.
inline float Decay(double t, double tau) { return static_cast<float>(std::exp(-t / tau)); }
inline float AttackDecay(double t, double attack, double tau) {
  return t < attack ? static_cast<float>(t / attack) : Decay(t - attack, tau);
}
// Exponential glide from a to b over d seconds, then b.
inline double Glide(double t, double a, double b, double d) {
  if (t >= d) return b;
  return a * std::pow(b / a, t / d);
}

// Adds src into dst from `at` seconds on, times gain (dst grows as needed).
void MixInto(Wave& dst, const Wave& src, double at, float gain = 1.0f);
// Scales so the loudest sample reaches peak.
void Normalize(Wave& w, float peak);
// Fades the last `seconds` to silence.
void FadeOut(Wave& w, double seconds);
// Rises from silence over the first `seconds`, so a sound starts without a click.
void FadeIn(Wave& w, double seconds);
// The root-mean-square level, 1 for a full-scale square wave.
double Rms(const Wave& w);
// Scales a wave whose RMS level lies outside low..high to the nearer bound;
// a quiet one is raised no further than to a peak of max_peak.
void FitRms(Wave& w, double low, double high, float max_peak);

// The 26 effect recordings ("bse1.wav" first) and the six voice clips.
std::vector<Wave> MakeEffects();
std::vector<Wave> MakeVoiceClips();

}  // namespace mkdata::sfx

namespace mkdata::music {

// Every piece by its file name, as standard MIDI file bytes.
struct PieceFile {
  std::string name;
  std::vector<uint8_t> bytes;
};
std::vector<PieceFile> MakePieces();

}  // namespace mkdata::music
