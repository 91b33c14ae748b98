// The reset at the start of every game and of every stage.
#pragma once
#include <cstdint>

namespace game {

// The game-state reset a game begins with (takes GameStartTick, loads the
// stage map, sets the stage's start values).
void SetupGame();

}  // namespace game
