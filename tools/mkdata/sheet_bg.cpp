// "bg1.ord", "bg2.ord", "bg3.ord": the backdrop panels behind each stage and
// the enemies drawn from surface 7: rotor, splitter and debris on all three,
// the carrier on bg2 and the walker on bg3 (layout in layout_bg.h).
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_bg.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

// Lambert shading of a sphere point (nx, ny, nz) by the backdrop's sun.
double SunLight(double nx, double ny, double nz) {
  const double lx = -0.6, ly = -0.5, lz = 0.62;
  return std::max(0.0, nx * lx + ny * ly + nz * lz);
}

// Backdrop panel of stage 1: a grey cratered moon rising over the frame's
// lower left, seen against the stars.
void DrawMoonPanel(Canvas& c, const LayoutRect& p) {
  const double cx = p.left + 158, cy = p.top + 123, R = 112;
  for (int y = p.top; y <= p.bottom; ++y)
    for (int x = p.left; x <= p.right; ++x) {
      const double dx = (x + 0.5 - cx) / R, dy = (y + 0.5 - cy) / R;
      const double d2 = dx * dx + dy * dy;
      if (d2 >= 1) continue;
      const double nz = std::sqrt(1 - d2);
      // Craters: dark floors with bright rims, from cells of noise.
      double relief = 0;
      for (int s = 0; s < 2; ++s) {
        const double f = s == 0 ? 6 : 14;
        const double u = dx / (0.6 + 0.4 * nz) * f, v = dy / (0.6 + 0.4 * nz) * f;
        const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
        const uint32_t h = Hash(iu, iv, 77 + s);
        if (h % 3 != 0) continue;
        const double ccx = iu + 0.3 + 0.4 * ((h >> 8) & 255) / 255.0;
        const double ccy = iv + 0.3 + 0.4 * ((h >> 16) & 255) / 255.0;
        const double rad = 0.25 + 0.2 * ((h >> 24) & 255) / 255.0;
        const double dist = std::hypot(u - ccx, v - ccy) / rad;
        if (dist < 1) relief -= 0.18 * (1 - dist * dist);
        else if (dist < 1.3) relief += 0.12 * (1.3 - dist) / 0.3;
      }
      const double light = SunLight(dx, dy, nz);
      const double tex = Fbm(dx * 5, dy * 5, 9) - 0.5;
      const double v = Clamp01(0.08 + 0.85 * light + relief * light + tex * 0.25);
      c.Set(x, y, DitherShade(kGrey, 1, 13, v, x, y));
    }
  Starfield(c, p.left, p.top, p.right, p.bottom, 31, 6);
}

// Backdrop panel of the practice stage: a ringed gas giant.
void DrawGiantPanel(Canvas& c, const LayoutRect& p) {
  const double cx = p.left + 170, cy = p.top + 84, R = 62;
  const double tilt = -0.28;
  auto ring_at = [&](double x, double y, bool& front) {
    // Ring plane: an ellipse tilted by the axis.
    const double rx = x - cx, ry = y - cy;
    const double u = rx * std::cos(tilt) + ry * std::sin(tilt);
    const double v = (-rx * std::sin(tilt) + ry * std::cos(tilt)) / 0.28;
    const double d = std::hypot(u, v) / R;
    front = v > 0;
    return d;
  };
  for (int y = p.top; y <= p.bottom; ++y)
    for (int x = p.left; x <= p.right; ++x) {
      bool front = false;
      const double rd = ring_at(x + 0.5, y + 0.5, front);
      const bool ring = rd > 1.35 && rd < 2.3 && std::fmod(rd * 9, 1.0) > 0.18;
      const double dx = (x + 0.5 - cx) / R, dy = (y + 0.5 - cy) / R;
      const double d2 = dx * dx + dy * dy;
      if (d2 < 1 && !(ring && front)) {
        const double nz = std::sqrt(1 - d2);
        const double lat = dx * std::sin(-tilt) + dy * std::cos(tilt);
        const double band = 0.5 + 0.5 * std::sin(lat * 14 + 3 * Fbm(dx * 3, dy * 8, 4));
        const double v = Clamp01(0.05 + 0.9 * SunLight(dx, dy, nz));
        const Ramp& ramp = band > 0.55 ? kSand : kOrange;
        c.Set(x, y, DitherShade(ramp, 1, band > 0.55 ? 12 : 10, v, x, y));
      } else if (ring) {
        // The planet's shadow falls on the rings behind it.
        const bool shadow = !front && d2 < 1.4 && dx > -0.2;
        const double v = shadow ? 0.15 : 0.55 + 0.3 * std::sin(rd * 23);
        c.Set(x, y, DitherShade(kSand, 2, 12, v, x, y));
      }
    }
  Starfield(c, p.left, p.top, p.right, p.bottom, 32, 6);
}

