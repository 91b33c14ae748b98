// The player's weapons: button A and B, the power ball's beams, the weapon items and their charge.
#pragma once
#include <cstdint>

namespace game {

// The power ball, its charges and timer, the docked helper pod, the ball
// recall stock and the letter-bonus sequence.
struct PowerUpStateTable {
  int32_t PowerBallBeamTimer = 0;
  int32_t PowerBallIndex = 0;
  int32_t PowerBallCharges = 0;
  int32_t PowerBallTimer = 0;
  int32_t HelperPodSlot = 0;
  int32_t HelperPodDockedFrames = 0;
  int32_t LeftPodDocked = 0, RightPodDocked = 0;
  int32_t RecallStock = 0;
  int32_t LetterSequence = 0;
  int32_t LetterBonusNext = 0;
  int32_t LetterBonusShown = 0;
  int32_t LetterBonusTimer = 0;
};
extern PowerUpStateTable PowerUpState;

constexpr int kWeaponItemSlots = 101;  // queue places 1..100

// The queue of collected weapon capsules (81 rings, 82 bursts, 84 auras),
// the first item's charge and the weapon fired this frame.
struct WeaponItemsTable {
  int32_t ItemCount = 0;
  int32_t ItemKind[kWeaponItemSlots] = {};
  int32_t ItemX[kWeaponItemSlots] = {}, ItemY[kWeaponItemSlots] = {};
  int32_t ItemCharge = 0;
  int32_t WeaponToFire = 0;
  int32_t WeaponLevel = 0;
};
extern WeaponItemsTable WeaponItems;

void MarkPowerBallBeams();
void HandleButtons();
void FireWeaponItem();
void DrawChargeGauge();

}  // namespace game
