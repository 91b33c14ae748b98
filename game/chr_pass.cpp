#include "game/chr_pass.h"

#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_draw.h"
#include "game/chr_enemies.h"
#include "game/chr_prog.h"
#include "game/chr_shots.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/sound.h"

namespace game {

BeamPairRowsTable BeamPairRows;

namespace {

// Below this line (and, for the kinds that say so, above or beside the
// field) a character has left the play area.
constexpr int32_t kBottomBound = 680;
constexpr int32_t kPushStep = 10;  // px per step of a sideways push
// A death counter past this frees the slot.
constexpr int32_t kLastDeathFrame = 2;

// Falling bricks: the picture cycles 0..16, gravity every fourth frame.
constexpr int32_t kFallingBrickLastFrame = 16;
constexpr int32_t kFallingBrickMaxDY = 10;
constexpr int32_t kFallingBrickReleased = 2;

// Crates: the hop the hit pass starts, the burst and its five bricks.
constexpr int32_t kCrateBurstMode = 14;
constexpr int32_t kCrateBurstEffect = 7;
constexpr int32_t kCrateBurstPushes[5] = {-14, -7, 0, 7, 14};
constexpr int32_t kBurstBrickVariant = 3;     // pushed sideways by Param
constexpr int32_t kReleasedBrickVariant = 2;  // falls at once

// Helper pods: their docks beside and above the ship, their modes and the
// shield they raise while both are docked.
constexpr int32_t kPodDockDX = 40, kPodDockDY = -70;
constexpr int32_t kPodStepX = 10, kPodStepY = 5;
constexpr int32_t kPodFlyLeft = 1, kPodFlyRight = 2, kPodDockedLeft = 3, kPodDockedRight = 4;
constexpr int32_t kPodLeaveLeft = 5, kPodLeaveRight = 6;
constexpr int32_t kPodLeftGone = -50, kPodRightGone = 690;
constexpr int32_t kPodDockedFramesLimit = 700;
constexpr int32_t kShieldEffect = 19;
constexpr int32_t kShieldBarColour = 249;  // + Cycle4
constexpr int32_t kShieldCellsX = -48, kShieldCellsY = -80;
constexpr int32_t kShieldExtraCols = 12, kShieldExtraRows = 5;  // 13 x 6 cells
constexpr int32_t kPodSparks = 30, kPodSparkLife = 15;

// The horizontal beams between emitter pairs.
constexpr int32_t kBeamLeftInset = 34, kBeamRightInset = 33;
constexpr int32_t kBeamOuterColour = 254, kBeamInnerColour = 250, kBeamCoreColour = 255;
constexpr int32_t kBeamCellsY = -30, kBeamExtraRows = 3;
constexpr int32_t kBeamTerrainCode = 13;  // solid as a block: balls bounce off
constexpr int32_t kBeamDamage = 20;
constexpr int32_t kBeamReach = 10;  // px above and below the row that hurt the ship

// Explosions show frames 0..6, trail puffs 0..3.
constexpr int32_t kExplosionFrames = 7;
constexpr int32_t kTrailPuffFrames = 4;

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

void Scroll(int32_t slot, const CharacterPassFrame& f) { CharacterPool.Y[slot] += f.scroll_speed; }

// Every block ends here; a slot freed earlier in the visit is drawn as kind
// 0, which draws and marks nothing.
void Draw(int32_t slot, const CharacterPassFrame& f, int32_t frame) {
  const auto& p = CharacterPool;
  DrawCharacter(p.Kind[slot], p.X[slot] + f.view_offset_x, p.Y[slot], frame, slot);
}

bool IsCapsuleLike(int32_t k) { return k == kind::Brick || In(k, kind::RingCapsule, kind::MapCapsuleLike); }
bool IsWeaponCapsule(int32_t k) {
  return k == kind::RingCapsule || k == kind::BurstCapsule || k == kind::AuraCapsule;
}

// ---- Scenery blocks ---------------------------------------------------

void UpdateInertAndWalls(int32_t slot, const CharacterPassFrame& f) {
  Scroll(slot, f);
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, 0);
}

// Bricks, capsules and letters.
void UpdateBrickOrCapsule(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  Scroll(slot, f);
  WorkOffSidewaysPush(slot);
  if (IsWeaponCapsule(p.Kind[slot])) p.Y[slot] += 1;  // they sink a little faster
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, FrameClock.Cycle15);
}

