// "char1.ord": the diver's bank frames, the looper's roll, the gunner and the
// hatch (layout in layout_char1.h). The flyers point their noses down, the
// way they come at the ship.
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_char1.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Tilts the whole relief: its height rises by slope per pixel to the right
// of x0, which turns its shading as a bank would.
void Tilt(Relief& r, double x0, double slope) {
  r.Shape(0, 0, r.Width(), r.Height(), 0, Op::kAdd,
          [=](double x, double) { return (x - x0) * slope; });
}

// The diver: a crimson delta fighter, nose down, banking from hard left
// (frame 0) through level (3) to hard right (6).
void DrawDiver(Canvas& c, const LayoutRect& cell, int frame) {
  enum { kHull, kWing, kGlass, kFlame, kTrim, kGun };
  const std::vector<Material> mats = {{kRed, 2, 12}, {kGrey, 3, 12},      {kCyan, 7, 15, true},
                                      {kFire, 1, 5, true}, {kYellow, 5, 12}, {kSteel, 1, 8}};
  const double b = (frame - 3) / 3.0;  // -1 .. 1
  Relief r(91, 81);
  r.SetTransform(45.5, 40, 0, 1 - 0.16 * std::abs(b), 1);
  // Wings: the one on the inside of the turn is foreshortened.
  for (int s = -1; s <= 1; s += 2) {
    const double k = 1 - 0.3 * std::max(0.0, s * b) + 0.08 * std::max(0.0, -s * b);
    r.Poly({{s * 6.0, -14}, {s * 40.0 * k, 4}, {s * 40.0 * k, 10}, {s * 30.0 * k, 16},
            {s * 7.0, 18}},
           5, 4, kWing);
    r.Poly({{s * 30.0 * k, 8}, {s * 40.0 * k, 4}, {s * 40.0 * k, 10}, {s * 32.0 * k, 13}}, 0, 0,
           kTrim, Op::kPaint);
    r.Capsule({s * 16.0 * k, -6}, {s * 16.0 * k, 20}, 2.2, 7, kGun, Op::kMax);
  }
  // Tail fins at the back (top of the picture).
  for (int s = -1; s <= 1; s += 2)
    r.Poly({{s * 4.0, -26}, {s * 16.0, -36}, {s * 13.0, -24}, {s * 5.0, -16}}, 6, 2, kHull,
           Op::kMax);
  r.Ellipse(0, 0, 10, 34, 13, kHull, Op::kMax, 0.15);
  r.Ellipse(0, 14, 4.5, 9, 3, kGlass, Op::kAdd);
  r.Ellipse(0, 14, 4.5, 9, 0, kGlass, Op::kPaint);
  r.Box(0, -6, 9, 1.2, 0, 0, kTrim, Op::kPaint);
  // Exhausts.
  r.Ellipse(-4, -33, 2.8, 4.5, 8, kFlame, Op::kMax);
  r.Ellipse(4, -33, 2.8, 4.5, 8, kFlame, Op::kMax);
  r.ResetTransform();
  Tilt(r, 45.5, b * 0.22);
  r.Render(c, cell.left, cell.top, mats);
  // Keep the shared column at the cell's left edge empty.
  for (int y = cell.top; y <= cell.bottom; ++y) {
    c.Set(cell.left, y, 0);
    c.Set(cell.right, y, 0);
  }
}

// The looper: a violet flying wing with a tall fin, nose down, rolling a
// full turn over its 19 frames (0 is level, 9 and 10 show its belly).
void DrawLooper(Canvas& c, const LayoutRect& cell, int frame) {
  enum { kTop, kBelly, kFin, kGlass, kStripe, kFlame };
  const std::vector<Material> mats = {{kPurple, 2, 12}, {kNavy, 3, 13}, {kPurple, 1, 9},
                                      {kCyan, 7, 15, true}, {kOrange, 6, 13}, {kFire, 1, 5, true}};
  const double th = frame * 2 * kPi / 19;
  const double cs = std::cos(th), sn = std::sin(th);
  const double w = std::max(std::abs(cs), 0.14);
  const bool belly = cs < 0;
  Relief r(80, 70);
  r.SetTransform(40, 35, 0, w, 1);
  // The wing.
  r.Poly({{0, -12}, {34, 6}, {36, 14}, {20, 12}, {0, 20}, {-20, 12}, {-36, 14}, {-34, 6}}, 5, 5,
         belly ? kBelly : kTop);
  if (belly) {
    for (int s = -1; s <= 1; s += 2)
      r.Poly({{s * 14.0, 3}, {s * 30.0, 10}, {s * 30.0, 12}, {s * 14.0, 6}}, 0, 0, kStripe,
             Op::kPaint);
  }
  r.Ellipse(0, 2, 8, 26, 11, belly ? kBelly : kTop, Op::kMax, 0.2);
  if (!belly) {
    r.Ellipse(0, 10, 4, 8, 3, kGlass, Op::kAdd);
    r.Ellipse(0, 10, 4, 8, 0, kGlass, Op::kPaint);
  }
  r.Ellipse(0, -24, 3.5, 4, 8, kFlame, Op::kMax);
  r.ResetTransform();
  // The fin stands out of the picture; rolling swings it sideways.
  const double fin = sn * 11;
  if (std::abs(fin) > 1.5)
    r.Poly({{40 - 0.15 * fin, 22}, {40 - 0.15 * fin, 6}, {40 + fin, 4}, {40 + fin, 12}}, 16, 2,
           kFin, Op::kMax);
  r.Render(c, cell.left, cell.top, mats);
}

