// One entry of a sheet's layout table: a rectangle that the game cuts from
// the sheet (inclusive edges, as the blits take them) and what it shows.
// Layout tables are constexpr arrays in tools/mkdata/layout_<sheet>.h so the
// tests can walk them without linking the data tool.
#pragma once

namespace mkdata {

struct LayoutRect {
  const char* name;
  int left, top, right, bottom;
  constexpr int Width() const { return right - left + 1; }
  constexpr int Height() const { return bottom - top + 1; }
};

// A sheet file and its layout table.
struct SheetLayout {
  const char* file;
  const LayoutRect* rects;
  int count;
};

template <int N>
constexpr SheetLayout MakeLayout(const char* file, const LayoutRect (&rects)[N]) {
  return {file, rects, N};
}

}  // namespace mkdata
