#include "game/boss02.h"

namespace game {

void UpdateBoss2() {}
void HitBoss2(int32_t /*code*/, int32_t /*ball*/) {}

}  // namespace game
