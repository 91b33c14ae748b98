// "char1.ord" (image surface 2 from the stage display's upload on, until the
// boss sheets replace it): the diver's bank frames, the looper's roll, the
// gunner and the hatch. The diver's cells are 91 wide at a pitch of 90, so
// neighbours share a column that both leave empty.
#pragma once
#include "tools/mkdata/layout_cells.h"

namespace mkdata {

inline constexpr const char* kChar1Diver = "diver (31), bank frames 0-6 (3 level)";
inline constexpr const char* kChar1Looper = "looper (32), roll frames 0-18";
inline constexpr const char* kChar1Gunner = "gunner (33), frames 0-14";
inline constexpr const char* kChar1Hatch = "hatch (66)";

inline constexpr auto kChar1Cells = [] {
  RectTable<48> t;
  t.Grid(kChar1Diver, 7, 7, 91, 81, 0, 0, 90, 81);
  t.Grid(kChar1Looper, 19, 8, 80, 70, 0, 81);
  t.Grid(kChar1Gunner, 15, 9, 70, 80, 0, 300);
  t.Add(kChar1Hatch, 431, 386, 517, 470);
  return t;
}();
inline constexpr SheetLayout kChar1Layout = LayoutOf("char1.ord", kChar1Cells);

}  // namespace mkdata
