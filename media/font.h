// Bitmap-font text from the sheet "font.ord" on surface 4.
#pragma once
#include <cstdint>
#include <string_view>

namespace media {

constexpr int kFontSurface = 4;
constexpr int kFontStyles = 6;
constexpr int kMaxTextBytes = 100;

struct FontStyle {
  int32_t cell_width, cell_height, first_row_y, second_row_y;
};
// Styles 1..6 at indexes 0..5.
extern const FontStyle kFontStyleTable[kFontStyles];

// Text is a byte string in the play field's two-byte encoding; a negative
// advance means the style's cell width.
void DrawFontText(int32_t style, int32_t x, int32_t y, std::string_view text, int32_t advance);

}  // namespace media
