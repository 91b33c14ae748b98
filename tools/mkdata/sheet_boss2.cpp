// The stage-2 boss: pods, turret and core ("boss2a.ord"), the body's
// opening ("boss2b.ord") and the falling charge ("boss2l.ord") (layout in
// layout_boss.h). A tall armoured hive with four fins down each side, a
// turret slung below and a core that rises into its opened belly.
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_boss.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A pod: a fin of armour with a lamp that runs along it over the 15
// pictures; the left pod points left, the right one is its mirror. The pod
// is drawn at (x - 44, y - 25), so its root lies near x 44 of the picture.
void DrawPod(Canvas& c, const LayoutRect& cell, bool left, int picture) {
  enum { kFin, kRoot, kLamp, kEdge };
  const std::vector<Material> mats = {{kPink, 2, 11}, {kSteel, 2, 10}, {kYellow, 8, 15, true},
                                      {kPurple, 1, 6}};
  Relief r(cell.Width(), cell.Height());
  const double w = cell.Width();
  auto X = [&](double x) { return left ? x : w - 1 - x; };
  // Root at the body's side, tip pointing outward.
  std::vector<Vec2> fin = {{X(88), 14}, {X(40), 12}, {X(6), 24}, {X(40), 36}, {X(88), 34}};
  r.Poly(fin, 10, 6, kFin);
  r.Capsule({X(12), 24}, {X(86), 24}, 2, 3, kEdge, Op::kAdd);
  r.Capsule({X(12), 24}, {X(86), 24}, 2, 0, kEdge, Op::kPaint);
  r.Ellipse(X(82), 24, 9, 11, 13, kRoot, Op::kMax);
  // The running lamp.
  const double lx = 76 - 60 * (picture / 14.0);
  r.Ellipse(X(lx), 24, 5, 4, 3, kLamp, Op::kAdd);
  r.Ellipse(X(lx), 24, 5, 4, 0, kLamp, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

// The turret: a drum with three barrels aimed down, turning back and forth
// over its pictures; the bullets leave 4 px left of its centre, 63 px down.
void DrawTurret(Canvas& c, const LayoutRect& cell, int picture) {
  enum { kMount, kDrum, kBarrel, kLamp };
  const std::vector<Material> mats = {{kPurple, 1, 10}, {kSteel, 2, 12}, {kGrey, 2, 10},
                                      {kRed, 8, 15, true}};
  Relief r(cell.Width(), cell.Height());
  r.Poly({{8, 6}, {102, 6}, {90, 40}, {20, 40}}, 10, 5, kMount);
  const double shift = (picture - 1.5) * 6;
  for (int k = -1; k <= 1; ++k) {
    const double x = 54 + k * 16 + shift * (1 - std::abs(k) * 0.3);
    r.Capsule({x, 50}, {x, 90}, 4.5, 12, kBarrel, Op::kMax);
    r.Ring(x, 88, 3, 2, 3, kBarrel, Op::kAdd);
  }
  r.Ellipse(54, 44, 30, 22, 18, kDrum, Op::kMax, 0.3);
  for (int k = 0; k < 4; ++k) {
    const double x = 34 + k * 13 + shift;
    if (x < 30 || x > 78) continue;
    r.Box(x, 44, 2.5, 6, 2, 1, kLamp, Op::kAdd);
    r.Box(x, 44, 2.5, 6, 0, 0, kLamp, Op::kPaint);
  }
  r.Render(c, cell.left, cell.top, mats);
}

// The core: a tall column of light in a cage, its upper part armoured.
void DrawCore(Canvas& c, const LayoutRect& cell) {
  enum { kGlow, kCage, kHot };
  const std::vector<Material> mats = {{kCyan, 5, 15, true}, {kSteel, 2, 11}, {kIce, 4, 8, true}};
  Relief r(cell.Width(), cell.Height());
  const double cx = 24.5;
  r.Capsule({cx, 14}, {cx, 170}, 16, 12, kGlow);
  r.Capsule({cx, 60}, {cx, 150}, 6, 6, kHot, Op::kAdd);
  r.Capsule({cx, 60}, {cx, 150}, 6, 0, kHot, Op::kPaint);
  for (int k = 0; k < 6; ++k) r.Ring(cx, 20 + k * 8, 18, 3, 8, kCage, Op::kMax);
  for (int k = 0; k < 5; ++k) r.Box(cx, 100 + k * 16, 20, 2, 14, 1, kCage, Op::kMax);
  r.Capsule({cx - 20, 10}, {cx - 20, 176}, 2.5, 14, kCage, Op::kMax);
  r.Capsule({cx + 20, 10}, {cx + 20, 176}, 2.5, 14, kCage, Op::kMax);
  r.Render(c, cell.left, cell.top, mats);
}

// The body, opening over pictures 0 (shut) to 7 (open): a wide cowl with
// three eyes over a narrower abdomen whose plates part to bare the socket
// where the core settles (its centre 40 px below the body's).
void DrawBody(Canvas& c, const LayoutRect& cell, int picture) {
  enum { kArmour, kPlate, kEye, kSocket, kRib, kGlow };
  const std::vector<Material> mats = {{kPurple, 1, 11}, {kPink, 2, 11}, {kLime, 0, 3, true},
                                      {kNavy, 0, 4},    {kSteel, 2, 9}, {kCyan, 4, 10, true}};
  const double open = picture / 7.0;
  Relief r(160, 230);
  // Abdomen: the socket behind two plates.
  r.Poly({{40, 96}, {120, 96}, {112, 210}, {80, 228}, {48, 210}}, 16, 8, kArmour);
  r.Box(80, 160, 22, 62, -10, 4, kSocket, Op::kAdd, 10);
  r.Box(80, 160, 22, 62, 0, 0, kSocket, Op::kPaint, 10);
  if (open > 0) {
    r.Box(80, 160, 6, 56 * open, 2, 2, kGlow, Op::kAdd, 3);
    r.Box(80, 160, 6, 56 * open, 0, 0, kGlow, Op::kPaint, 3);
  }
  for (int s = -1; s <= 1; s += 2) {
    const double x = 80 + s * (12 + 20 * open);
    r.Poly({{x - 12, 100}, {x + 12, 100}, {x + 10 - s * 4, 206}, {x - 10 - s * 4, 206}}, 20, 6,
           kPlate, Op::kMax);
    for (int k = 0; k < 4; ++k) r.Box(x, 118 + k * 24, 10, 1, -3, 0, kPlate, Op::kAdd);
  }
  // Ribs where the fins hang.
  for (int k = 0; k < 4; ++k) {
    r.Box(48, 148 + k * 17, 10, 4, 14, 2, kRib, Op::kMax, 2);
    r.Box(112, 148 + k * 17, 10, 4, 14, 2, kRib, Op::kMax, 2);
  }
  // Cowl.
  r.Poly({{6, 60}, {30, 14}, {80, 2}, {130, 14}, {154, 60}, {134, 110}, {80, 120}, {26, 110}}, 24,
         14, kArmour, Op::kMax);
  r.Poly({{30, 56}, {80, 30}, {130, 56}, {80, 44}}, 6, 3, kPlate, Op::kAdd);
  r.Poly({{30, 56}, {80, 30}, {130, 56}, {80, 44}}, 0, 0, kPlate, Op::kPaint);
  for (int k = -1; k <= 1; ++k) {
    const double x = 80 + k * 26, y = 78 - std::abs(k) * 6;
    r.Ellipse(x, y, 8, 6, 4, kEye, Op::kAdd);
    r.Ellipse(x, y, 8, 6, 0, kEye, Op::kPaint);
  }
  r.Render(c, cell.left, cell.top, mats);
}

// The charge: a bomb of light under the core. Pictures 0 to 9 gather
// energy, 10 flashes as it fires, 11 to 19 tumble as it falls.
void DrawCharge(Canvas& c, const LayoutRect& cell, int picture) {
  enum { kShell, kGlow, kFlash };
  const std::vector<Material> mats = {{kOrange, 2, 11}, {kYellow, 6, 15, true},
                                      {kGrey, 12, 15, true}};
  Relief r(80, 100);
  const double cx = 40, cy = 50;
  const double charge = std::min(picture, 10) / 10.0;
  const double spin = picture > 10 ? (picture - 10) * 40.0 : 0;
  for (int k = 0; k < 4; ++k) {
    r.SetTransform(cx, cy, spin + k * 90);
    r.Poly({{-6, -16}, {6, -16}, {3, -30}, {-3, -30}}, 8, 2, kShell);
    r.ResetTransform();
  }
  r.Ellipse(cx, cy, 18, 18, 14, kShell, Op::kMax, 0.2);
  const double g = 6 + 10 * charge;
  r.Ellipse(cx, cy, g, g, 4, picture == 10 ? kFlash : kGlow, Op::kAdd);
  r.Ellipse(cx, cy, g, g, 0, picture == 10 ? kFlash : kGlow, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
  if (picture == 10) {
    // The discharge: rays from the centre.
    for (int k = 0; k < 8; ++k) {
      const double a = k * kPi / 4;
      c.Line(cell.left + 40 + static_cast<int>(22 * std::cos(a)),
             cell.top + 50 + static_cast<int>(22 * std::sin(a)),
             cell.left + 40 + static_cast<int>(36 * std::cos(a)),
             cell.top + 50 + static_cast<int>(36 * std::sin(a)), kWhite);
    }
  }
}

}  // namespace

void BuildSheet_boss2a(const Context& ctx) {
  Canvas c;
  const auto& t = kBoss2aCells;
  for (int f = 0; f < 15; ++f) {
    DrawPod(c, t.At(kBoss2PodLeft, f), true, f);
    DrawPod(c, t.At(kBoss2PodRight, f), false, f);
  }
  // The two pods of a picture share one column.
  for (int f = 0; f < 15; ++f) {
    const LayoutRect& l = t.At(kBoss2PodLeft, f);
    for (int y = l.top; y <= l.bottom; ++y) c.Set(l.right, y, 0);
  }
  for (int f = 0; f < 4; ++f) DrawTurret(c, t.At(kBoss2Turret, f), f);
  DrawCore(c, t.At(kBoss2Core));
  SaveSheet(ctx, "boss2a.ord", c);
}

void BuildSheet_boss2b(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 8; ++f) DrawBody(c, kBoss2bCells.At(kBoss2Body, f), f);
  SaveSheet(ctx, "boss2b.ord", c);
}

void BuildSheet_boss2l(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 20; ++f) DrawCharge(c, kBoss2lCells.At(kBoss2Charge, f), f);
  SaveSheet(ctx, "boss2l.ord", c);
}

}  // namespace mkdata
