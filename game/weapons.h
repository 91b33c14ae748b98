// The player's weapons: button A and B, the power ball's beams, the weapon items and their charge.
#pragma once
#include <cstdint>

namespace game {

// The power ball, its charges and timer, the docked helper pod, the ball
// recall stock and the letter-bonus sequence.
struct PowerUpStateTable {
  int32_t PowerBallBeamTimer = 0;
};
extern PowerUpStateTable PowerUpState;

void MarkPowerBallBeams();
void HandleButtons();
void FireWeaponItem();
void DrawChargeGauge();

}  // namespace game
