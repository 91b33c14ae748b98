// "char2.ord": orbs, the beam pod opening, the core, the missile pod and
// the two beam emitters (layout in layout_char2.h).
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_char2.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

// An orb: a ball of cyan plasma with a ring of sparks turning round it; the
// 31 frames make one turn.
void DrawOrb(Canvas& c, const LayoutRect& cell, int frame) {
  const double cx = 35, cy = 32, t0 = frame * 2 * kPi / 31;
  const double tilt = 25 * std::sin(t0) - 20;
  auto ring = [&](bool front) {
    for (int k = 0; k < 90; ++k) {
      const double t = k * 2 * kPi / 90 + t0 * 2;
      const double z = std::sin(t);
      if ((z > 0) != front) continue;
      Vec2 p = RotateDeg({27 * std::cos(t), 8 * z}, tilt);
      const int x = cell.left + static_cast<int>(std::lround(cx + p.x));
      const int y = cell.top + static_cast<int>(std::lround(cy + p.y));
      const bool bright = (k % 30) < 5;
      c.Set(x, y, bright ? kWhite : front ? kGlowCyan : kCyan.At(6));
      if (bright) c.Set(x + 1, y, kPaleCyan);
    }
  };
  ring(false);
  const std::vector<Material> mats = {{kCyan, 4, 14, true}, {kIce, 4, 8, true}, {kBlue, 5, 12, true}};
  Relief r(70, 65);
  const double pulse = 1 + 0.05 * std::sin(t0 * 3);
  r.Ellipse(cx, cy, 17 * pulse, 17 * pulse, 14, 0);
  // Swirls on the surface.
  for (int k = 0; k < 3; ++k) {
    r.SetTransform(cx, cy, frame * 11.6 + k * 120);
    r.Shape(-17, -17, 17, 17, 2, Op::kPaint, [](double x, double y) {
      const double a = std::atan2(y, x), d = std::hypot(x, y);
      const double u = std::fmod(a + d * 0.12 + 8 * kPi, 2 * kPi);
      return (d > 6 && u < 0.45) ? 0.0 : -1.0;
    });
  }
  r.ResetTransform();
  r.Ellipse(cx - 5, cy - 6, 5, 4, 2, 1, Op::kAdd);
  r.Ellipse(cx - 5, cy - 6, 5, 4, 0, 1, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats, kInkNavy);
  ring(true);
}

// The beam pod: an armoured seed whose four petals open (phase 0 to 15)
// around a red lens that glows brighter as it opens; the beam leaves the
// lens straight down.
void DrawBeamPod(Canvas& c, const LayoutRect& cell, int phase) {
  enum { kCoreGlow, kPetal, kLens, kRim };
  const std::vector<Material> mats = {{kRed, 3 + phase / 3, 15, true}, {kOrange, 2, 12},
                                      {kPink, 6 + phase / 4, 15, true}, {kSteel, 2, 9}};
  const double open = phase / 15.0;
  Relief r(80, 80);
  r.Ellipse(40, 34, 14, 14, 10, kCoreGlow);
  r.Ring(40, 66, 7, 3, 6, kRim, Op::kMax);
  r.Ellipse(40, 66, 3 + 4 * open, 3 + 4 * open, 5, kLens, Op::kMax);
  r.Capsule({40, 48}, {40, 60}, 3, 6, kRim, Op::kMax);
  // Four armour petals: a closed shell at phase 0, pushed apart as it opens.
  for (int k = 0; k < 4; ++k) {
    const double base = k * 90 + 45;
    const Vec2 shift = RotateDeg({0, -11 * open}, base);
    std::vector<Vec2> petal = {RotateDeg({0, -2}, base)};
    for (int i = 0; i <= 8; ++i) petal.push_back(RotateDeg({0, -24}, base - 43 + i * 10.75));
    for (Vec2& p : petal) p = {40 + shift.x + p.x, 34 + shift.y + p.y};
    r.Poly(petal, 12, 6, kPetal, Op::kMax);
  }
  r.Render(c, cell.left, cell.top, mats);
}

