// "a_bak.ord": the carrier and the cruiser that fly through the launch
// scene, and plain versions of the surface-3 enemies in their cells.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/layout_a_bak.h"
#include "tools/mkdata/model3d.h"
#include "tools/mkdata/sheets.h"
#include "tools/mkdata/ship_model.h"

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;
using Outline = std::vector<std::pair<double, double>>;

// The carrier: a long armoured hull with a flight deck, a bridge tower and
// four engines.
Mesh Carrier() {
  Mesh m;
  // AddMaterial returns the number that the shape calls below take, so materials are registered
  // before any geometry uses them.
  const int hull = m.AddMaterial({kSteel, 4, 14, kWhite, 0});
  const int bevel = m.AddMaterial({kSteel, 2, 11, 0, 0});
  const int dark = m.AddMaterial({kSteel, 1, 5, 0, 0});
  const int deck = m.AddMaterial({kNavy, 4, 11, 0, 0});
  const int mark = m.AddMaterial({kYellow, 6, 14, 0, 0});
  const int tower = m.AddMaterial({kSteel, 5, 15, kWhite, 0});
  const int glass = m.AddMaterial({kCyan, 5, 14, kWhite, 0});
  const int engine = m.AddMaterial({kSteel, 3, 11, 0, 0});
  const int nozzle = m.AddMaterial({kSteel, 0, 0, 0, kCyan.At(12)});
  const int red = m.AddMaterial({kRed, 5, 13, 0, 0});
  // The nose points along +y. This outline and the others of both ships run the same way round,
  // from the nose down the -x side and back up the +x side.
  const Outline body = {{0, 86}, {-16, 76}, {-30, 40}, {-34, -40}, {-30, -70}, {-20, -78},
                        {20, -78}, {30, -70}, {34, -40}, {30, 40}, {16, 76}};
  m.AddBevelSlab(body, 0, 8, 14, 6, hull, bevel, dark);
  // Flight deck with its centre line.
  const Outline deck_o = {{0, 74}, {-12, 64}, {-18, 30}, {-18, -50}, {18, -50}, {18, 30}, {12, 64}};
  std::vector<int> idx;
  // Slightly above the 14 given to the hull slab, so the deck and the hull do not compete for the
  // same plane.
  for (const auto& p : deck_o) idx.push_back(m.AddVertex({p.first, p.second, 14.2}));
  m.AddFace(idx, deck);
  for (int k = 0; k < 6; ++k) {
    // Six dashes of length 7, one every 20 units: the first covers y 51 to 58 and the last -49 to
    // -42, just inside the deck's rear edge at -50.
    const double y = 58 - k * 20;
    m.AddBox({-1.5, y - 7, 14.2}, {1.5, y, 14.6}, mark);
  }
  // Side sponsons with guns.
  for (double s : {-1.0, 1.0}) {
    // Both sides are written out because multiplying x by s would mirror the outline and reverse
    // its winding.
    const Outline sp = s < 0 ? Outline{{-30, 20}, {-46, 10}, {-46, -30}, {-32, -36}}
                             : Outline{{32, -36}, {46, -30}, {46, 10}, {30, 20}};
    m.AddBevelSlab(sp, 2, 7, 11, 4, hull, bevel, dark);
    // The barrel starts at y 4, where the front of the box behind it ends.
    m.AddCylinderY({s * 40, 0, 13}, 2, 4, 26, 6, red, red, red);
    m.AddBox({s * 40 - 4, -8, 11}, {s * 40 + 4, 4, 16}, tower);
  }
  // Bridge tower on the right edge of the deck.
  m.AddBox({20, -30, 14}, {30, 0, 30}, tower);
  m.AddBox({21, -6, 30}, {29, -2, 31}, glass);
  m.AddBox({22, -28, 30}, {28, -10, 34}, tower);
  // Engines.
  for (double x : {-24.0, -9.0, 9.0, 24.0}) m.AddCylinderY({x, 0, 6}, 6, -92, -70, 8, engine, nozzle, engine, 0.8);
  return m;
}

