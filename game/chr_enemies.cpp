/*
 * Moves, animates and fires for the enemy characters, one function per sort, each call advancing
 * one CharacterPool slot by one frame. The slot's fields hold the whole state between frames, and
 * general ones such as Mode, Param, Aux and Counter2 mean something different in each function.
 * Most functions move the slot, release it when it is out of bounds and then draw it, and the draw
 * also paints terrain and settles contact with the ship. UpdateCoreDrift, UpdateMissilePod and
 * UpdateHatch do neither of the last two steps. Timing comes from per-slot counters and from the
 * shared FrameClock, aim from ShipState.
 */
#include "game/chr_enemies.h"

#include "game/beams.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_draw.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "media/sound.h"

namespace game {

namespace {

// Ambushers, divers and loopers sit unseen where the map put them for this
// many frames before they come to life.
constexpr int32_t kWakeUpAge = 180;

// Effect voices the enemies fire with.
constexpr int32_t kWalkerReadySound = 8;
constexpr int32_t kMissileSound = 22;
constexpr int32_t kGunnerSound = 23;
constexpr int32_t kSalvoSound = 24;
constexpr int32_t kBeamSound = 26;

// Enemy bullet kinds of the particle pool.
constexpr int32_t kBulletPlain = 3;
constexpr int32_t kBulletHeavy = 11;
// Enemy beams stop at their target.
constexpr int32_t kEnemyBeam = 2;
// Beams and the walker's bullet fans are aimed down at this line.
constexpr int32_t kBeamFloorY = 500;
// Hit-grid values up to this are balls; above them rings and bursts, which
// keep an ambusher from firing.
constexpr int32_t kLastBallHitValue = 10;

// A spark burst all round: spread -1, speed range 5, life 15, 30 sparks.
constexpr int32_t kBurstSpeedRange = 5, kBurstLife = 15, kBurstSparks = 30;
constexpr int32_t kSalvoSparkColour = 253;

// Straight shot variants (see the shot set-up): 1 down, 2 down-left,
// 3 down-right, 5 fast down.
constexpr int32_t kShotDown = 1, kShotDownLeft = 2, kShotDownRight = 3, kShotFastDown = 5;

// Ambusher.
constexpr int32_t kAmbusherDiveBelowShip = 120;  // dives once the ship is less than this below it
constexpr int32_t kAmbusherFireMinY = 50;
constexpr int32_t kAmbusherFireReachX = 150, kAmbusherFireReachY = 300;
constexpr int32_t kAmbusherSinkSpeed = 2, kAmbusherDiveSpeed = 3;
constexpr int32_t kAmbusherBulletSpeed = 8, kAmbusherBullets = 10;

// Diver.
constexpr int32_t kDiverTopSpeed = 10;  // it speeds up to this while diving
constexpr int32_t kDiverTurnReachY = 200, kDiverTurnMinY = 100;
constexpr int32_t kDiverTurnSpeed = 20;
constexpr int32_t kDiverTurnLeft = 150, kDiverTurnRight = 30;
constexpr int32_t kDiverBankMove = 10;  // px a frame sideways that bank it
constexpr int32_t kDiverLevelPhase = 3, kDiverLastPhase = 6;

// Looper: roll images 0..18, its loop and its flight.
constexpr int32_t kLooperLastPhase = 18;
constexpr int32_t kLooperAimAboveShip = 150;
constexpr int32_t kLooperLoopReachX = 100;
constexpr int32_t kLooperLoopSpeed = 6, kLooperFleeSpeed = 10;
constexpr int32_t kLooperTurn = 8, kLooperDrift = 2;
constexpr int32_t kLooperShotPeriod = 20, kLooperShotMinY = 30;
constexpr int32_t kLooperLoopFrom = 20, kLooperLoopEnd = 300;
constexpr int32_t kLooperTopY = 20;
constexpr int32_t kLooperKeepAngle = 3;  // the one heading it does not re-aim from
constexpr int32_t kLooperRollBackFrom = 10;
// Its modes. A loop turns the way the looper was heading round over the top
// (0 degrees right, 90 up): heading left it turns clockwise, up and over to
// the right, drifting right; heading right it turns anticlockwise.
constexpr int32_t kLooperDescending = 0, kLooperLoopClockwise = 1, kLooperLoopAnticlockwise = 2,
                  kLooperFleeing = 3;

// Gunner.
constexpr int32_t kGunnerFromHatch = 2;
constexpr int32_t kGunnerSlide = 3;
constexpr int32_t kGunnerHoldFrames = 20;
constexpr int32_t kGunnerCycle = 30;
// Both ends are excluded, so the gunner and the carrier fire from Y 11 to 449.
constexpr int32_t kFireMinY = 10, kFireMaxY = 450;
constexpr int32_t kGunnerMuzzleY = -6;
constexpr int32_t kGunnerBulletSpeed = 10, kGunnerBullets = 15;

// Rotor, splitter, debris, bomb: their animations.
constexpr int32_t kRotorLastPhase = 14;
constexpr int32_t kSplitterLastPhase = 14;
constexpr int32_t kSplitterAtRest = 5, kSplitterHop = 6;
constexpr int32_t kSplitterHopSteps = 5, kSplitterHopStep = 10;
constexpr int32_t kDebrisLastPhase = 6;
constexpr int32_t kDebrisMaxDY = 4;
constexpr int32_t kBombLastPhase = 14;
constexpr int32_t kBombMaxDY = 7;
constexpr int32_t kDriftLimitX = 1;  // thrown things slow sideways to -1..1

// Carrier.
constexpr int32_t kCarrierLiftDecay = 2;
constexpr int32_t kCarrierHoldBelowShip = 300, kCarrierHoldMinY = 200;
constexpr int32_t kCarrierLeaveX = 200;
constexpr int32_t kCarrierRise = 2;
constexpr int32_t kCarrierDescending = 0, kCarrierHolding = 1, kCarrierRising = 2;
constexpr int32_t kCarrierLastPhase = 1;
// These are the highest counts, and the counters also pass through 0, so the periods are 71, 101
// and 121 frames.
constexpr int32_t kCarrierFrontCycle = 70, kCarrierRearCycle = 100, kCarrierShrapnelCycle = 120;
constexpr int32_t kCarrierFrontGunX = -35, kCarrierRearGunX = 55, kCarrierGunY = 6;
constexpr int32_t kCarrierGunsMaxX = 600, kCarrierShrapnelMaxX = 550;
constexpr int32_t kCarrierBulletSpeed = 11, kCarrierBullets = 35;
constexpr int32_t kCarrierExtrasFromRow = 300;  // homing shots and shrapnel after this map row
constexpr int32_t kHomingLeft = 2, kHomingRight = 3;

// Beam pod: opens to 15, fires, half closes, slides, closes, over 151 frames.
constexpr int32_t kBeamPodCycle = 150;
constexpr int32_t kBeamPodOpenPhase = 15, kBeamPodHalfPhase = 8;
constexpr int32_t kBeamPodMuzzleX = -2, kBeamPodMuzzleY = 32;
constexpr int32_t kBeamPodSlideSpeed = 5;
constexpr int32_t kBeamPodWithdrawStage = 3, kBeamPodWithdrawRow = 625;
constexpr int32_t kBeamPodWithdrawCounter = -100, kBeamPodWithdrawRise = 5;

// Core, missile pod, hatch.
constexpr int32_t kCoreFollowSlack = 10;
constexpr int32_t kMissilePodPeriod = 30;
constexpr int32_t kMissilePodMinY = 50, kMissilePodMaxY = 400;
constexpr int32_t kMissileLaunchY = -15;
constexpr int32_t kMissileClimbing = 1;
constexpr int32_t kHatchCycle = 70, kHatchDropAt = 50;
constexpr int32_t kHatchDropY = 22;

// Walker: states, legs, fire and leaving.
constexpr int32_t kWalkerIn = 0, kWalkerBraking = 1, kWalkerRising = 2, kWalkerFighting = 3, kWalkerLeaving = 4;
constexpr int32_t kWalkerTopDX = 8;
constexpr int32_t kWalkerStopPastShip = 10, kWalkerStopMaxX = 400;
constexpr int32_t kWalkerFallMaxDY = 8, kWalkerDropToY = 300;
constexpr int32_t kWalkerRiseMaxDY = -8, kWalkerFightY = 140;
constexpr int32_t kWalkerLegSpreadX = 70, kWalkerLegDownY = 10, kWalkerLegLift = 4;
constexpr int32_t kWalkerFaceLeft = 4, kWalkerFaceRight = 6;  // keypad codes
constexpr int32_t kWalkerChargeFrames = 20, kWalkerCycle = 70;
constexpr int32_t kWalkerOrbPeriod = 15;
constexpr int32_t kWalkerFootY = 65;
constexpr int32_t kWalkerLeftFootX = -2, kWalkerRightFootX = 3;
constexpr int32_t kWalkerLeftSparkX = 2, kWalkerRightSparkX = 8;
constexpr int32_t kWalkerFootSparkCore = 255, kWalkerFootSparkGlow = 251;
constexpr int32_t kWalkerGunX = 4;
constexpr int32_t kWalkerStayFrames = 400;
constexpr int32_t kWalkerLeaveMaxDY = -10;
constexpr int32_t kWalkerBeamsFrom = 405, kWalkerBeamsTo = 415;
constexpr int32_t kWalkerBeamLeftX = -100, kWalkerBeamRightX = 740, kWalkerBeamTopY = -100;

// The walker's fan: five bullet lines (angle, speed, bullets).
struct BulletLine {
  int32_t angle, speed, count;
};
// Angle 270 is straight down. The outer pair, 20 degrees off, is faster than the inner pair at 10
// degrees, so the lines of the fan spread apart unevenly.
constexpr BulletLine kWalkerFan[] = {{270, 10, 25}, {260, 5, 12}, {280, 5, 12}, {250, 7, 12}, {290, 7, 12}};

bool Between(int32_t v, int32_t lo, int32_t hi) { return v > lo && v < hi; }

void StepAlong(int32_t slot, int32_t angle, int32_t speed) {
  CharacterPool.X[slot] += StepX(angle, speed);
  CharacterPool.Y[slot] += StepY(angle, speed);
}

// Aims at where the ship is now. A caller that stores the result in Angle keeps that heading and
// does not home.
int32_t AimAtShip(int32_t slot) {
  return AngleTo(CharacterPool.X[slot], CharacterPool.Y[slot], ShipState.ShipX, ShipState.ShipY);
}

// Drawing, bullets, sparks and beam origins take this shifted X, while spawned characters and
// sounds take the pool's own X. Mixing them up misplaces things by view_offset_x.
int32_t ScreenX(int32_t slot, const CharacterPassFrame& f) { return CharacterPool.X[slot] + f.view_offset_x; }

// A field counted 0..limit: one more each frame, back to 0 past the limit.
int32_t& CountCycle(int32_t& counter, int32_t limit) {
  // The count takes limit + 1 values: a limit of 14 runs through 15 images. A test for 1 is true
  // on the first frame after 0, and a counter set to -1 reaches only 0 on that call.
  if (++counter > limit) counter = 0;
  return counter;
}

// Moves v one toward the range lo..hi.
void EaseInto(int32_t& v, int32_t lo, int32_t hi) {
  // With lo equal to hi this closes in on a single value and stays there. With -1..1, a 5 goes to
  // 4, 3, 2, 1 and then holds.
  if (v > hi) --v;
  if (v < lo) ++v;
}

void SparkBurst(int32_t x, int32_t y, int32_t core, int32_t glow) {
  SpawnSparks(x, y, -1, -1, kBurstSpeedRange, core, glow, kBurstLife, kBurstSparks);
}

// A small harmless ring where a gun fires.
void MuzzleRing(int32_t x, int32_t y) { SpawnRing(x, y, 1, 1, 6, 251, 250, 1); }

// Contact is settled inside the draw, so a character that skips it for a frame neither touches the
// ship nor marks terrain in that frame.
void Draw(int32_t slot, const CharacterPassFrame& f, int32_t frame) {
  DrawCharacter(CharacterPool.Kind[slot], ScreenX(slot, f), CharacterPool.Y[slot], frame, slot);
}

// For use after FreeWhenOutOfBounds and the draw, since a slot may be released before the function
// ends.
bool Live(int32_t slot) { return CharacterPool.Kind[slot] != kind::Free; }

// The carrier's front and rear guns: a ring, sparks and a heavy bullet line
// at the ship; later in the stage two homing shots fly out beside it.
void CarrierSalvo(int32_t slot, const CharacterPassFrame& f, int32_t gun_x) {
  const auto& p = CharacterPool;
  const int32_t x = ScreenX(slot, f) + gun_x, y = p.Y[slot] + kCarrierGunY;
  MuzzleRing(x, y);
  SparkBurst(x, y, kSalvoSparkColour, kSalvoSparkColour);
  // The angle is taken from the carrier's own point and not from the muzzle, so the gun offset
  // does not change the heading.
  FireBullets(x, y, AimAtShip(slot), kCarrierBulletSpeed, kCarrierBullets, kBulletHeavy);
  media::PlaySeAt(kSalvoSound, p.X[slot]);
  if (ScrollState.MapRow > kCarrierExtrasFromRow) {
    SpawnCharacter(kind::HomingShotB, p.X[slot] + gun_x, p.Y[slot], 1, kHomingLeft);
    SpawnCharacter(kind::HomingShotB, p.X[slot] + gun_x, p.Y[slot], 1, kHomingRight);
  }
}

// The walker's fighting state: legs spread, it charges toward the ship's
// side, drops orbs from its feet while it slows, and fires its fan.
void WalkerFight(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  // Runs 1 to 70 and is cleared at the end of the cycle: charge on 1 to 20, slow down and drop
  // orbs on 20 to 70, fan on 70.
  const int32_t c = ++p.Counter2[slot];
  if (p.PartX1[slot] > -kWalkerLegSpreadX) --p.PartX1[slot];
  if (p.PartX2[slot] < kWalkerLegSpreadX) ++p.PartX2[slot];
  if (p.PartY1[slot] < kWalkerLegDownY) ++p.PartY1[slot];
  if (p.PartY2[slot] < kWalkerLegDownY) ++p.PartY2[slot];

  // Angle holds a keypad code here, not degrees. The side is chosen once a cycle, so the walker
  // does not turn if the ship crosses under it during the charge.
  if (c == 1) p.Angle[slot] = p.X[slot] < ShipState.ShipX ? kWalkerFaceRight : kWalkerFaceLeft;
  if (c >= 1 && c <= kWalkerChargeFrames) {
    if (p.Angle[slot] == kWalkerFaceLeft) --p.DX[slot];
    if (p.Angle[slot] == kWalkerFaceRight) ++p.DX[slot];
    // Starting from DX 0, the speed reaches 8 on frame 8. Frame 20 both charges and slows, leaving
    // 7, and frame 27 reaches 0, so one charge covers 28 + 96 + 28 = 152 pixels.
    if (p.DX[slot] < -kWalkerTopDX) p.DX[slot] = -kWalkerTopDX;
    if (p.DX[slot] > kWalkerTopDX) p.DX[slot] = kWalkerTopDX;
  }
  if (c >= kWalkerChargeFrames && c <= kWalkerCycle) {
    EaseInto(p.DX[slot], 0, 0);
    // Uses the stage clock and not the walker's own count, so the 51 frames of this phase hold
    // three or four drops, depending on where the cycle falls.
    if (FrameClock.StageFrame % kWalkerOrbPeriod == 0) {
      // The feet jerk up by 4 and the increments at the top of the function bring them back down
      // over the next four frames. The orbs and sparks start from the lifted position.
      p.PartY1[slot] -= kWalkerLegLift;
      p.PartY2[slot] -= kWalkerLegLift;
      const int32_t ly = p.Y[slot] + p.PartY1[slot] + kWalkerFootY;
      const int32_t ry = p.Y[slot] + p.PartY2[slot] + kWalkerFootY;
      SpawnCharacter(kind::OrbFastest, p.X[slot] + p.PartX1[slot] + kWalkerLeftFootX, ly, 0, kOrbBallistic);
      SpawnCharacter(kind::OrbFastest, p.X[slot] + p.PartX2[slot] + kWalkerRightFootX, ry, 0, kOrbBallistic);
      const int32_t sx = ScreenX(slot, f);
      SparkBurst(sx + p.PartX1[slot] + kWalkerLeftSparkX, ly, kWalkerFootSparkCore, kWalkerFootSparkGlow);
      SparkBurst(sx + p.PartX2[slot] + kWalkerRightSparkX, ry, kWalkerFootSparkCore, kWalkerFootSparkGlow);
      media::PlaySeAt(kMissileSound, p.X[slot]);
    }
  }
  p.X[slot] += p.DX[slot];
  p.Y[slot] += p.DY[slot];
  if (c == kWalkerCycle) {
    p.Counter2[slot] = 0;
    const int32_t x = ScreenX(slot, f) + kWalkerGunX, y = p.Y[slot] + kWalkerFootY;
    MuzzleRing(x, y);
    SparkBurst(x, y, kSalvoSparkColour, kSalvoSparkColour);
    for (const auto& line : kWalkerFan) FireBullets(x, y, line.angle, line.speed, line.count, kBulletHeavy);
    media::PlaySeAt(kSalvoSound, p.X[slot]);
  }
  // Wears off the climb left over from the rising state. Entering at -8, the walker coasts 8 + 7 +
  // ... + 1 = 36 pixels higher before it hovers.
  if (p.DY[slot] < 0) ++p.DY[slot];
}

}  // namespace

void UpdateAmbusher(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const auto& s = ShipState;
  // With the counter starting at 0, the first 180 calls end here, before any movement or drawing,
  // so a waiting ambusher cannot be touched by the ship.
  if (++p.Counter4[slot] <= kWakeUpAge) return;
  // Also true when the ship is level with it or above it. The heading is fixed at this moment, and
  // Mode 1 keeps the test from running again.
  if (p.Mode[slot] == 0 && s.ShipY < p.Y[slot] + kAmbusherDiveBelowShip) {
    p.Angle[slot] = AimAtShip(slot);
    p.Mode[slot] = 1;
  }
  if (p.Aux[slot] == 0 && p.Y[slot] > kAmbusherFireMinY && AbsInt(p.X[slot] - s.ShipX) < kAmbusherFireReachX &&
      AbsInt(p.Y[slot] - s.ShipY) < kAmbusherFireReachY) {
    // A ring or burst on it spoils its one chance to fire.
    if (GetHitCell(p.X[slot], p.Y[slot]) <= kLastBallHitValue)
      FireBullets(ScreenX(slot, f) - 3, p.Y[slot] + 5, AimAtShip(slot), kAmbusherBulletSpeed, kAmbusherBullets,
                  kBulletPlain);
    // Set even when the hit cell held the fire back, so the chance is used up either way.
    p.Aux[slot] = 1;
  }
  if (p.Mode[slot] == 0) p.Y[slot] += kAmbusherSinkSpeed;
  if (p.Mode[slot] == 1) StepAlong(slot, p.Angle[slot], kAmbusherDiveSpeed);
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, FrameClock.Cycle15);
}

