// "kabe.ord": bricks, falling bricks, crates, the hard block, the ambusher,
// enemy shots, homing shots and bombs (layout in layout_kabe.h).
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_kabe.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A brick: a bevelled slab with an inset face and four studs; a sheen sweeps
// across it over the 15 frames.
void DrawBrick(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kRed, 2, 12}, {kOrange, 4, 13}, {kRed, 1, 7}};
  Relief r(cell.Width(), cell.Height());
  r.Box(35, 20, 33, 17, 7, 4, 0, Op::kOver, 4);
  r.Box(35, 20, 25, 10, 2.5, 2.5, 1, Op::kAdd);
  r.Box(35, 20, 25, 10, 0, 0, 1, Op::kPaint);
  for (int k = 0; k < 4; ++k) r.Ellipse(k < 2 ? 6.5 : 63.5, k % 2 ? 33.5 : 6.5, 2.2, 2.2, 2, 2, Op::kAdd);
  r.Render(c, cell.left, cell.top, mats);
  // The sheen: a slanted band of light moving left to right.
  const double pos = -18 + frame * 7.5;
  ShiftShades(c, cell.left, cell.top, cell.right, cell.bottom, 3, [&](int x, int y) {
    const double u = (x - cell.left) - 0.5 * (y - cell.top) - pos;
    return u >= 0 && u < 7;
  });
  ShiftShades(c, cell.left, cell.top, cell.right, cell.bottom, 2, [&](int x, int y) {
    const double u = (x - cell.left) - 0.5 * (y - cell.top) - pos;
    return (u >= -3 && u < 0) || (u >= 7 && u < 9);
  });
}

// A falling brick: a gold slab with chevrons that run downward; its top
// two rows stay empty (they are the ambusher's last two).
void DrawFallingBrick(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kYellow, 2, 11}, {kOrange, 6, 14, true}, {kSteel, 1, 6}};
  Relief r(cell.Width(), cell.Height());
  r.Box(35, 25, 33, 17, 7, 4, 0, Op::kOver, 4);
  r.Box(35, 25, 27, 11, 0, 0, 2, Op::kPaint);
  r.Box(35, 25, 27, 11, -1.5, 0, 2, Op::kAdd);
  // Chevrons pointing down, moving down through the window.
  for (int k = -1; k < 3; ++k) {
    const double y = 8 + k * 11 + (frame % 17) * 11.0 / 17.0;
    if (y < 11 || y > 30) continue;
    const std::vector<Vec2> chev = {{20, y},    {35, y + 7},  {50, y},
                                    {50, y + 6}, {35, y + 13}, {20, y + 6}};
    r.Poly(chev, 8, 1.5, 1, Op::kMax);
  }
  r.Render(c, cell.left, cell.top, mats);
  for (int x = cell.left; x <= cell.right; ++x) {
    c.Set(x, cell.top, 0);
    c.Set(x, cell.top + 1, 0);
  }
}

// The ambusher: a low armoured crawler with two eyes and claws that snap
// open and shut; it keeps its bottom two rows empty.
void DrawAmbusher(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kMoss, 2, 12}, {kRed, 8, 15, true}, {kSteel, 2, 11},
                                      {kYellow, 5, 12}, {kGrey, 1, 5}};
  const double open = 0.5 + 0.5 * std::sin(frame * 2 * kPi / 9);
  Relief r(cell.Width(), cell.Height());
  // Claws first, under the shell.
  for (int side = -1; side <= 1; side += 2) {
    const double a = side * (20 + 25 * open);
    r.SetTransform(35 + side * 22, 36, a);
    r.Poly({{-4, 0}, {4, 0}, {3, 14}, {-1, 18}, {-4, 12}}, 5, 2, 2);
    r.SetTransform(35 + side * 22, 36, -a);
    r.Poly({{-3, 0}, {3, 0}, {2, 12}, {0, 15}, {-3, 10}}, 4, 2, 2, Op::kMax);
    r.ResetTransform();
  }
  // Legs.
  for (int k = 0; k < 3; ++k) {
    const double y = 18 + k * 9, sway = std::sin(frame * 2 * kPi / 9 + k) * 2;
    r.Capsule({10, y}, {2, y + 6 + sway}, 2.2, 3, 2);
    r.Capsule({60, y}, {68, y + 6 - sway}, 2.2, 3, 2);
  }
  r.Ellipse(35, 24, 29, 19, 12, 0, Op::kMax, 0.2);
  // Hazard band and the eye slit.
  r.Shape(6, 30, 64, 36, 3, Op::kPaint, [](double x, double y) {
    return (static_cast<int>(std::floor((x + y) / 5)) % 2 == 0 && y > 30 && y < 35) ? 0.0 : -1.0;
  });
  r.Box(35, 20, 16, 4, -3, 0, 4, Op::kAdd, 2);
  r.Box(35, 20, 16, 4, 0, 0, 4, Op::kPaint, 2);
  const double blink = frame == 4 ? 1.2 : 3;
  r.Ellipse(28, 20, 3.5, blink, 3, 1, Op::kOver);
  r.Ellipse(42, 20, 3.5, blink, 3, 1, Op::kOver);
  r.Render(c, cell.left, cell.top, mats);
  for (int x = cell.left; x <= cell.right; ++x) {
    c.Set(x, cell.bottom, 0);
    c.Set(x, cell.bottom - 1, 0);
  }
}

