// "char2.ord" (image surface 3 on stage 3): orbs (also the clusters' and
// satellites' pictures), the beam pod's opening, the core, the missile pod
// and the two beam emitters. On the other stages surface 3 holds the intro
// craft, so these kinds appear on stage 3 only.
#pragma once
#include "tools/mkdata/layout_cells.h"

namespace mkdata {

inline constexpr const char* kChar2Orb = "orb (51, 55, 56, 57), frames 0-30";
inline constexpr const char* kChar2BeamPod = "beam pod (61), opening frames 0-15";
inline constexpr const char* kChar2Core = "core (62)";
inline constexpr const char* kChar2MissilePod = "missile pod (63)";
inline constexpr const char* kChar2EmitterLeft = "beam emitter, left (64)";
inline constexpr const char* kChar2EmitterRight = "beam emitter, right (65)";

inline constexpr auto kChar2Cells = [] {
  RectTable<52> t;
  t.Grid(kChar2Orb, 31, 9, 70, 65, 0, 0);
  t.Grid(kChar2BeamPod, 16, 8, 80, 80, 0, 261);
  t.Add(kChar2Core, 355, 202, 417, 255);
  t.Add(kChar2MissilePod, 428, 202, 487, 254);
  t.Add(kChar2EmitterLeft, 497, 203, 563, 253);
  t.Add(kChar2EmitterRight, 569, 203, 636, 253);
  return t;
}();
inline constexpr SheetLayout kChar2Layout = LayoutOf("char2.ord", kChar2Cells);

}  // namespace mkdata
