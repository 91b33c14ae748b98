#include "game/boss.h"

namespace game {

BossStateTable BossState;

void UpdateBoss() {}
void DrawBossTop() {}
void HitBoss(int32_t /*code*/, int32_t /*ball*/) {}

}  // namespace game