void UpdateDiver(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const auto& s = ShipState;
  const auto& fc = FrameClock;
  if (++p.Counter4[slot] <= kWakeUpAge) return;
  // Kept so that the banking below can measure this frame's sideways movement.
  const int32_t old_x = p.X[slot];
  StepAlong(slot, p.Angle[slot], p.Speed[slot]);
  if (fc.Cycle4 == 1 && p.Speed[slot] < kDiverTopSpeed) ++p.Speed[slot];
  // The dive ends once, within 200 pixels of the ship's height and below Y 100. The new headings
  // point up and toward the ship's side: 150 is up-left, 30 up-right. The turn speed of 20 is
  // already above the diving limit of 10, so the gain above stops for good.
  if (p.Mode[slot] == 0 && AbsInt(p.Y[slot] - s.ShipY) < kDiverTurnReachY && p.Y[slot] > kDiverTurnMinY) {
    p.Mode[slot] = 1;
    p.Angle[slot] = p.X[slot] > s.ShipX ? kDiverTurnLeft : kDiverTurnRight;
    p.Speed[slot] = kDiverTurnSpeed;
    for (int32_t v : {kShotDown, kShotDownLeft, kShotDownRight}) SpawnCharacter(kind::Shot, p.X[slot], p.Y[slot], 0, v);
  }
  // The image changes by at most one step on these frames, so a full bank from level 3 to 0 or 6
  // takes three of them.
  if (fc.Cycle3 == 1) {
    const int32_t moved = p.X[slot] - old_x;
    if (moved > kDiverBankMove)
      ++p.Phase[slot];
    else if (moved < -kDiverBankMove)
      --p.Phase[slot];
    else
      EaseInto(p.Phase[slot], kDiverLevelPhase, kDiverLevelPhase);
    // Phase picks the sheet cell, so it must stay within 0..6.
    if (p.Phase[slot] < 0) p.Phase[slot] = 0;
    if (p.Phase[slot] > kDiverLastPhase) p.Phase[slot] = kDiverLastPhase;
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, fc.Cycle15);
}

