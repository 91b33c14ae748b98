#include "game/chr_prog.h"

namespace game {

void UpdateCharacters(int32_t /*view_offset_x*/, int32_t /*scroll_speed*/) {}
void HitCharactersByBalls(int32_t /*view_offset_x*/) {}

}  // namespace game
