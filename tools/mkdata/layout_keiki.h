// The stage display sheets "keiki.ord" (stage 1), "keiki_r.ord" (practice),
// "keiki2.ord", "keiki3.ord" and "keiki4.ord" (image surface 0): walls,
// blocks, ornaments, capsules, letters, helper pods, missiles, beams, the
// stage display's panels and gauges, the weapon icons and the stage-clear
// banner. All five share this layout.
//
// Overlap: kind 15's picture lies inside kind 17's. Kind 17 is drawn on
// stage 2 only, so "keiki2.ord" draws an ornament whose top is the small
// block; kind 15 placed on stage 2 shows that block.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

// Missile frame F (0 head, 1..4 older trail points) at (F x 25 + 312, 107).
inline constexpr int kMissileFrames = 5;
// Beam sprites: frame offset f = k x 25 (+100 for enemy beams), core
// (387 + f, 57)-(410 + f, 80), glow (387 + f, 82)-(410 + f, 105).
inline constexpr int kBeamFrames = 4;

inline constexpr LayoutRect kKeikiLayout[] = {
    // Scenery and blocks (Part of the character drawing table).
    {"kind 5 backdrop piece", 306, 5, 381, 75},
    {"kinds 4, 6, 11 wall piece", 95, 1, 161, 131},
    {"kind 12 wall bar", 167, 6, 293, 66},
    {"kinds 13, 14, 16 block", 168, 72, 241, 137},
    {"kind 15 small block A", 243, 75, 285, 115},
    {"kind 18 small block B", 112, 148, 168, 201},
    {"kind 19 small block C", 190, 144, 245, 201},
    // Capsules and letters.
    {"kind 81 ring capsule 1", 243, 237, 317, 286},
    {"kind 81 ring capsule 2", 319, 237, 393, 286},
    {"kind 82 burst capsule 1", 243, 288, 317, 337},
    {"kind 82 burst capsule 2", 319, 288, 393, 337},
    {"kind 84 aura capsule 1", 243, 339, 317, 388},
    {"kind 84 aura capsule 2", 319, 339, 393, 388},
    {"kind 83 ball capsule", 244, 413, 292, 469},
    {"kind 85 pod capsule", 441, 0, 507, 47},
    {"kind 86 power-ball capsule", 483, 418, 530, 464},
    {"kind 91 letter A", 443, 112, 500, 176},
    {"kind 92 letter B", 505, 112, 561, 176},
    {"kind 93 letter C", 566, 112, 623, 176},
    {"kind 95 helper pod, left", 515, 0, 549, 27},
    {"kind 95 helper pod, right", 553, 0, 587, 27},
    // Missile head and trail.
    {"kind 67 missile 0", 312, 107, 335, 130},
    {"kind 67 missile 1", 337, 107, 360, 130},
    {"kind 67 missile 2", 362, 107, 385, 130},
    {"kind 67 missile 3", 387, 107, 410, 130},
    {"kind 67 missile 4", 412, 107, 435, 130},
    // Beams.
    {"player beam core 1", 387, 57, 410, 80},   {"player beam core 2", 412, 57, 435, 80},
    {"player beam core 3", 437, 57, 460, 80},   {"player beam core 4", 462, 57, 485, 80},
    {"enemy beam core 1", 487, 57, 510, 80},    {"enemy beam core 2", 512, 57, 535, 80},
    {"enemy beam core 3", 537, 57, 560, 80},    {"enemy beam core 4", 562, 57, 585, 80},
    {"player beam glow 1", 387, 82, 410, 105},  {"player beam glow 2", 412, 82, 435, 105},
    {"player beam glow 3", 437, 82, 460, 105},  {"player beam glow 4", 462, 82, 485, 105},
    {"enemy beam glow 1", 487, 82, 510, 105},   {"enemy beam glow 2", 512, 82, 535, 105},
    {"enemy beam glow 3", 537, 82, 560, 105},   {"enemy beam glow 4", 562, 82, 585, 105},
    // Stage display.
    {"left panel", 0, 13, 92, 460},
    {"damage gauge frame", 95, 402, 192, 461},
    {"damage gauge bar", 120, 236, 163, 399},
    {"damage gauge bar, flash", 193, 236, 236, 399},
    {"damage gauge scale", 167, 236, 186, 399},
    {"letter icon A", 309, 413, 330, 438},
    {"letter icon B", 333, 413, 354, 438},
    {"letter icon C", 357, 413, 378, 438},
    {"item icon rings", 398, 239, 420, 261},
    {"item icon bursts", 398, 264, 420, 286},
    {"item icon auras", 398, 289, 420, 311},
    {"charge full mark", 206, 416, 235, 462},
    {"ready icon rings", 488, 286, 536, 317},
    {"ready icon bursts", 491, 320, 533, 352},
    {"ready icon auras", 491, 354, 533, 387},
    {"stage-clear banner", 362, 186, 639, 233},
};

// Drawn on "keiki2.ord" only.
inline constexpr LayoutRect kKeikiStage2Ornament = {"kind 17 stage-2 ornament", 247, 76, 296, 151};

}  // namespace mkdata