namespace {

// Wraps from 0 to 18. A roll is a closed ring of 19 images, and RollUp goes round it the other
// way.
void RollDown(int32_t& phase) {
  if (--phase < 0) phase = kLooperLastPhase;
}
void RollUp(int32_t& phase) {
  if (++phase > kLooperLastPhase) phase = 0;
}
// Straight up and straight down both count as left.
bool HeadsLeft(int32_t angle) { return angle >= 90 && angle <= 270; }

}  // namespace

void UpdateLooper(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const auto& s = ShipState;
  if (++p.Counter4[slot] <= kWakeUpAge) return;
  StepAlong(slot, p.Angle[slot], p.Speed[slot]);

  // The height at which it starts to steer varies with the stage clock from 50 to 149, so loopers
  // arriving at different times turn in at different heights.
  if (p.Mode[slot] == kLooperDescending && p.Y[slot] > FrameClock.StageFrame % 100 + 50) {
    // While descending it re-aims every frame at a point 150 above the ship. Within 100 pixels
    // sideways it starts the loop, otherwise it rolls one image toward its heading.
    p.Angle[slot] = AngleTo(p.X[slot], p.Y[slot], s.ShipX, s.ShipY - kLooperAimAboveShip);
    const bool left = HeadsLeft(p.Angle[slot]);
    if (AbsInt(s.ShipX - p.X[slot]) < kLooperLoopReachX)
      p.Mode[slot] = left ? kLooperLoopClockwise : kLooperLoopAnticlockwise;
    else if (left)
      RollDown(p.Phase[slot]);
    else
      RollUp(p.Phase[slot]);
  }

  // Read after the change above, so a loop that starts in this frame is also counted in this
  // frame.
  const int32_t mode = p.Mode[slot];
  if (mode == kLooperLoopClockwise) {
    p.Speed[slot] = kLooperLoopSpeed;
    RollDown(p.Phase[slot]);
    ++p.Param[slot];
  }
  if (mode == kLooperLoopAnticlockwise) {
    p.Speed[slot] = kLooperLoopSpeed;
    RollUp(p.Phase[slot]);
    ++p.Param[slot];
  }
  if (mode == kLooperFleeing) {
    // Rolls back level: down from below 10, on round through 18 from above.
    if (p.Phase[slot] > 0 && p.Phase[slot] < kLooperRollBackFrom) --p.Phase[slot];
    if (p.Phase[slot] >= kLooperRollBackFrom) RollUp(p.Phase[slot]);
  }

  if (mode > kLooperDescending) {
    if (p.Param[slot] % kLooperShotPeriod == 0 && s.ShipY > p.Y[slot] && p.Y[slot] > kLooperShotMinY)
      SpawnCharacter(kind::Shot, p.X[slot], p.Y[slot], 0, kShotFastDown);
    // One dash straight at the ship, held until the turning starts at count 21.
    if (p.Param[slot] == 1) p.Angle[slot] = AimAtShip(slot);
    // Turning by 8 degrees a frame closes a full circle in 45 frames. The drift and the rise of
    // one pixel a frame carry the circle sideways and upward.
    if (Between(p.Param[slot], kLooperLoopFrom, kLooperLoopEnd)) {
      if (mode == kLooperLoopClockwise) {
        p.Angle[slot] -= kLooperTurn;
        if (p.Angle[slot] < 0) p.Angle[slot] += 360;
        p.X[slot] += kLooperDrift;
      }
      if (mode == kLooperLoopAnticlockwise) {
        p.Angle[slot] += kLooperTurn;
        if (p.Angle[slot] > 360) p.Angle[slot] -= 360;
        p.X[slot] -= kLooperDrift;
      }
      --p.Y[slot];
      // Reaching the top ends the loop early: the jump puts Param at 300 or more, and the check
      // below starts the flight in the same frame.
      if (p.Y[slot] < kLooperTopY) p.Param[slot] += kLooperLoopEnd;
    }
  }

  if (p.Param[slot] >= kLooperLoopEnd && p.Angle[slot] != kLooperKeepAngle) {
    // Param no longer grows once it flees, so this stays true and the heading away from the ship
    // is renewed each frame.
    p.Angle[slot] = AngleTo(s.ShipX, s.ShipY, p.X[slot], p.Y[slot]);  // straight away from the ship
    p.Mode[slot] = kLooperFleeing;
    p.Speed[slot] = kLooperFleeSpeed;
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Phase[slot]);
}

