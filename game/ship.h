// The player's ship: launch, movement, view offset, bank, sprite, repair,
// contact, crush and destruction.
#pragma once
#include <cstdint>

namespace game {

// Launch: LaunchCounter at which the ship jumps in and starts to climb, the
// last counter of the climb, and the climb per frame.
constexpr int32_t kLaunchJumpCounter = 58;
constexpr int32_t kLaunchClimbLastCounter = 99;
constexpr int32_t kLaunchClimbStep = 2;
// Before the jump the ship is the intro scene's, and gives no view offset.
constexpr int32_t kLaunchHiddenCounter = 57;
constexpr int32_t kLaunchJumpX = 64, kLaunchJumpY = 40;

// Limits of the ship's centre.
constexpr int32_t kShipMinX = 40, kShipMaxX = 600;  // stages 2 to 4
constexpr int32_t kShipMinY = 80, kShipMaxY = 440;
constexpr int32_t kShipCrushedMaxY = 445;
// Side walls hold the ship this far from their x (stage 1 and practice).
constexpr int32_t kWallReach = 40, kWallHold = 44;
// Stage frame from which stage 1 and practice have no side walls.
constexpr int32_t kSideWallsEndFrame = 850;
// Damage beyond which the ship is destroyed.
constexpr int32_t kShipDamageLimit = 165;
// The bank frames: 0 fully left, 8 level, 15 fully right.
constexpr int32_t kBankLevel = 8, kBankMax = 15;
// The ship's picture on image surface 5: 16 bank frames in 4 rows of 4.
constexpr int32_t kShipSurface = 5;
constexpr int32_t kShipCellW = 130, kShipCellH = 80;

// The ship's position and motion, its look, its damage, and the view offset
// it gives every drawn world object.
struct ShipStateTable {
  int32_t ShipX = 0, ShipY = 0;
  int32_t ShipPrevX = 0, ShipPrevY = 0;
  int32_t ShipPreMoveX = 0, ShipPreMoveY = 0;
  int32_t ShipVelX = 0, ShipVelY = 0;
  int32_t ShipBank = kBankLevel;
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

// The ship's parts of each frame, in the frame loop's order.
void ShipRepairAndFlash();   // slow repair and the damage flash
void MoveShip();             // the move by this frame's input, held by the walls
void DrawShip();             // the launch jump, the bank and the sprite
void ShipContactAndCrush();  // terrain damage, crushing and destruction

// What the terrain under the ship does to it this frame: 10 on boss parts
// and enemy beams, 5 on a solid boss part, else 0. Read at the ship's
// stored x without the view offset, as replays expect.
int32_t ShipTerrainDamage();

}  // namespace game
