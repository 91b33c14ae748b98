// The reset at the start of every game and of every stage.
#pragma once
#include <cstdint>

namespace game {

// Rows a stage entered after its start already has on the field.
constexpr int32_t kPreScrollRows = 11;
// Pixels (one pass each) between two pre-scrolled rows.
constexpr int32_t kPreScrollPassesPerRow = 16;

// The game-state reset a game begins with (takes GameStartTick, loads the
// stage map, sets the stage's start values). Its random draws and their
// order are part of what a replayed trace relies on.
void SetupGame();

// Start values of stages 2, 3 and 4, at a game's start there or at the
// change from the stage before. InitStage3 and InitStage4 are one routine.
void InitStage2();
void InitStage3();
void InitStage4();

// Brings the first rows of the stage in before its first frame: each row
// is fed and then moved 16 times, so rows 0 to 10 stand 16 pixels apart and
// MapRow is 11 afterwards (from a MapRow of 0).
void PreScrollStage();

}  // namespace game
