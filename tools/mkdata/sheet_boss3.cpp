// The stage-3 boss (layout in layout_boss.h): a mechanical skull whose jaw
// drops to bite ("boss3a.ord": body, jaws, cranium, broken head), then a
// head sealed in crystal that hatches into a winged final form over 35
// frames ("boss3b.ord" 0-14, "boss3c.ord" 15-26, "boss3d.ord" 27-34, the
// last being the final form), with the two beam pylons ("boss3d.ord").
// The open jaw's pixels are its collision mask.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/art_kit_b.h"
#include "tools/mkdata/layout_boss.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The cranium: a steel skull dome with two burning eye sockets. (cx, cy)
// is its centre, 54 px from its picture's left and 45 from its top.
void BuildCranium(Relief& r, double cx, double cy, bool broken) {
  enum { kBone, kSocket, kEye, kPlate, kWire };
  r.Ellipse(cx, cy - 2, 52, 43, 22, kBone, Op::kMax, 0.15);
  r.Poly({{cx - 40, cy + 10}, {cx + 40, cy + 10}, {cx + 30, cy + 44}, {cx - 30, cy + 44}}, 16, 8,
         kBone, Op::kMax);
  // Ridge and plates.
  r.Capsule({cx, cy - 42}, {cx, cy - 8}, 5, 4, kPlate, Op::kAdd);
  r.Capsule({cx, cy - 42}, {cx, cy - 8}, 5, 0, kPlate, Op::kPaint);
  for (int s = -1; s <= 1; s += 2) {
    r.Ellipse(cx + s * 20, cy + 6, 14, 12, -8, kSocket, Op::kAdd);
    r.Ellipse(cx + s * 20, cy + 6, 14, 12, 0, kSocket, Op::kPaint);
    r.Ellipse(cx + s * 20, cy + 7, 7, 6, 8, kEye, Op::kAdd);
    r.Ellipse(cx + s * 20, cy + 7, 7, 6, 0, kEye, Op::kPaint);
  }
  r.Poly({{cx - 5, cy + 22}, {cx + 5, cy + 22}, {cx, cy + 32}}, -4, 0, kSocket, Op::kAdd);
  // Temple vents and a row of upper teeth along the bottom edge.
  for (int s = -1; s <= 1; s += 2)
    for (int k = 0; k < 3; ++k)
      r.Box(cx + s * 38, cy - 14 + k * 7, 6, 1.5, -5, 0, kSocket, Op::kAdd);
  for (int k = -3; k <= 3; ++k) {
    r.Box(cx + k * 9, cy + 38, 3.2, 4, 3, 1.5, kPlate, Op::kAdd, 1);
    r.Box(cx + k * 9, cy + 38, 3.2, 4, 0, 0, kPlate, Op::kPaint, 1);
  }
  if (broken) {
    // A dent torn into the crown with glowing wiring in it, and one eye
    // gone dark.
    r.Ellipse(cx + 20, cy - 26, 18, 13, -9, kSocket, Op::kAdd);
    r.Ellipse(cx + 20, cy - 26, 18, 13, 0, kSocket, Op::kPaint);
    for (int k = 0; k < 3; ++k)
      r.Capsule({cx + 8 + k * 8, cy - 20}, {cx + 14 + k * 8, cy - 32}, 1.4, 2, kWire, Op::kAdd);
    for (int k = 0; k < 3; ++k)
      r.Capsule({cx + 8 + k * 8, cy - 20}, {cx + 14 + k * 8, cy - 32}, 1.4, 0, kWire, Op::kPaint);
    r.Ellipse(cx + 20, cy + 7, 7, 6, 0, kSocket, Op::kPaint);
    r.Capsule({cx - 30, cy - 30}, {cx - 6, cy - 6}, 1.2, -5, kSocket, Op::kAdd);
  }
}

const std::vector<Material>& CraniumMaterials() {
  static const std::vector<Material> mats = {{kSteel, 1, 12}, {kNavy, 0, 3}, {kRed, 8, 15, true},
                                             {kGrey, 3, 12}, {kOrange, 5, 13, true}};
  return mats;
}

