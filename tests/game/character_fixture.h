// The play's tables as a stage starts, for tests of the characters: the
// pool and grids empty, the ship far from everything, voices recorded.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/reset_tables.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "media/sound.h"
#include "voice_spy.h"

namespace testutil {

inline void ShipAt(int32_t x, int32_t y) {
  game::ShipState.ShipX = game::ShipState.ShipPrevX = x;
  game::ShipState.ShipY = game::ShipState.ShipPrevY = y;
}

inline void ResetCharacterPlay() {
  game::ResetPlayTables();
  InstallVoiceSpies();
  ShipAt(-2000, -2000);
}

// One frame as the frame loop runs it: the clock, fresh grids, the pass.
inline void CharacterFrame(int32_t scroll = 0) {
  game::AdvanceFrameClock();
  game::ClearCellGrid(game::kTerrainGridId);
  game::ClearCellGrid(game::kHitGridId);
  game::UpdateCharacters(0, scroll);
}

// Slots holding characters of a kind, in slot order.
inline std::vector<int32_t> SlotsOfKind(int32_t k) {
  std::vector<int32_t> slots;
  for (int s = game::kFirstCharacterSlot; s <= game::kLastCharacterSlot; ++s)
    if (game::CharacterPool.Kind[s] == k) slots.push_back(s);
  return slots;
}

class CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::BuildStepTables();
    ResetCharacterPlay();
  }
  void TearDown() override { RemoveVoiceSpies(); }
};

}  // namespace testutil
