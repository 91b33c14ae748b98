#include "game/boss01.h"

#include "game/boss.h"

namespace game {

void UpdateBoss1() {}
void DrawBoss1Hatch() {}
void HitBoss1(int32_t /*code*/, int32_t /*ball*/) {}

}  // namespace game
