/*
 * Models the ship as one mesh put together from outlines, boxes, cylinders and a dome, and paints
 * engine flames. The two work apart: ShipMesh hands out a shared mesh for the caller to pose and
 * render, while DrawFlame sets canvas pixels directly. In the mesh, x runs across the wings, y
 * toward the nose and z upward, so exhaust leaves along -y.
 */
#include "tools/mkdata/ship_model.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

using Outline = std::vector<std::pair<double, double>>;

Mesh BuildShip() {
  Mesh m;
  const int hull_cap = m.AddMaterial({kSteel, 7, 15, kWhite, 0});
  const int hull_bevel = m.AddMaterial({kSteel, 4, 13, 0, 0});
  const int dark = m.AddMaterial({kSteel, 1, 6, 0, 0});
  const int wing_cap = m.AddMaterial({kGrey, 7, 15, kWhite, 0});
  const int wing_edge = m.AddMaterial({kRed, 4, 13, 0, 0});
  const int stripe = m.AddMaterial({kBlue, 6, 13, 0, 0});
  const int canopy = m.AddMaterial({kCyan, 4, 14, kWhite, 0});
  const int engine = m.AddMaterial({kSteel, 3, 11, 0, 0});
  const int nozzle = m.AddMaterial({kSteel, 0, 0, 0, kFire.At(3)});
  const int fin = m.AddMaterial({kRed, 5, 13, 0, 0});
  const int nav_l = m.AddMaterial({kRed, 0, 0, 0, kRed.At(14)});
  const int nav_r = m.AddMaterial({kGreen, 0, 0, 0, kGreen.At(14)});

  // Wings: a swept blade on each side with a red leading edge.
  const Outline left_wing = {{-10, 22}, {-24, 19}, {-38, 14}, {-50, 8},   {-59, 2},
                             {-63, -3}, {-62, -9}, {-48, -12}, {-34, -16}, {-22, -21},
                             {-10, -24}};
  m.AddBevelSlab(left_wing, 1, 3, 6, 3.5, wing_cap, wing_edge, dark);
  m.AddBevelSlab(MirrorOutline(left_wing), 1, 3, 6, 3.5, wing_cap, wing_edge, dark);
  // Blue stripes along the leading edges.
  const Outline left_stripe = {{-20, 13}, {-34, 8.5}, {-47, 2.5}, {-47, -1}, {-34, 5}, {-20, 9.5}};
  // Grey flaps along the trailing edges.
  const Outline left_flap = {{-20, -15}, {-33, -10}, {-47, -6.5}, {-57, -5},
                             {-57, -7.5}, {-47, -9.5}, {-33, -13}, {-20, -18.5}};
  const int flap = m.AddMaterial({kGrey, 4, 10, 0, 0});
  // The outlines all run the same way round, nose to left side to tail; a new one should keep that
  // direction.
  const std::pair<Outline, int> decals[] = {{left_stripe, stripe},
                                            {MirrorOutline(left_stripe), stripe},
                                            {left_flap, flap},
                                            {MirrorOutline(left_flap), flap}};
  for (const auto& [s, mat] : decals) {
    std::vector<int> idx;
    // 6.3 lies just above the wing slabs' 6, which keeps a decal out of the wing's own plane.
    for (const auto& p : s) idx.push_back(m.AddVertex({p.first, p.second, 6.3}));
    m.AddFace(idx, mat);
  }

  // Fuselage with its chamfered spine.
  const Outline hull = {{0, 36},    {-6, 30},  {-11, 18}, {-13, 0}, {-12, -20}, {-8, -26},
                        {8, -26},   {12, -20}, {13, 0},   {11, 18}, {6, 30}};
  m.AddBevelSlab(hull, 0, 4, 11, 5, hull_cap, hull_bevel, dark);
  m.AddDome({0, 13, 10.5}, 5, 10, 5, 10, 3, canopy);

  // Engines under the wing roots, the centre nozzle and the fins.
  for (double sx : {-15.0, 15.0}) {
    // Flames start from kShipNozzles, not from this mesh, so an engine moved here must still match
    // that table.
    m.AddCylinderY({sx, 0, 5}, 6, -27, -2, 8, engine, nozzle, engine, 0.75);
    m.AddBox({sx - 1, -26, 8}, {sx + 1, -13, 16}, fin);
  }
  m.AddCylinderY({0, 0, 6}, 4, -29, -18, 8, engine, nozzle, engine, 1.0);
  // Wing-tip pods with their navigation lamps.
  m.AddCylinderY({-61, 0, 3}, 2.5, -12, 8, 6, engine, engine, nav_l, 0.8);
  m.AddCylinderY({61, 0, 3}, 2.5, -12, 8, 6, engine, engine, nav_r, 0.8);
  // Dihedral: the wings rise toward their tips, so a roll shows one wing
  // foreshortened and the two wings catch the light differently.
  for (Vec3& v : m.verts)
    if (std::abs(v.x) > 13) v.z += (std::abs(v.x) - 13) * 0.2;
  // The lift comes after the last part so that decals, pods and wings rise together. It starts at
  // the hull's half width of 13: a wing tip at x = -63 gains (63 - 13) * 0.2 = 10.
  return m;
}

}  // namespace