// The jaw: a broad mandible of steel with a row of fangs. Closed, its
// fangs meet the upper row; open, the lower jaw hangs wide under a gap.
void BuildJaw(Relief& r, double cx, double cy, bool open) {
  enum { kBone, kTooth, kGum, kHinge };
  // Hinges at the top corners.
  r.Ellipse(cx - 88, cy - 70, 16, 18, 18, kHinge, Op::kMax);
  r.Ellipse(cx + 88, cy - 70, 16, 18, 18, kHinge, Op::kMax);
  const double drop = open ? 40 : 0;
  // Upper fang row, fixed under the hinges.
  r.Poly({{cx - 96, cy - 74}, {cx + 96, cy - 74}, {cx + 80, cy - 44}, {cx - 80, cy - 44}}, 14, 7,
         kBone, Op::kMax);
  for (int k = -5; k <= 5; ++k) {
    const double x = cx + k * 13;
    r.Poly({{x - 5, cy - 46}, {x + 5, cy - 46}, {x, cy - 30 + std::abs(k) * 1.0}}, 12, 2, kTooth,
           Op::kMax);
  }
  // Lower jaw: a U of bone with fangs pointing up.
  const double top = cy - 30 + drop;
  r.Poly({{cx - 100, top - 30}, {cx - 84, top - 34}, {cx - 70, top + 20}, {cx + 70, top + 20},
          {cx + 84, top - 34}, {cx + 100, top - 30}, {cx + 86, top + 80}, {cx + 40, top + 110},
          {cx - 40, top + 110}, {cx - 86, top + 80}},
         20, 12, kBone, Op::kMax);
  r.Poly({{cx - 66, top + 24}, {cx + 66, top + 24}, {cx + 54, top + 56}, {cx - 54, top + 56}}, -4,
         3, kGum, Op::kAdd);
  r.Poly({{cx - 66, top + 24}, {cx + 66, top + 24}, {cx + 54, top + 56}, {cx - 54, top + 56}}, 0, 0,
         kGum, Op::kPaint);
  for (int k = -5; k <= 5; ++k) {
    const double x = cx + k * 12;
    r.Poly({{x - 5, top + 26}, {x + 5, top + 26}, {x, top + 8 - (open ? 0 : 4)}}, 22, 2, kTooth,
           Op::kMax);
  }
  // Cheek struts from the hinges down to the lower jaw.
  for (int s = -1; s <= 1; s += 2)
    r.Capsule({cx + s * 88, cy - 70}, {cx + s * 78, top + 60}, 6, 16, kHinge, Op::kMax);
}

const std::vector<Material>& JawMaterials() {
  static const std::vector<Material> mats = {{kSteel, 1, 11}, {kGrey, 7, 15}, {kRed, 0, 3},
                                             {kSand, 2, 10}};
  return mats;
}

// The pictures of boss3a.
void DrawSkullSheet(Canvas& c) {
  const auto& t = kBoss3aCells;
  {
    const LayoutRect& j = t.At(kBoss3JawClosed);
    Relief r(j.Width(), j.Height());
    BuildJaw(r, 104, 91, false);
    r.Render(c, j.left, j.top, JawMaterials());
  }
  {
    const LayoutRect& j = t.At(kBoss3JawOpen);
    Relief r(j.Width(), j.Height());
    BuildJaw(r, 104, 91, true);
    r.Render(c, j.left, j.top, JawMaterials());
  }
  {
    const LayoutRect& k = t.At(kBoss3Core);
    Relief r(k.Width(), k.Height());
    BuildCranium(r, 54, 45, false);
    r.Render(c, k.left, k.top, CraniumMaterials());
  }
  {
    const LayoutRect& h = t.At(kBoss3Head);
    Relief r(h.Width(), h.Height());
    r.SetTransform(40, 45, 0, 0.78, 0.95);
    BuildCranium(r, 0, 0, true);
    r.ResetTransform();
    r.Render(c, h.left, h.top, CraniumMaterials());
  }
  {
    // The whole skull: the closed jaw at (0, 65) under the cranium at
    // (50, -3), exactly as phase 1 draws them apart.
    const LayoutRect& b = t.At(kBoss3Body);
    c.SetClip(b);
    Relief jaw(209, 183);
    BuildJaw(jaw, 104, 91, false);
    jaw.Render(c, b.left, b.top + 65, JawMaterials());
    Relief head(112, 91);
    BuildCranium(head, 54, 45, false);
    head.Render(c, b.left + 50, b.top - 3, CraniumMaterials());
    c.ResetClip();
  }
}

