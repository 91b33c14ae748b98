// Sprite blits, colour fills and scaled pictures into the back buffer.
#pragma once
#include <cstdint>

namespace media {

constexpr int32_t kBlitColourKeyed = 1;
constexpr int32_t kBlitOpaque = 2;

// Draws the inclusive source rectangle of a surface (0..7, 101) with its
// top-left at (x, y), clipped to ClipRect. Mode 1 skips colour 0, mode 2 is
// opaque, any other mode draws nothing.
void BltSprite(int32_t surface, int32_t x, int32_t y, int32_t src_left, int32_t src_top,
               int32_t src_right, int32_t src_bottom, int32_t mode);

// Fills the inclusive rectangle, clipped to ClipRect.
void FillRectClipped(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);

// Draws a sheet rectangle scaled to 100/pct_x by 100/pct_y through the work
// surface.
void DrawScaled(int32_t surface, int32_t x, int32_t y, int32_t src_left, int32_t src_top,
                int32_t src_right, int32_t src_bottom, int32_t mode, int32_t pct_x, int32_t pct_y);

}  // namespace media
