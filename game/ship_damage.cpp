#include "game/ship_damage.h"

namespace game {

HitSoundCooldownsTable HitSoundCooldowns;

void DamageShip(int32_t /*amount*/) {}

}  // namespace game