// The cruiser: a narrow hull with two outrigger hulls, turrets and engines.
Mesh Cruiser() {
  Mesh m;
  const int hull = m.AddMaterial({kSand, 4, 14, kWhite, 0});
  const int bevel = m.AddMaterial({kSand, 2, 11, 0, 0});
  const int dark = m.AddMaterial({kBrown, 1, 6, 0, 0});
  const int accent = m.AddMaterial({kRed, 4, 13, 0, 0});
  const int turret = m.AddMaterial({kSteel, 4, 14, kWhite, 0});
  const int engine = m.AddMaterial({kSteel, 3, 11, 0, 0});
  const int nozzle = m.AddMaterial({kSteel, 0, 0, 0, kCyan.At(12)});
  const int glass = m.AddMaterial({kCyan, 5, 14, kWhite, 0});
  const Outline body = {{0, 80}, {-10, 66}, {-16, 20}, {-16, -56}, {-10, -66},
                        {10, -66}, {16, -56}, {16, 20}, {10, 66}};
  m.AddBevelSlab(body, 0, 7, 13, 5, hull, bevel, dark);
  for (double s : {-1.0, 1.0}) {
    const Outline pod = s < 0 ? Outline{{-44, 30}, {-52, 20}, {-52, -50}, {-44, -58}, {-36, -50}, {-36, 20}}
                              : Outline{{44, -58}, {52, -50}, {52, 20}, {44, 30}, {36, 20}, {36, -50}};
    m.AddBevelSlab(pod, 0, 5, 10, 3, hull, accent, dark);
    // The strut's corners are chosen per side so that the smaller x stays first; scaling by s
    // would swap them. It runs from 14 to 38 while the hull ends at 16 and the pod begins at 36,
    // so both ends are buried by 2 units.
    m.AddBox({s > 0 ? 14.0 : -38.0, -20, 3}, {s > 0 ? 38.0 : -14.0, -8, 7}, bevel);
    m.AddCylinderY({s * 44, 0, 5}, 5, -72, -58, 8, engine, nozzle, engine, 0.8);
  }
  for (double y : {44.0, 20.0, -30.0}) {
    m.AddDome({0, y, 13}, 7, 7, 5, 10, 2, turret);
    // Twin barrels reach 16 units forward of the turret's centre: those at y 20 end at 36, short
    // of the next centre at 44.
    m.AddCylinderY({-2.5, 0, 16}, 1.2, y, y + 16, 5, turret, turret, turret);
    m.AddCylinderY({2.5, 0, 16}, 1.2, y, y + 16, 5, turret, turret, turret);
  }
  m.AddBox({-6, -6, 13}, {6, 6, 22}, turret);
  m.AddBox({-5, 4, 22}, {5, 6, 23}, glass);
  // This rear end at y -80, and those of the pods at y -72, also serve as flame origins in
  // BuildSheet_a_bak.
  m.AddCylinderY({0, 0, 6}, 8, -80, -66, 8, engine, nozzle, engine, 0.8);
  return m;
}

// Poses the model in the middle of its cell and draws the flames first, then the ship over them.
// The nozzles are in model coordinates and go through the same pose as the mesh, so yaw, pitch and
// scale move them together.
void DrawCraft(Canvas& c, const LayoutRect& r, const Mesh& m, double yaw, double scale,
               const std::vector<Vec3>& nozzles) {
  Pose p;
  p.yaw = yaw;
  p.scale = scale;
  p.pitch = -12;
  // The right edge is inclusive, hence the + 1: a cell from 0 to 9 has its centre at 5.0.
  p.cx = (r.left + r.right + 1) / 2.0;
  p.cy = (r.top + r.bottom + 1) / 2.0;
  c.SetClip(r);
  for (size_t i = 0; i < nozzles.size(); ++i) {
    const Vec3 a = PoseTransform(p, nozzles[i]);
    // A second point one unit behind the nozzle goes through the pose too, and the difference
    // between the two gives the flame's direction on the canvas.
    const Vec3 b = PoseTransform(p, nozzles[i] + Vec3{0, -1, 0});
    DrawFlame(c, a.x, a.y, b.x - a.x, b.y - a.y, 22 * scale, 5 * scale, static_cast<int>(i) * 5 + 1);
  }
  // The ship gets a canvas of its own so that the outline follows the hull alone; outlining on c
  // would also trace the flames.
  Canvas ship;
  RenderMesh(ship, m, p, r);
  ship.OutlineSprites(r, kInkBlack);
  c.Blit(ship, r, r.left, r.top);
  c.ResetClip();
}

// Plain stand-ins for the surface-3 enemies (their stage-3 art is on
// "char2.ord"): an orb, the core, the missile pod, the emitters and the
// beam pod opening.
void DrawOrb(Canvas& c, int left, int top, int frame) {
  c.SetClip(left, top, left + 69, top + 64);
  const double cx = left + 35, cy = top + 32;
  c.ShadedSphere(cx, cy, 15, kPurple, 3, 15, kWhite);
  // The cell number serves as the frame, a 31st of a turn each, so the small white satellite
  // stands elsewhere on its ring in every orb: cell 6 puts it at about 70 degrees.
  const double a = frame * 2 * kPi / 31;
  c.Ellipse(cx, cy, 22, 6, kPink.At(12));
  c.FillCircle(static_cast<int>(cx + 22 * std::cos(a)), static_cast<int>(cy + 6 * std::sin(a)), 2, kWhite);
  c.OutlineSprites(left, top, left + 69, top + 64, kInkBlack);
  c.ResetClip();
}

