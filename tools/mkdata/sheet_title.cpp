// The full-screen pictures of the title: "title.ord" behind the logo and
// the menu, "title2.ord" behind the score view, and the ending picture
// "yokoku.ord" shown after the last stage.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/model3d.h"
#include "tools/mkdata/scene.h"
#include "tools/mkdata/sheet_title_parts.h"
#include "tools/mkdata/sheets.h"
#include "tools/mkdata/ship_model.h"

namespace mkdata {

namespace {

// Renders the ship into a canvas with its flames, ready to paste.
void ShipPicture(Canvas& c, const LayoutRect& r, double cx, double cy, double scale, double yaw,
                 double roll, double pitch, double flame) {
  Pose p;
  p.cx = cx, p.cy = cy, p.scale = scale, p.yaw = yaw, p.roll = roll, p.pitch = pitch;
  c.SetClip(r);
  for (int n = 0; n < 3; ++n) {
    const Vec3 a = PoseTransform(p, kShipNozzles[n]);
    const Vec3 b = PoseTransform(p, kShipNozzles[n] + Vec3{0, -1, 0});
    DrawFlame(c, a.x, a.y, b.x - a.x, b.y - a.y, flame * scale * (n == 2 ? 0.8 : 1.0),
              (n == 2 ? 4.5 : 5.5) * scale, n * 3 + 1);
  }
  Canvas ship;
  RenderMesh(ship, ShipMesh(), p, r);
  ship.OutlineSprites(r, kInkBlack);
  c.Blit(ship, r, r.left, r.top);
  c.ResetClip();
}

// A belt of drifting junk along a line from (x0, y0) to (x1, y1).
void JunkBelt(RgbImage& img, double x0, double y0, double x1, double y1, int count, double size, int seed) {
  for (int i = 0; i < count; ++i) {
    const double t = (Hash(i, 1, seed) & 1023) / 1023.0;
    const double off = ((Hash(i, 2, seed) & 1023) / 1023.0 - 0.5) * 90 * size;
    const double x = x0 + (x1 - x0) * t - (y1 - y0) * off / 400;
    const double y = y0 + (y1 - y0) * t + (x1 - x0) * off / 400;
    const double r = (1.5 + std::pow((Hash(i, 3, seed) & 1023) / 1023.0, 3) * 9) * size;
    const bool metal = (Hash(i, 4, seed) & 3) == 0;
    img.Rock(x, y, r, metal ? Colour{150, 160, 185} : Colour{150, 120, 100}, seed + i);
  }
}

}  // namespace

void PaintTitleScene(RgbImage& img) {
  const double s = img.Width() / 640.0;
  img.Space({2, 3, 14}, {16, 8, 34}, {70, 30, 120}, 1.1, 21);
  img.Stars(static_cast<int>(900 * s * s), 7, 1.0);
  img.Glow(150 * s, 120 * s, 220 * s, {40, 20, 80}, 0.5);
  img.Planet(560 * s, 560 * s, 330 * s, {12, 30, 70}, {80, 150, 200}, {120, 200, 255}, 5);
  img.Planet(96 * s, 96 * s, 24 * s, {60, 50, 60}, {190, 170, 160}, {200, 180, 255}, 9);
  JunkBelt(img, -20 * s, 420 * s, 660 * s, 170 * s, static_cast<int>(70 * s + 8), s, 33);
  // The ship climbing away from the planet.
  Canvas ship;
  const LayoutRect area{"ship", 0, 0, 639, 479};
  ShipPicture(ship, area, 190 * s, 270 * s, 1.45 * s, -28, 22, -18, 40);
  img.Paste(ship, area, 0, 0);
}

void BuildSheet_title(const Context& ctx) {
  RgbImage img(640, 480);
  PaintTitleScene(img);
  Canvas c;
  img.ToCanvas(c);
  SaveSheet(ctx, "title.ord", c);
}

// Behind the score view: a glass board with ten ruled lines over space.
void BuildSheet_title2(const Context& ctx) {
  RgbImage img(640, 480);
  img.Space({2, 2, 10}, {10, 6, 26}, {30, 50, 120}, 0.9, 44);
  img.Stars(700, 19, 0.9);
  img.Planet(40, 560, 230, {50, 20, 30}, {190, 110, 90}, {255, 170, 120}, 17);
  img.Shade(78, 64, 566, 330, {6, 14, 40}, 0.72);
  for (int k = 1; k <= 9; ++k) {
    const int y = 50 + 26 * k + 26;
    for (int x = 86; x <= 558; ++x) img.Blend(x, y, {60, 120, 200}, 0.35);
  }
  for (int x = 78; x <= 566; ++x) {
    img.Blend(x, 64, {120, 200, 255}, 0.9);
    img.Blend(x, 330, {120, 200, 255}, 0.9);
  }
  for (int y = 64; y <= 330; ++y) {
    img.Blend(78, y, {120, 200, 255}, 0.9);
    img.Blend(566, y, {120, 200, 255}, 0.9);
  }
  Canvas c;
  img.ToCanvas(c);
  c.TextOutlined(258, 334, "BEST  TEN", 16, kIce.At(8), kInkNavy);
  SaveSheet(ctx, "title2.ord", c);
}

// The ending: the ship heads for a sunrise over a clean planet.
void BuildSheet_yokoku(const Context& ctx) {
  RgbImage img(640, 480);
  img.Space({2, 2, 12}, {40, 24, 60}, {80, 40, 90}, 0.8, 61);
  img.Stars(600, 23, 1.0);
  img.Glow(400, 300, 330, {255, 150, 60}, 0.9);
  img.Planet(320, 1350, 1020, {10, 40, 60}, {60, 150, 120}, {140, 210, 255}, 27);
  img.Glow(400, 334, 60, {255, 250, 220}, 2.5);
  img.Glow(400, 334, 160, {255, 200, 120}, 0.8);
  // A streak of dawn along the horizon.
  for (int x = 0; x < 640; ++x)
    for (int y = 320; y < 345; ++y) {
      const double d = std::abs(x - 400) / 400.0;
      const double a = std::max(0.0, 1 - d) * std::max(0.0, 1 - std::abs(y - 333) / 12.0) * 0.8;
      img.Add(x, y, {255 * a, 210 * a, 150 * a});
    }
  Canvas ship;
  const LayoutRect area{"ship", 0, 0, 639, 479};
  ShipPicture(ship, area, 250, 230, 0.8, -62, 15, -30, 30);
  img.Paste(ship, area, 0, 0);
  Canvas c;
  img.ToCanvas(c);
  const std::string t1 = "MISSION COMPLETE";
  c.TextOutlined(320 - Canvas::TextWidth(t1, 44) / 2, 48, t1, 44, kYellow.At(14), kInkBrown);
  const std::string t2 = "宙域の清掃は完了した。だが、新たなゴミが待っている――";
  c.TextOutlined(320 - Canvas::TextWidth(t2, 18) / 2, 108, t2, 18, kIce.At(8), kInkNavy);
  const std::string t3 = "次回予告   NEXT MISSION : THE OUTER BELT";
  c.TextOutlined(320 - Canvas::TextWidth(t3, 18) / 2, 392, t3, 18, kWhite, kInkNavy);
  const std::string t4 = "THANK YOU FOR PLAYING";
  c.TextOutlined(320 - Canvas::TextWidth(t4, 26) / 2, 424, t4, 26, kOrange.At(13), kInkBrown);
  SaveSheet(ctx, "yokoku.ord", c);
}

}  // namespace mkdata
