// The 26 effect recordings, each made for where the game plays it.
#include <array>
#include <functional>

#include "tools/mkdata/sound_kit.h"

namespace mkdata::sfx {
namespace {

// A wave of the given length from a function of time (seconds).
Wave Gen(double seconds, const std::function<float(double)>& f) {
  Wave w(static_cast<size_t>(Samples(seconds)));
  for (size_t i = 0; i < w.size(); ++i) w[i] = f(static_cast<double>(i) / kRate);
  return w;
}

// Steady tones (alarms, blips) would stand far above the decaying hits at
// the same peak, and a soft shimmer far below: every effect's average level
// lies between -18 and -12.5 dB, as far as its peak allows.
constexpr double kEffectRmsFloor = 0.126, kEffectRmsCeiling = 0.237;
constexpr float kEffectMaxPeak = 0.95f;
// Long enough to take the click off a sound that starts at full swing,
// short enough to keep its attack.
constexpr double kEffectFadeIn = 0.002;

Wave Finish(Wave w, float peak, double fade = 0.01) {
  Normalize(w, peak);
  FitRms(w, kEffectRmsFloor, kEffectRmsCeiling, kEffectMaxPeak);
  FadeIn(w, kEffectFadeIn);
  FadeOut(w, fade);
  return w;
}

// Rumbling noise whose brightness falls: the core of every explosion.
Wave Blast(double seconds, double bright, double dark, double tau, uint32_t seed) {
  Noise n(seed);
  LowPass lp1, lp2;
  Osc sub;
  double crackle = 0;
  return Gen(seconds, [=](double t) mutable {
    const double cut = Glide(t, bright, dark, seconds * 0.9);
    float x = lp2.Run(lp1.Run(n.Next(), cut), cut);
    x *= AttackDecay(t, 0.004, tau);
    // Sparse crackles over the rumble.
    const float r = n.Next();
    if (r > 0.9965f) crackle = 1.0;
    crackle *= 0.93;
    x += static_cast<float>(crackle) * n.Next() * 0.5f * Decay(t, tau * 1.5);
    x += sub.Sine(Glide(t, 70, 32, seconds * 0.7)) * 0.7f * Decay(t, tau * 0.8);
    return x;
  });
}

// A struck bell or plate from inharmonic partials.
Wave Partials(double seconds, std::initializer_list<std::array<double, 3>> parts, uint32_t seed) {
  std::vector<std::array<double, 3>> p(parts);  // frequency, level, decay
  std::vector<Osc> osc(p.size());
  Noise n(seed);
  HighPass hp;
  return Gen(seconds, [=](double t) mutable {
    float x = 0;
    for (size_t i = 0; i < p.size(); ++i)
      x += osc[i].Sine(p[i][0]) * static_cast<float>(p[i][1]) * AttackDecay(t, 0.001, p[i][2]);
    x += hp.Run(n.Next(), 2500) * 0.6f * Decay(t, 0.006);
    return x;
  });
}

// Bell notes one after another (chimes, jingles).
Wave Bells(std::initializer_list<double> notes, double spacing, double tau, double tail) {
  Wave w;
  int i = 0;
  for (double f : notes) {
    Osc a, b, c;
    const double len = tau * 6;
    Wave note = Gen(len, [=](double t) mutable {
      const float e = AttackDecay(t, 0.002, tau);
      return (a.Sine(f) + 0.35f * b.Sine(2 * f) + 0.12f * c.Sine(3.01 * f)) * e;
    });
    MixInto(w, note, spacing * i++, 1.0f);
  }
  w.resize(static_cast<size_t>(Samples(spacing * (i - 1) + tail)), 0.0f);
  return w;
}

// A falling laser shot. A pulse narrower than half its period averages
// below zero; the offset is taken out so the shot swings round silence.
Wave Zap(double seconds, double from, double to, double duty, uint32_t seed) {
  Osc o;
  Noise n(seed);
  LowPass lp;
  const float centre = static_cast<float>(2 * duty - 1);
  return Gen(seconds, [=](double t) mutable {
    const float pulse = o.Square(Glide(t, from, to, seconds * 0.8), duty) - centre;
    const float x = pulse * 0.8f + n.Next() * 0.25f * Decay(t, 0.006);
    return lp.Run(x, 6000) * AttackDecay(t, 0.002, seconds * 0.35);
  });
}

// 1: power shot and confirming a letter: a bright zap ringing out.
Wave PowerShot() {
  Osc a, b, c;
  LowPass lp;
  return Finish(Gen(0.38, [=](double t) mutable {
                  const float zap = lp.Run(a.Square(Glide(t, 500, 2200, 0.08)), 5000) * Decay(t, 0.045);
                  const float ring = (b.Sine(1760) * 0.6f + c.Sine(2637) * 0.3f) * AttackDecay(t, 0.01, 0.09);
                  return zap * 0.6f + ring;
                }),
                0.85f, 0.05);
}

// 2: a brick breaks (with bse9), the ship's launch: a crunch.
Wave BrickBreak() {
  Noise n(2);
  LowPass lp;
  Osc o;
  float held = 0;
  int hold = 0;
  return Finish(Gen(0.26, [=](double t) mutable {
                  if (hold-- <= 0) {  // coarse grains make it crunch
                    held = n.Next();
                    hold = 6;
                  }
                  const float grit = lp.Run(held, Glide(t, 7000, 500, 0.2)) * Decay(t, 0.06);
                  const float body = o.Square(Glide(t, 320, 90, 0.12)) * 0.35f * Decay(t, 0.04);
                  return grit + body;
                }),
                0.9f, 0.04);
}

// 3: the ball bounces, the name entry's cursor: a short wooden tock.
Wave Bounce() {
  Osc o;
  Noise n(3);
  return Finish(Gen(0.09, [=](double t) mutable {
                  return o.Sine(Glide(t, 1150, 950, 0.03)) * Decay(t, 0.018) + n.Next() * 0.3f * Decay(t, 0.0015);
                }),
                0.7f, 0.02);
}

// 4: a boss is hit, the title ends: a metallic clang.
Wave Clang() {
  return Finish(Partials(0.55, {{523, 1.0, 0.22}, {1388, 0.6, 0.14}, {2090, 0.5, 0.1}, {2955, 0.35, 0.07},
                                {3720, 0.2, 0.05}},
                         4),
                0.85f, 0.08);
}

// 5: a heavy impact (with bse4): a low thump.
Wave Thump() {
  Osc o;
  Noise n(5);
  LowPass lp;
  return Finish(Gen(0.35, [=](double t) mutable {
                  return o.Sine(Glide(t, 150, 40, 0.25)) * Decay(t, 0.11) + lp.Run(n.Next(), 900) * Decay(t, 0.03);
                }),
                0.95f, 0.05);
}

// 6: the ball meets the ship, the title's cursor: a rounder pong.
Wave Pong() {
  Osc a, b;
  LowPass lp;
  return Finish(Gen(0.13, [=](double t) mutable {
                  return lp.Run(a.Square(660), 2500) * 0.5f * Decay(t, 0.03) + b.Sine(660) * Decay(t, 0.05);
                }),
                0.75f, 0.03);
}

// 7: a mid-sized burst, falling bricks, the logo landing.
Wave Explosion() { return Finish(Blast(0.7, 3500, 200, 0.16, 7), 0.9f, 0.15); }

// 8: stage cleared, the ship launched, a boss opening: a rising chime.
Wave Chime() { return Finish(Bells({1047, 1319, 1568, 2093}, 0.06, 0.14, 0.55), 0.8f, 0.15); }

// 9: a brick shatters (with bse2): glassy crackle.
Wave Shatter() {
  Noise n(9);
  HighPass hp;
  std::array<Osc, 4> tink;
  const std::array<double, 4> f = {3520, 4186, 4699, 5588};
  const std::array<double, 4> at = {0.0, 0.02, 0.045, 0.07};
  return Finish(Gen(0.25, [=](double t) mutable {
                  float x = hp.Run(n.Next(), 3000) * Decay(t, 0.03);
                  for (size_t i = 0; i < f.size(); ++i)
                    if (t >= at[i]) x += tink[i].Sine(f[i]) * 0.35f * Decay(t - at[i], 0.025);
                  return x;
                }),
                0.8f, 0.04);
}

// 10: the player's weapon fires, the intro ship, the title menu: a pew.
Wave Pew() { return Finish(Zap(0.18, 1800, 250, 0.3, 10), 0.8f, 0.03); }

// 11: the ship takes damage: a harsh buzz.
Wave HitBuzz() {
  Osc a, b;
  Noise n(11);
  LowPass lp;
  return Finish(Gen(0.18, [=](double t) mutable {
                  const float x = a.Saw(95) * b.Square(143) + n.Next() * 0.35f;
                  return lp.Run(x, 3200) * AttackDecay(t, 0.003, 0.07);
                }),
                0.85f, 0.03);
}

// 12: a warning (boss approaching, heavy damage): a two-tone alarm.
Wave Alarm() {
  Osc o;
  LowPass lp;
  constexpr double kBeep = 0.1;
  return Finish(Gen(0.6, [=](double t) mutable {
                  const int i = static_cast<int>(t / kBeep);
                  const double local = t - i * kBeep;
                  const float gate = local < 0.004 ? static_cast<float>(local / 0.004)
                                     : local < 0.085 ? 1.0f
                                     : local < 0.09 ? static_cast<float>((0.09 - local) / 0.005)
                                                    : 0.0f;
                  return lp.Run(o.Square(i % 2 == 0 ? 988 : 740), 3000) * gate;
                }),
                0.7f, 0.02);
}

// 13: a capsule is taken, a boss fires a fan: a quick rising blip.
Wave Pickup() {
  Wave w;
  const double notes[] = {880, 1175, 1568, 2349};
  for (int i = 0; i < 4; ++i) {
    Osc o;
    const double f = notes[i];
    MixInto(w, Gen(0.12, [=](double t) mutable { return o.Triangle(f) * AttackDecay(t, 0.002, i == 3 ? 0.06 : 0.03); }),
            0.04 * i);
  }
  return Finish(w, 0.75f, 0.04);
}

// 14: the big blast: a boss destroyed, the power beam, the ending.
Wave BigExplosion() {
  Wave w = Blast(1.6, 2600, 110, 0.42, 14);
  MixInto(w, Blast(1.3, 3200, 150, 0.3, 140), 0.15, 0.7f);
  return Finish(w, 0.95f, 0.4);
}

// 15: an explosion: the ship or a boss part destroyed.
Wave Explosion2() {
  Wave w = Blast(1.0, 4200, 160, 0.26, 15);
  MixInto(w, Blast(0.5, 5000, 300, 0.08, 150), 0.06, 0.5f);
  return Finish(w, 0.92f, 0.25);
}

// 16: more weapons wait in the queue: a blip-blip.
Wave BlipBlip() {
  Wave w;
  Osc a, b;
  LowPass lp1, lp2;
  MixInto(w, Gen(0.05, [=](double) mutable { return lp1.Run(a.Square(1319), 5000); }), 0.0);
  MixInto(w, Gen(0.06, [=](double) mutable { return lp2.Run(b.Square(1760), 5000); }), 0.07);
  return Finish(w, 0.6f, 0.01);
}

// 17: the last ball is lost, a damaged map: a falling sigh.
Wave Sigh() {
  Osc a, b, v;
  return Finish(Gen(0.65, [=](double t) mutable {
                  const double f = Glide(t, 700, 200, 0.55) * (1 + 0.03 * v.Sine(6));
                  const float env = t < 0.45 ? 1.0f : static_cast<float>((0.65 - t) / 0.2);
                  return (a.Triangle(f) + 0.25f * b.Square(f / 2)) * env;
                }),
                0.75f, 0.02);
}

// 18: balls called back, a refused start, the scores cleared: a whoop.
Wave Whoop() {
  Osc a, v;
  return Finish(Gen(0.36, [=](double t) mutable {
                  const double f = Glide(t, 300, 1400, 0.3) * (1 + 0.05 * v.Sine(12));
                  return a.Sine(f) * AttackDecay(t, 0.01, 0.2);
                }),
                0.8f, 0.05);
}

// 19: the helper pods' shield, the aura weapon: a shimmer.
Wave Shimmer() {
  std::array<Osc, 4> o;
  Osc trem;
  return Finish(Gen(0.75, [=](double t) mutable {
                  const double up = Glide(t, 1.0, 1.12, 0.6);
                  float x = 0;
                  const double ratio[] = {1.0, 1.5, 2.0, 2.52};
                  for (size_t i = 0; i < o.size(); ++i) x += o[i].Sine(880 * ratio[i] * up) / (1.0f + i);
                  return x * (0.6f + 0.4f * trem.Sine(16)) * AttackDecay(t, 0.05, 0.28);
                }),
                0.7f, 0.1);
}

// 20: the bonus letters spelled out: a sparkling jingle.
Wave Sparkle() { return Finish(Bells({784, 1047, 1319, 1568, 2093, 2637}, 0.06, 0.16, 0.7), 0.8f, 0.2); }

// 21: a page chosen on the title, the ranking and manual buttons: a chime.
Wave MenuChime() {
  Osc a, b, c;
  return Finish(Gen(0.4, [=](double t) mutable {
                  return (a.Sine(1047) + 0.6f * b.Sine(1568) + 0.25f * c.Sine(2093)) * AttackDecay(t, 0.003, 0.1);
                }),
                0.7f, 0.08);
}

// 22: a missile leaves its pod, the boss's hatch: a whoosh.
Wave Whoosh() {
  Noise n(22);
  Resonator r;
  LowPass lp;
  return Finish(Gen(0.45, [=](double t) mutable {
                  const float x = n.Next();
                  return (r.Run(x, Glide(t, 400, 3000, 0.4), 400) + lp.Run(x, 600) * 0.3f) * AttackDecay(t, 0.05, 0.2);
                }),
                0.8f, 0.08);
}

// 23: an enemy fires: a short zap.
Wave EnemyShot() { return Finish(Zap(0.1, 1200, 400, 0.5, 23), 0.7f, 0.02); }

// 24: an enemy's fan of bullets: three zaps.
Wave TripleZap() {
  Wave w;
  MixInto(w, Zap(0.08, 1300, 450, 0.5, 24), 0.0);
  MixInto(w, Zap(0.08, 1150, 400, 0.5, 25), 0.05, 0.9f);
  MixInto(w, Zap(0.1, 1000, 350, 0.5, 26), 0.1, 0.85f);
  return Finish(w, 0.75f, 0.02);
}

// 25: a boss charges, a ball strikes armour: a heavy clank.
Wave Clank() {
  Wave w = Partials(0.42, {{170, 1.0, 0.2}, {455, 0.7, 0.12}, {731, 0.5, 0.08}, {1183, 0.3, 0.05}}, 25);
  Noise n(250);
  LowPass lp;
  MixInto(w, Gen(0.08, [=](double t) mutable { return lp.Run(n.Next(), 800) * Decay(t, 0.02); }), 0.0, 1.5f);
  return Finish(w, 0.9f, 0.08);
}

// 26: an enemy beam: a long buzzing ray.
Wave Beam() {
  Osc a, b, fm, trem;
  HighPass hp;
  Resonator r;
  return Finish(Gen(0.9, [=](double t) mutable {
                  const double wob = 1 + 0.02 * fm.Sine(7);
                  float x = a.Saw(180 * wob) + b.Saw(183.5 * wob);
                  x = hp.Run(x, 300) * 0.6f + r.Run(x, Glide(t, 800, 2400, 0.8), 500) * 0.5f;
                  const float env = t < 0.02 ? static_cast<float>(t / 0.02) : t > 0.6 ? static_cast<float>((0.9 - t) / 0.3) : 1.0f;
                  return x * (0.75f + 0.25f * trem.Sine(30)) * env;
                }),
                0.75f, 0.02);
}

}  // namespace

std::vector<Wave> MakeEffects() {
  return {PowerShot(), BrickBreak(), Bounce(),   Clang(),        Thump(),     Pong(),      Explosion(),
          Chime(),     Shatter(),    Pew(),      HitBuzz(),      Alarm(),     Pickup(),    BigExplosion(),
          Explosion2(), BlipBlip(),  Sigh(),     Whoop(),        Shimmer(),   Sparkle(),   MenuChime(),
          Whoosh(),    EnemyShot(),  TripleZap(), Clank(),       Beam()};
}

}  // namespace mkdata::sfx