// An enemy shot: a crescent of violet plasma, pulsing.
void DrawShot(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kPurple, 7, 15, true}, {kPink, 9, 15, true}};
  const double p = std::sin(frame * 2 * kPi / 9);
  Relief r(cell.Width(), cell.Height());
  r.Ellipse(35, 18, 31 + p, 17 + p, 6, 0);
  r.Ellipse(35, 8, 30, 14 - p, 0, 0, Op::kCut);
  r.Ellipse(35, 22, 20, 9 + p * 0.5, 4, 1, Op::kPaint);
  r.Ellipse(35, 15, 19, 6, 0, 0, Op::kCut);
  r.Render(c, cell.left, cell.top, mats, kInkNavy);
  // Sparks trailing above the crescent.
  for (int k = 0; k < 5; ++k) {
    const int x = cell.left + 10 + ((k * 13 + frame * 5) % 50);
    const int y = cell.top + 6 + ((k * 7 + frame * 3) % 9);
    if (c.Get(x, y) == 0) c.Set(x, y, k % 2 ? kPaleCyan : kWhite);
  }
}

// A bomb: a spiked mine that turns, with a lamp that blinks.
void DrawBomb(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kSteel, 1, 10}, {kGrey, 3, 12}, {kRed, 6, 15, true}};
  Relief r(cell.Width(), cell.Height());
  const double a = frame * 24.0;
  for (int k = 0; k < 4; ++k) {
    r.SetTransform(14, 14, a + k * 90);
    r.Poly({{-2.5, -6}, {2.5, -6}, {0, -13}}, 4, 1.5, 1);
    r.ResetTransform();
  }
  r.Ellipse(14, 14, 8.5, 8.5, 9, 0, Op::kMax);
  if (frame % 5 < 2) r.Ellipse(14, 14, 2.6, 2.6, 2, 2, Op::kAdd);
  if (frame % 5 < 2) r.Ellipse(14, 14, 2.6, 2.6, 0, 2, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

// Homing shots: glowing seeker orbs with three turning fins; green (42),
// blue (43) and amber (44).
void DrawHoming(Canvas& c, const LayoutRect& cell, int kind, int frame) {
  const Ramp ramps[3] = {kGreen, kBlue, kOrange};
  const std::vector<Material> mats = {{ramps[kind], 6, 15, true}, {kSteel, 3, 12}, {kGrey, 12, 15, true}};
  Relief r(cell.Width(), cell.Height());
  for (int k = 0; k < 3; ++k) {
    r.SetTransform(19, 19, frame * 40.0 + k * 120);
    r.Poly({{-3, -8}, {3, -8}, {6, -17}, {0, -15}}, 4, 1.5, 1);
    r.ResetTransform();
  }
  r.Ellipse(19, 19, 10, 10, 8, 0, Op::kMax);
  r.Ellipse(17, 17, 4, 4, 3, 2, Op::kAdd);
  r.Ellipse(17, 17, 4, 4, 0, 2, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats, kInkNavy);
}

// The hard block: a riveted steel block crossed by braces; the flash picture
// is the same block glowing white hot, a little larger.
void DrawHardBlock(Canvas& c, const LayoutRect& cell, bool flash) {
  const double s = flash ? 1.1 : 1.0;
  const double cx = cell.Width() / 2.0, cy = cell.Height() / 2.0;
  const std::vector<Material> mats =
      flash ? std::vector<Material>{{kIce, 2, 8}, {kGrey, 10, 15}, {kYellow, 10, 15, true}}
            : std::vector<Material>{{kSteel, 2, 12}, {kGrey, 4, 13}, {kBlue, 8, 14, true}};
  Relief r(cell.Width(), cell.Height());
  r.Box(cx, cy, 33 * s, 33 * s, 9, 5, 0, Op::kOver, 5);
  r.Box(cx, cy, 24 * s, 24 * s, -3, 2, 0, Op::kAdd, 2);
  r.SetTransform(cx, cy, 45);
  r.Box(0, 0, 32 * s, 4 * s, 4, 2, 1, Op::kAdd);
  r.Box(0, 0, 32 * s, 4 * s, 0, 0, 1, Op::kPaint);
  r.SetTransform(cx, cy, -45);
  r.Box(0, 0, 32 * s, 4 * s, 4, 2, 1, Op::kAdd);
  r.Box(0, 0, 32 * s, 4 * s, 0, 0, 1, Op::kPaint);
  r.ResetTransform();
  for (int k = 0; k < 4; ++k) {
    const double x = cx + (k % 2 ? 27 : -27) * s, y = cy + (k < 2 ? -27 : 27) * s;
    r.Ellipse(x, y, 2.5 * s, 2.5 * s, 2.5, 1, Op::kAdd);
    r.Ellipse(x, y, 2.5 * s, 2.5 * s, 0, 1, Op::kPaint);
  }
  r.Ellipse(cx, cy, 6 * s, 6 * s, 4, 2, Op::kAdd);
  r.Ellipse(cx, cy, 6 * s, 6 * s, 0, 2, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats, flash ? kWhite : kInkBlack);
}

// Crates: a wooden brick crate with a brick painted on it, and a steel
// falling-brick crate with a downward arrow.
void DrawCrate(Canvas& c, const LayoutRect& cell, bool falling) {
  const std::vector<Material> mats =
      falling ? std::vector<Material>{{kSteel, 3, 12}, {kGrey, 3, 11}, {kYellow, 6, 13}}
              : std::vector<Material>{{kBrown, 3, 12}, {kGrey, 3, 11}, {kRed, 5, 12}};
  Relief r(cell.Width(), cell.Height());
  r.Box(41, 28, 39, 26, 6, 3, 0, Op::kOver, 2);
  // Planks.
  if (!falling)
    for (int k = 1; k < 4; ++k) r.Box(41, 2 + k * 13, 37, 1.2, -4, 0, 0, Op::kAdd);
  else
    r.Box(41, 28, 31, 19, -2, 1, 0, Op::kAdd, 2);
  // Corner fittings.
  for (int k = 0; k < 4; ++k) {
    const double x = k % 2 ? 73 : 9, y = k < 2 ? 8 : 48;
    r.Box(x, y, 6, 5, 3, 1.5, 1, Op::kAdd);
    r.Box(x, y, 6, 5, 0, 0, 1, Op::kPaint);
  }
  if (falling) {
    r.Poly({{32, 14}, {50, 14}, {50, 27}, {58, 27}, {41, 44}, {24, 27}, {32, 27}}, 2, 1, 2,
           Op::kAdd);
    r.Poly({{32, 14}, {50, 14}, {50, 27}, {58, 27}, {41, 44}, {24, 27}, {32, 27}}, 0, 0, 2,
           Op::kPaint);
  } else {
    r.Box(41, 28, 16, 8, 2, 1.5, 2, Op::kAdd, 1);
    r.Box(41, 28, 16, 8, 0, 0, 2, Op::kPaint, 1);
  }
  r.Render(c, cell.left, cell.top, mats);
  if (!falling) {
    // Mortar line across the painted brick.
    c.Line(cell.left + 26, cell.top + 28, cell.left + 56, cell.top + 28, kRed.At(3));
    c.Line(cell.left + 41, cell.top + 21, cell.left + 41, cell.top + 27, kRed.At(3));
  }
}

}  // namespace

void BuildSheet_kabe(const Context& ctx) {
  Canvas c;
  const auto& t = kKabeCells;
  for (int f = 0; f < 15; ++f) DrawBrick(c, t.At(kKabeBrick, f), f);
  for (int f = 0; f < 9; ++f) DrawShot(c, t.At(kKabeShot, f), f);
  for (int f = 0; f < 15; ++f) DrawBomb(c, t.At(kKabeBomb, f), f);
  for (int f = 0; f < 9; ++f) DrawAmbusher(c, t.At(kKabeAmbusher, f), f);
  for (int f = 0; f < 17; ++f) DrawFallingBrick(c, t.At(kKabeFallingBrick, f), f);
  DrawHardBlock(c, t.At(kKabeHardBlock), false);
  DrawHardBlock(c, t.At(kKabeHardFlash), true);
  DrawCrate(c, t.At(kKabeCrate), false);
  DrawCrate(c, t.At(kKabeFallingCrate), true);
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 3; ++f) DrawHoming(c, t.At(kKabeHoming[k], f), k, f);
  SaveSheet(ctx, "kabe.ord", c);
}

}  // namespace mkdata
