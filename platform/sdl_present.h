// The parts of presenting the play field that need no window: the 8-bit
// picture turned into 32-bit pixels through the palette, and the letterbox
// that fits 640x480 into a window of any size with 4:3 kept.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/display.h"
#include "platform/surface.h"

namespace platform {

// Writes picture through palette as 0xAARRGGBB pixels (alpha 255) into out,
// rows out_pitch bytes apart (at least 4 x width).
void ConvertToArgb(const Surface8& picture, const Palette& palette, uint32_t* out, int out_pitch);
// The same for the rows [first, end) of picture only; out holds row first.
void ConvertRowsToArgb(const Surface8& picture, const Palette& palette, int first, int end, uint32_t* out,
                       int out_pitch);
// The same with every pixel a scale x scale block (scale >= 1), so a window
// at a whole multiple of 640x480 takes the picture without a scaled blit;
// out holds the top-left of row first's block, rows out_pitch bytes apart.
void ConvertRowsToArgbScaled(const Surface8& picture, const Palette& palette, int first, int end, int scale,
                             uint32_t* out, int out_pitch);

// The rows [first, end) of a picture that differ from the one shown before
// it, so a frame converts only what changed (a title page with one blinking
// line, not 480 rows). last is a copy of the picture shown before, brought up
// to date here; all: every row (the first frame, a new palette or texture).
struct RowSpan {
  int first = 0, end = 0;  // first == end: nothing changed
};
RowSpan ChangedRows(const Surface8& picture, std::vector<uint8_t>& last, bool all);

// The picture stretched onto an out_w x out_h block by nearest pixel, as
// SDL's own stretch samples (the middle of each block, 16.16 fixed point),
// for a window that is no whole multiple of the field. Only the block rows
// that show picture rows [first, end) are written; out is the block's
// top-left. Returns the block rows written.
RowSpan ConvertRowsToArgbStretched(const Surface8& picture, const Palette& palette, int first, int end, int out_w,
                                   int out_h, uint32_t* out, int out_pitch);

// Where the play field lies in a window: the largest 4:3 rectangle, centred.
struct ViewRect {
  int x = 0, y = 0, w = 0, h = 0;
};
ViewRect LetterboxRect(int window_w, int window_h);
// The whole multiple of the play field that view is (1, 2, ...), or 0 when
// its size is not one.
int WholeScale(const ViewRect& view);

// Play-field pixels to window pixels (the middle of the scaled pixel) and
// back (clamped to the play field), so the pointer the play parks stays put.
void PlayFieldToWindow(const ViewRect& view, int px, int py, int& wx, int& wy);
void WindowToPlayField(const ViewRect& view, int wx, int wy, int& px, int& py);

}  // namespace platform
