// The six voice clips: short calls spoken by a small formant synthesizer (a
// glottal buzz through three vocal-tract resonances, noise for consonants).
#include <algorithm>
#include <cstring>

#include "tools/mkdata/sound_kit.h"

namespace mkdata::sfx {
namespace {

// How a sound is made: voiced (vowels, l, m, n, r, w), noise (s, sh, f),
// a plosive (a short closure, then a burst), voiced noise (v) or a pause.
enum class Kind { Voiced, Fricative, Plosive, VoicedFricative, Pause };

struct Phone {
  const char* name;
  Kind kind;
  double f1, f2, f3;   // vocal-tract resonances
  float voice;         // loudness of the buzz
  double noise_hz;     // centre of the noise band
  double noise_bw;
  float noise;         // loudness of the noise beside a vowel's buzz
};

constexpr Phone kPhones[] = {
    {"a", Kind::Voiced, 750, 1200, 2500, 1.0f, 0, 0, 0},
    {"e", Kind::Voiced, 500, 1900, 2550, 1.0f, 0, 0, 0},
    {"i", Kind::Voiced, 300, 2250, 3000, 0.9f, 0, 0, 0},
    {"o", Kind::Voiced, 500, 850, 2400, 1.0f, 0, 0, 0},
    {"u", Kind::Voiced, 330, 800, 2300, 0.85f, 0, 0, 0},
    {"ae", Kind::Voiced, 700, 1700, 2500, 1.0f, 0, 0, 0},
    {"uh", Kind::Voiced, 620, 1200, 2450, 1.0f, 0, 0, 0},
    {"er", Kind::Voiced, 480, 1350, 1700, 0.9f, 0, 0, 0},
    {"l", Kind::Voiced, 380, 1100, 2600, 0.55f, 0, 0, 0},
    {"m", Kind::Voiced, 280, 1000, 2300, 0.35f, 0, 0, 0},
    {"n", Kind::Voiced, 280, 1600, 2600, 0.35f, 0, 0, 0},
    {"w", Kind::Voiced, 300, 700, 2200, 0.5f, 0, 0, 0},
    {"s", Kind::Fricative, 0, 0, 0, 0, 5500, 3000, 0.35f},
    {"sh", Kind::Fricative, 0, 0, 0, 0, 3000, 2000, 0.4f},
    {"f", Kind::Fricative, 0, 0, 0, 0, 6000, 5000, 0.15f},
    {"v", Kind::VoicedFricative, 330, 1000, 2300, 0.4f, 4500, 3000, 0.1f},
    {"k", Kind::Plosive, 0, 0, 0, 0, 2200, 1500, 0.5f},
    {"g", Kind::Plosive, 0, 0, 0, 0, 1800, 1200, 0.4f},
    {"t", Kind::Plosive, 0, 0, 0, 0, 4500, 2500, 0.45f},
    {"b", Kind::Plosive, 0, 0, 0, 0, 700, 600, 0.35f},
    {"_", Kind::Pause, 0, 0, 0, 0, 0, 0, 0},
};

const Phone& Find(const char* name) {
  for (const Phone& p : kPhones)
    if (std::strcmp(p.name, name) == 0) return p;
  return kPhones[std::size(kPhones) - 1];
}

// One piece of a call: a phone held for a time, its pitch gliding.
struct Seg {
  const char* phone;
  double seconds;
  double f0_from, f0_to;
  float loud = 1.0f;
};

// A vocal-tract resonance with unity gain at 0 Hz, so every vowel comes out
// about as loud as the buzz that drives it.
struct Formant {
  double y1 = 0, y2 = 0;
  float Run(float x, double hz, double bandwidth) {
    const double c = -std::exp(-2 * kPi * bandwidth / kRate);
    const double b = 2 * std::exp(-kPi * bandwidth / kRate) * std::cos(2 * kPi * hz / kRate);
    const double y = (1 - b - c) * x + b * y1 + c * y2;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
  }
};

// The glottal pulse (Rosenberg's shape) at phase p, 0..1.
double Glottal(double p) {
  constexpr double kOpen = 0.4, kClose = 0.16;
  if (p < kOpen) return 0.5 * (1 - std::cos(kPi * p / kOpen));
  if (p < kOpen + kClose) return std::cos(kPi * (p - kOpen) / (2 * kClose));
  return 0;
}

Wave Speak(const std::vector<Seg>& segs, uint32_t seed) {
  // Per-sample targets, smoothed below so the tract glides between phones.
  struct Target {
    double f1, f2, f3, f0;
    float voice, noise;
    double noise_hz, noise_bw;
  };
  std::vector<Target> tr;
  double last_f1 = 500, last_f2 = 1500, last_f3 = 2500;
  for (const Seg& s : segs) {
    const Phone& p = Find(s.phone);
    const int n = Samples(s.seconds);
    if (p.kind == Kind::Voiced || p.kind == Kind::VoicedFricative) {
      last_f1 = p.f1;
      last_f2 = p.f2;
      last_f3 = p.f3;
    }
    for (int i = 0; i < n; ++i) {
      const double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
      Target t{last_f1, last_f2, last_f3, s.f0_from + (s.f0_to - s.f0_from) * u, 0, 0, p.noise_hz, p.noise_bw};
      switch (p.kind) {
        case Kind::Voiced: t.voice = p.voice * s.loud; break;
        case Kind::VoicedFricative:
          t.voice = p.voice * s.loud;
          t.noise = p.noise * s.loud;
          break;
        case Kind::Fricative: t.noise = p.noise * s.loud; break;
        case Kind::Plosive:
          // Closure for the first half, then the burst dying away.
          t.noise = i < n / 2 ? 0.0f : p.noise * s.loud * Decay(static_cast<double>(i - n / 2) / kRate, 0.012);
          break;
        case Kind::Pause: break;
      }
      tr.push_back(t);
    }
  }
  // The buzz through the tract and the noise are made apart and each brought
  // to its level, so a consonant stands to its vowel as the table says.
  Wave voiced(tr.size()), noisy(tr.size());
  Noise noise(seed);
  Osc glottis, vibrato;
  Formant r1, r2, r3;
  Resonator fric;
  LowPass sf1, sf2, sf3, sv, sn;
  double prev_g = 0;
  double f1 = tr.empty() ? 500 : tr[0].f1, f2 = tr.empty() ? 1500 : tr[0].f2, f3 = tr.empty() ? 2500 : tr[0].f3;
  double voiced_sq = 0, noisy_sq = 0;
  size_t voiced_n = 0, noisy_n = 0;
  for (size_t i = 0; i < tr.size(); ++i) {
    const Target& t = tr[i];
    f1 = sf1.Run(static_cast<float>(t.f1), 60);
    f2 = sf2.Run(static_cast<float>(t.f2), 60);
    f3 = sf3.Run(static_cast<float>(t.f3), 60);
    const float voice = sv.Run(t.voice, 150);
    const float fr = sn.Run(t.noise, 400);
    const double f0 = t.f0 * (1 + 0.012 * vibrato.Sine(5.5)) * (1 + 0.004 * noise.Next());
    const double g = Glottal(glottis.Step(f0));
    // The lips radiate the pulse's change; a breath of noise rides on it.
    const float src = static_cast<float>(g - prev_g) + noise.Next() * 0.004f;
    prev_g = g;
    float x = r1.Run(src, f1, 90);
    x = r2.Run(x, f2, 110);
    x = r3.Run(x, f3, 160);
    voiced[i] = x * voice;
    noisy[i] = fric.Run(noise.Next(), t.noise_hz > 0 ? t.noise_hz : 3000, t.noise_bw > 0 ? t.noise_bw : 2000) * fr;
    if (t.voice > 0.3f) {
      voiced_sq += static_cast<double>(voiced[i]) * voiced[i] / (t.voice * t.voice);
      ++voiced_n;
    }
    if (t.noise > 0.05f) {
      noisy_sq += static_cast<double>(noisy[i]) * noisy[i] / (t.noise * t.noise);
      ++noisy_n;
    }
  }
  const double vg = voiced_n > 0 && voiced_sq > 0 ? 1 / std::sqrt(voiced_sq / voiced_n) : 1;
  const double ng = noisy_n > 0 && noisy_sq > 0 ? 1 / std::sqrt(noisy_sq / noisy_n) : 1;
  Wave w(tr.size());
  LowPass tilt;
  HighPass dc;
  for (size_t i = 0; i < w.size(); ++i)
    w[i] = dc.Run(tilt.Run(static_cast<float>(voiced[i] * vg + noisy[i] * ng), 5000), 120);
  Normalize(w, 0.9f);
  FadeOut(w, 0.03);
  return w;
}

}  // namespace

std::vector<Wave> MakeVoiceClips() {
  return {
      // vo1, a stage begins: "Let's go!"
      Speak({{"_", 0.03, 150, 150}, {"l", 0.06, 150, 155}, {"e", 0.12, 160, 172}, {"t", 0.05, 172, 172},
             {"s", 0.09, 172, 172}, {"_", 0.03, 175, 175}, {"g", 0.05, 180, 180}, {"o", 0.16, 195, 185},
             {"u", 0.13, 185, 140}},
            1),
      // vo2, the balls are called back: "Come back!"
      Speak({{"_", 0.03, 150, 150}, {"k", 0.06, 150, 150}, {"uh", 0.12, 155, 150}, {"m", 0.07, 150, 148},
             {"b", 0.05, 150, 150}, {"ae", 0.17, 175, 150}, {"k", 0.07, 150, 150}},
            2),
      // vo3, a weapon fires: "Fire!"
      Speak({{"_", 0.02, 160, 160}, {"f", 0.1, 160, 160}, {"a", 0.15, 165, 180}, {"i", 0.08, 180, 165},
             {"er", 0.18, 160, 120}},
            3),
      // vo4, a ball is lost: "Uh-oh!"
      Speak({{"_", 0.02, 180, 180}, {"uh", 0.15, 185, 175}, {"_", 0.07, 170, 170}, {"o", 0.19, 145, 125},
             {"u", 0.1, 125, 110}},
            4),
      // vo5, the ship is hit: "Ouch!"
      Speak({{"_", 0.02, 200, 200}, {"a", 0.11, 205, 235}, {"u", 0.09, 235, 200}, {"t", 0.04, 200, 200},
             {"sh", 0.12, 200, 200, 0.9f}},
            5),
      // vo6, the game is over: "Game over."
      Speak({{"_", 0.03, 130, 130}, {"g", 0.05, 130, 130}, {"e", 0.14, 132, 126}, {"i", 0.06, 126, 122},
             {"m", 0.08, 122, 118}, {"o", 0.17, 120, 112}, {"u", 0.06, 112, 108}, {"v", 0.06, 108, 104},
             {"er", 0.3, 104, 78}},
            6),
  };
}

}  // namespace mkdata::sfx