void UpdateGunner(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  p.Y[slot] += f.scroll_speed;
  if (p.Aux2[slot] == kGunnerFromHatch) {
    p.X[slot] -= kGunnerSlide;
    // CountCycle below turns the -1 into 0, which is not a firing count. With Counter2 starting at
    // 0, the hold covers frames 1 to 19 and the first shot can come on frame 20.
    if (++p.Counter2[slot] < kGunnerHoldFrames) p.Param[slot] = -1;  // holds its fire while it lands
  }
  WorkOffSidewaysPush(slot);
  // The count must stay on the left of the &&, so that it runs outside the firing band as well. A
  // shot that falls due there is skipped, not saved up.
  if (CountCycle(p.Param[slot], kGunnerCycle) == 1 && Between(p.Y[slot], kFireMinY, kFireMaxY)) {
    const int32_t x = ScreenX(slot, f), y = p.Y[slot] + kGunnerMuzzleY;
    SparkBurst(x, y, kSalvoSparkColour, kSalvoSparkColour);
    FireBullets(x, y, AimAtShip(slot), kGunnerBulletSpeed, kGunnerBullets, kBulletHeavy);
    media::PlaySeAt(kGunnerSound, p.X[slot]);
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, FrameClock.Cycle15);
}

void UpdateRotor(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  p.Y[slot] += f.scroll_speed;
  CountCycle(p.Phase[slot], kRotorLastPhase);
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Phase[slot]);
}

