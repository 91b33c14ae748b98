// "my_main.ord" (image surface 5): the ship's sixteen bank pictures and its
// engine flames.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

// Bank b (0 hard left, 8 level, 15 hard right) is the 130 x 80 picture at
// ((b mod 4) x 130, (b div 4) x 80); its centre is the ship's position.
inline constexpr int kShipCellWidth = 130;
inline constexpr int kShipCellHeight = 80;
inline constexpr int kShipBanks = 16;

inline constexpr LayoutRect kMyMainLayout[] = {
    {"bank 0", 0, 0, 129, 79},       {"bank 1", 130, 0, 259, 79},
    {"bank 2", 260, 0, 389, 79},     {"bank 3", 390, 0, 519, 79},
    {"bank 4", 0, 80, 129, 159},     {"bank 5", 130, 80, 259, 159},
    {"bank 6", 260, 80, 389, 159},   {"bank 7", 390, 80, 519, 159},
    {"bank 8 (level)", 0, 160, 129, 239}, {"bank 9", 130, 160, 259, 239},
    {"bank 10", 260, 160, 389, 239}, {"bank 11", 390, 160, 519, 239},
    {"bank 12", 0, 240, 129, 319},   {"bank 13", 130, 240, 259, 319},
    {"bank 14", 260, 240, 389, 319}, {"bank 15", 390, 240, 519, 319},
    // Side jets: side 1 fires to the right (the ship moves left), side 2 to
    // the left; three flicker frames each.
    {"side jet 1 frame 1", 0, 330, 28, 358},   {"side jet 1 frame 2", 30, 330, 58, 358},
    {"side jet 1 frame 3", 60, 330, 88, 358},  {"side jet 2 frame 1", 90, 330, 118, 358},
    {"side jet 2 frame 2", 120, 330, 148, 358}, {"side jet 2 frame 3", 150, 330, 178, 358},
    // Small exhaust, frames for f mod 4 = 3, 2, 1, 0.
    {"small exhaust a", 0, 360, 28, 388},   {"small exhaust b", 30, 360, 58, 388},
    {"small exhaust c", 60, 360, 88, 388},  {"small exhaust d", 90, 360, 118, 388},
    // Big exhaust, frames for f mod 3 = 2, 1, 0.
    {"big exhaust a", 120, 360, 148, 410}, {"big exhaust b", 150, 360, 178, 410},
    {"big exhaust c", 180, 360, 208, 410},
};

}  // namespace mkdata
