#include "game/boss03.h"

#include "game/boss.h"

namespace game {

void UpdateBoss3() {}

void HitBoss3(int32_t /*code*/, int32_t /*ball*/) {}

}  // namespace game