void UpdateFallingBrick(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  Scroll(slot, f);
  if (WorkOffSidewaysPush(slot)) p.Mode[slot] = kFallingBrickReleased;
  if (p.Mode[slot] == kFallingBrickReleased) {
    if (FrameClock.Cycle4 == 1 && p.DY[slot] < kFallingBrickMaxDY) ++p.DY[slot];
    p.Y[slot] += p.DY[slot];
  }
  if (++p.Param[slot] > kFallingBrickLastFrame) p.Param[slot] = 0;
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Param[slot]);
}

// Hard blocks and crates. A crate set going by a hit drops, stops and rises
// ever faster, and bursts into five bricks on the way.
void UpdateBlockOrCrate(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  Scroll(slot, f);
  const int32_t k = p.Kind[slot];
  // A hard block's Mode is its hit flash, which the drawing counts.
  if ((k == kind::BrickCrate || k == kind::FallingBrickCrate) && p.Mode[slot] > 0) {
    p.Y[slot] += p.Counter2[slot];
    --p.Counter2[slot];
    ++p.Mode[slot];
    if (p.Mode[slot] == kCrateBurstMode) {
      media::PlaySeAt(kCrateBurstEffect, p.X[slot]);
      const int32_t brick = k == kind::BrickCrate ? kind::Brick : kind::FallingBrick;
      // The slot's fields are read afresh: a spawn never touches this slot.
      for (int32_t push : kCrateBurstPushes) {
        const bool middle = push == 0;
        const int32_t variant = brick == kind::FallingBrick && middle ? kReleasedBrickVariant : kBurstBrickVariant;
        SpawnCharacter(brick, p.X[slot], p.Y[slot], push, variant);
      }
    }
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, 0);
}

// Helper pods fly to their docks beside the ship, raise the shield while
// both are docked, and leave sideways once they have served their time.
int32_t PodDockX(int32_t mode) {
  const bool left = mode == kPodFlyLeft || mode == kPodDockedLeft;
  return ShipState.ShipX + (left ? -kPodDockDX : kPodDockDX);
}
int32_t PodDockY() { return ShipState.ShipY + kPodDockDY; }

void FlyPodToDock(int32_t slot, const CharacterPassFrame& f, int32_t docked_mode) {
  auto& p = CharacterPool;
  const int32_t dock_x = PodDockX(p.Mode[slot]), dock_y = PodDockY();
  bool moved = false;
  if (dock_x > p.X[slot] + kPodStepX) p.X[slot] += kPodStepX, moved = true;
  if (dock_x < p.X[slot] - kPodStepX) p.X[slot] -= kPodStepX, moved = true;
  if (dock_y > p.Y[slot] + kPodStepY) p.Y[slot] += kPodStepY, moved = true;
  if (dock_y < p.Y[slot] - kPodStepY) p.Y[slot] -= kPodStepY, moved = true;
  Draw(slot, f, 0);
  if (moved) return;
  // Arrived.
  const int32_t sx = p.X[slot] + f.view_offset_x, y = p.Y[slot];
  SpawnSparks(sx, y, -1, -1, 5, 250, 250, kPodSparkLife, kPodSparks);
  SpawnSparks(sx, y, -1, -1, 10, 251, 251, kPodSparkLife, kPodSparks);
  p.Mode[slot] = docked_mode;
}

// The bar between the docked pods, solid for balls (code 1) and marked in the
// hit grid with the pod's own value.
void DrawShieldBar(int32_t x1, int32_t x2, int32_t hit_value, const CharacterPassFrame& f) {
  const auto& s = ShipState;
  const auto& fc = FrameClock;
  media::FillRectClipped(x1, s.ShipY - 72 + fc.Cycle2, x2, s.ShipY - 64 - fc.Cycle2, kShieldBarColour + fc.Cycle4);
  const int32_t cx = s.ShipX + kShieldCellsX + f.view_offset_x, cy = s.ShipY + kShieldCellsY;
  MarkTerrainCellsKeep(cx, cy, kShieldExtraCols, kShieldExtraRows, kTerrainPodBar);
  MarkHitCells(cx, cy, kShieldExtraCols, kShieldExtraRows, hit_value);
}

