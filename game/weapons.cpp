#include "game/weapons.h"

namespace game {

PowerUpStateTable PowerUpState;

void MarkPowerBallBeams() {}
void HandleButtons() {}
void FireWeaponItem() {}
void DrawChargeGauge() {}

}  // namespace game
