// The boss dispatcher: the boss of the stage, its parts and its death.
#pragma once
#include <cstdint>

namespace game {

constexpr int kBossEntries = 51;  // entries 0..50

// The boss of the current stage: entry 0 is the boss's own record (Phase[0]
// its phase, State[0] its movement), the other entries its parts and
// counters. X is a world x. Count[12] is the death-sequence step.
struct BossStateTable {
  int32_t X[kBossEntries] = {}, Y[kBossEntries] = {};
  int32_t Frame[kBossEntries] = {};
  int32_t Count[kBossEntries] = {};
  int32_t State[kBossEntries] = {};
  int32_t Aux[kBossEntries] = {};
  int32_t Timer[kBossEntries] = {};
  int32_t Speed[kBossEntries] = {};
  int32_t VelX[kBossEntries] = {}, VelY[kBossEntries] = {};
  int32_t DirX[kBossEntries] = {}, DirY[kBossEntries] = {};
  int32_t Phase[kBossEntries] = {};
};
extern BossStateTable BossState;

// The boss of the stage moves, attacks and is drawn: called by the character
// pass at the start of slot 139, so it lies over slots 1 to 138.
void UpdateBoss();
// The boss parts that lie over every character, drawn after slot 300.
void DrawBossTop();

// A ball's contact with a boss part (code 100 and up, 0 for none), once per
// active ball per frame; the boss of the stage counts every call.
void HitBoss(int32_t code, int32_t ball);

}  // namespace game
