/*
 * Moves the player's ship by input, draws it and applies what touches it, all through the shared
 * ShipState table. MoveShip stores the old position, applies input and limits, takes the velocity
 * from the result and clears the contact flags. DrawShip turns velocity and bank into flames, jets
 * and a sprite cell. ShipContactAndCrush then reads the flags and the final y, so it must run
 * after whatever pushes the ship. Destruction is a counter in PlayCounters: it is set to 1 here
 * and UpdateEndCounters advances it.
 */
#include "game/ship.h"

#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/scenery.h"
#include "game/ship_damage.h"
#include "game/step_tables.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/music.h"
#include "media/sound.h"

namespace game {

ShipStateTable ShipState;

namespace {

constexpr int32_t kDamageFlashColour = 249;
constexpr int32_t kDamageFlashFrames = 5;
// Frames of the destroyed ship that still throw debris, flash and sound.
constexpr int32_t kDestroyedEffectsFrames = 30;
constexpr int32_t kDestroyedRingFrame = 10;
constexpr int32_t kDamageTextFrames = 20;
constexpr int32_t kCrushDamage = 5;
constexpr int32_t kBossContactDamage = 10, kSolidBossContactDamage = 5;
// Effects of the ship.
constexpr int32_t kSeLaunch1 = 2, kSeLaunch2 = 8, kSeCrushHit = 11, kSeCrushRumble = 12, kSeDestroyed = 15;
// In frames: ShipContactAndCrush takes one off each per call. PlayShipHitSounds uses the same two
// cooldowns, so a contact hit and a crush in one frame do not sound twice.
constexpr int32_t kCrushHitCooldown = 5, kCrushRumbleCooldown = 60;
// The flying debris of a destroyed ship.
constexpr int32_t kDebrisKind = 1001;
constexpr int32_t kDebrisPieces = 3;
// Explosion cells on image surface 1, picked by Cycle4 (inclusive, 80 by 80).
constexpr int32_t kExplosionSurface = 1;
// The cells lie 81 pixels apart for a width of 80, which leaves one unused column between them.
constexpr int32_t kExplosionLeft[4] = {282, 363, 444, 525};
constexpr int32_t kExplosionTop = 288;
constexpr int32_t kExplosionSize = 80;
// The warning caption.
constexpr int32_t kDamageTextX = 265, kDamageTextY = 380, kDamageTextStyle = 3;
constexpr char kDamageText[] = "DAMAGE!!";

// SoundRequest is global, so the volume offset is reset to keep another sound's value from
// carrying over.
void PlayShipEffect(int32_t voice, bool pan_from_ship) {
  media::SoundRequest.SeVolumeOffset = 0;
  if (pan_from_ship) media::SetPanFromX(ShipState.ShipX);
  media::PlaySe(voice);
}

void StopStageMusic() { media::MediaPlayer1.Close(); }

bool ShipDestroyed() { return PlayCounters.ShipDestroyedCounter > 0; }

// An analog step carries its own sign and is added as it is; a digital step is a plain distance
// whose sign comes from the direction. A held key selects the digital way even with AnalogFlag
// set.
void MoveByInput() {
  const auto& in = InputState;
  auto& ship = ShipState;
  if (in.AnalogFlag != 0 && in.KeyHeld == 0) {
    // The signed stick step decides the way.
    if (in.DirH != kDirNone) ship.ShipX += in.ShipStepX;
    if (in.DirV != kDirNone) ship.ShipY += in.ShipStepY;
    return;
  }
  if (in.DirH == kDirLeft) ship.ShipX -= in.ShipStepX;
  if (in.DirH == kDirRight) ship.ShipX += in.ShipStepX;
  if (in.DirV == kDirUp) ship.ShipY -= in.ShipStepY;
  if (in.DirV == kDirDown) ship.ShipY += in.ShipStepY;
}

// Stage <= 1 also takes in the practice stage, numbered -1.
bool SideWallsStand() { return ScrollState.Stage <= 1 && FrameClock.StageFrame < kSideWallsEndFrame; }

void LimitXOnLaterStages() {
  auto& ship = ShipState;
  if (ScrollState.Stage < 2) return;
  if (ship.ShipX <= kShipMinX) ship.ShipX = kShipMinX;
  if (ship.ShipX >= kShipMaxX) ship.ShipX = kShipMaxX;
}

// The bank follows the input, not the velocity, so a ship held at a wall still leans. It moves one
// picture per call: from fully left (0) back to level (8) takes 8 calls without a direction.
void UpdateBank() {
  auto& ship = ShipState;
  switch (InputState.DirH) {
    case kDirLeft:
      if (ship.ShipBank > 0) --ship.ShipBank;
      break;
    case kDirRight:
      if (ship.ShipBank < kBankMax) ++ship.ShipBank;
      break;
    case kDirNone:
      if (ship.ShipBank < kBankLevel) ++ship.ShipBank;
      if (ship.ShipBank > kBankLevel) --ship.ShipBank;
      break;
    default:
      break;
  }
}

// The two or three exhaust flames under the ship, by the frame's movement.
void DrawExhaustFlames(int32_t x0, int32_t y, int32_t f, int32_t a, int32_t b) {
  const auto& ship = ShipState;
  // Banking shifts the two side flames by different amounts; which one gets
  // the larger shift depends on the way the ship moves.
  const int32_t left_shift = ship.ShipVelX > 0 ? a : b;
  const int32_t right_shift = ship.ShipVelX > 0 ? b : a;
  int32_t flame_y = 35;
  if (ship.ShipVelY < 0) flame_y = 38;
  if (ship.ShipVelY > 0) flame_y = 29;
  DrawExhaust(x0 - 15 - left_shift, y + flame_y, f + 1);
  DrawExhaust(x0 + 15 - right_shift, y + flame_y, f + 1);
  if (ship.ShipVelY < 0) DrawExhaust(x0 - 1, y + 42, f);
}

void DrawFlamesAndSprite() {
  const auto& ship = ShipState;
  const auto& fc = FrameClock;
  const int32_t x0 = ship.ShipX + ship.ViewOffsetX;
  const int32_t y = ship.ShipY;
  const int32_t f = fc.StageFrame;
  const int32_t p = ship.ShipBank - kBankLevel;
  // Both shifts carry the sign of the bank. Fully right, p = 7 gives a = 4 and b = 9, so a ship
  // moving right has its side flames at x0 - 19 and x0 + 6. Fully left, p = -8 gives -5 and -10.
  const int32_t a = (4 * p) / 6;
  const int32_t b = (4 * p) / 3;
  const bool kick = ship.ShipRecoil > 5;
  const bool jet1 = ship.ShipVelX < 0 || kick;
  const bool jet2 = ship.ShipVelX > 0 || kick;

  DrawExhaustFlames(x0, y, f, a, b);
  // A jet on the side turned away is drawn before the sprite, which then covers it; the matching
  // calls after BltSprite put it on top. The bank tests of each pair exclude each other, so a jet
  // is drawn once.
  if (jet1 && ship.ShipBank > kBankLevel) DrawSideJet(x0 + 27 - AbsInt(p / 3), y + 10 + p, fc.Cycle3, 1);
  if (jet2 && ship.ShipBank < kBankLevel) DrawSideJet(x0 - 28 + AbsInt(p), y + 10 - (p / 2), fc.Cycle3, 2);
  if (fc.StageFrame < 200 || kick || (ScrollState.ChaseMode == 1 && ScrollState.StageClearCounter == 0))
    DrawExhaust(x0 - 1, y + 47, f);
  // Half the cell height centres the picture on y, and each unit of recoil lifts it 2 pixels.
  int32_t sprite_y = y - 40 - 2 * ship.ShipRecoil;
  if (ship.DamageFlash > 0) sprite_y += 5 * fc.Cycle2 - 3;  // the ship shakes
  media::BltSprite(kShipSurface, x0 - 65, sprite_y, ship.ShipCellX, ship.ShipCellY, ship.ShipCellX + kShipCellW - 1,
                   ship.ShipCellY + kShipCellH - 1, media::kBlitColourKeyed);
  if (jet1 && ship.ShipBank <= kBankLevel) DrawSideJet(x0 + 26 - AbsInt(p / 3), y + 8 + (p / 2), fc.Cycle3, 1);
  if (jet2 && ship.ShipBank >= kBankLevel) DrawSideJet(x0 - 28 + AbsInt(p / 3), y + 8 - (p / 2), fc.Cycle3, 2);
}

// Pressed below the screen's floor, or destroyed: damage, sparks, flashes,
// sounds, debris and explosions.
void CrushOrDestroyedEffects() {
  auto& ship = ShipState;
  const auto& fc = FrameClock;
  const int32_t destroyed = PlayCounters.ShipDestroyedCounter;
  const bool effects = destroyed < kDestroyedEffectsFrames;

  // MoveShip brings y back to 440 on its next call, so a crush lasts only while something keeps
  // pushing the ship down.
  if (ship.ShipY > kShipCrushedMaxY) ship.ShipY = kShipCrushedMaxY;
  // Crushing alone destroys an undamaged ship on the 34th frame: 33 frames give 165, which is
  // still within the limit, and the next gives 170. Repair cannot interfere, because the flash is
  // renewed each time.
  ship.ShipDamage += kCrushDamage;
  ship.DamageTextCounter = 1;
  if (effects) {
    if (ship.HitSoundCooldown5 == 0) {
      PlayShipEffect(kSeCrushHit, true);
      ship.HitSoundCooldown5 = kCrushHitCooldown;
    }
    if (ship.HitSoundCooldown60 == 0) {
      PlayShipEffect(kSeCrushRumble, false);
      ship.HitSoundCooldown60 = kCrushRumbleCooldown;
    }
  }
  if (fc.Cycle2 == 1 && effects) SpawnSparks(ship.ShipX, ship.ShipY, -1, -1, 5, 255, 251, 35, 40);
  if (effects) ship.DamageFlash = kDamageFlashFrames;
  // Drawn every frame of this case, so the sequence of numbers stays the same.
  const int32_t dx = Random(100) - 50;
  const int32_t dy = Random(100) - 50;
  if (destroyed == kDestroyedRingFrame) SpawnRing(ship.ShipX, ship.ShipY, 1, 2, 100, 249, 252, 1);
  if (!effects) return;
  if (destroyed > 0) {
    for (int32_t i = 1; i <= kDebrisPieces; ++i) {
      // The y number is drawn before the x number; swapping the lines would hand each coordinate a
      // different value from the random sequence.
      const int32_t ry = Random(80);
      const int32_t rx = Random(80);
      SpawnCharacter(kDebrisKind, ship.ShipX - 40 + rx, ship.ShipY - 40 + ry, i % 3, 1);
    }
  }
  // At the world x: the view offset is not added here.
  const int32_t cell = fc.Cycle4 >= 1 && fc.Cycle4 <= 4 ? fc.Cycle4 - 1 : 0;
  // Cycle4 = 2 picks cell 1, so columns 363 to 442 are copied; both ends are inclusive, hence the
  // - 1.
  const int32_t left = kExplosionLeft[cell];
  media::BltSprite(kExplosionSurface, ship.ShipX - 40 + dx, ship.ShipY - 40 + dy, left, kExplosionTop,
                   left + kExplosionSize - 1, kExplosionTop + kExplosionSize - 1, media::kBlitColourKeyed);
}

}  // namespace

void ShipRepairAndFlash() {
  auto& ship = ShipState;
  // Repair waits until the flash has run out, then takes off one point per round of Cycle8. Damage
  // never drops below zero.
  if (ship.DamageFlash == 0 && FrameClock.Cycle8 == 1 && ship.ShipDamage > 0) --ship.ShipDamage;
  if (ship.DamageFlash > 0) {
    if (!ShipDestroyed()) media::FillRectClipped(0, 0, 639, 479, kDamageFlashColour);
    // Counted down even for a destroyed ship, which only loses the full-screen fill.
    --ship.DamageFlash;
  }
}

void MoveShip() {
  auto& ship = ShipState;
  const auto& walls = SideWalls;
  if (ship.ShipRecoil > 0) --ship.ShipRecoil;
  ship.ShipPreMoveX = ship.ShipX;
  ship.ShipPreMoveY = ship.ShipY;
  MoveByInput();
  // Truncating division: from 18 at x 40 to -18 at x 600.
  ship.ViewOffsetX = ship.LaunchCounter <= kLaunchHiddenCounter ? 0 : (320 - ship.ShipX) / 15;
  if (SideWallsStand()) {
    // The hold distance is larger than the reach, so a touching ship is set 4 pixels clear: with
    // the wall at 10, x = 50 becomes 54. The walls are still those from before this frame's
    // UpdateSideWalls.
    if (ship.ShipX <= walls.LeftWall + kWallReach) ship.ShipX = walls.LeftWall + kWallHold;
    if (ship.ShipX >= walls.RightWall - kWallReach) ship.ShipX = walls.RightWall - kWallHold;
  }
  LimitXOnLaterStages();
  if (SideWallsStand()) UpdateSideWalls(FrameClock.StageFrame, ship.ViewOffsetX);
  if (ship.ShipY <= kShipMinY) ship.ShipY = kShipMinY;
  if (ship.ShipY >= kShipMaxY) ship.ShipY = kShipMaxY;
  // Taken after all limits, so a ship pressing against a wall it cannot pass has no velocity and
  // shows no side jet for it.
  ship.ShipVelX = ship.ShipX - ship.ShipPreMoveX;
  ship.ShipVelY = ship.ShipY - ship.ShipPreMoveY;
  // Cleared here so that contacts noted later in the frame are fresh when ShipContactAndCrush
  // reads them.
  ship.SideWallContact = 0;
  ship.BlockContact = 0;
}

void DrawShip() {
  auto& ship = ShipState;
  // Limits x even when the ship is not drawn, since this comes before the early return.
  LimitXOnLaterStages();
  if (ship.LaunchCounter <= kLaunchHiddenCounter || ShipDestroyed()) return;
  // The jump is added on every call at this count, so LaunchCounter must move on before the next
  // one. ShipVelX and ShipVelY were set earlier and do not include it.
  if (ship.LaunchCounter == kLaunchJumpCounter) {
    PlayShipEffect(kSeLaunch1, false);
    PlayShipEffect(kSeLaunch2, false);
    ship.ShipX += kLaunchJumpX;
    ship.ShipY += kLaunchJumpY;
  }
  UpdateBank();
  // Bank 8 gives cell (0, 160), and bank 15 gives (390, 240).
  ship.ShipCellX = (ship.ShipBank % 4) * kShipCellW;
  ship.ShipCellY = (ship.ShipBank / 4) * kShipCellH;
  DrawFlamesAndSprite();
}

int32_t ShipTerrainDamage() {
  const int32_t code = GetTerrainCell(ShipState.ShipX, ShipState.ShipY);
  // Tested first so that a solid boss part gives 5 even if its code also passes the range test
  // below.
  if (code == kTerrainSolidBoss) return kSolidBossContactDamage;
  if (code >= kTerrainBossFirst) return kBossContactDamage;
  return 0;
}

void ShipContactAndCrush() {
  auto& ship = ShipState;
  auto& pc = PlayCounters;
  if (const int32_t amount = ShipTerrainDamage(); amount > 0) DamageShip(amount);
  if (ship.HitSoundCooldown5 > 0) --ship.HitSoundCooldown5;
  if (ship.HitSoundCooldown60 > 0) --ship.HitSoundCooldown60;
  // Only a side-wall piece pushed the ship down: it is not crushed.
  if (ship.ShipY > kShipMaxY && ship.BlockContact == 0 && ship.SideWallContact == 1) ship.ShipY = kShipMaxY;
  if (ship.ShipY > kShipMaxY || ShipDestroyed()) CrushOrDestroyedEffects();
  // The zero test makes destruction happen once. It follows the effects call, so the debris starts
  // on a later frame.
  if (pc.ShipDestroyedCounter == 0 && (ship.ShipDamage > kShipDamageLimit || ship.SelfDestruct == 1)) {
    // StartOutOfBalls has already closed the stage music when its counter runs, and closing again
    // could cut off the game-over music.
    if (pc.OutOfBallsCounter == 0) StopStageMusic();
    SpawnRing(ship.ShipX, ship.ShipY, 1, 3, 100, 249, 252, 1);
    SpawnRing(ship.ShipX, ship.ShipY, 1, 4, 100, 249, 252, 1);
    PlayShipEffect(kSeDestroyed, true);
    pc.ShipDestroyedCounter = 1;
  }
  if (ship.DamageTextCounter > 0 && !ShipDestroyed()) {
    // Each hit sets the counter back to 1, so the caption runs for 20 calls after the last one,
    // shown in 6 of every 10 stage frames.
    if (++ship.DamageTextCounter > kDamageTextFrames) ship.DamageTextCounter = 0;
    if (FrameClock.StageFrame % 10 > 3)
      media::DrawFontText(kDamageTextStyle, kDamageTextX, kDamageTextY, kDamageText, -1);
  }
}

}  // namespace game
