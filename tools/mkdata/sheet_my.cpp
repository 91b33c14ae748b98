// "my1.ord" to "my3.ord": the ship's launch. It is first seen from behind
// with its engines blazing, makes a barrel roll while it pitches down into
// the top view, and ends level with its launch flames, as play shows it.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/layout_my.h"
#include "tools/mkdata/sheets.h"
#include "tools/mkdata/ship_model.h"

namespace mkdata {

namespace {

double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The pose and flame length of launch frame f.
Pose LaunchPose(int f, const LayoutRect& cell, double& flame) {
  Pose p;
  p.cx = cell.left + 79;
  p.cy = cell.top + 40;
  p.pitch = -68 + 68 * Smooth((f - 4) / 34.0);
  p.roll = std::fmod(360 * Smooth((f - 8) / 22.0), 360.0);
  if (f < 8) p.roll = 6 * std::sin(f * 0.9);
  // From here on the frame is the level bank picture, where play takes over.
  if (f >= 38) p.roll = 0, p.pitch = 0;
  flame = f < 30 ? 42 + 4 * std::sin(f * 1.7) : 36 + 2 * std::sin(f * 2.3);
  return p;
}

void DrawFlames(Canvas& c, const Pose& p, double flame, int f, bool front) {
  for (int n = 0; n < 3; ++n) {
    const Vec3 a = PoseTransform(p, kShipNozzles[n]);
    const Vec3 b = PoseTransform(p, kShipNozzles[n] + Vec3{0, -1, 0});
    const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
    if ((dz > 0) != front) continue;
    const double reach = std::hypot(dx, dy);
    const double len = (n == 2 ? flame * 0.75 : flame) * reach;
    const double wid = n == 2 ? 4.5 : 5.5;
    if (len > 3) DrawFlame(c, a.x, a.y, dx, dy, len, wid, f * 3 + n);
    if (dz > 0.3) {
      // Seen end-on: the nozzle is a ring of light.
      const double r = 3 + 3 * dz;
      DrawGlow(c, a.x, a.y, r, {kWhite, kIce.At(8), kIce.At(5), kCyan.At(11), kBlue.At(9)});
    }
  }
}

void DrawLaunchFrame(Canvas& c, int f) {
  const LayoutRect cell = LaunchFrameRect(f);
  double flame = 0;
  const Pose p = LaunchPose(f, cell, flame);
  c.SetClip(cell);
  DrawFlames(c, p, flame, f, false);
  Canvas ship;
  RenderMesh(ship, ShipMesh(), p, cell);
  ship.OutlineSprites(cell, kInkBlack);
  c.Blit(ship, cell, cell.left, cell.top);
  DrawFlames(c, p, flame, f, true);
  c.ResetClip();
}

void BuildMy(const Context& ctx, int sheet) {
  Canvas c;
  for (int f = sheet * 16; f < std::min(kLaunchFrames, sheet * 16 + 16); ++f) DrawLaunchFrame(c, f);
  SaveSheet(ctx, "my" + std::to_string(sheet + 1) + ".ord", c);
}

}  // namespace

void BuildSheet_my1(const Context& ctx) { BuildMy(ctx, 0); }
void BuildSheet_my2(const Context& ctx) { BuildMy(ctx, 1); }
void BuildSheet_my3(const Context& ctx) { BuildMy(ctx, 2); }

}  // namespace mkdata
