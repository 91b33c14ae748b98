#include "game/chr_shots.h"

#include "game/chr_catalogue.h"
#include "game/chr_draw.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/ship.h"
#include "game/step_tables.h"

namespace game {

namespace {

// Homing shots steer one step every other frame, up to this many px a frame.
constexpr int32_t kHomingTopStep = 8;
constexpr int32_t kOrbFallMaxDY = 10;
// The orb sheet's animation runs 0..30.
constexpr int32_t kOrbFrames = 31;
// Aimed orbs and clusters: 0 not yet aimed, 1 flying.
constexpr int32_t kNotAimed = 0, kFlying = 1;

// Satellites: a full turn in 36 frames; the orbit opens to radius 100 once
// the core is below y 20.
constexpr int32_t kOrbitTurn = 10;
constexpr int32_t kOrbitGrowth = 2, kOrbitMaxRadius = 100;
constexpr int32_t kOrbitOpensBelowY = 20;
// A satellite whose core dies flies off as an aimed orb this fast.
constexpr int32_t kFreedSatelliteSpeed = 20;

// Missiles: launch, homing, the nudge at rest and the trail.
constexpr int32_t kMissileClimbing = 0, kMissileVeerLeft = 2, kMissileVeerRight = 3;
constexpr int32_t kMissileClimbFrames = 10, kMissileVeerFrames = 15;
constexpr int32_t kMissileHomingEnd = 100;
constexpr int32_t kMissileSpeed = 8;
constexpr int32_t kMissileRestFrames = 2;
constexpr int32_t kMissileNudge = 2;
constexpr int32_t kFieldMiddleX = 320;
constexpr int32_t kNoTrailPoint = -999;

int32_t AimAtShip(int32_t slot) {
  return AngleTo(CharacterPool.X[slot], CharacterPool.Y[slot], ShipState.ShipX, ShipState.ShipY);
}

void Draw(int32_t slot, const CharacterPassFrame& f, int32_t frame) {
  const auto& p = CharacterPool;
  DrawCharacter(p.Kind[slot], p.X[slot] + f.view_offset_x, p.Y[slot], frame, slot);
}

// Moves v one toward target.
void EaseToward(int32_t& v, int32_t target) {
  if (v < target) ++v;
  if (v > target) --v;
}

void Limit(int32_t& v, int32_t lo, int32_t hi) {
  if (v < lo) v = lo;
  if (v > hi) v = hi;
}

// Orbs and clusters with a speed index in DX (for x) and DY (for y): aim
// once, then fly straight on.
void FlyAimed(int32_t slot) {
  auto& p = CharacterPool;
  if (p.Mode[slot] == kNotAimed) {
    p.Angle[slot] = AimAtShip(slot);
    p.Mode[slot] = kFlying;
  }
  if (p.Mode[slot] == kFlying) {
    p.X[slot] += StepX(p.Angle[slot], p.DX[slot]);
    p.Y[slot] += StepY(p.Angle[slot], p.DY[slot]);
  }
}

// Orbs animate out of step with their neighbours.
int32_t OrbFrame(int32_t slot) { return (FrameClock.StageFrame + slot) % kOrbFrames; }

}  // namespace

void UpdateShot(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  p.X[slot] += p.DX[slot];
  p.Y[slot] += p.DY[slot];
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, FrameClock.Cycle15);
}

void UpdateHomingShot(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const auto& s = ShipState;
  p.X[slot] += p.DX[slot];
  p.Y[slot] += p.DY[slot];
  if (FrameClock.Cycle2 == 1) {
    if (s.ShipX > p.X[slot]) ++p.DX[slot];
    if (s.ShipX < p.X[slot]) --p.DX[slot];
    Limit(p.DX[slot], -kHomingTopStep, kHomingTopStep);
    if (s.ShipY > p.Y[slot]) ++p.DY[slot];
    if (s.ShipY < p.Y[slot]) --p.DY[slot];
    Limit(p.DY[slot], -kHomingTopStep, kHomingTopStep);
  }
  FreeWhenOutOfBounds(slot);
  // Touching the ship uses the shot up (the drawing frees it).
  Draw(slot, f, FrameClock.Cycle4);
}

void UpdateOrb(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  if (p.Aux[slot] == kOrbAimed) FlyAimed(slot);
  if (p.Aux[slot] == kOrbBallistic) {
    p.X[slot] += p.DX[slot];
    p.Y[slot] += p.DY[slot];
    if (++p.DY[slot] > kOrbFallMaxDY) p.DY[slot] = kOrbFallMaxDY;
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, OrbFrame(slot));
}