// Backdrop panel of stage 2: a hexagonal orbital fortress with lit decks.
void DrawFortressPanel(Canvas& c, const LayoutRect& p) {
  Relief r(p.Width(), p.Height());
  enum { kHull, kDeck, kLight, kDark };
  const std::vector<Material> mats = {{kSteel, 1, 9}, {kNavy, 2, 10}, {kYellow, 8, 15, true},
                                      {kNavy, 0, 3}};
  const double cx = 158, cy = 128;
  std::vector<Vec2> hex, inner;
  for (int k = 0; k < 6; ++k) {
    const double a = (k * 60 + 30) * kPi / 180;
    hex.push_back({cx + 112 * std::cos(a), cy + 112 * std::sin(a)});
    inner.push_back({cx + 70 * std::cos(a), cy + 70 * std::sin(a)});
  }
  r.Poly(hex, 14, 8, kHull);
  r.Poly(inner, 6, 4, kDeck, Op::kAdd);
  r.Poly(inner, 0, 0, kDeck, Op::kPaint);
  for (int k = 0; k < 6; ++k) {
    r.SetTransform(cx, cy, k * 60);
    r.Box(0, -92, 14, 18, 6, 3, kDeck, Op::kAdd, 2);
    r.Box(0, -92, 14, 18, 0, 0, kDeck, Op::kPaint, 2);
    for (int j = 0; j < 4; ++j) {
      r.Box(-7 + (j % 2) * 14, -100 + (j / 2) * 14, 2, 2, 1, 0, kLight, Op::kAdd);
      r.Box(-7 + (j % 2) * 14, -100 + (j / 2) * 14, 2, 2, 0, 0, kLight, Op::kPaint);
    }
    r.Capsule({0, -60}, {0, -30}, 4, 4, kHull, Op::kAdd);
    r.ResetTransform();
  }
  r.Ellipse(cx, cy, 28, 28, 16, kHull, Op::kAdd, 0.4);
  r.Ring(cx, cy, 34, 3, -3, kDark, Op::kAdd);
  r.Ring(cx, cy, 34, 3, 0, kDark, Op::kPaint);
  r.Ellipse(cx, cy, 10, 10, 4, kLight, Op::kAdd);
  r.Ellipse(cx, cy, 10, 10, 0, kLight, Op::kPaint);
  r.Render(c, p.left, p.top, mats, 0, 2.5);
  Starfield(c, p.left, p.top, p.right, p.bottom, 33, 6);
}

// Backdrop panel of stage 3: a living planet, violet with glowing veins.
void DrawHivePanel(Canvas& c, const LayoutRect& p) {
  const double cx = p.left + 160, cy = p.top + 124, R = 112;
  for (int y = p.top; y <= p.bottom; ++y)
    for (int x = p.left; x <= p.right; ++x) {
      const double dx = (x + 0.5 - cx) / R, dy = (y + 0.5 - cy) / R;
      const double d2 = dx * dx + dy * dy;
      if (d2 >= 1) {
        // A thin green haze around the rim.
        if (d2 < 1.06) c.Set(x, y, DitherShade(kMoss, 1, 6, (1.06 - d2) / 0.06, x, y));
        continue;
      }
      const double nz = std::sqrt(1 - d2);
      const double light = SunLight(dx, dy, nz);
      const double n = Fbm(dx * 4 + 7, dy * 4, 21);
      const double vein = std::abs(Fbm(dx * 6, dy * 6, 22) - 0.5);
      if (vein < 0.018 && light > 0.25) {
        c.Set(x, y, DitherShade(kMoss, 8, 15, light, x, y));
        continue;
      }
      const double v = Clamp01(0.06 + 0.85 * light + (n - 0.5) * 0.4);
      c.Set(x, y, DitherShade(n > 0.55 ? kPurple : kPink, 1, 11, v, x, y));
    }
  Starfield(c, p.left, p.top, p.right, p.bottom, 34, 6);
}

