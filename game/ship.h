// The player's ship: launch, movement, view offset, bank, sprite, repair,
// contact, crush and destruction.
#pragma once
#include <cstdint>

namespace game {

// The ship's position and motion, its look, its damage, and the view offset
// it gives every drawn world object.
struct ShipStateTable {
  int32_t ShipX = 0, ShipY = 0;
  int32_t ShipPrevX = 0, ShipPrevY = 0;
  int32_t ShipPreMoveX = 0, ShipPreMoveY = 0;
  int32_t ShipVelX = 0, ShipVelY = 0;
  int32_t ShipBank = 8;
  int32_t ShipCellX = 0, ShipCellY = 0;
  int32_t LaunchCounter = 0;
  int32_t ShipRecoil = 0;
  int32_t ShipDamage = 0;
  int32_t DamageFlash = 0;
  int32_t DamageTextCounter = 0;
  int32_t SelfDestruct = 0;
  int32_t SideWallContact = 0, BlockContact = 0;
  int32_t ViewOffsetX = 0;
  int32_t HitSoundCooldown5 = 0, HitSoundCooldown60 = 0;
};
extern ShipStateTable ShipState;

// Frame steps of the ship.
void ShipRepairAndFlash();   // step 10
void MoveShip();             // step 14
void DrawShip();             // step 19.5
void ShipContactAndCrush();  // step 20

}  // namespace game
