// The character pool: bricks, walls, enemies, shots, capsules, explosions.
#pragma once
#include <cstdint>

namespace game {

// The character pass: moves, draws and paints every live character.
void UpdateCharacters(int32_t view_offset_x, int32_t scroll_speed);
// Characters react to what the balls and weapons marked in the hit grid.
void HitCharactersByBalls(int32_t view_offset_x);

}  // namespace game
