// The play's tables emptied as at the start of a stage, for code that runs
// the characters outside a game (tests and fuzz targets).
#pragma once

namespace game {

// Empties the character pool, the grids, particles and sparks, the ship, the
// scroll (stage 1), the frame clock, the power-ups, the counters, the play's
// settings, the map editor, the hit-sound cooldowns and the sound request.
// The ship's place, the play state and the stage map are the caller's.
void ResetPlayTables();

}  // namespace game