// The rotor: a turbine drone whose three blades spin inside a ring, with a
// pod hanging under it.
void DrawRotor(Canvas& c, const LayoutRect& cell, int frame) {
  enum { kRing, kBlade, kHub, kPod, kLamp };
  const std::vector<Material> mats = {{kGreen, 2, 11}, {kGrey, 4, 13}, {kYellow, 4, 12},
                                      {kGreen, 1, 9}, {kRed, 7, 15, true}};
  Relief r(60, 76);
  r.Ellipse(30, 58, 11, 14, 10, kPod, Op::kOver, 0.2);
  r.Ellipse(30, 66, 3, 3, 3, kLamp, Op::kAdd);
  r.Ellipse(30, 66, 3, 3, 0, kLamp, Op::kPaint);
  r.Ring(30, 29, 24, 4, 9, kRing, Op::kMax);
  for (int k = 0; k < 3; ++k) {
    r.SetTransform(30, 29, frame * 8.0 + k * 120);
    r.Poly({{-3, -3}, {3, -3}, {7, -19}, {0, -21}, {-5, -17}}, 4, 2, kBlade, Op::kMax);
    r.ResetTransform();
  }
  r.Ellipse(30, 29, 6, 6, 7, kHub, Op::kMax);
  r.Render(c, cell.left, cell.top, mats);
}

// The splitter: a crystal lens pod; when broken its pieces unfold their
// wings (frames 1 to 14) around a bright core.
void DrawSplitter(Canvas& c, const LayoutRect& cell, int frame) {
  enum { kShell, kWing, kGlow };
  const std::vector<Material> mats = {{kCyan, 2, 12}, {kIce, 0, 8}, {kPink, 8, 15, true}};
  const double open = frame / 14.0;
  Relief r(80, 39);
  for (int s = -1; s <= 1; s += 2) {
    r.SetTransform(40 + s * 10, 20, s * (-35 * open), 1, 1);
    r.Poly({{0, -5}, {s * 28.0, -10 + 6 * open}, {s * 30.0, 4}, {0, 6}}, 6, 3, kWing, Op::kMax);
    r.ResetTransform();
  }
  r.Poly({{6, 20}, {26, 6}, {54, 6}, {74, 20}, {54, 33}, {26, 33}}, 10, 6, kShell, Op::kMax);
  r.Ellipse(40, 20, 6 + 6 * open, 5 + 4 * open, 4, kGlow, Op::kAdd);
  r.Ellipse(40, 20, 6 + 6 * open, 5 + 4 * open, 0, kGlow, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

// Debris: a jagged shard of hull plating tumbling end over end.
void DrawDebris(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kBrown, 2, 11}, {kRed, 6, 14, true}};
  Relief r(28, 56);
  const double a = 25 * std::sin(frame * 2 * kPi / 7);
  r.SetTransform(14, 28, a, 1.2, 0.35 + 0.65 * std::abs(std::cos(frame * kPi / 7)));
  r.Poly({{-6, -24}, {5, -19}, {9, -4}, {4, 10}, {6, 23}, {-4, 20}, {-9, 4}, {-5, -8}}, 6, 3, 0);
  r.Capsule({-2, -12}, {2, 12}, 1.6, 1, 1, Op::kAdd);
  r.Capsule({-2, -12}, {2, 12}, 1.6, 0, 1, Op::kPaint);
  r.ResetTransform();
  r.Render(c, cell.left, cell.top, mats);
}

