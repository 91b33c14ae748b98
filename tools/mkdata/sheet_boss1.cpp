// The stage-1 boss: "boss1m.ord" (core, frame, hatch) and the eight shell
// frames in the quarters of "boss1lr1.ord" (1-4) and "boss1lr2.ord" (5-8)
// (layout in layout_boss.h). The boss is an eye in a yoke, clasped by two
// armoured claws that open and close; the claws' pixels are read back as
// their collision outline, so they keep clear of the hatch below the eye in
// every frame, or the hatch could not be hit.
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_boss.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

// The core: a great red eye in an armoured socket.
void DrawCore(Canvas& c, const LayoutRect& cell) {
  enum { kSocket, kEye, kIris, kPupil, kBrow, kShine };
  const std::vector<Material> mats = {{kSteel, 1, 10}, {kRed, 4, 14, true}, {kOrange, 7, 15, true},
                                      {kRed, 0, 2},    {kSteel, 3, 12},     {kGrey, 14, 15, true}};
  Relief r(cell.Width(), cell.Height());
  const double cx = 49, cy = 43;  // drawn at (x - 49, y - 43): the eye is the boss's centre
  r.Ellipse(cx, cy, 47, 42, 14, kSocket, Op::kOver, 0.4);
  for (int k = 0; k < 8; ++k) {
    r.SetTransform(cx, cy, k * 45 + 22.5);
    r.Box(0, -38, 5, 4, 4, 2, kBrow, Op::kAdd, 1);
    r.Box(0, -38, 5, 4, 0, 0, kBrow, Op::kPaint, 1);
    r.ResetTransform();
  }
  r.Ellipse(cx, cy, 31, 28, 8, kEye, Op::kAdd);
  r.Ellipse(cx, cy, 31, 28, 0, kEye, Op::kPaint);
  r.Ellipse(cx, cy + 2, 15, 15, 3, kIris, Op::kAdd);
  r.Ellipse(cx, cy + 2, 15, 15, 0, kIris, Op::kPaint);
  r.Ellipse(cx, cy + 2, 6, 9, 2, kPupil, Op::kPaint);
  r.Ellipse(cx - 9, cy - 9, 5, 4, 2, kShine, Op::kAdd);
  r.Ellipse(cx - 9, cy - 9, 5, 4, 0, kShine, Op::kPaint);
  // Heavy brow plate over the eye.
  r.Poly({{8, 18}, {49, 4}, {90, 18}, {84, 26}, {49, 16}, {14, 26}}, 8, 3, kBrow, Op::kAdd);
  r.Poly({{8, 18}, {49, 4}, {90, 18}, {84, 26}, {49, 16}, {14, 26}}, 0, 0, kBrow, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

// The frame: a yoke hanging under the eye, with a reactor chamber in the
// middle (what the balls hit once the hatch is loose) and a gun at the foot
// of each arm (the homing shots leave 49 px left and 54 px right of the
// centre, 117 px below it).
void DrawFrame(Canvas& c, const LayoutRect& cell) {
  enum { kYoke, kChamber, kGlow, kGun, kTrim };
  const std::vector<Material> mats = {{kSteel, 1, 11}, {kNavy, 2, 10}, {kOrange, 6, 15, true},
                                      {kGrey, 2, 10}, {kYellow, 4, 12}};
  Relief r(cell.Width(), cell.Height());
  // The eye sits at (107, 17) of the frame picture.
  r.Box(107, 16, 100, 12, 12, 5, kYoke, Op::kOver, 6);
  for (int s = -1; s <= 1; s += 2) {
    const double ax = 107 + s * 52;
    r.Poly({{ax - 14, 10}, {ax + 14, 10}, {ax + 10, 112}, {ax - 10, 112}}, 14, 6, kYoke, Op::kMax);
    r.Ellipse(ax + (s > 0 ? 2 : -2), 122, 11, 12, 14, kGun, Op::kMax);
    r.Ring(ax + (s > 0 ? 2 : -2), 126, 5, 2, 3, kTrim, Op::kAdd);
    r.Ring(ax + (s > 0 ? 2 : -2), 126, 5, 2, 0, kTrim, Op::kPaint);
  }
  r.Box(110, 66, 44, 44, 11, 8, kChamber, Op::kMax, 10);
  for (int k = 0; k < 3; ++k) {
    r.Box(110, 40 + k * 18, 30, 4, 3, 1.5, kGlow, Op::kAdd, 2);
    r.Box(110, 40 + k * 18, 30, 4, 0, 0, kGlow, Op::kPaint, 2);
  }
  r.Render(c, cell.left, cell.top, mats);
}

// The hatch: a launcher plate under the chamber; its armed looks blink.
void DrawHatch(Canvas& c, const LayoutRect& cell, int look) {
  enum { kPlate, kMouth, kLampA, kLampB, kTrim };
  const bool armed = look > 0;
  const std::vector<Material> mats = {
      {kSteel, 2, 11}, {kNavy, 0, 3},
      {look == 1 ? kRed : kGrey, look == 1 ? 8 : 3, look == 1 ? 15 : 7, look == 1},
      {look == 2 ? kRed : kGrey, look == 2 ? 8 : 3, look == 2 ? 15 : 7, look == 2},
      {armed ? kYellow : kSteel, 3, 12}};
  Relief r(cell.Width(), cell.Height());
  r.Poly({{4, 6}, {98, 6}, {90, 38}, {12, 38}}, 10, 4, kPlate);
  r.Box(51, 22, 22, 9, -5, 2, kMouth, Op::kAdd, 4);
  r.Box(51, 22, 22, 9, 0, 0, kMouth, Op::kPaint, 4);
  for (int k = 0; k < 4; ++k) {
    const double x = k < 2 ? 14 + k * 10 : 78 + (k - 2) * 10;
    const int lamp = k % 2 ? kLampB : kLampA;
    r.Ellipse(x, 20, 3.5, 3.5, 3, lamp, Op::kAdd);
    r.Ellipse(x, 20, 3.5, 3.5, 0, lamp, Op::kPaint);
  }
  r.Shape(6, 30, 96, 36, kTrim, Op::kPaint, [](double x, double y) {
    return static_cast<int>(std::floor((x + y) / 6)) % 2 == 0 ? 0.0 : -1.0;
  });
  r.Render(c, cell.left, cell.top, mats);
}

// One shell frame t (0 closed .. 1 open) into a 319 x 239 quarter. The eye
// is at (155, 10) of the picture; each claw hangs from a hinge beside it
// and swings outward and up as the shell opens, foreshortening as it comes
// toward the viewer.
void DrawShell(Canvas& c, const LayoutRect& q, double t) {
  enum { kArmour, kEdge, kSpike, kVein };
  const std::vector<Material> mats = {{kBlue, 1, 11}, {kYellow, 3, 12}, {kGrey, 5, 14},
                                      {kCyan, 6, 14, true}};
  Relief r(q.Width(), q.Height());
  for (int s = -1; s <= 1; s += 2) {
    // The left claw (s = -1) relative to its hinge, x growing outward;
    // the right one is its mirror.
    const std::vector<Vec2> claw = {{0, -8},   {50, 4},   {84, 54},  {92, 118}, {80, 176},
                                    {52, 214}, {42, 196}, {54, 160}, {58, 110}, {46, 62},
                                    {24, 32},  {0, 18}};
    r.SetTransform(155 + s * 35, 22, -s * 18 * t, 1, 1 - 0.15 * t);
    std::vector<Vec2> pts;
    for (const Vec2& p : claw) pts.push_back({s * p.x, p.y});
    r.Poly(pts, 22, 16, kArmour, Op::kMax);
    // Armour bands: shallow seams across the plate.
    for (int k = 1; k < 5; ++k)
      r.Box(s * 55.0, k * 40.0, 40, 1.2, -4, 0, kArmour, Op::kAdd);
    // Gold rim along the inner edge, spikes on the outer one.
    std::vector<Vec2> rim;
    for (size_t i = 5; i < claw.size(); ++i) rim.push_back({s * claw[i].x, claw[i].y});
    for (size_t i = 0; i + 1 < rim.size(); ++i) r.Capsule(rim[i], rim[i + 1], 4, 4, kEdge, Op::kAdd);
    for (size_t i = 0; i + 1 < rim.size(); ++i) r.Capsule(rim[i], rim[i + 1], 4, 0, kEdge, Op::kPaint);
    for (int k = 0; k < 3; ++k) {
      const double y = 70 + k * 42, x = k == 1 ? 86 : 80;
      r.Poly({{s * (x - 6), y - 9}, {s * (x + 14), y}, {s * (x - 6), y + 9}}, 18, 4, kSpike,
             Op::kMax);
    }
    for (int k = 0; k < 3; ++k) {
      const Vec2 a = {s * (34.0 + k * 6), 58.0 + k * 42}, b = {s * (62.0 + k * 2), 78.0 + k * 42};
      r.Capsule(a, b, 1.8, 1, kVein, Op::kAdd);
      r.Capsule(a, b, 1.8, 0, kVein, Op::kPaint);
    }
    r.ResetTransform();
  }
  // The hatch and the chamber under the eye must stay reachable.
  r.Box(152, 92, 70, 45, 0, 0, kArmour, Op::kCut);
  r.Render(c, q.left, q.top, mats);
}

}  // namespace

void BuildSheet_boss1m(const Context& ctx) {
  Canvas c;
  const auto& t = kBoss1mCells;
  DrawFrame(c, t.At(kBoss1Frame));
  DrawCore(c, t.At(kBoss1Core));
  for (int k = 0; k < 3; ++k) DrawHatch(c, t.At(kBoss1Hatch, k), k);
  SaveSheet(ctx, "boss1m.ord", c);
}

void BuildSheet_boss1lr1(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 4; ++f) DrawShell(c, kBoss1ShellCells.rects[f], f / 7.0);
  SaveSheet(ctx, "boss1lr1.ord", c);
}

void BuildSheet_boss1lr2(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 4; ++f) DrawShell(c, kBoss1ShellCells.rects[f], (f + 4) / 7.0);
  SaveSheet(ctx, "boss1lr2.ord", c);
}

}  // namespace mkdata
