// The stage-3 boss: a hovering body with a dropping jaw, the head left when
// its core breaks, the sealed head, the triple beam, the transformation and
// the final form with its pylons and orb ring, the chase and its death.
// All of its state lives in BossState; it keeps none of its own.
#pragma once
#include <cstdint>

namespace game {

// Moves, attacks, draws and marks every part of the boss in the terrain
// grid; once per frame while the stage-3 boss is active.
void UpdateBoss3();

// A ball's contact with a boss part (100 the part that takes hits, 199 a
// solid part, 0 none); once per active ball per frame. Counts hits, changes
// phases, scores and runs the death sequence.
void HitBoss3(int32_t code, int32_t ball);

}  // namespace game
