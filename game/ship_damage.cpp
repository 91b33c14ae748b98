#include "game/ship_damage.h"

namespace game {

HitSoundCooldownsTable HitSoundCooldowns;

}  // namespace game