// The core: a red heart in a steel cage; its satellites fly round it.
void DrawCore(Canvas& c, const LayoutRect& cell) {
  const std::vector<Material> mats = {{kRed, 5, 15, true}, {kSteel, 2, 11}, {kPink, 8, 15, true}};
  Relief r(cell.Width(), cell.Height());
  const double cx = 31.5, cy = 27;
  r.Ellipse(cx, cy, 20, 18, 14, 0);
  r.Ellipse(cx - 6, cy - 6, 6, 5, 2, 2, Op::kAdd);
  r.Ellipse(cx - 6, cy - 6, 6, 5, 0, 2, Op::kPaint);
  for (int k = 0; k < 6; ++k) {
    r.SetTransform(cx, cy, k * 60);
    r.Capsule({0, -10}, {0, -25}, 3, 8, 1, Op::kMax);
    r.ResetTransform();
  }
  r.Ring(cx, cy, 22, 3, 10, 1, Op::kMax);
  r.Render(c, cell.left, cell.top, mats);
}

// The missile pod: a launcher box with four tubes opening upward.
void DrawMissilePod(Canvas& c, const LayoutRect& cell) {
  const std::vector<Material> mats = {{kMoss, 2, 12}, {kGrey, 1, 5}, {kYellow, 5, 12},
                                      {kRed, 6, 14, true}};
  Relief r(cell.Width(), cell.Height());
  r.Box(30, 30, 27, 20, 10, 4, 0, Op::kOver, 3);
  for (int k = 0; k < 4; ++k) {
    const double x = 12 + k * 12;
    r.Ellipse(x, 20, 4.5, 4.5, -4, 1, Op::kAdd);
    r.Ellipse(x, 20, 4.5, 4.5, 0, 1, Op::kPaint);
    r.Ellipse(x, 20, 2, 2, 3, 3, Op::kAdd);
    r.Ellipse(x, 20, 2, 2, 0, 3, Op::kPaint);
  }
  r.Shape(4, 36, 56, 44, 2, Op::kPaint, [](double x, double y) {
    return static_cast<int>(std::floor((x - y) / 5)) % 2 == 0 ? 0.0 : -1.0;
  });
  r.Render(c, cell.left, cell.top, mats);
}

// A beam emitter: a turret with a nozzle facing the other end of its pair.
void DrawEmitter(Canvas& c, const LayoutRect& cell, bool left) {
  const std::vector<Material> mats = {{kBlue, 2, 11}, {kSteel, 3, 12}, {kCyan, 8, 15, true}};
  Relief r(cell.Width(), cell.Height());
  const double w = cell.Width();
  auto X = [&](double x) { return left ? x : w - 1 - x; };
  r.Ellipse(X(26), 26, 24, 23, 13, 0, Op::kOver, 0.3);
  r.Capsule({X(36), 19}, {X(w - 3), 19}, 6.5, 12, 1, Op::kMax);
  r.Box(X(w - 5), 19, 3, 8, 14, 1.5, 1, Op::kMax);
  r.Ellipse(X(w - 3), 19, 2.5, 5, 4, 2, Op::kAdd);
  r.Ellipse(X(w - 3), 19, 2.5, 5, 0, 2, Op::kPaint);
  r.Ellipse(X(22), 26, 8, 8, 3, 2, Op::kAdd);
  r.Ellipse(X(22), 26, 8, 8, 0, 2, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

}  // namespace

void BuildSheet_char2(const Context& ctx) {
  Canvas c;
  const auto& t = kChar2Cells;
  for (int f = 0; f < 31; ++f) DrawOrb(c, t.At(kChar2Orb, f), f);
  for (int f = 0; f < 16; ++f) DrawBeamPod(c, t.At(kChar2BeamPod, f), f);
  DrawCore(c, t.At(kChar2Core));
  DrawMissilePod(c, t.At(kChar2MissilePod));
  DrawEmitter(c, t.At(kChar2EmitterLeft), true);
  DrawEmitter(c, t.At(kChar2EmitterRight), false);
  SaveSheet(ctx, "char2.ord", c);
}

}  // namespace mkdata