// The hatching. Every frame is drawn about the head's anchor, which lies
// at (60, 48) of the boss3b cells, (70, 30) of boss3c and (75, 48) of
// boss3d, so the frames stand still on the screen while the form grows.
enum MorphMat { kShellM, kCrack, kWingM, kBodyM, kEyeM, kHornM, kGlowM };
const std::vector<Material>& MorphMaterials() {
  static const std::vector<Material> mats = {{kIce, 1, 8},   {kGrey, 12, 15, true}, {kPurple, 1, 12},
                                             {kNavy, 2, 12}, {kRed, 8, 15, true},   {kSand, 3, 13},
                                             {kPink, 8, 15, true}};
  return mats;
}

// The final form at scale g: a horned body with a burning eye between two
// great wings, centred at (cx, cy); the part the balls hit is its body.
void BuildFinalForm(Relief& r, double cx, double cy, double g) {
  r.SetTransform(cx, cy, 0, g, g);
  for (int s = -1; s <= 1; s += 2) {
    std::vector<Vec2> wing = {{10, -30}, {46, -72}, {74, -84}, {68, -40}, {72, 0},
                              {60, 40},  {44, 80},  {30, 50},  {12, 30}};
    for (Vec2& p : wing) p.x *= s;
    r.Poly(wing, 14, 10, kWingM, Op::kMax);
    for (int k = 0; k < 3; ++k) {
      const Vec2 a = {s * 16.0, -20.0 + k * 18}, b = {s * (66.0 - k * 6), -70.0 + k * 46};
      r.Capsule(a, b, 2.2, 4, kGlowM, Op::kAdd);
      r.Capsule(a, b, 2.2, 0, kGlowM, Op::kPaint);
    }
    r.Poly({{s * 14.0, -50}, {s * 22.0, -86}, {s * 28.0, -48}}, 24, 3, kHornM, Op::kMax);
  }
  r.Ellipse(0, -4, 30, 52, 26, kBodyM, Op::kMax, 0.2);
  r.Poly({{-14, 40}, {14, 40}, {0, 86}}, 20, 5, kBodyM, Op::kMax);
  r.Ellipse(0, -10, 14, 12, 6, kEyeM, Op::kAdd);
  r.Ellipse(0, -10, 14, 12, 0, kEyeM, Op::kPaint);
  r.Ellipse(0, -10, 5, 9, 2, kHornM, Op::kPaint);
  for (int k = 0; k < 3; ++k) {
    r.Box(0, 18 + k * 10, 18 - k * 4, 2, -3, 0, kBodyM, Op::kAdd);
  }
  r.ResetTransform();
}

// The crystal cocoon around the sealed head; crack (0..1) opens glowing
// seams, burst (0..1) throws its shards outward.
void BuildCocoon(Relief& r, double ax, double ay, double crack, double burst) {
  const double cx = ax, cy = ay + 20;
  if (burst <= 0) {
    r.Ellipse(cx, cy, 46, 60, 24, kShellM, Op::kMax, 0.1);
    for (int k = 0; k < 5; ++k) {
      const double a = (k * 72 + 20) * kPi / 180;
      r.Box(cx + 30 * std::cos(a), cy + 42 * std::sin(a), 7, 10, 4, 3, kShellM, Op::kAdd, 3);
    }
  } else {
    for (int k = 0; k < 8; ++k) {
      const double a = (k * 45 + 10) * kPi / 180;
      const double d = 30 + 60 * burst;
      const double sx = cx + d * std::cos(a) * 0.8, sy = cy + d * std::sin(a);
      const double s = 14 * (1 - 0.7 * burst);
      if (s < 3) continue;
      r.SetTransform(sx, sy, k * 40 + burst * 200);
      r.Poly({{-s, -s * 0.6}, {s * 0.8, -s}, {s, s * 0.5}, {-s * 0.4, s}}, 10, 3, kShellM, Op::kMax);
      r.ResetTransform();
    }
  }
  if (crack > 0 && burst <= 0) {
    // Seams spreading from the head.
    for (int k = 0; k < 6; ++k) {
      const double a = (k * 60 + 15) * kPi / 180;
      const double len = 58 * crack;
      Vec2 p = {cx, cy - 10};
      for (int j = 0; j < 3; ++j) {
        const double aj = a + 0.4 * std::sin(k * 3.0 + j * 1.7);
        Vec2 q = {p.x + len / 3 * std::cos(aj) * 0.8, p.y + len / 3 * std::sin(aj)};
        r.Capsule(p, q, 1.5, 0, kCrack, Op::kPaint);
        p = q;
      }
    }
  }
  if (burst <= 0) {
    // The head inside, dimly seen.
    r.Ellipse(cx, cy - 14, 18, 16, 4, kGlowM, Op::kAdd);
    r.Ellipse(cx, cy - 14, 18, 16, 0, kGlowM, Op::kPaint);
    r.Ellipse(cx - 7, cy - 12, 3, 3, 0, kEyeM, Op::kPaint);
    r.Ellipse(cx + 7, cy - 12, 3, 3, 0, kEyeM, Op::kPaint);
  }
}

