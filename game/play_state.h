// The running game's counters and the stage's scroll state, read and written
// across the frame.
#pragma once
#include <cstdint>

namespace game {

// End codes of a game.
constexpr int32_t kEndRunning = 0;
constexpr int32_t kEndShipDestroyed = 1;
constexpr int32_t kEndOutOfBalls = 2;
constexpr int32_t kEndRunComplete = 11;
constexpr int32_t kEndDeveloper = 99;

// How the game stands: its end code, the destruction and out-of-balls
// counts, the stock, the score and the tallies.
struct PlayCountersTable {
  int32_t GameEndCode = 0;
  int32_t ShipDestroyedCounter = 0;
  int32_t OutOfBallsCounter = 0;
  int32_t BallStock = 0;
  int32_t Score = 0;
  int32_t HiScore = 0;
  int32_t BricksDestroyed = 0;
  int32_t BricksTotal = 0;  // every brick request of the stage, placed or not
  int32_t BallsLost = 0;
  int32_t GameOverMusicLatch = 0;
  int32_t NewEntryRank = 0;  // place 1..10 the name entry just took, 0 for none
  // 1 when this game's end code 11 came from clearing stage 3, so the ending
  // picture follows; set whenever a clear gives code 11.
  int32_t RunCompleted = 0;
};
extern PlayCountersTable PlayCounters;

// Where the stage stands: its number (-1 practice, 1 to 4), the map row
// brought in, the scroll, the stage-3 chase, the clear and the boss flags.
struct ScrollStateTable {
  int32_t Stage = 1;
  int32_t MapRow = 0;
  int32_t ScrollSpeed = 0;
  int32_t ChaseMode = 0;
  int32_t StageClearCounter = 0;
  int32_t BossWarned = 0;
  int32_t BossHitCooldown = 0;
  int32_t BallResetPending = 0;
  int32_t ScrollPhase = 0;  // shift of the 16-frame row feed
  int32_t ChaseAccumulator = 0;
  int32_t NextStageTimer = 0, NextStageSpacing = 0;
  int32_t BossSheetProgress = 0;
};
extern ScrollStateTable ScrollState;

}  // namespace game
