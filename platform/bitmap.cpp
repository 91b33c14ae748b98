/*
 * Decodes uncompressed 8 and 24 bit bitmaps into an 8-bit surface. The file is read whole, and the
 * header and the extent of its rows are checked before the first pixel is written. True-colour
 * pixels are matched against the palette last given to SetDisplayPalette, so that has to be set
 * before drawing.
 */
#include "platform/bitmap.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/display.h"
#include "platform/files.h"

namespace platform {

namespace {
constexpr size_t kMaxBitmapFileBytes = 8u << 20;
// The 14-byte file header plus the 40-byte info header; a file this long covers every fixed offset
// read below.
constexpr size_t kBitmapHeaderBytes = 54;

uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The largest possible distance is 3 * 255 * 255 = 195075, below the starting value, so entry 0 is
// always taken first. The strict comparison keeps the lowest index on a tie.
uint8_t Nearest(const Palette& pal, uint8_t r, uint8_t g, uint8_t b) {
  int best = 0, best_d = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const int dr = pal[i].red - r, dg = pal[i].green - g, db = pal[i].blue - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return static_cast<uint8_t>(best);
}
}  // namespace

bool LoadBitmapInto(const std::string& file_name, Surface8& target, int x, int y, int width, int height) {
  bool ok = false;
  const std::vector<uint8_t> f = ReadFileAll(file_name, kMaxBitmapFileBytes, ok);
  return ok && DrawBitmapBytes(f.data(), f.size(), target, x, y, width, height);
}

bool DrawBitmapBytes(const uint8_t* f, size_t size, Surface8& target, int x, int y, int width, int height) {
  if (size < kBitmapHeaderBytes || f[0] != 'B' || f[1] != 'M') return false;
  const uint32_t data_off = Le32(&f[10]);
  const int32_t w = static_cast<int32_t>(Le32(&f[18]));
  const int32_t stored_h = static_cast<int32_t>(Le32(&f[22]));
  const uint16_t bpp = Le16(&f[28]);
  const uint32_t compression = Le32(&f[30]);
  // INT32_MIN has no positive height; such a header is refused with the
  // other impossible ones.
  if (compression != 0 || (bpp != 8 && bpp != 24) || w <= 0 || stored_h == 0 || stored_h == INT32_MIN)
    return false;
  const bool top_down = stored_h < 0;
  const int32_t h = top_down ? -stored_h : stored_h;
  // Every row must lie inside the file; the sizes are compared by division
  // so no product can wrap.
  const size_t row_bytes = ((static_cast<size_t>(w) * bpp / 8) + 3) & ~size_t{3};
  // Rows are padded to four bytes: 5 pixels at 24 bits take 15 bytes, stored as 16. The offset is
  // tested first because size - data_off would wrap if it lay past the end.
  if (data_off > size || (size - data_off) / row_bytes < static_cast<size_t>(h)) return false;
  const Palette pal = GetDisplayPalette();
  for (int row = 0; row < h && row < height; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= target.Height()) continue;
    // Bottom-up files store the last row first: with h = 10, row 0 is read from stored row 9.
    const uint8_t* src = &f[data_off + row_bytes * (top_down ? row : h - 1 - row)];
    uint8_t* dst = target.Pixels() + static_cast<size_t>(ty) * target.Pitch();
    for (int col = 0; col < w && col < width; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= target.Width()) continue;
      // The file holds each pixel as blue, green, red.
      dst[tx] = bpp == 8 ? src[col] : Nearest(pal, src[3 * col + 2], src[3 * col + 1], src[3 * col]);
    }
  }
  return true;
}

}  // namespace platform