void SitInDock(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  p.X[slot] = PodDockX(p.Mode[slot]);
  p.Y[slot] = PodDockY();
  Draw(slot, f, 0);
}

void UpdateHelperPod(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  auto& pu = PowerUpState;
  const auto& s = ShipState;
  const int32_t v = f.view_offset_x;
  if (p.Mode[slot] == kPodFlyLeft) FlyPodToDock(slot, f, kPodDockedLeft);
  if (p.Mode[slot] == kPodFlyRight) FlyPodToDock(slot, f, kPodDockedRight);
  if (p.Mode[slot] == kPodDockedLeft) {
    pu.LeftPodDocked = 1;
    if (pu.RightPodDocked == 1) {
      if (p.Aux[slot] == 0) {
        p.Aux[slot] = 1;
        media::PlaySeAt(kShieldEffect, s.ShipX);
      }
      DrawShieldBar(s.ShipX - kPodDockDX + v, s.ShipX + v + 5, kHitPodShield, f);
    }
    SitInDock(slot, f);
  }
  if (p.Mode[slot] == kPodDockedRight) {
    pu.RightPodDocked = 1;
    if (pu.LeftPodDocked == 1) DrawShieldBar(s.ShipX + v - 5, s.ShipX + v + kPodDockDX, kHitRingOrPod, f);
    SitInDock(slot, f);
  }
  if (pu.LeftPodDocked == 1 && pu.RightPodDocked == 1) {
    pu.HelperPodSlot = slot;
    ++pu.HelperPodDockedFrames;  // once for each pod
  }
  if (pu.HelperPodDockedFrames > kPodDockedFramesLimit) {
    pu.HelperPodSlot = 0;
    if (p.Mode[slot] == kPodDockedLeft) p.Mode[slot] = kPodLeaveLeft;
    if (p.Mode[slot] == kPodDockedRight) p.Mode[slot] = kPodLeaveRight;
  }
  if (p.Mode[slot] == kPodLeaveLeft || p.Mode[slot] == kPodLeaveRight) {
    p.X[slot] += p.Mode[slot] == kPodLeaveLeft ? -kPodStepX : kPodStepX;
    Draw(slot, f, 0);
    FreeWhenOutOfBounds(slot);
  }
}

void UpdateExplosion(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  ++p.Param[slot];
  // A negative start delays the first frame; a start past the end ends it.
  if (p.Param[slot] >= kExplosionFrames) {
    p.Kind[slot] = kind::Free;
    return;
  }
  if (p.Param[slot] >= 0) Draw(slot, f, p.Param[slot]);
}

void UpdateTrailPuff(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  if (p.Param[slot] >= kTrailPuffFrames) {
    p.Kind[slot] = kind::Free;
    return;
  }
  Draw(slot, f, p.Param[slot]);
  ++p.Param[slot];
}

// Cores, missile pods, beam emitters and hatches scroll alike; an emitter on
// the field enters itself for the beams at slot 159.
void UpdateEmitterGroup(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  Scroll(slot, f);
  const int32_t k = p.Kind[slot];
  if (k == kind::Core) UpdateCoreDrift(slot, f);
  if (k == kind::MissilePod) UpdateMissilePod(slot, f);
  if (k == kind::Hatch) UpdateHatch(slot, f);
  if ((k == kind::BeamEmitterLeft || k == kind::BeamEmitterRight) && p.Y[slot] > kEmitterRowsAbove &&
      p.Y[slot] < kEmitterRowsBelow) {
    auto& rows = k == kind::BeamEmitterLeft ? BeamPairRows.Left : BeamPairRows.Right;
    rows[p.Y[slot] + kBeamRowOffset] = slot;
    ++BeamPairRows.EmitterCount;
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, FrameClock.Cycle15);
}

