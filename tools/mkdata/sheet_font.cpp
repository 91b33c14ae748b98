// "font.ord": six arcade text styles, the title logo and the menu cursor.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/layout_font.h"
#include "tools/mkdata/sheet_keiki_parts.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

namespace {

// How one style looks: its ramp, the shades from the top of a letter to its
// bottom, and the ink around it.
struct StyleLook {
  Ramp ramp;
  int top_shade, bottom_shade;
  uint8_t ink;
};

constexpr StyleLook kLooks[6] = {
    {kYellow, 14, 6, kInkBrown},  // 1: gold, scores and menus
    {kCyan, 14, 6, kInkNavy},     // 2: cyan
    {kRed, 14, 6, kInkBlack},     // 3: red, the highlight that blinks with 1
    {kGreen, 14, 7, kInkBlack},   // 4: small green
    {kGrey, 14, 8, kInkNavy},     // 5: small silver
    {kOrange, 14, 7, kInkBrown},  // 6: small orange
};

// Dots of the 5x7 letters are drawn dx by dy pixels; a letter's shade runs
// from light at its top to dark at its bottom, with a bright first line.
void DrawGlyph(Canvas& c, int x, int y, int code, const StyleLook& look, int dx, int dy) {
  const int h = 7 * dy;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col) {
      if (!PixelFontDot(code, col, row)) continue;
      for (int j = 0; j < dy; ++j)
        for (int i = 0; i < dx; ++i) {
          const int py = row * dy + j;
          int shade = look.top_shade + (look.bottom_shade - look.top_shade) * py / (h - 1);
          // A lit upper edge gives the letters their chrome.
          if (j == 0 && !PixelFontDot(code, col, row - 1)) shade = look.ramp.count - 1;
          c.Set(x + col * dx + i, y + py, look.ramp.At(shade));
        }
    }
}

// Ink all round (8-neighbourhood) inside the cell.
void InkAround(Canvas& c, int l, int t, int r, int b, uint8_t ink) {
  Canvas copy = c;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      if (copy.Get(x, y) != 0) continue;
      bool near = false;
      for (int j = -1; j <= 1 && !near; ++j)
        for (int i = -1; i <= 1 && !near; ++i) {
          const int nx = x + i, ny = y + j;
          near = nx >= l && nx <= r && ny >= t && ny <= b && copy.Get(nx, ny) != 0;
        }
      if (near) c.Set(x, y, ink);
    }
}

void DrawStyles(Canvas& c) {
  for (int s = 0; s < 6; ++s) {
    const FontStyleCells& f = kFontCells[s];
    const bool big = f.cell_width == 15;
    for (int code = 32; code <= 93; ++code) {
      const bool first = code <= 60;
      const int cx = (first ? code - 32 : code - 61) * f.cell_width;
      const int cy = first ? f.first_row_y : f.second_row_y;
      if (big) {
        // 10 x 21 letter with a one-pixel ink outline, centred in 15 x 27.
        DrawGlyph(c, cx + 2, cy + 3, code, kLooks[s], 2, 3);
        InkAround(c, cx, cy, cx + f.cell_width - 1, cy + f.cell_height, kLooks[s].ink);
      } else {
        // 10 x 14 letter with a drop shadow, filling 11 x 15 of 12 x 15.
        Canvas glyph;
        DrawGlyph(glyph, cx, cy, code, kLooks[s], 2, 2);
        for (int y = cy; y <= cy + 13; ++y)
          for (int x = cx; x <= cx + 9; ++x)
            if (glyph.Get(x, y) != 0) c.Set(x + 1, y + 1, kLooks[s].ink);
        c.Blit(glyph, cx, cy, cx + 9, cy + 13, cx, cy);
      }
    }
  }
}

}  // namespace