// Transformation frame s (0..34) into a cell whose anchor is (ax, ay).
void DrawMorph(Canvas& c, const LayoutRect& cell, double ax, double ay, int s) {
  Relief r(cell.Width(), cell.Height());
  const double u = s / 34.0;
  const double cy = ay + 20 + 22 * u;
  double g = 0;
  if (s >= 15 && s <= 26) g = 0.4 + 0.32 * (s - 15) / 11.0;
  if (s >= 27) g = 0.76 + 0.24 * (s - 27) / 7.0;
  if (g > 0) BuildFinalForm(r, ax, cy, g);
  if (s <= 14) BuildCocoon(r, ax, ay, s / 14.0, 0);
  else if (s <= 26) BuildCocoon(r, ax, ay, 1, (s - 14) / 12.0);
  r.Render(c, cell.left, cell.top, MorphMaterials());
}

// A pylon: a crystal obelisk with a ring of light climbing it (16 frames);
// it stands 14 px right of the picture's left edge.
void DrawPylon(Canvas& c, const LayoutRect& cell, int frame) {
  const std::vector<Material> mats = {{kPurple, 2, 11}, {kCyan, 7, 15, true}, {kSteel, 2, 10}};
  Relief r(cell.Width(), cell.Height());
  const double x = 14;
  r.Poly({{x - 9, 70}, {x - 5, 12}, {x, 2}, {x + 5, 12}, {x + 9, 70}}, 12, 5, 0);
  r.Box(x, 72, 12, 5, 8, 2, 2, Op::kMax, 2);
  r.Box(x + 17, 40, 3, 14, 6, 1.5, 2, Op::kMax, 1);
  const double y = 66 - (frame % 16) * 3.6;
  r.Box(x, y, 8, 2.2, 2, 0, 1, Op::kAdd);
  r.Box(x, y, 8, 2.2, 0, 0, 1, Op::kPaint);
  r.Ellipse(x + 17, 28 + (frame % 4) * 0.5, 2.5, 2.5, 2, 1, Op::kAdd);
  r.Ellipse(x + 17, 28 + (frame % 4) * 0.5, 2.5, 2.5, 0, 1, Op::kPaint);
  r.Render(c, cell.left, cell.top, mats);
}

}  // namespace

void BuildSheet_boss3a(const Context& ctx) {
  Canvas c;
  DrawSkullSheet(c);
  SaveSheet(ctx, "boss3a.ord", c);
}

void BuildSheet_boss3b(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 15; ++f) DrawMorph(c, kBoss3bCells.At(kBoss3MorphB, f), 60, 48, f);
  // The sealed head is frame 0 itself; keep its extra column and row
  // (which belong to frames 1 and 5) empty.
  for (int y = 0; y <= 150; ++y) c.Set(120, y, 0);
  for (int x = 0; x <= 120; ++x) c.Set(x, 150, 0);
  SaveSheet(ctx, "boss3b.ord", c);
}

void BuildSheet_boss3c(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 12; ++f) DrawMorph(c, kBoss3cCells.At(kBoss3MorphC, f), 70, 30, 15 + f);
  SaveSheet(ctx, "boss3c.ord", c);
}

void BuildSheet_boss3d(const Context& ctx) {
  Canvas c;
  for (int f = 0; f < 8; ++f) DrawMorph(c, kBoss3dCells.At(kBoss3MorphD, f), 75, 48, 27 + f);
  for (int f = 0; f < 16; ++f) DrawPylon(c, kBoss3dCells.At(kBoss3Pylon, f), f);
  SaveSheet(ctx, "boss3d.ord", c);
}

}  // namespace mkdata
