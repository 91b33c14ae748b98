// "ball.ord": the two looks of the ball in 19 spinning frames, the halos of
// a returning ball, the power ball's crackling glow, the explosions, the big
// blasts, the trail puffs and the ball-stock icon.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/layout_ball.h"
#include "tools/mkdata/sheet_keiki_parts.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct BallLook {
  Ramp body;
  Ramp glow;
};

// Look 0 a steel ball with cyan seams, look 1 a gold one with amber seams.
constexpr BallLook kLooks[2] = {{kSteel, kCyan}, {kYellow, kOrange}};

// A lit sphere whose glowing seams turn with the frame.
void DrawBallSphere(Canvas& c, double cx, double cy, double r, double spin, const BallLook& look,
                    bool corona, int frame) {
  const double tilt = 25 * kPi / 180;
  const double lx = -0.5, ly = 0.6, lz = 0.62;  // light from the upper left (y up)
  const int R = static_cast<int>(std::ceil(r)) + 4;
  for (int y = static_cast<int>(cy) - R; y <= static_cast<int>(cy) + R; ++y)
    for (int x = static_cast<int>(cx) - R; x <= static_cast<int>(cx) + R; ++x) {
      const double u = (x + 0.5 - cx) / r, v = -(y + 0.5 - cy) / r;
      const double d2 = u * u + v * v;
      if (d2 > 1.0) {
        // A thin flickering corona just outside the surface.
        const double d = std::sqrt(d2);
        if (corona && d < 1.0 + 3.0 / r) {
          const uint32_t h = Hash(x, y, frame * 13 + 5);
          if ((h & 3) != 0) c.Set(x, y, look.glow.At(d < 1.0 + 1.5 / r ? 9 : 5));
        }
        continue;
      }
      const double w = std::sqrt(1.0 - d2);
      const double lambert = std::max(0.0, u * lx + v * ly + w * lz);
      // The surface point in the ball's own frame: tilt, then spin.
      const double ty = v * std::cos(tilt) - w * std::sin(tilt);
      const double tz = v * std::sin(tilt) + w * std::cos(tilt);
      const double sx = u * std::cos(spin) + tz * std::sin(spin);
      const double sz = -u * std::sin(spin) + tz * std::cos(spin);
      const double lon = std::atan2(sx, sz), lat = std::asin(std::clamp(ty, -1.0, 1.0));
      const bool seam = std::abs(std::sin(2 * lon)) < 0.2 || std::abs(lat) < 0.13;
      const double light = 0.15 + 0.85 * lambert;
      const int dither = Bayer4(x, y) > 7 ? 1 : 0;
      uint8_t col;
      if (seam) {
        col = look.glow.At(std::clamp(static_cast<int>(8 + light * 7) + dither, 0, 15));
      } else {
        col = look.body.At(std::clamp(static_cast<int>(2 + light * 12) + dither, 0, 15));
      }
      // Specular highlight.
      const double hx = u + 0.38, hy = v - 0.45;
      if (hx * hx + hy * hy < 0.05) col = kWhite;
      c.Set(x, y, col);
    }
}

void DrawBalls(Canvas& c) {
  for (int look = 0; look < 2; ++look)
    for (int f = 0; f < kBallFrames; ++f) {
      const int left = (f % 12) * kBallCell, top = (f / 12) * kBallCell + 100 * look;
      c.SetClip(left, top, left + kBallCell - 1, top + kBallCell - 1);
      const double spin = 2 * kPi * f / kBallFrames;
      DrawBallSphere(c, left + 25, top + 25, 12, spin, kLooks[look], true, f);
      c.OutlineSprites(left, top, left + kBallCell - 1, top + kBallCell - 1, kInkBlack);
    }
  c.ResetClip();
}

// The stock icon: a small steel ball, also frame 19 of the shared counter.
void DrawStockIcon(Canvas& c) {
  const LayoutRect& r = kBallLayout[4];
  c.SetClip(r);
  DrawBallSphere(c, (r.left + r.right + 1) / 2.0, (r.top + r.bottom + 1) / 2.0, 10, 0.6,
                 kLooks[0], false, 0);
  c.OutlineSprites(r, kInkBlack);
  c.ResetClip();
}

// A ring of short dashes turning with the phase.
void DrawHalo(Canvas& c, const LayoutRect& r, double phase, const Ramp& ramp) {
  c.SetClip(r);
  const double cx = (r.left + r.right + 1) / 2.0, cy = (r.top + r.bottom + 1) / 2.0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::hypot(dx, dy);
      if (d < 26 || d > 32.5) continue;
      const double a = std::atan2(dy, dx) + phase;
      const double dash = std::sin(a * 8);
      if (d > 28.5 && d < 30.5) {
        c.Set(x, y, ramp.At(dash > 0 ? 14 : 9));
      } else if (dash > 0.2) {
        c.Set(x, y, ramp.At(d < 28.5 ? 7 : 5));
      }
    }
  c.ResetClip();
}

