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

// A stage's boss comes in once MapRow has passed its row (or at once while
// the developer boss test is on). The practice stage and stage 4 have none.
constexpr int32_t kBossRowStage1 = 558;
constexpr int32_t kBossRowStage2 = 740;
constexpr int32_t kBossRowStage3 = 640;

// The entry whose Count is the death-sequence step, for every boss.
constexpr int kBossDeathStepEntry = 12;
// The death sequence's last step; later calls only count on.
constexpr int32_t kBossDeathSteps = 100;

// The warning of a boss's first frame, in message slot 0.
constexpr int kBossWarningSlot = 0;
constexpr int32_t kBossWarningX = 230, kBossWarningY = 225, kBossWarningFrames = 100;
extern const char* const kBossWarningText;  // "PRECAUTION!!"

// True while the boss of the current stage is active.
bool BossActive();

// The boss of the stage moves, attacks and is drawn: called by the character
// pass at the start of slot 139, so it lies over slots 1 to 138.
void UpdateBoss();
// The boss parts that lie over every character, drawn after slot 300.
void DrawBossTop();

// A ball's contact with a boss part (code 100 and up, 0 for none), once per
// active ball per frame; the boss of the stage counts every call.
void HitBoss(int32_t code, int32_t ball);

// One step of the death sequence every boss ends with, centred on the world
// point (x, y): each call raises Count[12] and makes that step's bands,
// rings, sounds, bullets, explosions and the points at step 98. The killing
// hit sets Phase[0] to the death phase and Count[12] to 0 and makes the
// first step itself; the boss calls this once per hit call while dying.
void BossDeathStep(int32_t x, int32_t y, int32_t points);

// The blast picture of the current Cycle4 (80 by 80, image surface 1) with
// its top-left at the screen point (left, top).
void DrawBossBlast(int32_t left, int32_t top);

}  // namespace game