void UpdateSplitter(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  p.Y[slot] += f.scroll_speed;
  // A snapshot: a Mode set to rest below does not affect the later test in the same frame.
  const int32_t mode = p.Mode[slot];
  if (mode >= 1 && mode <= 4) {
    // Mode 1 opens in place; the pieces 2, 3 and 4 slide left, faster each.
    ++p.Phase[slot];
    // Mode 1 moves 0 pixels, modes 2, 3 and 4 move 5, 10 and 15 a frame until the opening
    // animation has run out.
    p.X[slot] -= (mode - 1) * 5;
    if (p.Phase[slot] > kSplitterLastPhase) {
      p.Phase[slot] = kSplitterLastPhase;
      p.Mode[slot] = kSplitterAtRest;
    }
  }
  if (mode == kSplitterHop) {
    // A hop is a one-frame order. It turns into five steps of 10, the first in this same frame,
    // for 50 pixels up less the scroll.
    p.Mode[slot] = kSplitterAtRest;
    p.Aux[slot] = kSplitterHopSteps;
  }
  if (p.Aux[slot] > 0) {
    --p.Aux[slot];
    p.Y[slot] -= kSplitterHopStep;
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Phase[slot]);
}

void UpdateDebris(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  if (p.Mode[slot] == 0) ++p.Y[slot];
  if (p.Mode[slot] == 1) {
    p.X[slot] += p.DX[slot];
    p.Y[slot] += p.DY[slot];
    // Gravity and sideways drag act only on these frames, after the move, so a new speed first
    // shows in the next frame.
    if (FrameClock.Cycle2 == 1) {
      if (p.DY[slot] < kDebrisMaxDY) ++p.DY[slot];
      EaseInto(p.DX[slot], -kDriftLimitX, kDriftLimitX);
    }
  }
  CountCycle(p.Phase[slot], kDebrisLastPhase);
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Phase[slot]);
}