// The carrier: a long warship flying to the left, with a gun turret at its
// bow and one at its stern and engines that flicker between the frames.
void DrawCarrier(Canvas& c, const LayoutRect& cell, int frame) {
  enum { kHull, kDeck, kRed_, kGun, kFlame, kLight, kDark };
  const std::vector<Material> mats = {{kSteel, 1, 11}, {kNavy, 3, 11}, {kRed, 3, 11},
                                      {kGrey, 2, 10}, {kFire, frame ? 1 : 2, 5, true},
                                      {kYellow, 9, 15, true}, {kNavy, 0, 3}};
  Relief r(316, 122);
  // Engines and their flames at the stern (right).
  for (int k = 0; k < 3; ++k) {
    const double y = 40 + k * 21;
    const double len = frame ? 16 : 11;
    r.Ellipse(300 + len * 0.4, y, len, 7 - (k == 1 ? 0 : 1.5), 6, kFlame, Op::kOver);
    r.Box(286, y, 10, 9, 10, 3, kGun, Op::kMax, 3);
  }
  // Hull: a long arrowhead, bow to the left.
  r.Poly({{6, 61}, {60, 30}, {200, 22}, {290, 26}, {290, 96}, {200, 100}, {60, 92}}, 22, 16, kHull,
         Op::kMax);
  r.Poly({{70, 48}, {190, 40}, {270, 44}, {270, 78}, {190, 82}, {70, 74}}, 5, 3, kDeck, Op::kAdd);
  r.Poly({{70, 48}, {190, 40}, {270, 44}, {270, 78}, {190, 82}, {70, 74}}, 0, 0, kDeck, Op::kPaint);
  r.Poly({{20, 58}, {60, 38}, {64, 42}, {28, 61}, {64, 80}, {60, 84}}, 0, 0, kRed_, Op::kPaint);
  // Bridge tower.
  r.Box(256, 61, 16, 14, 10, 4, kHull, Op::kAdd, 4);
  r.Box(256, 61, 16, 14, 0, 0, kHull, Op::kPaint, 4);
  for (int k = 0; k < 3; ++k) {
    r.Box(248 + k * 8, 56, 2, 2, 1, 0, kLight, Op::kAdd);
    r.Box(248 + k * 8, 56, 2, 2, 0, 0, kLight, Op::kPaint);
  }
  // Deck lights along the sides.
  for (int k = 0; k < 9; ++k) {
    for (double y : {30.0, 92.0}) {
      r.Box(80 + k * 22, y, 2, 1.5, 0, 0, (k + frame) % 3 == 0 ? kLight : kDark, Op::kPaint);
    }
  }
  // The bow and stern guns (they fire from 35 px left and 55 px right of
  // the centre, 6 px below it).
  for (double gx : {122.0, 212.0}) {
    r.Capsule({gx - 3, 66}, {gx - 8, 86}, 2.5, 34, kGun, Op::kMax);
    r.Capsule({gx + 4, 66}, {gx - 1, 86}, 2.5, 34, kGun, Op::kMax);
    r.Ellipse(gx, 64, 12, 11, 38, kGun, Op::kMax, 0.3);
    r.Box(gx, 60, 6, 2, 0, 0, kRed_, Op::kPaint);
  }
  r.Render(c, cell.left, cell.top, mats);
}

// The walker's body: a head with a lit visor over a long keel that ends in
// the cannon its bullets and beams leave from; the legs are separate.
void DrawWalkerBody(Canvas& c, const LayoutRect& cell) {
  enum { kArmour, kJoint, kVisor, kCannon, kDark, kStripe };
  const std::vector<Material> mats = {{kMoss, 2, 12}, {kSteel, 2, 11}, {kRed, 2, 6},
                                      {kGrey, 2, 11}, {kNavy, 0, 3}, {kYellow, 5, 12}};
  Relief r(108, 192);
  // Keel and cannon (bullets leave at x + 4, y + 65 of the walker).
  r.Box(57, 120, 14, 44, 12, 6, kJoint, Op::kOver, 6);
  r.Capsule({57, 150}, {57, 170}, 7, 14, kCannon, Op::kMax);
  r.Ring(57, 166, 5, 2.5, 4, kCannon, Op::kAdd);
  // Shoulders, where the legs hang.
  r.Ellipse(16, 42, 15, 15, 14, kJoint, Op::kMax);
  r.Ellipse(92, 42, 15, 15, 14, kJoint, Op::kMax);
  // Torso and head.
  r.Poly({{14, 20}, {40, 4}, {68, 4}, {94, 20}, {88, 84}, {70, 100}, {38, 100}, {20, 84}}, 20, 12,
         kArmour, Op::kMax);
  r.Box(54, 24, 28, 9, -4, 2, kDark, Op::kAdd, 3);
  r.Box(54, 24, 28, 9, 0, 0, kVisor, Op::kPaint, 3);
  r.Shape(26, 76, 84, 84, kStripe, Op::kPaint, [](double x, double y) {
    return static_cast<int>(std::floor((x + y) / 6)) % 2 == 0 ? 0.0 : -1.0;
  });
  r.Capsule({40, 46}, {40, 64}, 3, 3, kDark, Op::kAdd);
  r.Capsule({68, 46}, {68, 64}, 3, 3, kDark, Op::kAdd);
  r.Render(c, cell.left, cell.top, mats);
}

