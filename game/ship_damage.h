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
// A bullet's damage where it struck (never softened by the stronger ship).
void DamageShipAt(int32_t x, int32_t y, int32_t amount);
// The hit sounds, spaced by their cooldowns.
void PlayShipHitSounds();

}  // namespace game