// The gunner: an armoured emplacement with a twin cannon aimed down and a
// ring of lamps that chase round its base.
void DrawGunner(Canvas& c, const LayoutRect& cell, int frame) {
  enum { kBase, kDome, kGun, kLampOn, kLampOff, kStripe };
  const std::vector<Material> mats = {{kSand, 2, 11}, {kMoss, 3, 13}, {kSteel, 1, 9},
                                      {kYellow, 9, 15, true}, {kBrown, 1, 4}, {kGrey, 1, 4}};
  Relief r(70, 80);
  std::vector<Vec2> oct;
  for (int k = 0; k < 8; ++k) {
    const double a = (k * 45 + 22.5) * kPi / 180;
    oct.push_back({35 + 31 * std::cos(a), 40 + 31 * std::sin(a)});
  }
  r.Poly(oct, 8, 5, kBase);
  for (int k = 0; k < 10; ++k) {
    const double a = k * 36 * kPi / 180;
    const bool on = (k * 3 + 15 - frame * 2) % 15 < 3;
    r.Ellipse(35 + 25 * std::cos(a), 40 + 25 * std::sin(a), 2.4, 2.4, 2, on ? kLampOn : kLampOff,
              Op::kAdd);
    r.Ellipse(35 + 25 * std::cos(a), 40 + 25 * std::sin(a), 2.4, 2.4, 0, on ? kLampOn : kLampOff,
              Op::kPaint);
  }
  // Twin barrels pointing down, recoiling on the frames after a shot.
  const double recoil = frame < 3 ? 3 - frame : 0;
  r.Capsule({30, 40}, {30, 74 - recoil}, 3.2, 14, kGun, Op::kMax);
  r.Capsule({40, 40}, {40, 74 - recoil}, 3.2, 14, kGun, Op::kMax);
  r.Ellipse(35, 38, 15, 14, 18, kDome, Op::kMax, 0.25);
  r.Box(35, 34, 8, 2, 0, 0, kStripe, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

// The hatch: a hangar bay whose doors stand over the spot where gunners
// drop out, with a crane arm to its right.
void DrawHatch(Canvas& c, const LayoutRect& cell) {
  enum { kFrame, kDoor, kDark, kArm, kLamp, kStripe };
  const std::vector<Material> mats = {{kSteel, 2, 11}, {kSteel, 5, 13}, {kNavy, 1, 4},
                                      {kYellow, 3, 11}, {kRed, 8, 15, true}, {kGrey, 1, 4}};
  Relief r(87, 85);
  // Crane arm and rails behind.
  r.Box(70, 42, 9, 36, 8, 3, kArm, Op::kOver, 2);
  r.Box(70, 12, 15, 6, 10, 3, kArm, Op::kMax, 2);
  r.Box(44, 72, 40, 8, 6, 3, kFrame, Op::kMax, 3);
  for (int k = 0; k < 6; ++k) r.Box(10 + k * 13, 72, 2, 6, 0, 0, kStripe, Op::kPaint);
  // The bay.
  r.Box(33, 30, 31, 28, 12, 4, kFrame, Op::kMax, 4);
  r.Box(33, 30, 22, 19, -6, 0, kDark, Op::kAdd, 2);
  r.Box(33, 30, 22, 19, 0, 0, kDark, Op::kPaint, 2);
  // Doors, half open.
  r.Box(18, 30, 7, 18, 3, 1.5, kDoor, Op::kAdd);
  r.Box(18, 30, 7, 18, 0, 0, kDoor, Op::kPaint);
  r.Box(48, 30, 7, 18, 3, 1.5, kDoor, Op::kAdd);
  r.Box(48, 30, 7, 18, 0, 0, kDoor, Op::kPaint);
  for (double y : {16.0, 44.0}) {
    r.Ellipse(33, y, 3, 3, 3, kLamp, Op::kAdd);
    r.Ellipse(33, y, 3, 3, 0, kLamp, Op::kPaint);
  }
  r.Render(c, cell.left, cell.top, mats);
}

}  // namespace

void BuildSheet_char1(const Context& ctx) {
  Canvas c;
  const auto& t = kChar1Cells;
  for (int f = 0; f < 7; ++f) DrawDiver(c, t.At(kChar1Diver, f), f);
  for (int f = 0; f < 19; ++f) DrawLooper(c, t.At(kChar1Looper, f), f);
  for (int f = 0; f < 15; ++f) DrawGunner(c, t.At(kChar1Gunner, f), f);
  DrawHatch(c, t.At(kChar1Hatch));
  SaveSheet(ctx, "char1.ord", c);
}

}  // namespace mkdata