void DrawEnemies(Canvas& c) {
  // Cells are numbered along rows of nine, 70 by 65 pixels each: cell 17 is column 8 of row 1, at
  // (560, 65).
  for (int cell : {6, 7, 8, 15, 16, 17, 24, 25, 26, 27, 28, 29, 30})
    DrawOrb(c, (cell % 9) * 70, (cell / 9) * 65, cell);
  const LayoutRect& core = kABakLayout[6];
  c.SetClip(core);
  // The centre is given in sheet coordinates and not taken from the rectangle, so moving
  // kABakLayout[6] means changing these numbers as well.
  c.Circle(386, 228, 24, kSteel.At(10));
  c.Circle(386, 228, 23, kSteel.At(6));
  c.ShadedSphere(386, 228, 18, kRed, 4, 15, kWhite);
  c.OutlineSprites(core, kInkBlack);
  const LayoutRect& pod = kABakLayout[7];
  c.SetClip(pod);
  c.BevelBox(pod.left + 4, pod.top + 10, pod.right - 4, pod.bottom - 4, kMoss, 7, 12, 3, 4);
  // Drawn after the box because the tube overlaps its upper edge, from top + 10 to top + 20.
  c.FillRect(pod.left + 20, pod.top + 2, pod.left + 39, pod.top + 20, kSteel.At(5));
  c.FillRect(pod.left + 24, pod.top + 4, pod.left + 35, pod.top + 18, kInkBlack);
  for (int k = 0; k < 4; ++k) c.FillCircle(pod.left + 14 + k * 10, pod.bottom - 12, 2, kRed.At(12));
  c.OutlineSprites(pod, kInkBlack);
  for (int side = 0; side < 2; ++side) {
    const LayoutRect& e = kABakLayout[8 + side];
    c.SetClip(e);
    const double cx = side == 0 ? e.left + 26 : e.right - 26, cy = (e.top + e.bottom) / 2.0;
    c.ShadedSphere(cx, cy, 22, kBlue, 3, 14, kWhite);
    // FillRect takes the left edge first, so the mirrored barrel starts at its far end: cx + 20 to
    // cx + 36 on one side, cx - 36 to cx - 20 on the other. Either way it overlaps the sphere of
    // radius 22 by 2 pixels.
    const int nx = static_cast<int>(side == 0 ? cx + 20 : cx - 36);
    c.FillRect(nx, static_cast<int>(cy) - 3, nx + 16, static_cast<int>(cy) + 3, kSteel.At(9));
    c.FillCircle(side == 0 ? e.right - 3 : e.left + 3, static_cast<int>(cy), 3, kCyan.At(14));
    c.OutlineSprites(e, kInkBlack);
  }
  // Beam pod: two shells part as Phase rises from 0 to 15.
  for (int f = 0; f < 16; ++f) {
    // Two rows of eight cells, starting below the orb grid, whose last row ends at 259. Frame 9 is
    // at (80, 341).
    const int left = (f % 8) * 80, top = (f / 8) * 80 + 261;
    c.SetClip(left, top, left + 79, top + 79);
    const double cx = left + 40, cy = top + 36, open = f * 0.9;
    // The core goes down first so that the shells, moving out by 0.9 pixels per frame, uncover
    // more of it.
    c.ShadedSphere(cx, cy, 10 + f * 0.3, kRed, 5, 15, kWhite);
    for (int s : {-1, 1}) {
      // The shell is shaped as a mask on a scratch canvas: an ellipse of index 1, cut in half by a
      // rectangle of index 0. Cutting directly on c would erase the core as well.
      Canvas shell;
      shell.FillEllipse(cx + s * (open + 8), cy, 14, 22, 1);
      shell.FillRect(static_cast<int>(s < 0 ? cx + s * open - 40 : cx + s * open + 8),
                     top, static_cast<int>(s < 0 ? cx + s * open - 8 : cx + s * open + 40), top + 79, 0);
      // Copies the mask in orange that darkens one shade every eight rows, with the right shell
      // two shades darker: 40 rows down, the left takes shade 7 and the right 5. The clamp stops
      // the lower right at shade 3.
      for (int y = top; y < top + 80; ++y)
        for (int x = left; x < left + 80; ++x)
          if (shell.Get(x, y)) c.Set(x, y, kOrange.At(std::clamp(12 - (y - top) / 8 - (s > 0 ? 2 : 0), 3, 14)));
    }
    c.FillRect(static_cast<int>(cx) - 2, static_cast<int>(cy) + 20, static_cast<int>(cx) + 2,
               static_cast<int>(cy) + 32, kSteel.At(8));
    c.OutlineSprites(left, top, left + 79, top + 79, kInkBlack);
  }
  // Each SetClip above replaces the one before it, so a single reset at the end is enough.
  c.ResetClip();
}

}  // namespace

void BuildSheet_a_bak(const Context& ctx) {
  Canvas c;
  // Each flame origin repeats the x, rear y and z of an engine in the model function; the list for
  // the cruiser follows the same rule.
  DrawCraft(c, kABakLayout[0], Carrier(), -122, 0.78, {{-24, -92, 6}, {-9, -92, 6}, {9, -92, 6}, {24, -92, 6}});
  DrawCraft(c, kABakLayout[1], Cruiser(), -118, 0.82, {{-44, -72, 5}, {44, -72, 5}, {0, -80, 6}});
  DrawEnemies(c);
  SaveSheet(ctx, "a_bak.ord", c);
}

}  // namespace mkdata
