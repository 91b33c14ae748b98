/*
 * Draws into the back buffer, keeping each blit and fill inside the shared
 * SpriteSurfaces.ClipRect. Scaling goes by way of the work surface: the picture is stretched into
 * its top-left corner, replacing what was there, and is then drawn by the ordinary sprite blit,
 * which does the clipping and checks the mode.
 */
#include "media/blit.h"

#include <cstring>

#include "media/surfaces.h"
#include "platform/surface.h"

namespace media {

void BltSprite(int32_t surface, int32_t x, int32_t y, int32_t src_left, int32_t src_top,
               int32_t src_right, int32_t src_bottom, int32_t mode) {
  const ClipRectangle& clip = SpriteSurfaces.ClipRect;
  // From here r and b are exclusive, so r - l is the width in pixels.
  int32_t l = src_left, t = src_top, r = src_right + 1, b = src_bottom + 1;
  // The source edge moves with the target edge, so the visible pixels keep their place: at
  // clip.Left 0, x = -5 skips five source columns.
  if (x < clip.Left) {
    l += clip.Left - x;
    x = clip.Left;
  }
  // With clip.Right 639, a 32-wide sprite at x = 630 keeps 639 - 630 + 1 = 10 columns.
  if (x + (r - l) - 1 > clip.Right) r = l + (clip.Right - x + 1);
  if (y < clip.Top) {
    t += clip.Top - y;
    y = clip.Top;
  }
  if (y + (b - t) - 1 > clip.Bottom) b = t + (clip.Bottom - y + 1);
  if (r <= l || b <= t) return;
  if (mode != kBlitColourKeyed && mode != kBlitOpaque) return;
  platform::Surface8* src = SurfaceByIndex(surface);
  platform::Surface8* dst = SpriteSurfaces.BackBuffer.get();
  if (src == nullptr || dst == nullptr) return;
  platform::BltFast(*dst, x, y, *src, {l, t, r, b}, mode == kBlitColourKeyed);
}

void FillRectClipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  const ClipRectangle& clip = SpriteSurfaces.ClipRect;
  // This test must precede the clamping, which would turn a rectangle wholly outside into a line
  // along the clip edge.
  if ((x1 < clip.Left && x2 < clip.Left) || (x1 > clip.Right && x2 > clip.Right) ||
      (y1 < clip.Top && y2 < clip.Top) || (y1 > clip.Bottom && y2 > clip.Bottom))
    return;
  auto clamp = [](int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); };
  x1 = clamp(x1, clip.Left, clip.Right);
  x2 = clamp(x2, clip.Left, clip.Right);
  y1 = clamp(y1, clip.Top, clip.Bottom);
  y2 = clamp(y2, clip.Top, clip.Bottom);
  platform::Surface8* dst = SpriteSurfaces.BackBuffer.get();
  if (dst == nullptr) return;
  // The blit-effects record carries the fill colour, as the blitter took it.
  SpriteSurfaces.BlitEffects[0] = 100;
  std::memcpy(&SpriteSurfaces.BlitEffects[80], &colour, sizeof colour);
  platform::ColourFill(*dst, {x1, y1, x2 + 1, y2 + 1}, static_cast<uint8_t>(colour));
}

void DrawScaled(int32_t surface, int32_t x, int32_t y, int32_t src_left, int32_t src_top,
                int32_t src_right, int32_t src_bottom, int32_t mode, int32_t pct_x, int32_t pct_y) {
  if (pct_x <= 0 || pct_y <= 0) return;  // would divide by zero
  // The percentage divides: 50 doubles a 100-pixel span to 200, and 200 halves it to 50.
  int32_t w = (src_right - src_left) * 100 / pct_x;
  int32_t h = (src_bottom - src_top) * 100 / pct_y;
  if (w > 639) w = 639;
  if (h > 479) h = 479;
  SpriteSurfaces.BlitEffects[0] = 100;
  if (surface >= 0 && surface < kImageSurfaceCount && SpriteSurfaces.WorkSurface &&
      SpriteSurfaces.ImageSurfaces[surface]) {
    platform::StretchBlt(*SpriteSurfaces.WorkSurface, {0, 0, w, h}, *SpriteSurfaces.ImageSurfaces[surface],
                         {src_left, src_top, src_right, src_bottom});
  }
  BltSprite(kWorkSurfaceIndex, x, y, 0, 0, w - 1, h - 1, mode);
}

}  // namespace media