// Crackling lightning round the power ball: jagged arcs that change with
// every frame.
void DrawPowerGlow(Canvas& c, const LayoutRect& r, int frame) {
  c.SetClip(r);
  const double cx = (r.left + r.right + 1) / 2.0, cy = (r.top + r.bottom + 1) / 2.0;
  // Faint dithered aura.
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d > 16 && d < 30 && ((x + y + frame) & 3) == 0) c.Set(x, y, kYellow.At(5));
    }
  for (int arc = 0; arc < 7; ++arc) {
    double a = 2 * kPi * (arc + (Hash(arc, frame, 3) & 255) / 256.0) / 7;
    double rad = 20 + (Hash(arc, frame, 4) & 7);
    int px = static_cast<int>(cx + rad * std::cos(a)), py = static_cast<int>(cy + rad * std::sin(a));
    for (int step = 0; step < 9; ++step) {
      a += 0.12 + (Hash(arc, step, frame) & 63) / 400.0;
      rad += static_cast<double>(static_cast<int>(Hash(step, arc, frame + 9) % 9) - 4);
      rad = std::clamp(rad, 17.0, 37.0);
      const int nx = static_cast<int>(cx + rad * std::cos(a)), ny = static_cast<int>(cy + rad * std::sin(a));
      c.ThickLine(px, py, nx, ny, 3, kYellow.At(9));
      c.Line(px, py, nx, ny, step % 3 == 0 ? kWhite : kSparkYellow);
      px = nx, py = ny;
    }
  }
  c.ResetClip();
}

void DrawExplosions(Canvas& c) {
  // Kind 1001: a flash, the fireball growing, then smoke thinning out.
  const double radius[7] = {12, 20, 27, 31, 33, 33, 32};
  const double age[7] = {0.0, 0.18, 0.34, 0.5, 0.66, 0.82, 0.96};
  for (int f = 0; f < 7; ++f) {
    const LayoutRect& r = kBallLayout[15 + f];
    c.SetClip(r);
    const double cx = (r.left + r.right + 1) / 2.0, cy = (r.top + r.bottom + 1) / 2.0;
    if (f == 0) {
      DrawGlow(c, cx, cy, 16, {kWhite, kWhite, kSparkYellow, kFire.At(4), kFire.At(3), kFire.At(2)});
    } else {
      DrawFireball(c, cx, cy, radius[f], age[f], 40 + f);
    }
    c.ResetClip();
  }
  // The big blasts of destroyed ships and bosses, one per Cycle4 frame.
  for (int k = 0; k < 4; ++k) {
    const LayoutRect& r = kBallLayout[11 + k];
    c.SetClip(r);
    const double cx = (r.left + r.right + 1) / 2.0, cy = (r.top + r.bottom + 1) / 2.0;
    DrawFireball(c, cx, cy, 38, 0.15 + 0.17 * k, 70 + k);
    DrawFireball(c, cx - 10 + 5 * k, cy + 8 - 4 * k, 16, 0.05 + 0.1 * k, 80 + k);
    c.ResetClip();
  }
}

void DrawPuffs(Canvas& c) {
  // Kind 1002: an energy puff that fades; frame 0 doubles as the pod glow.
  const double radius[4] = {17, 14, 10, 6};
  for (int f = 0; f < 4; ++f) {
    const LayoutRect& r = kBallLayout[22 + f];
    c.SetClip(r);
    const double cx = (r.left + r.right + 1) / 2.0, cy = (r.top + r.bottom + 1) / 2.0;
    std::vector<uint8_t> cols;
    if (f == 0) cols = {kWhite, kIce.At(8), kIce.At(5), kCyan.At(11), kCyan.At(8), kBlue.At(8)};
    else if (f == 1) cols = {kIce.At(7), kIce.At(4), kCyan.At(10), kCyan.At(7), kBlue.At(6)};
    else if (f == 2) cols = {kIce.At(3), kCyan.At(9), kCyan.At(6), kBlue.At(5)};
    else cols = {kCyan.At(7), kBlue.At(6), kBlue.At(4)};
    DrawGlow(c, cx, cy, radius[f], cols);
    c.ResetClip();
  }
}

}  // namespace

void DrawBallSheet(Canvas& c) {
  DrawBalls(c);
  DrawStockIcon(c);
  DrawHalo(c, kBallLayout[5], 0.0, kCyan);
  DrawHalo(c, kBallLayout[6], kPi / 8, kIce);
  for (int k = 0; k < 4; ++k) DrawPowerGlow(c, kBallLayout[7 + k], k);
  DrawExplosions(c);
  DrawPuffs(c);
}

void BuildSheet_ball(const Context& ctx) {
  Canvas c;
  DrawBallSheet(c);
  SaveSheet(ctx, "ball.ord", c);
}

}  // namespace mkdata