void UpdateCluster(int32_t slot, const CharacterPassFrame& f) {
  FlyAimed(slot);
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, FrameClock.StageFrame % kOrbFrames);
}

void UpdateSatellite(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  // Mode holds the core's slot; a core that has gone keeps its last place
  // in the pool, so its satellites follow it out.
  const int32_t core = p.Mode[slot];
  const bool core_slot = core >= kFirstCharacterSlot && core <= kLastCharacterSlot;
  if (core_slot) {
    p.X0[slot] = p.X[core];
    p.Y0[slot] = p.Y[core];
  }
  p.X[slot] = p.X0[slot] + StepX(p.Angle[slot], p.DX[slot]);
  p.Y[slot] = p.Y0[slot] + StepY(p.Angle[slot], p.DY[slot]);
  p.Angle[slot] += kOrbitTurn;
  if (p.Angle[slot] >= 360) p.Angle[slot] -= 360;
  if (p.Y0[slot] > kOrbitOpensBelowY) {
    if (p.DX[slot] < kOrbitMaxRadius) p.DX[slot] += kOrbitGrowth;
    if (p.DY[slot] < kOrbitMaxRadius) p.DY[slot] += kOrbitGrowth;
    if (p.DX[slot] > kOrbitMaxRadius) p.DX[slot] = kOrbitMaxRadius;
    if (p.DY[slot] > kOrbitMaxRadius) p.DY[slot] = kOrbitMaxRadius;
  }
  // Its cells carry the orb's code, so balls and weapons treat it as one.
  const bool gone = FreeWhenOutOfBounds(slot);
  DrawCharacter(gone ? kind::Free : kind::Orb, p.X[slot] + f.view_offset_x, p.Y[slot], OrbFrame(slot), slot);
  if (gone) return;
  // The core is dying: fly off along the orbit's heading from the next frame.
  if (core_slot && p.Counter1[core] > 0) {
    p.DX[slot] = p.DY[slot] = kFreedSatelliteSpeed;
    p.Kind[slot] = kind::Orb;
    p.Mode[slot] = kFlying;
    p.Aux[slot] = kOrbAimed;
  }
}

void UpdateMissile(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const int32_t age = ++p.Param[slot];
  const int32_t mode = p.Mode[slot];
  if (age <= kMissileClimbFrames && mode == kMissileClimbing) --p.DY[slot];
  if (age <= kMissileVeerFrames) {
    if (mode == kMissileVeerLeft) --p.DX[slot];
    if (mode == kMissileVeerRight) ++p.DX[slot];
  }
  if (age > kMissileClimbFrames && age < kMissileHomingEnd) {
    // Toward full speed along the heading aimed at launch.
    EaseToward(p.DX[slot], StepX(p.Angle[slot], kMissileSpeed));
    EaseToward(p.DY[slot], StepY(p.Angle[slot], kMissileSpeed));
  }
  if (p.DX[slot] == 0 && p.DY[slot] == 0 && ++p.Counter2[slot] > kMissileRestFrames)
    p.DX[slot] = p.X[slot] < kFieldMiddleX ? -kMissileNudge : kMissileNudge;

  // The trail: X0/Y0 the newest point, then PartX1..PartX3 older ones.
  p.PartX3[slot] = p.PartX2[slot], p.PartY3[slot] = p.PartY2[slot];
  p.PartX2[slot] = p.PartX1[slot], p.PartY2[slot] = p.PartY1[slot];
  p.PartX1[slot] = p.X0[slot], p.PartY1[slot] = p.Y0[slot];
  p.X0[slot] = p.X[slot], p.Y0[slot] = p.Y[slot];
  p.X[slot] += p.DX[slot];
  p.Y[slot] += p.DY[slot];

  FreeWhenOutOfBounds(slot);
  // Oldest first, so the head lies on top; every piece marks and can hurt.
  const int32_t* trail_x[4] = {&p.PartX3[slot], &p.PartX2[slot], &p.PartX1[slot], &p.X0[slot]};
  const int32_t* trail_y[4] = {&p.PartY3[slot], &p.PartY2[slot], &p.PartY1[slot], &p.Y0[slot]};
  for (int32_t i = 0; i < 4; ++i) {
    if (*trail_x[i] == kNoTrailPoint) continue;
    DrawCharacter(p.Kind[slot], *trail_x[i] + f.view_offset_x, *trail_y[i], 4 - i, slot);
  }
  Draw(slot, f, 0);
}

}  // namespace game
