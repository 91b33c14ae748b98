// "a_bak.ord" (image surface 3 on every stage but stage 3): the two big
// craft of the launch scene, and the surface-3 kinds of the character table
// in the cells that the craft leave free. The craft overlap orb cells 0-5,
// 9-14 and 18-23, so orbs, clusters and satellites belong on stage 3, where
// "char2.ord" replaces this sheet.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

inline constexpr LayoutRect kABakLayout[] = {
    {"intro craft A (carrier)", 5, 1, 198, 190},
    {"intro craft B (cruiser)", 212, 14, 384, 182},
    {"orb cells 6-8", 420, 0, 629, 64},
    {"orb cells 15-17", 420, 65, 629, 129},
    {"orb cells 24-26", 420, 130, 629, 194},
    {"orb cells 27-30", 0, 195, 279, 259},
    {"kind 62 core", 355, 202, 417, 255},
    {"kind 63 missile pod", 428, 202, 487, 254},
    {"kind 64 beam emitter left", 497, 203, 563, 253},
    {"kind 65 beam emitter right", 569, 203, 636, 253},
    {"kind 61 beam pod frames 0-7", 0, 261, 639, 340},
    {"kind 61 beam pod frames 8-15", 0, 341, 639, 420},
};

}  // namespace mkdata
