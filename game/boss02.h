// The stage-2 boss: a tall body with eight pods in two columns and a turret
// below; once the pods and the turret are gone a core rises into the opened
// body and the body chases the ship dropping charges. Five core hits kill it.
#pragma once
#include <cstdint>

namespace game {

// One frame of the stage-2 boss: movement, attacks, drawing, terrain codes
// and the countdown of the shared hit cooldown.
void UpdateBoss2();

// One active ball's contact with a boss part (code 100 and up, 0 for none):
// hits, points, phase changes and the death sequence.
void HitBoss2(int32_t code, int32_t ball);

}  // namespace game
