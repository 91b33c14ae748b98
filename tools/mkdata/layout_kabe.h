// "kabe.ord" (image surface 6): bricks, crates, the hard block, enemy shots
// and bombs, the ambusher. The brick cells double as the stage tally's
// animation. The ambusher's last two rows (215, 216) are the falling
// brick's first two, so both leave them empty.
#pragma once
#include "tools/mkdata/layout_cells.h"

namespace mkdata {

inline constexpr const char* kKabeBrick = "brick (21), frames 0-14";
inline constexpr const char* kKabeShot = "shot (41), frames 0-8";
inline constexpr const char* kKabeBomb = "bomb (38), frames 0-14";
inline constexpr const char* kKabeAmbusher = "ambusher (22), frames 0-8";
inline constexpr const char* kKabeFallingBrick = "falling brick (23), frames 0-16";
inline constexpr const char* kKabeHardBlock = "hard block (24)";
inline constexpr const char* kKabeHardFlash = "hard block (24), hit flash";
inline constexpr const char* kKabeCrate = "brick crate (25)";
inline constexpr const char* kKabeFallingCrate = "falling-brick crate (26)";
inline constexpr const char* kKabeHoming[3] = {"homing shot (42), frames 1-3",
                                               "homing shot (43), frames 1-3",
                                               "homing shot (44), frames 1-3"};

inline constexpr auto kKabeCells = [] {
  RectTable<80> t;
  t.Grid(kKabeBrick, 15, 9, 70, 40, 0, 0);
  t.Grid(kKabeShot, 9, 9, 70, 40, 0, 80);
  t.Grid(kKabeBomb, 15, 15, 28, 28, 220, 124);
  t.Grid(kKabeAmbusher, 9, 9, 70, 57, 0, 160);
  t.Grid(kKabeFallingBrick, 17, 9, 70, 49, 0, 215, 70, 50);
  t.Add(kKabeHardBlock, 564, 319, 635, 389);
  t.Add(kKabeHardFlash, 555, 398, 634, 476);
  t.Add(kKabeCrate, 462, 421, 543, 477);
  t.Add(kKabeFallingCrate, 372, 421, 453, 477);
  for (int k = 0; k < 3; ++k) t.Grid(kKabeHoming[k], 3, 1, 38, 38, 1 + 39 * k, 359, 38, 40);
  return t;
}();
inline constexpr SheetLayout kKabeLayout = LayoutOf("kabe.ord", kKabeCells);

}  // namespace mkdata
