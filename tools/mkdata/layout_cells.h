// Builds layout tables at compile time: single rectangles and grids of
// equally sized animation cells.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

template <int N>
struct RectTable {
  LayoutRect rects[N]{};
  int count = 0;

  constexpr void Add(const char* name, int left, int top, int right, int bottom) {
    if (count >= N) throw "layout table too small";
    rects[count++] = {name, left, top, right, bottom};
  }
  // frames cells of w x h, per_row to a row, cell i at
  // (x0 + (i % per_row) * pitch_x, y0 + (i / per_row) * pitch_y).
  constexpr void Grid(const char* name, int frames, int per_row, int w, int h, int x0, int y0,
                      int pitch_x = 0, int pitch_y = 0) {
    if (pitch_x == 0) pitch_x = w;
    if (pitch_y == 0) pitch_y = h;
    for (int i = 0; i < frames; ++i) {
      const int l = x0 + (i % per_row) * pitch_x, t = y0 + (i / per_row) * pitch_y;
      Add(name, l, t, l + w - 1, t + h - 1);
    }
  }
  // The index of the first rectangle named name (for the sheet builders).
  constexpr int Find(const char* name) const {
    for (int i = 0; i < count; ++i) {
      const char* a = rects[i].name;
      const char* b = name;
      while (*a != 0 && *a == *b) ++a, ++b;
      if (*a == *b) return i;
    }
    throw "no such rectangle";
  }
  constexpr const LayoutRect& At(const char* name, int frame = 0) const {
    return rects[Find(name) + frame];
  }
};

template <int N>
constexpr SheetLayout LayoutOf(const char* file, const RectTable<N>& t) {
  return {file, t.rects, t.count};
}

}  // namespace mkdata