void UpdateCarrier(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const auto& s = ShipState;
  --p.X[slot];
  if (p.Aux2[slot] > 0) p.Aux2[slot] -= kCarrierLiftDecay;
  // Comes down until the ship is less than 300 below it and it has passed Y 200, holds that height
  // while drifting left, and climbs away once X is under 200.
  if (p.Mode[slot] == kCarrierDescending) {
    ++p.Y[slot];
    if (p.Y[slot] + kCarrierHoldBelowShip > s.ShipY && p.Y[slot] > kCarrierHoldMinY) p.Mode[slot] = kCarrierHolding;
  } else if (p.Mode[slot] == kCarrierHolding) {
    if (p.X[slot] < kCarrierLeaveX) p.Mode[slot] = kCarrierRising;
  } else if (p.Mode[slot] == kCarrierRising) {
    p.Y[slot] -= kCarrierRise;
  }
  CountCycle(p.Phase[slot], kCarrierLastPhase);
  FreeWhenOutOfBounds(slot);
  // Aux2 raises the picture together with its marks and contact box. The slot's Y, and with it the
  // guns, stays where it is.
  DrawCharacter(p.Kind[slot], ScreenX(slot, f), p.Y[slot] - p.Aux2[slot], p.Phase[slot], slot);
  // Without this a carrier that has just been released would still count and fire from a free
  // slot.
  if (!Live(slot)) return;

  const bool in_field = Between(p.Y[slot], kFireMinY, kFireMaxY);
  // All three counters stand first in their conditions so they advance every frame, even while the
  // carrier is outside the field. Moving another test in front would shift the rhythm.
  if (CountCycle(p.Param[slot], kCarrierFrontCycle) == 1 && in_field && p.X[slot] < kCarrierGunsMaxX)
    CarrierSalvo(slot, f, kCarrierFrontGunX);
  if (CountCycle(p.Counter2[slot], kCarrierRearCycle) == 1 && in_field && p.X[slot] < kCarrierGunsMaxX)
    CarrierSalvo(slot, f, kCarrierRearGunX);
  if (CountCycle(p.Counter3[slot], kCarrierShrapnelCycle) == 1 && ScrollState.MapRow > kCarrierExtrasFromRow &&
      in_field && p.X[slot] < kCarrierShrapnelMaxX) {
    for (int32_t v = 2; v <= 4; ++v) SpawnCharacter(kind::Debris, p.X[slot], p.Y[slot], 1, v);
  }
}

