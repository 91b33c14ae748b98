/*
 * Draws text byte by byte as colour-keyed cells of the font sheet, each style having two rows of
 * glyphs.
 */
#include "media/font.h"

#include "media/blit.h"

namespace media {

const FontStyle kFontStyleTable[kFontStyles] = {
    {15, 26, 0, 28},   {15, 26, 55, 83},  {15, 26, 110, 138},
    {12, 14, 174, 189}, {12, 14, 208, 223}, {12, 14, 243, 258},
};

void DrawFontText(int32_t style, int32_t x, int32_t y, std::string_view text, int32_t advance) {
  if (style < 1 || style > kFontStyles) return;
  const FontStyle& f = kFontStyleTable[style - 1];
  if (advance < 0) advance = f.cell_width;
  if (text.size() > static_cast<size_t>(kMaxTextBytes)) text = text.substr(0, kMaxTextBytes);
  for (unsigned char c : text) {
    int32_t sx = -1, sy = 0;
    // The first row holds codes 32..60 and the second 61..93: 'A' (65) in style 1 lies at x = 4 *
    // 15 = 60, y = 28. Other bytes draw nothing but still advance x.
    if (c >= 32 && c <= 60) {
      sx = (c - 32) * f.cell_width;
      sy = f.first_row_y;
    } else if (c >= 61 && c <= 93) {
      sx = (c - 61) * f.cell_width;
      sy = f.second_row_y;
    }
    if (sx >= 0) BltSprite(kFontSurface, x, y, sx, sy, sx + f.cell_width - 1, sy + f.cell_height, kBlitColourKeyed);
    x += advance;
  }
}

}  // namespace media