// The logo: the game's name in heavy raised chrome over a thin horizon flare,
// steel above the horizon line and gold below it.
void DrawGameLogo(Canvas& c, const LayoutRect& r) {
  c.SetClip(r);
  const int cy = (r.top + r.bottom) / 2;
  for (int x = r.left; x <= r.right; ++x) {
    const double t = 1.0 - std::abs(x - (r.left + r.right) / 2.0) / (r.Width() / 2.0);
    const int half = static_cast<int>(std::lround(t * 2));
    for (int y = cy - half; y <= cy + half; ++y) c.Set(x, y, kIce.At(static_cast<int>(t * 8) - std::abs(y - cy)));
  }
  const std::string name = "QUILLMERE";
  double px = r.Height() * 1.25;
  while (Canvas::TextWidth(name, px) > r.Width() - 12 && px > 8) px -= 1;
  const int w = Canvas::TextWidth(name, px);
  Canvas mask;
  // Heavy letters: the glyphs thickened by one pixel each way.
  Canvas thin;
  thin.Text(r.left + (r.Width() - w) / 2, r.top + static_cast<int>(r.Height() * 0.02) - static_cast<int>(px * 0.16),
            name, px, 1, 90);
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (thin.Get(x, y) || thin.Get(x - 1, y) || thin.Get(x, y - 1) || thin.Get(x - 1, y - 1)) mask.Set(x, y, 1);
  int top = r.bottom, bottom = r.top;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (mask.Get(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
  const double horizon = top + (bottom - top) * 0.52;
  EmbossWith(c, mask, r, std::max(2.0, r.Height() / 22.0), [&](int x, int y, double light) -> uint8_t {
    if (light > 0.96) return kWhite;
    const int d = Bayer4(x, y) > 11 ? -1 : 0;
    const double v = (y - top) / std::max(1.0, horizon - top);
    if (y < horizon - 1) return kSteel.At(static_cast<int>(15 - v * 8 + (light - 0.6) * 8) + d);
    if (y <= horizon) return kWhite;
    const double u = (y - horizon) / std::max(1.0, bottom - horizon);
    return kYellow.At(static_cast<int>(14 - u * 8 + (light - 0.6) * 8) + d);
  });
  c.OutlineSprites(r, kInkNavy);
  c.OutlineSprites(r, kBlue.At(7));
  c.ResetClip();
}

namespace {

// The menu cursor: a small craft pointing right, its exhaust flickering.
void DrawCursor(Canvas& c, int left, int frame) {
  const int top = 173;
  Canvas s;
  const int cx = left + 14, cy = top + 16;
  s.FillPolygon({{cx - 10, cy - 9}, {cx + 11, cy}, {cx - 10, cy + 9}, {cx - 5, cy}}, kSteel.At(9));
  s.FillPolygon({{cx - 8, cy - 6}, {cx + 8, cy}, {cx - 4, cy}}, kSteel.At(14));
  s.FillPolygon({{cx - 8, cy + 6}, {cx + 8, cy}, {cx - 4, cy}}, kSteel.At(5));
  s.FillEllipse(cx + 1, cy, 3, 2, kCyan.At(frame == 0 ? 13 : 10));
  const int flame = frame == 0 ? 6 : 3;
  s.FillPolygon({{cx - 6, cy - 3}, {cx - 7 - flame, cy}, {cx - 6, cy + 3}}, kFire.At(3));
  s.Line(cx - 6, cy, cx - 6 - flame, cy, kFire.At(5));
  s.OutlineSprites(left + 1, top + 1, left + 26, top + 30, kInkNavy);
  c.Blit(s, left + 1, top + 1, left + 26, top + 30, left + 1, top + 1);
}

}  // namespace

void BuildSheet_font(const Context& ctx) {
  Canvas c;
  DrawStyles(c);
  DrawGameLogo(c, kFontLayout[12]);
  // Frame 2's left column is frame 1's right column: both stay clear.
  DrawCursor(c, 402, 0);
  DrawCursor(c, 429, 1);
  SaveSheet(ctx, "font.ord", c);
}

}  // namespace mkdata