void UpdateBomb(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  p.X[slot] += p.DX[slot];
  p.Y[slot] += p.DY[slot];
  ++p.Param[slot];
  if (FrameClock.Cycle2 == 1) {
    if (p.DY[slot] < kBombMaxDY) ++p.DY[slot];
    // Thrown with DX 5, it has slowed to 1 after four of these frames and then keeps drifting at
    // that speed.
    EaseInto(p.DX[slot], -kDriftLimitX, kDriftLimitX);
  }
  CountCycle(p.Phase[slot], kBombLastPhase);
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Phase[slot]);
}

void UpdateBeamPod(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  ++p.Y[slot];
  // The cycle waits until the pod is on the screen, so it does not open above the top edge.
  if (p.Y[slot] > 0) CountCycle(p.Counter2[slot], kBeamPodCycle);
  const int32_t c = p.Counter2[slot];
  // Counts 41 to 59 give 19 steps for the 15 images, so a closed pod is fully open at 55, ahead of
  // the beam at 60.
  if (Between(c, 40, 60) && p.Phase[slot] < kBeamPodOpenPhase) ++p.Phase[slot];
  // Sixteen frames of beam, traced anew each frame because the pod keeps sinking. The sound plays
  // only on the first.
  if (c >= 60 && c <= 75) {
    TraceBeam(ScreenX(slot, f) + kBeamPodMuzzleX, p.Y[slot] + kBeamPodMuzzleY, p.X[slot], kBeamFloorY, kEnemyBeam);
    if (c == 60) media::PlaySeAt(kBeamSound, p.X[slot]);
  }
  // From 15 the pod reaches 8 at count 97, and the later step from 120 brings it to 0 at 128.
  if (Between(c, 90, 100) && p.Phase[slot] > kBeamPodHalfPhase) --p.Phase[slot];
  // Aimed once before the slide, which then takes 20 steps of 5 along the same heading.
  if (c == 100) p.Angle[slot] = AimAtShip(slot);
  if (c > 100 && c <= 120) {
    // Toward the ship's side, but backing away from it vertically.
    p.X[slot] += StepX(p.Angle[slot], kBeamPodSlideSpeed);
    p.Y[slot] -= StepY(p.Angle[slot], kBeamPodSlideSpeed);
  }
  if (Between(c, 120, 130) && p.Phase[slot] > 0) --p.Phase[slot];
  if (ScrollState.Stage == kBeamPodWithdrawStage && ScrollState.MapRow > kBeamPodWithdrawRow) {
    EaseInto(p.Phase[slot], kBeamPodHalfPhase, kBeamPodHalfPhase);
    // Rewritten every frame, which keeps the count negative and so out of reach of the opening,
    // beam and slide steps.
    p.Counter2[slot] = kBeamPodWithdrawCounter;
    // Together with the sinking at the top this gives a net rise of 4 pixels a frame.
    p.Y[slot] -= kBeamPodWithdrawRise;
  }
  FreeWhenOutOfBounds(slot);
  Draw(slot, f, p.Phase[slot]);
}

