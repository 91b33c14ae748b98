// "ball.ord" (image surface 1 from stage 2 on; uploaded band by band on
// stage 1 and the practice stage): the balls, their halos and glows, the
// explosions, the trail puffs and the ball-stock icon.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

// Ball frame f (0..18) of look k (0, 1): the 50 x 50 cell at
// ((f mod 12) x 50, (f div 12) x 50 + 100 k). The result screen and the name
// entry also show frame 19 (350, 50)-(399, 99), which holds the stock icon.
inline constexpr int kBallFrames = 19;
inline constexpr int kBallCell = 50;

inline constexpr LayoutRect kBallLayout[] = {
    {"ball look 0, frames 0-11", 0, 0, 599, 49},
    {"ball look 0, frames 12-18", 0, 50, 349, 99},
    {"ball look 1, frames 0-11", 0, 100, 599, 149},
    {"ball look 1, frames 12-18", 0, 150, 349, 199},
    {"ball-stock icon (inside ball frame 19)", 358, 58, 381, 82},
    {"returning ball halo 1", 293, 213, 359, 279},
    {"returning ball halo 2", 365, 213, 431, 279},
    {"power-ball glow 1", 282, 371, 361, 451},
    {"power-ball glow 2", 363, 371, 442, 451},
    {"power-ball glow 3", 444, 371, 523, 451},
    {"power-ball glow 4", 525, 371, 604, 451},
    {"big blast 1", 282, 288, 361, 367},
    {"big blast 2", 363, 288, 442, 367},
    {"big blast 3", 444, 288, 523, 367},
    {"big blast 4", 525, 288, 604, 367},
    // Kind 1001, frame F at ((F mod 4) x 70 + 1, (F div 4) x 70 + 206).
    {"explosion 0", 1, 206, 69, 274},   {"explosion 1", 71, 206, 139, 274},
    {"explosion 2", 141, 206, 209, 274}, {"explosion 3", 211, 206, 279, 274},
    {"explosion 4", 1, 276, 69, 344},   {"explosion 5", 71, 276, 139, 344},
    {"explosion 6", 141, 276, 209, 344},
    // Kind 1002, frame F at (F x 70 + 1, 346); the helper pod's glow
    // (0, 346)-(68, 414) is frame 0 one column to the left.
    {"trail puff 0", 1, 346, 69, 414},  {"trail puff 1", 71, 346, 139, 414},
    {"trail puff 2", 141, 346, 209, 414}, {"trail puff 3", 211, 346, 279, 414},
    {"helper pod glow (trail puff 0)", 0, 346, 68, 414},
};

}  // namespace mkdata
