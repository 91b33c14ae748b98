// Damage to the ship and its sounds.
#pragma once
#include <cstdint>

namespace game {

// Frames before the ship-hit sounds may sound again.
struct HitSoundCooldownsTable {
  int32_t HitSoundCooldown30 = 0;
};
extern HitSoundCooldownsTable HitSoundCooldowns;

}  // namespace game