// The beams between the emitter pairs entered so far: a flickering band the
// balls bounce off and the ship is hurt by.
void DrawEmitterBeams(const CharacterPassFrame& f) {
  const auto& p = CharacterPool;
  const auto& s = ShipState;
  const int32_t cycle2 = FrameClock.Cycle2;
  for (int32_t y = kBeamRowFirstY; y <= kBeamRowLastY; ++y) {
    const int32_t a = BeamPairRows.Left[y + kBeamRowOffset];
    const int32_t b = BeamPairRows.Right[y + kBeamRowOffset];
    if (a == 0 || b == 0) continue;
    const int32_t l = p.X[a] + f.view_offset_x + kBeamLeftInset;
    const int32_t r = p.X[b] + f.view_offset_x - kBeamRightInset;
    if (cycle2 == 1) media::FillRectClipped(l, y - 12, r, y, kBeamOuterColour);
    if (cycle2 == 2) media::FillRectClipped(l, y - 11, r, y - 1, kBeamInnerColour);
    media::FillRectClipped(l, y - 8, r, y - 4, kBeamCoreColour);
    MarkTerrainCellsKeep(l, y + kBeamCellsY, (r - l) / kCellSize + 1, kBeamExtraRows, kBeamTerrainCode);
    // The ship's stored x against the beam's screen ends, as replays expect.
    if (l < s.ShipX && s.ShipX < r && y - kBeamReach < s.ShipY && s.ShipY < y + kBeamReach) DamageShip(kBeamDamage);
  }
}

// The blocks in their fixed order. Each tests the kind the slot holds now;
// no block turns a kind into one whose block comes later, so a character
// runs exactly one block per visit.
void RunBlocks(int32_t slot, const CharacterPassFrame& f) {
  const int32_t* kind_of = CharacterPool.Kind;
  if (In(kind_of[slot], 1, 20)) UpdateInertAndWalls(slot, f);
  if (IsCapsuleLike(kind_of[slot])) UpdateBrickOrCapsule(slot, f);
  if (kind_of[slot] == kind::Ambusher) UpdateAmbusher(slot, f);
  if (kind_of[slot] == kind::FallingBrick) UpdateFallingBrick(slot, f);
  if (In(kind_of[slot], kind::HardBlock, kind::FallingBrickCrate)) UpdateBlockOrCrate(slot, f);
  if (kind_of[slot] == kind::Diver) UpdateDiver(slot, f);
  if (kind_of[slot] == kind::Looper) UpdateLooper(slot, f);
  if (kind_of[slot] == kind::Gunner) UpdateGunner(slot, f);
  if (kind_of[slot] == kind::Rotor) UpdateRotor(slot, f);
  if (kind_of[slot] == kind::Splitter) UpdateSplitter(slot, f);
  if (kind_of[slot] == kind::Debris) UpdateDebris(slot, f);
  if (kind_of[slot] == kind::Carrier) UpdateCarrier(slot, f);
  if (kind_of[slot] == kind::Bomb) UpdateBomb(slot, f);
  if (kind_of[slot] == kind::Shot) UpdateShot(slot, f);
  if (In(kind_of[slot], kind::HomingShot, kind::HomingShotC)) UpdateHomingShot(slot, f);
  if (kind_of[slot] == kind::Orb) UpdateOrb(slot, f);
  if (In(kind_of[slot], kind::Cluster, kind::WideCluster)) UpdateCluster(slot, f);
  if (kind_of[slot] == kind::Satellite) UpdateSatellite(slot, f);
  if (kind_of[slot] == kind::BeamPod) UpdateBeamPod(slot, f);
  if (In(kind_of[slot], kind::Core, kind::Hatch)) UpdateEmitterGroup(slot, f);
  if (kind_of[slot] == kind::Missile) UpdateMissile(slot, f);
  if (kind_of[slot] == kind::Walker) UpdateWalker(slot, f);
  if (kind_of[slot] == kind::HelperPod) UpdateHelperPod(slot, f);
  if (kind_of[slot] == kind::Explosion) UpdateExplosion(slot, f);
  if (kind_of[slot] == kind::TrailPuff) UpdateTrailPuff(slot, f);
}