// Built on the first call and then shared by every caller for the rest of the run.
const Mesh& ShipMesh() {
  static const Mesh m = BuildShip();
  return m;
}

// (x, y) is the root and (dx, dy) may have any length, since it is normalised here. A zero
// direction, as from a nozzle seen exactly end-on, draws nothing and avoids a division by zero.
// The same frame number repeats the same ragged edge.
void DrawFlame(Canvas& c, double x, double y, double dx, double dy, double len, double wid,
               int frame, bool hot) {
  const double l = std::hypot(dx, dy);
  if (l <= 0 || len <= 0 || wid <= 0) return;
  dx /= l, dy /= l;
  // Plasma for the ship's engines, fire for everything else.
  const uint8_t plasma[6] = {kBlue.At(7), kBlue.At(11), kCyan.At(11), kIce.At(5), kIce.At(8), kWhite};
  const uint8_t fire[6] = {kFire.At(0), kFire.At(1), kFire.At(2), kFire.At(3), kFire.At(4), kFire.At(5)};
  const uint8_t* ramp = hot ? plasma : fire;
  const int r = static_cast<int>(std::ceil(len + wid)) + 1;
  for (int py = static_cast<int>(y) - r; py <= static_cast<int>(y) + r; ++py)
    for (int px = static_cast<int>(x) - r; px <= static_cast<int>(x) + r; ++px) {
      // Measured from the pixel's centre, hence the half.
      const double ox = px + 0.5 - x, oy = py + 0.5 - y;
      const double u = ox * dx + oy * dy;    // along the flame
      const double v = -ox * dy + oy * dx;   // across it
      double w;
      if (u < 0) {
        // Rounded root.
        if (-u > wid * 0.7) continue;
        // Half an ellipse reaching 0.7 * wid behind the root, 2.8 pixels for a width of 4. The max
        // keeps rounding from putting a negative under the root.
        w = wid * std::sqrt(std::max(0.0, 1 - (u * u) / (wid * wid * 0.49)));
      } else {
        if (u > len) continue;
        // Tapers slowly, then closes at the tip: halfway along, 0.5 to the power 0.6 leaves about
        // 66% of the width.
        w = wid * std::pow(1 - u / len, 0.6);
      }
      // Ragged, flickering edge.
      const double jag = 0.8 + 0.35 * ((Hash(static_cast<int>(u * 0.7), frame, 91) & 255) / 255.0);
      w *= jag;
      if (std::abs(v) > w) continue;
      const double across = std::abs(v) / std::max(w, 0.5);
      const double along = std::max(0.0, u) / len;
      const double t = 1.0 - std::max(across * 0.85, along);
      // Dithers between neighbouring ramp colours. At the root's centre t is 1 and t * 6 gives 6,
      // one past the last entry, so the clamp is needed.
      const int k = std::clamp(static_cast<int>(t * 6.0 + (Bayer4(px, py) - 7.5) / 16.0), 0, 5);
      c.Set(px, py, ramp[k]);
    }
}

}  // namespace mkdata