// The lights over the walker's visor, shown every second frame: only the
// lit pixels, placed where the visor sits in the body picture.
void DrawWalkerFlash(Canvas& c, const LayoutRect& cell) {
  // The overlay's (0, 0) lies at the body's (13, 1).
  for (int k = 0; k < 6; ++k) {
    const int x = cell.left + 17 + k * 10, y = cell.top + 19;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy * 2 <= 9) c.Set(x + dx, y + dy, dx * dx + dy * dy <= 2 ? kWhite : kRed.At(13));
  }
  c.Set(cell.left + 43, cell.top + 8, kGlowAmber);
  c.Set(cell.left + 44, cell.top + 8, kGlowAmber);
}

// A walker leg: hip at the top, knee bent outward, a clawed foot at the
// bottom where the dropped orbs leave.
void DrawWalkerLeg(Canvas& c, const LayoutRect& cell, bool left) {
  enum { kArmour, kJoint, kPiston, kClaw };
  const std::vector<Material> mats = {{kMoss, 2, 12}, {kSteel, 2, 11}, {kGrey, 5, 13},
                                      {kSteel, 1, 8}};
  const double w = cell.Width();
  auto X = [&](double x) { return left ? x : w - 1 - x; };
  const double foot = left ? 33 : 38;
  Relief r(cell.Width(), cell.Height());
  const Vec2 hip = {X(46), 16}, knee = {X(14), 74}, ankle = {foot, 126};
  r.Capsule(hip, knee, 11, 14, kArmour);
  r.Capsule(knee, ankle, 9, 14, kArmour, Op::kMax);
  r.Capsule({(hip.x + knee.x) / 2 + (left ? 8 : -8), 40}, {(knee.x + ankle.x) / 2 + (left ? 8 : -8), 104},
            2.5, 16, kPiston, Op::kMax);
  r.Ellipse(hip.x, hip.y, 13, 13, 16, kJoint, Op::kMax);
  r.Ellipse(knee.x, knee.y, 11, 11, 17, kJoint, Op::kMax);
  r.Ellipse(ankle.x, ankle.y, 9, 9, 15, kJoint, Op::kMax);
  // Foot: three claws splayed under the ankle.
  for (int k = -1; k <= 1; ++k)
    r.Poly({{foot + k * 6 - 4, 128}, {foot + k * 6 + 4, 128}, {foot + k * 13 + 2, 149},
            {foot + k * 13 - 3, 148}},
           8, 2, kClaw, Op::kMax);
  r.Render(c, cell.left, cell.top, mats);
}

}  // namespace

void BuildSheet_bg1(const Context& ctx) {
  Canvas c;
  const auto& t = kBg1Cells;
  DrawMoonPanel(c, t.At(kBgPanel1));
  DrawGiantPanel(c, t.At(kBgPanel2));
  for (int f = 0; f < 15; ++f) DrawRotor(c, t.At(kBgRotor, f), f);
  for (int f = 0; f < 15; ++f) DrawSplitter(c, t.At(kBgSplitter, f), f);
  for (int f = 0; f < 7; ++f) DrawDebris(c, t.At(kBgDebris, f), f);
  SaveSheet(ctx, "bg1.ord", c);
}

void BuildSheet_bg2(const Context& ctx) {
  Canvas c;
  const auto& t = kBg2Cells;
  DrawFortressPanel(c, t.At(kBgPanel1));
  for (int f = 0; f < 15; ++f) DrawRotor(c, t.At(kBgRotor, f), f);
  for (int f = 0; f < 15; ++f) DrawSplitter(c, t.At(kBgSplitter, f), f);
  for (int f = 0; f < 7; ++f) DrawDebris(c, t.At(kBgDebris, f), f);
  for (int f = 0; f < 2; ++f) DrawCarrier(c, t.At(kBgCarrier, f), f);
  SaveSheet(ctx, "bg2.ord", c);
}

void BuildSheet_bg3(const Context& ctx) {
  Canvas c;
  const auto& t = kBg3Cells;
  DrawHivePanel(c, t.At(kBgPanel1));
  for (int f = 0; f < 15; ++f) DrawRotor(c, t.At(kBgRotor, f), f);
  for (int f = 0; f < 15; ++f) DrawSplitter(c, t.At(kBgSplitter, f), f);
  for (int f = 0; f < 7; ++f) DrawDebris(c, t.At(kBgDebris, f), f);
  DrawWalkerBody(c, t.At(kBgWalkerBody));
  DrawWalkerFlash(c, t.At(kBgWalkerFlash));
  DrawWalkerLeg(c, t.At(kBgWalkerLegLeft), true);
  DrawWalkerLeg(c, t.At(kBgWalkerLegRight), false);
  SaveSheet(ctx, "bg3.ord", c);
}

}  // namespace mkdata
