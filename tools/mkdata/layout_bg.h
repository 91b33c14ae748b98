// "bg1.ord", "bg2.ord", "bg3.ord" (image surface 7 on stages 1 and practice,
// 2 and 3): the backdrop panels and the enemies drawn from surface 7. The
// carrier (bg2) and the walker (bg3) overlap each other and backdrop panel
// kind 2, so each sheet holds only one of them and panel kind 2 (practice
// stage only) lives on bg1.
#pragma once
#include "tools/mkdata/layout_cells.h"

namespace mkdata {

inline constexpr const char* kBgPanel1 = "backdrop panel, kind 1 (opaque)";
inline constexpr const char* kBgPanel2 = "backdrop panel, kind 2 (opaque)";
inline constexpr const char* kBgRotor = "rotor (34), frames 0-14";
inline constexpr const char* kBgSplitter = "splitter (35), frames 0-14";
inline constexpr const char* kBgDebris = "debris (36), frames 0-6";
inline constexpr const char* kBgCarrier = "carrier (37), frames 1-2";
inline constexpr const char* kBgWalkerBody = "walker (68), body";
inline constexpr const char* kBgWalkerFlash = "walker (68), cockpit lights on every second frame";
inline constexpr const char* kBgWalkerLegLeft = "walker (68), left leg";
inline constexpr const char* kBgWalkerLegRight = "walker (68), right leg";

template <int N>
constexpr void AddBgEnemies(RectTable<N>& t) {
  t.Add(kBgPanel1, 0, 233, 316, 479);
  t.Grid(kBgRotor, 15, 10, 60, 76, 0, 0);
  t.Grid(kBgSplitter, 15, 8, 80, 39, 0, 152, 80, 40);
  t.Grid(kBgDebris, 7, 7, 28, 56, 307, 82);
}

inline constexpr auto kBg1Cells = [] {
  RectTable<40> t;
  AddBgEnemies(t);
  t.Add(kBgPanel2, 319, 320, 639, 477);
  return t;
}();
inline constexpr auto kBg2Cells = [] {
  RectTable<40> t;
  AddBgEnemies(t);
  t.Add(kBgCarrier, 324, 234, 639, 355);
  t.Add(kBgCarrier, 324, 358, 639, 479);
  return t;
}();
inline constexpr auto kBg3Cells = [] {
  RectTable<42> t;
  AddBgEnemies(t);
  t.Add(kBgWalkerBody, 421, 240, 528, 431);
  t.Add(kBgWalkerFlash, 338, 439, 424, 478);
  t.Add(kBgWalkerLegLeft, 335, 254, 413, 404);
  t.Add(kBgWalkerLegRight, 540, 253, 611, 404);
  return t;
}();
inline constexpr SheetLayout kBg1Layout = LayoutOf("bg1.ord", kBg1Cells);
inline constexpr SheetLayout kBg2Layout = LayoutOf("bg2.ord", kBg2Cells);
inline constexpr SheetLayout kBg3Layout = LayoutOf("bg3.ord", kBg3Cells);

}  // namespace mkdata
