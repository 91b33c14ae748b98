// The stage results and the name entry for the high-score table.
#pragma once
#include <cstdint>

namespace game {

constexpr int kNameLengthMax = 16;

// The name being entered and the cursor on the letter grid, with the grid's
// unfolding and the key-repeat latches.
struct NameEntryStateTable {
  char EnteredName[kNameLengthMax + 1] = {};
  int32_t CursorColumn = 0, CursorRow = 0;
  int32_t GridSpread = 0, RowSpread = 0;
  int32_t DirectionHeld = 0, FireHeld = 0, HeldFrames = 0;
};
extern NameEntryStateTable NameEntryState;

}  // namespace game