void RunDeathCounter(int32_t slot) {
  auto& p = CharacterPool;
  if (p.Counter1[slot] <= 0) return;
  if (++p.Counter1[slot] > kLastDeathFrame) p.Kind[slot] = kind::Free;
}

// The shield stays up only while a docked pod is live: pods freed with the
// pool at a stage change or by a boss's death must not leave it standing.
void DropShieldWithoutPods() {
  auto& pu = PowerUpState;
  const int32_t s = pu.HelperPodSlot;
  if (s == 0) return;
  if (s < kFirstCharacterSlot || s > kLastCharacterSlot || CharacterPool.Kind[s] != kind::HelperPod)
    pu.HelperPodSlot = 0;
}

}  // namespace

bool FreeWhenOutOfBounds(int32_t slot) {
  auto& p = CharacterPool;
  const int32_t k = p.Kind[slot], x = p.X[slot], y = p.Y[slot], mode = p.Mode[slot];
  const bool below = y > kBottomBound;
  const bool beside100 = x < -100 || x > 740;
  const bool beside200 = x < -200 || x > 840;
  bool out = false;
  if (In(k, 1, 21) || k == kind::FallingBrick || k == kind::Rotor || k == kind::Splitter ||
      In(k, kind::Core, kind::Hatch) || In(k, kind::RingCapsule, kind::MapCapsuleLike))
    out = below;
  else if (k == kind::Ambusher)
    out = below || beside100 || (mode == 1 && y < -100);  // Mode 1: diving
  else if (In(k, kind::HardBlock, kind::FallingBrickCrate))
    out = below || y < -200;
  else if (k == kind::Diver || k == kind::Looper || k == kind::BeamPod)
    out = below || beside100 || y < -200;
  else if (In(k, kind::Shot, kind::HomingShotC))
    out = below || beside100 || y < -100;
  else if (k == kind::Gunner)
    out = below || x < -100;
  else if (k == kind::Debris || k == kind::Bomb || k == kind::Orb)
    out = below || beside200;
  else if (k == kind::Carrier)
    out = below || x < -300;
  else if (k == kind::Cluster || k == kind::WideCluster)
    out = below || beside100;
  else if (k == kind::Satellite)  // follows its core out by its orbit centre
    out = p.Y0[slot] > kBottomBound || p.X0[slot] < -200 || p.X0[slot] > 840;
  else if (k == kind::Missile)
    out = below || y < -200 || beside200;
  else if (k == kind::Walker)  // Mode is its state: 4 leaving, from 2 on it may walk off
    out = (mode == 4 && y < -200) || (mode >= 2 && beside200);
  else if (k == kind::HelperPod)
    out = (mode == kPodLeaveLeft && x < kPodLeftGone) || (mode == kPodLeaveRight && x > kPodRightGone);
  if (out) p.Kind[slot] = kind::Free;
  return out;
}

bool WorkOffSidewaysPush(int32_t slot) {
  auto& p = CharacterPool;
  if (p.Aux[slot] < 0) {
    ++p.Aux[slot];
    p.X[slot] -= kPushStep;
    return p.Aux[slot] == 0;
  }
  if (p.Aux[slot] > 0) {
    --p.Aux[slot];
    p.X[slot] += kPushStep;
    return p.Aux[slot] == 0;
  }
  return false;
}

void UpdateCharacters(int32_t view_offset_x, int32_t scroll_speed) {
  const CharacterPassFrame f{view_offset_x, scroll_speed};
  BeamPairRows = {};
  DropShieldWithoutPods();
  for (int32_t slot = kFirstCharacterSlot; slot <= kLastCharacterSlot; ++slot) {
    if (slot == kBossLayerSlot) UpdateBoss();
    if (CharacterPool.Kind[slot] > 0) {
      RunBlocks(slot, f);
      RunDeathCounter(slot);
    }
    if (slot == kBeamLayerSlot && BeamPairRows.EmitterCount >= 2) DrawEmitterBeams(f);
    if (slot == kLastCharacterSlot) DrawBossTop();
  }
}

}  // namespace game
