// "font.ord" (image surface 4): the six text styles, the title logo and the
// title menu's cursor.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

// Glyph cells of each style: first row characters 32..60, second row 61..93,
// a cell is width x (height + 1) pixels.
struct FontStyleCells {
  int cell_width, cell_height, first_row_y, second_row_y;
};
inline constexpr FontStyleCells kFontCells[6] = {
    {15, 26, 0, 28},    {15, 26, 55, 83},   {15, 26, 110, 138},
    {12, 14, 174, 189}, {12, 14, 208, 223}, {12, 14, 243, 258},
};

inline constexpr LayoutRect kFontLayout[] = {
    {"style 1 row 1 (blank to <)", 0, 0, 29 * 15 - 1, 26},
    {"style 1 row 2 (= to ])", 0, 28, 33 * 15 - 1, 54},
    {"style 2 row 1", 0, 55, 29 * 15 - 1, 81},
    {"style 2 row 2", 0, 83, 33 * 15 - 1, 109},
    {"style 3 row 1", 0, 110, 29 * 15 - 1, 136},
    {"style 3 row 2", 0, 138, 33 * 15 - 1, 164},
    {"style 4 row 1", 0, 174, 29 * 12 - 1, 188},
    {"style 4 row 2", 0, 189, 33 * 12 - 1, 203},
    {"style 5 row 1", 0, 208, 29 * 12 - 1, 222},
    {"style 5 row 2", 0, 223, 33 * 12 - 1, 237},
    {"style 6 row 1", 0, 243, 29 * 12 - 1, 257},
    {"style 6 row 2", 0, 258, 33 * 12 - 1, 272},
    {"title logo", 7, 282, 478, 363},
    {"menu cursor frame 1", 402, 173, 429, 204},
    {"menu cursor frame 2", 429, 173, 456, 204},
};

}  // namespace mkdata
