// Damage to the ship and its sounds.
#pragma once
#include <cstdint>

namespace game {

// Frames before the ship-hit sounds may sound again.
struct HitSoundCooldownsTable {
  int32_t HitSoundCooldown30 = 0;
};
extern HitSoundCooldownsTable HitSoundCooldowns;

// Contact damage to the ship, with its caption, flash, sparks and sounds.
void DamageShip(int32_t amount);

}  // namespace game
