// The stage-1 boss: a core hanging in a frame inside a large shell, with a
// hatch below. It comes down, opens its shell, drifts after the ship and
// shoots from the hatch, the open shell and the frame; the hatch is knocked
// loose, the shell and then the frame fall away, five core hits kill it.
// All of its state lives in BossState.
#pragma once
#include <cstdint>

namespace game {

// Phases of Phase[0] (0 before the first update).
constexpr int32_t kBoss1Whole = 1, kBoss1ShellGone = 2, kBoss1FrameGone = 3, kBoss1Dying = 4;

// Terrain codes of its parts: frame, shell outline, core, hatch.
constexpr int32_t kBoss1FrameCode = 101, kBoss1ShellCode = 102, kBoss1CoreCode = 103, kBoss1HatchCode = 104;

// Attacks, movement, drawing and terrain codes of the frame, the shell and
// the core; once per frame while the boss is active.
void UpdateBoss1();

// The hatch, drawn over every character, with its terrain code.
void DrawBoss1Hatch();

// One active ball's contact (code 100 and up, 0 for none): hatch, phase
// changes, core hits, points and the death sequence. The ball is not used.
void HitBoss1(int32_t code, int32_t ball);

}  // namespace game
