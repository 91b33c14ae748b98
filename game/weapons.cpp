#include "game/weapons.h"

namespace game {

PowerUpStateTable PowerUpState;
WeaponItemsTable WeaponItems;

void MarkPowerBallBeams() {}
void HandleButtons() {}
void FireWeaponItem() {}
void DrawChargeGauge() {}

}  // namespace game