void UpdateCoreDrift(int32_t slot, const CharacterPassFrame& /*f*/) {
  auto& p = CharacterPool;
  // The slack leaves a band of 10 pixels on either side in which it does not move sideways, so it
  // does not jitter under a ship that holds still.
  if (ShipState.ShipX > p.X[slot] + kCoreFollowSlack) ++p.X[slot];
  if (ShipState.ShipX < p.X[slot] - kCoreFollowSlack) --p.X[slot];
  ++p.Y[slot];
}

void UpdateMissilePod(int32_t slot, const CharacterPassFrame& /*f*/) {
  auto& p = CharacterPool;
  // The count goes on outside the height band and is cleared only by a launch. A pod that has
  // waited long enough fires as soon as it enters the band, then every 31 frames.
  if (++p.Param[slot] > kMissilePodPeriod && Between(p.Y[slot], kMissilePodMinY, kMissilePodMaxY)) {
    p.Param[slot] = 0;
    media::PlaySeAt(kMissileSound, p.X[slot]);
    SpawnCharacter(kind::Missile, p.X[slot], p.Y[slot] + kMissileLaunchY, 0, kMissileClimbing);
  }
}

void UpdateHatch(int32_t slot, const CharacterPassFrame& /*f*/) {
  auto& p = CharacterPool;
  // The drop is due once in 71 frames. If the ship is not below the hatch at that count, the next
  // chance comes a full cycle later.
  if (CountCycle(p.Counter2[slot], kHatchCycle) == kHatchDropAt && ShipState.ShipY > p.Y[slot])
    SpawnCharacter(kind::Gunner, p.X[slot], p.Y[slot] + kHatchDropY, 0, kGunnerFromHatch);
}

void UpdateWalker(int32_t slot, const CharacterPassFrame& f) {
  auto& p = CharacterPool;
  const auto& s = ShipState;
  // One state a frame: a change shows from the next frame on.
  switch (p.Mode[slot]) {
    // Only X moves here. It runs in until it is more than 10 past the ship or beyond X 400,
    // whichever comes first.
    case kWalkerIn:
      if (p.DX[slot] > kWalkerTopDX) p.DX[slot] = kWalkerTopDX;
      p.X[slot] += p.DX[slot];
      if (p.X[slot] > s.ShipX + kWalkerStopPastShip || p.X[slot] > kWalkerStopMaxX) p.Mode[slot] = kWalkerBraking;
      break;
    case kWalkerBraking:
      p.X[slot] += p.DX[slot];
      // The sideways speed fades while the fall builds up to 8, so the walker swings down in a
      // curve until it is below Y 300.
      if (p.DX[slot] > 0) --p.DX[slot];
      p.Y[slot] += p.DY[slot];
      if (p.DY[slot] < kWalkerFallMaxDY) ++p.DY[slot];
      if (p.Y[slot] > kWalkerDropToY) p.Mode[slot] = kWalkerRising;
      break;
    case kWalkerRising:
      p.Y[slot] += p.DY[slot];
      // DY still points down on entry, so it sinks a little further before the climb starts.
      if (p.DY[slot] > kWalkerRiseMaxDY) --p.DY[slot];
      if (p.Y[slot] < kWalkerFightY) {
        p.Mode[slot] = kWalkerFighting;
        media::PlaySeAt(kWalkerReadySound, p.X[slot]);
      }
      break;
    case kWalkerFighting:
      WalkerFight(slot, f);
      break;
    default:
      break;
  }

  // Counts from the first frame, through the entry states too. From 401 on, Mode is set again
  // every frame, which overrides whatever state the switch has chosen.
  if (++p.Counter3[slot] > kWalkerStayFrames) {
    p.Mode[slot] = kWalkerLeaving;
    if (p.DY[slot] > kWalkerLeaveMaxDY) --p.DY[slot];
    p.Y[slot] += p.DY[slot];
  }
  const int32_t c3 = p.Counter3[slot];
  // Eleven frames, at a time when the walker is already leaving: one beam goes down to the floor
  // line and two go up to points beyond the left and right edges.
  if (c3 >= kWalkerBeamsFrom && c3 <= kWalkerBeamsTo) {
    const int32_t x = ScreenX(slot, f) + kWalkerGunX, y = p.Y[slot] + kWalkerFootY;
    TraceBeam(x, y, p.X[slot], kBeamFloorY, kEnemyBeam);
    TraceBeam(x, y, kWalkerBeamLeftX, kWalkerBeamTopY, kEnemyBeam);
    TraceBeam(x, y, kWalkerBeamRightX, kWalkerBeamTopY, kEnemyBeam);
    if (c3 == kWalkerBeamsFrom) media::PlaySeAt(kBeamSound, p.X[slot]);
  }
  FreeWhenOutOfBounds(slot);
  // VY100 shifts the picture, the marks and the contact box for this draw, but not the stored Y.
  DrawCharacter(p.Kind[slot], ScreenX(slot, f), p.Y[slot] + p.VY100[slot], 0, slot);
  if (p.VY100[slot] < 0) ++p.VY100[slot];  // the jolt of a hit wears off
}

}  // namespace game
