// The player's weapons: button A and B, the power ball's beams, the weapon items and their charge.
#pragma once
#include <cstdint>

namespace game {

// The power ball, its charges and timer, the docked helper pod, the ball
// recall stock and the letter-bonus sequence.
struct PowerUpStateTable {
  int32_t PowerBallBeamTimer = 0;  // frames left of the current beam attack
  int32_t PowerBallIndex = 0;      // the ball carrying the power; may hold a weapon's hit value
  int32_t PowerBallCharges = 0;    // beam attacks left
  int32_t PowerBallTimer = 0;      // frames the charges stay usable
  int32_t HelperPodSlot = 0;
  int32_t HelperPodDockedFrames = 0;
  int32_t LeftPodDocked = 0, RightPodDocked = 0;
  int32_t RecallStock = 0;  // ball recalls left in this stage
  int32_t LetterSequence = 0;
  int32_t LetterBonusNext = 0;
  int32_t LetterBonusShown = 0;
  int32_t LetterBonusTimer = 0;
};
extern PowerUpStateTable PowerUpState;

constexpr int kWeaponItemSlots = 101;  // queue places 1..100
constexpr int32_t kWeaponItemPlaces = kWeaponItemSlots - 1;

// Weapon item kinds: the capsule kinds that fill the queue.
constexpr int32_t kItemRings = 81, kItemBursts = 82, kItemAuras = 84;

// The first item's charge: it fires only above kItemMinCharge and is full at
// kItemFullCharge.
constexpr int32_t kItemMinCharge = 10;
constexpr int32_t kItemFullCharge = 128;

// One press of B with charges left fires the beams this many frames.
constexpr int32_t kPowerBallBeamFrames = 30;
// The ship's kick on a press of A.
constexpr int32_t kShipKickY = 2;
constexpr int32_t kShipKickRecoil = 10;
// Button A held longer than this recalls the flying balls.
constexpr int32_t kRecallHoldFrames = 20;
// A ball at or below this y is lost or about to be; it is not recalled.
constexpr int32_t kRecallLowestY = 490;

// The queue of collected weapon capsules (81 rings, 82 bursts, 84 auras),
// the first item's charge and the weapon fired this frame.
struct WeaponItemsTable {
  int32_t ItemCount = 0;
  int32_t ItemKind[kWeaponItemSlots] = {};
  int32_t ItemX[kWeaponItemSlots] = {}, ItemY[kWeaponItemSlots] = {};
  int32_t ItemCharge = 0;    // charge of the first item, 0..128
  int32_t WeaponToFire = 0;  // kind fired this frame, 0 for none
  int32_t WeaponLevel = 0;   // the charge it was fired with
};
extern WeaponItemsTable WeaponItems;

// Each frame, as the grids are marked: while the beam timer runs, one frame of the power ball's
// four beams (none from an index that names no ball in play).
void MarkPowerBallBeams();
// Each frame after the input: button A's kick and power-shot window, button B's power
// ball or weapon item, the charge, the ball recall and the latches.
void HandleButtons();
// Each frame after the particles: rings, bursts or auras from every active ball.
void FireWeaponItem();
// Each frame with the display: the charge gauge, its full mark and the ready icon.
void DrawChargeGauge();

}  // namespace game
