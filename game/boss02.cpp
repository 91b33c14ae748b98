// The stage-2 boss. Its parts are BossState entries: 0 the body's own
// record, 1 the body sprite, 2 the turret, 3 the core, 5 the falling charge,
// 10..13 and 20..23 the pods of the left and right columns. Sprites are drawn
// at x + ViewOffsetX, but this boss paints its terrain codes at the stored x,
// where the balls probe the grid.
#include "game/boss02.h"

#include <algorithm>

#include "game/ball_prog.h"
#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "media/blit.h"
#include "media/music.h"
#include "media/sound.h"

namespace game {

namespace {

// Phases of the fight (Phase[0]).
constexpr int32_t kPhasePods = 0;
// The values must stay in ascending order, since the code also compares phases with < and >=.
// HitBoss2 makes the steps from 0 to 1 and from 1 to 2, Centre the one to 3, Settle the one to 4,
// and KillCore the last to 5.
constexpr int32_t kPhaseTurret = 1;
constexpr int32_t kPhaseCoreRising = 2;
constexpr int32_t kPhaseCoreSettling = 3;
constexpr int32_t kPhaseCoreAttached = 4;
constexpr int32_t kPhaseDying = 5;

// Movement states of phase 0 (State[0]).
constexpr int32_t kSinking = 0, kHovering = 1, kRising = 2, kDiving = 3, kPullingUp = 4;
// Movement states of the roaming phases 1 and 4.
constexpr int32_t kAimAtShip = 0, kApproach = 1, kAimAway = 2, kRetreat = 3;

// BossState entries.
constexpr int kBody = 0;
constexpr int kBodySprite = 1;
constexpr int kTurret = 2;
constexpr int kCore = 3;
constexpr int kCharge = 5;
constexpr int kTurretClock = 7;  // Count: the turret's frame clock
constexpr int kTurretVolley = 8;  // Count: missile volleys, later the fan step
constexpr int kBombClock = 9;    // Count
constexpr int kDeathStep = 12;   // Count; pod 12's hits during phase 0
constexpr int kCentringSoundDone = 31;  // State
// A pod's entry number also gives its terrain code, kTerrainBossFirst plus the entry. HitBoss2
// uses that to find the pod that was hit, so moving the entries moves the codes with them.
constexpr int kLeftPodFirst = 10, kRightPodFirst = 20, kPodsPerColumn = 4;

// For the pods, the turret, the body sprite and the core, State 0 means in place and 1 destroyed.
// The charge reads the other way round: 0 means there is none and 1 that one is hanging or
// falling.
constexpr int32_t kDestroyed = 1;
constexpr int32_t kActive = 1;

// Phase 0: where the body turns.
constexpr int32_t kHoverY = 150;        // sinking ends below this
constexpr int32_t kHoverFrames = 150;
constexpr int32_t kRiseTopY = -100;     // rising ends above this: the dive
constexpr int32_t kDiveBottomY = 250;   // the dive pulls up below this
constexpr int32_t kPullUpTopY = -200;   // pulling up ends above this
constexpr int32_t kPullUpTopNoTurretY = -150;
constexpr int32_t kDiveSpeedLimit = 15;
// Pods stand beside the body, 17 pixels a row, the top and bottom ones
// further right.
constexpr int32_t kLeftPodDX = -70, kRightPodDX = 50;
constexpr int32_t kPodTopDY = 55, kPodRowDY = 17, kPodOuterDX = 3;
constexpr int32_t kPodPictures = 15;  // 0..14
constexpr int32_t kPodHitsToDestroy = 2;
constexpr int32_t kPodDivePicture = 3;

// Roaming: the box the body aims again from, the point it retreats to and
// the step-table speeds.
constexpr int32_t kRoamLowY = 200, kRoamLowYAttached = 150;
constexpr int32_t kRoamTopY = -50, kRoamLeftX = 100, kRoamRightX = 540;
// The point lies above kRoamTopY, so a retreating body leaves the roaming box on its way there and
// turns on the ship again.
constexpr int32_t kRetreatX = 320, kRetreatY = -100;
// With the turret the body approaches more slowly than it retreats; with the
// core attached both legs use the one pair of attached speeds.
constexpr int32_t kTurretApproachSpeed = 2, kTurretRetreatSpeed = 3;
constexpr int32_t kAttachedSpeedX = 8, kAttachedSpeedY = 5;

// Phase 2 and 3: the body centres, the core rises into it and settles.
constexpr int32_t kCentreX = 320, kCentreY = 150;
constexpr int32_t kCoreStartY = 600;
constexpr int32_t kCoreRiseStep = 2;
constexpr int32_t kCoreRisenY = 150;
// The body waits at y 150 and the attached core hangs 40 below it. Settling at 190 therefore lets
// UpdateCore take over the core's position without a jump; change one of the three values and the
// others must follow.
constexpr int32_t kCoreSettledY = 190;
constexpr int32_t kCoreBelowBody = 40;
constexpr int32_t kBodyOpenCoreY = 300;  // the body opens while the core is above this
// Each picture lasts two counts, so 14 / 2 = 7 is the last of the eight pictures. A count of 16
// would wrap round to picture 0 and show the body shut again.
constexpr int32_t kBodyOpenSteps = 14;
constexpr int32_t kBodyPictures = 8;

// Turret.
constexpr int32_t kTurretBelowBody = 145;
constexpr int32_t kTurretPictures = 7;
constexpr int32_t kMissilePeriod = 100, kBulletFanPeriod = 80, kSweepPeriod = 10;
constexpr int32_t kBombVolleyEvery = 10, kBombClockLast = 50, kBombsPerVolley = 5;
constexpr int32_t kSweepSteps = 12;
constexpr int32_t kSweepFiringSteps = 9;
// Indexed by the sweep step, which starts at 1, so the first element only fills the place. Steps
// 10 to 12 fire nothing: at ten frames a step, nine shots of the sweep are followed by a pause.
constexpr int32_t kSweepAngles[kSweepFiringSteps + 1] = {0, 230, 250, 270, 290, 310, 290, 270, 250, 230};
constexpr int32_t kTurretHitsToDestroy = 15;
constexpr int32_t kTurretHitsLeftInPhase1 = 10;  // at most five more hits
constexpr int32_t kMuzzleDX = -4, kMuzzleDY = 13;

// Core.
constexpr int32_t kCoreHitsToKill = 5;
constexpr int32_t kCoreBlastDY = 60;

// Charge: hangs under the core for ten pictures, bursts at the 11th and
// falls, accelerating, until it leaves the bottom.
constexpr int32_t kChargeBelowCore = 60;
constexpr int32_t kChargeHangPictures = 10;
constexpr int32_t kChargeStartSpeed = 5;
constexpr int32_t kChargeFallAccelEnd = 15, kChargeMaxSpeed = 25;
constexpr int32_t kChargeLoopFirst = 17, kChargeLastPicture = 19;
constexpr int32_t kChargeGoneY = 550;

// Hit cooldowns set by HitBoss2.
constexpr int32_t kPartHitCooldown = 5;
constexpr int32_t kCoreHitCooldown = 15;

// Points.
constexpr int32_t kPodPoints = 5000;
constexpr int32_t kTurretPoints = 20000;
constexpr int32_t kDeathPoints = 60000;

// Terrain codes.
constexpr int32_t kCodeBody = 101;
constexpr int32_t kCodeTurret = 102;
constexpr int32_t kCodeCore = 103;
constexpr int32_t kCodeCharge = 105;
constexpr int32_t kCodeCoreTop = 150;

// Effect voices.
constexpr int kSeHit = 4, kSePodHit = 5, kSeSettled = 7, kSeCentred = 8, kSeChargeBurst = 13,
              kSeKill = 14, kSeBlast = 15, kSeFan = 24, kSeChargeHit = 25;
constexpr int32_t kScreenCentreX = 320;

// Sheets on the image surfaces.
constexpr int32_t kPodSurface = 2, kBodySurface = 3, kChargeSurface = 7;

int32_t V() { return ShipState.ViewOffsetX; }

void Blt(int32_t surface, int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  media::BltSprite(surface, x, y, left, top, right, bottom, media::kBlitColourKeyed);
}

// A cells_x by cells_y block of terrain cells from (x, y).
void Paint(int32_t x, int32_t y, int32_t cells_x, int32_t cells_y, int32_t code) {
  // MarkTerrainCellsKeep takes the columns and rows beyond the first, hence the minus one: a block
  // of 6 by 8 cells is passed as 5 and 7.
  MarkTerrainCellsKeep(x, y, cells_x - 1, cells_y - 1, code);
}

void Explosion(int32_t x, int32_t y, int32_t param) { SpawnCharacter(kind::Explosion, x, y, param, 1); }

// Explosions scattered by up to spread pixels about (x, y); each may start
// up to seven frames late.
void ScatterExplosions(int32_t x, int32_t y, int count, int32_t spread) {
  for (int n = 0; n < count; ++n) {
    // Random(10) gives 0 to 9, so p runs from 2 down to -7, and the negative values are the late
    // starts. Each draw has its own statement because C++ does not fix the order in which
    // arguments are evaluated, and the random sequence would depend on it.
    const int32_t p = 2 - Random(10);
    const int32_t dx = Random(2 * spread) - spread;
    const int32_t dy = Random(2 * spread) - spread;
    Explosion(x + dx, y + dy, p);
  }
}

// The two rings and ten explosions of a destroyed turret or a killed core.
void BigBlast(int32_t x, int32_t y) {
  SpawnRing(x, y, 1, 1, 12, 251, 250, kRingHarmless);
  SpawnRing(x, y, 1, 2, 16, 249, 253, kRingHarmless);
  ScatterExplosions(x, y, 10, 40);
  media::PlaySeAt(kSeBlast, kScreenCentreX);
}

// The sheet holds three pictures to a row in cells of 190 by 50, the left pod in the first half of
// a cell and the right pod in the second. Picture 4 of a right pod thus starts at (190 + 95, 50).
void DrawPod(int k, int32_t picture, bool right) {
  const int32_t sx = (picture % 3) * 190, sy = (picture / 3) * 50;
  const int32_t left = right ? sx + 95 : sx;
  const int32_t width = right ? 94 : 95;
  Blt(kPodSurface, BossState.X[k] - 44 + V(), BossState.Y[k] - 25, left, sy, left + width, sy + 49);
}

// Runs phase 0. The state first moves the body, the tests after it then choose the next state from
// the new height, and the pods are placed last so that they stand beside the body where it is now.
void UpdatePods() {
  auto& b = BossState;
  int32_t step = 0;
  bool dive = false;
  switch (b.State[kBody]) {
    case kSinking:
      b.Y[kBody] += 1;
      step = 1;
      break;
    case kRising:
      b.Y[kBody] -= 1;
      step = -1;
      break;
    case kDiving:
      b.Y[kBody] += b.Speed[kBody];
      if (FrameClock.Cycle4 == 1) b.Speed[kBody] = std::min(b.Speed[kBody] + 1, kDiveSpeedLimit);
      dive = true;
      break;
    case kPullingUp:
      // The speed is carried over from the dive, so the body goes on sinking past the turning
      // height until the speed has dropped through zero. Coming in at 12, it needs twelve
      // reductions before it stops and starts to climb.
      b.Y[kBody] += b.Speed[kBody];
      if (FrameClock.Cycle4 == 1) b.Speed[kBody] = std::max(b.Speed[kBody] - 1, -kDiveSpeedLimit);
      dive = true;
      break;
    default:
      break;
  }

  // The tests share one reference and run in order, so a state entered here can be handled in the
  // same frame: the frame that ends the sinking already counts as the first of the hover. The
  // hover ends when the count reaches 151.
  int32_t& state = b.State[kBody];
  if (state == kSinking && b.Y[kBody] > kHoverY) {
    state = kHovering;
    b.Count[kBody] = 0;
  }
  if (state == kHovering) {
    b.Count[kBody] += 1;
    if (b.Count[kBody] > kHoverFrames) state = kRising;
  }
  if (state == kRising && b.Y[kBody] < kRiseTopY) {
    state = kDiving;
    b.Speed[kBody] = 0;
  }
  if (state == kDiving && b.Y[kBody] > kDiveBottomY) state = kPullingUp;
  if (state == kPullingUp && b.Y[kBody] < kPullUpTopY) state = kSinking;
  // The turret hangs 145 below the body, the lowest pod only 17 * 3 + 55 = 106. Without the turret
  // the climb can end earlier: with the body at -151 the lowest pod is at -45.
  if (state == kPullingUp && b.State[kTurret] == kDestroyed && b.Y[kBody] < kPullUpTopNoTurretY) state = kSinking;

  for (int column = 0; column < 2; ++column) {
    const int first = column == 0 ? kLeftPodFirst : kRightPodFirst;
    for (int k = first; k < first + kPodsPerColumn; ++k) {
      // The pictures run forwards while the body sinks and backwards while it rises, and stand
      // still in the other states, where step is 0. Both ends wrap, so Frame stays within 0 to 14
      // as DrawPod needs.
      if (FrameClock.Cycle2 == 1) b.Frame[k] += step;
      if (b.Frame[k] < 0) b.Frame[k] = kPodPictures - 1;
      if (b.Frame[k] > kPodPictures - 1) b.Frame[k] = 0;
    }
  }

  for (int i = 0; i < kPodsPerColumn; ++i) {
    const int32_t e = (i == 0 || i == kPodsPerColumn - 1) ? kPodOuterDX : 0;
    for (int column = 0; column < 2; ++column) {
      const bool right = column == 1;
      const int k = (right ? kRightPodFirst : kLeftPodFirst) + i;
      b.X[k] = b.X[kBody] + (right ? kRightPodDX : kLeftPodDX) + e;
      b.Y[k] = b.Y[kBody] + kPodRowDY * i + kPodTopDY;
      // The position above is kept up to date for a destroyed pod too, but it is no longer drawn
      // and lays down no terrain code.
      if (b.State[k] == kDestroyed) continue;
      DrawPod(k, dive ? kPodDivePicture : b.Frame[k], right);
      Paint(b.X[k] - 40, b.Y[k] - 8, 10, 1, kTerrainBossFirst + k);
    }
  }
}

// Each axis closes in by one pixel a frame, so the body meets the centre exactly and the equality
// test below cannot be stepped over. The core waits at 600 until both axes are there, then needs
// 450 / 2 = 225 frames to reach 150.
void Centre() {
  auto& b = BossState;
  if (b.X[kBody] < kCentreX) b.X[kBody] += 1;
  if (b.X[kBody] > kCentreX) b.X[kBody] -= 1;
  if (b.Y[kBody] < kCentreY) b.Y[kBody] += 1;
  if (b.Y[kBody] > kCentreY) b.Y[kBody] -= 1;
  if (b.X[kBody] != kCentreX || b.Y[kBody] != kCentreY) return;
  if (b.State[kCentringSoundDone] == 0) {
    b.State[kCentringSoundDone] = 1;
    media::PlaySeAt(kSeCentred, kScreenCentreX);
  }
  b.Y[kCore] -= kCoreRiseStep;
  if (b.Y[kCore] <= kCoreRisenY) b.Phase[0] = kPhaseCoreSettling;
}

void Settle() {
  auto& b = BossState;
  b.Y[kCore] += 1;
  if (b.Y[kCore] < kCoreSettledY) return;
  b.Phase[0] = kPhaseCoreAttached;
  media::PlaySeAt(kSeSettled, kScreenCentreX);
  SpawnSparks(b.X[kCore], b.Y[kCore] - 30, -1, -1, 5, 255, 251, 20, 50);
}

// Points the body's step at (tx, ty). turret_speed is the step-table speed
// of the turret phase only: once the core is attached the x step is taken
// at kAttachedSpeedX and the y step at kAttachedSpeedY, whatever is passed.
void Aim(int32_t tx, int32_t ty, int32_t turret_speed) {
  auto& b = BossState;
  const int32_t a = AngleTo(b.X[kBody], b.Y[kBody], tx, ty);
  const bool attached = b.Phase[0] == kPhaseCoreAttached;
  b.DirX[kBody] = DirectionTables.DirDX[a][attached ? kAttachedSpeedX : turret_speed];
  b.DirY[kBody] = DirectionTables.DirDY[a][attached ? kAttachedSpeedY : turret_speed];
}

bool OutOfRoamBox() {
  const auto& b = BossState;
  return b.Y[kBody] < kRoamTopY || b.X[kBody] < kRoamLeftX || b.X[kBody] > kRoamRightX;
}

// Flies fixed courses: Aim is called only when a course begins, so the body does not track the
// ship in between. The two aiming states pass straight on to their flying states in the same
// frame, whereas a return to kAimAtShip is acted on in the next one, after one more step on the
// old course.
void Roam() {
  auto& b = BossState;
  int32_t& state = b.State[kBody];
  if (state == kAimAtShip) {
    Aim(ShipState.ShipX, ShipState.ShipY, kTurretApproachSpeed);
    state = kApproach;
  }
  if (state == kApproach) {
    if (b.Y[kBody] > kRoamLowY) state = kAimAway;
    // With the core attached the approach turns back 50 pixels higher. The retreat keeps the limit
    // of 200, so a body between the two heights can go on retreating on its course.
    if (b.Phase[0] == kPhaseCoreAttached && b.Y[kBody] > kRoamLowYAttached) state = kAimAway;
    if (state == kApproach && OutOfRoamBox()) state = kAimAtShip;
  }
  if (state == kAimAway) {
    Aim(kRetreatX, kRetreatY, kTurretRetreatSpeed);
    state = kRetreat;
  }
  if (state == kRetreat) {
    // While the body is still below the limit it takes a new bearing on the retreat point every
    // frame.
    if (b.Y[kBody] > kRoamLowY) state = kAimAway;
    if (state == kRetreat && OutOfRoamBox()) state = kAimAtShip;
  }
  b.X[kBody] += b.DirX[kBody];
  b.Y[kBody] += b.DirY[kBody];
}

void UpdateBodySprite() {
  auto& b = BossState;
  if (b.State[kBodySprite] != 0) return;
  b.X[kBodySprite] = b.X[kBody];
  b.Y[kBodySprite] = b.Y[kBody];
  b.Frame[kBodySprite] = (b.Count[kBodySprite] / 2) % kBodyPictures;
  // The count rises after the picture was chosen, so a new picture shows one frame later. Opening
  // is tied to phase 2, but the count is kept, so the body stays open afterwards. The core takes
  // about 75 frames from 300 to 150, ample time for the 14 steps.
  if (b.Phase[0] == kPhaseCoreRising && b.Y[kCore] < kBodyOpenCoreY && b.Count[kBodySprite] < kBodyOpenSteps) {
    b.Count[kBodySprite] += 1;
  }
  const int32_t f = b.Frame[kBodySprite];
  const int32_t sx = 160 * (f % 4), sy = 230 * (f / 4);
  Blt(kBodySurface, b.X[kBodySprite] - 80 + V(), b.Y[kBodySprite] - 115, sx, sy, sx + 159, sy + 229);
  // The body marks eight rows fewer once the core is attached below it.
  const int32_t rows = b.Phase[0] >= kPhaseCoreAttached ? 16 : 24;
  Paint(b.X[kBodySprite] - 24, b.Y[kBodySprite] - 100, 6, rows, kCodeBody);
}

void TurretBullets(int32_t angle, int32_t speed, int32_t count) {
  const auto& b = BossState;
  FireBullets(b.X[kTurret] + V() + kMuzzleDX, b.Y[kTurret] + kMuzzleDY, angle, speed, count, kBulletWallStopped);
}

void UpdateTurret() {
  auto& b = BossState;
  if (b.State[kTurret] != 0) return;
  b.X[kTurret] = b.X[kBody];
  b.Y[kTurret] = b.Y[kBody] + kTurretBelowBody;
  b.Frame[kTurret] = (FrameClock.StageFrame / 2) % kTurretPictures;
  const int32_t f = b.Frame[kTurret];
  // Seven steps play four pictures there and back: 0 to 3 give 0, 110, 220 and 330, and 4 to 6
  // give 220, 110 and 0.
  const int32_t sx = f <= 3 ? 110 * f : 330 - 110 * (f - 3);
  Blt(kPodSurface, b.X[kBody] - 58 + V(), b.Y[kTurret] - 50, sx, 257, sx + 109, 356);
  Paint(b.X[kTurret] - 40, b.Y[kTurret] - 40, 8, 8, kCodeTurret);

  // The clock runs in every phase while the turret stands and is not restarted when phase 1
  // begins, so the first sweep step comes at the next multiple of ten.
  b.Count[kTurretClock] += 1;
  const int32_t clock = b.Count[kTurretClock];
  const int32_t tx = b.X[kTurret], ty = b.Y[kTurret];
  if (b.Phase[0] == kPhasePods) {
    if (clock % kMissilePeriod == 0 && ty > 0) {
      b.Count[kTurretVolley] += 1;
      SpawnCharacter(kind::HomingShotB, tx - 30, ty - 10, 1, 2);
      SpawnCharacter(kind::HomingShotB, tx, ty - 20, 1, 1);
      SpawnCharacter(kind::HomingShotB, tx + 30, ty - 10, 1, 3);
    }
    // The fan also needs the turret above the ship, which the missiles do not. Both periods divide
    // 400, so every 400 frames the two attacks can fall on the same frame.
    if (clock % kBulletFanPeriod == 0 && ty > 0 && ty < ShipState.ShipY) {
      for (int32_t angle : {255, 270, 285}) TurretBullets(angle, 8, 20);
      media::PlaySeAt(kSeFan, tx);
    }
  } else if (clock % kSweepPeriod == 0 && ty > 0) {
    // Only phase 1 gets here, because phase 2 starts after the turret is destroyed. The bomb clock
    // rises every ten frames and fires at 10, 20, 30, 40 and 50: five volleys 100 frames apart,
    // and none after that although it counts on.
    b.Count[kBombClock] += 1;
    if (b.Count[kBombClock] % kBombVolleyEvery == 0 && b.Count[kBombClock] <= kBombClockLast) {
      for (int32_t v = 1; v <= kBombsPerVolley; ++v) {
        SpawnCharacter(kind::Bomb, tx + V() + kMuzzleDX, ty + kMuzzleDY, 0, v);
      }
    }
    // The entry still holds the number of missile volleys from phase 0, so the sweep need not
    // begin at its first angle. After four volleys the first step is 5, at angle 310; a count
    // above 12 starts again at 1.
    b.Count[kTurretVolley] += 1;
    if (b.Count[kTurretVolley] > kSweepSteps) b.Count[kTurretVolley] = 1;
    const int32_t step = b.Count[kTurretVolley];
    if (step >= 1 && step <= kSweepFiringSteps) {
      TurretBullets(kSweepAngles[step], 10, 15);
      media::PlaySeAt(kSeFan, tx);
    }
  }
}

void UpdateCore() {
  auto& b = BossState;
  if (b.Phase[0] < kPhaseCoreRising || b.State[kCore] != 0) return;
  // Until it is attached, the core's height belongs to Centre and Settle; from then on it is
  // copied from the body each frame.
  if (b.Phase[0] == kPhaseCoreAttached) {
    b.X[kCore] = b.X[kBody];
    b.Y[kCore] = b.Y[kBody] + kCoreBelowBody;
  }
  Blt(kPodSurface, b.X[kCore] - 26 + V(), b.Y[kCore] - 91, 586, 3, 634, 186);
  // The upper part has a code of its own, and HitBoss2 counts only kCodeCore as a core hit, so a
  // ball has to reach the lower block to do damage.
  Paint(b.X[kCore] - 24, b.Y[kCore] - 72, 6, 10, kCodeCoreTop);
  Paint(b.X[kCore] - 24, b.Y[kCore], 6, 9, kCodeCore);
}

void UpdateCharge() {
  auto& b = BossState;
  // A new charge needs phase 4, but one already under way goes on bursting and falling after the
  // core has died, since the test below looks at its State alone.
  if (b.Phase[0] == kPhaseCoreAttached && b.State[kCharge] == 0) {
    b.State[kCharge] = kActive;
    b.Frame[kCharge] = 0;
  }
  if (b.State[kCharge] != kActive) return;
  const int32_t f = b.Frame[kCharge];
  if (f < kChargeHangPictures) {
    b.X[kCharge] = b.X[kCore];
    b.Y[kCharge] = b.Y[kCore] + kChargeBelowCore;
    // Set again on each hanging frame, so every charge starts its fall from the same speed,
    // whatever the last one reached.
    b.Count[kCharge] = kChargeStartSpeed;
  }
  if (f == kChargeHangPictures) {
    SpawnSparks(b.X[kCharge], b.Y[kCharge], -1, -1, 5, 250, 250, 20, 50);
    FireBullets(b.X[kCharge] + V(), b.Y[kCharge], 255, 15, 10, kBulletWallCrossing);
    FireBullets(b.X[kCharge] + V(), b.Y[kCharge], 285, 15, 10, kBulletWallCrossing);
    media::PlaySeAt(kSeChargeBurst, b.X[kCharge]);
  }
  // Pictures 11 to 14 fall by 6, 7, 8 and 9 pixels. Picture 15 passes this test and the next one,
  // so in that frame the charge falls by 10 and then by 11.
  if (f > kChargeHangPictures && f <= kChargeFallAccelEnd) {
    b.Count[kCharge] += 1;
    b.Y[kCharge] += b.Count[kCharge];
    if (b.Y[kCharge] > kChargeGoneY) b.State[kCharge] = 0;
  }
  if (f >= kChargeFallAccelEnd) {
    b.Count[kCharge] = std::min(b.Count[kCharge] + 1, kChargeMaxSpeed);
    b.Y[kCharge] += b.Count[kCharge];
    // Clearing State does not stop this call: the charge is drawn and marked once more. In phase 4
    // the next frame hangs a new one under the core.
    if (b.Y[kCharge] > kChargeGoneY) b.State[kCharge] = 0;
  }
  b.Frame[kCharge] += 1;
  // The drawing below uses f, the picture from before this step. Pictures 17 to 19 repeat for the
  // rest of the fall.
  if (b.Frame[kCharge] > kChargeLastPicture) b.Frame[kCharge] = kChargeLoopFirst;
  const int32_t sx = 80 * (f % 8), sy = 100 * (f / 8);
  Blt(kChargeSurface, b.X[kCharge] - 40 + V(), b.Y[kCharge] - 50, sx, sy, sx + 79, sy + 99);
  Paint(b.X[kCharge] - 24, b.Y[kCharge] - 32, 6, 8, kCodeCharge);
}

// Where ball number `ball` is; the origin for a number outside the table.
void BallPosition(int32_t ball, int32_t& x, int32_t& y) {
  x = y = 0;
  if (ball < 0 || ball >= kBallSlots) return;
  x = BallTable.X[ball];
  y = BallTable.Y[ball];
}

void HitPod(int k) {
  auto& b = BossState;
  media::PlaySeAt(kSeHit, kScreenCentreX);
  media::PlaySeAt(kSePodHit, kScreenCentreX);
  b.Count[k] += 1;
  // HitBoss2 ignores its calls until this has run out, so several balls touching in one frame, or
  // one ball resting on the pod, count as a single hit.
  ScrollState.BossHitCooldown = kPartHitCooldown;
  const int32_t x = b.X[k] + V(), y = b.Y[k];
  Explosion(x, y, 0);
  SpawnSparks(x, y, -1, -1, 5, 255, 251, 15, 30);
  if (b.Count[k] < kPodHitsToDestroy) return;
  SpawnSparks(x, y, -1, -1, 5, 250, 251, 20, 50);
  b.State[k] = kDestroyed;
  Explosion(x, y, 0);
  for (int32_t param : {2, 1}) {
    const int32_t dx = Random(30) - 15;
    const int32_t dy = Random(30) - 15;
    Explosion(x + dx, y + dy, param);
  }
  SpawnRing(x, y, 1, 1, 6, 251, 250, kRingHarmless);
  media::PlaySeAt(kSeBlast, kScreenCentreX);
  AddScoreWithPopup(b.X[k], b.Y[k], kPodPoints, kScoreShown);
}

void HitTurret(int32_t ball) {
  auto& b = BossState;
  media::PlaySeAt(kSeHit, kScreenCentreX);
  media::PlaySeAt(kSeBlast, kScreenCentreX);
  ScrollState.BossHitCooldown = kPartHitCooldown;
  int32_t bx, by;
  BallPosition(ball, bx, by);
  SpawnSparks(bx + V(), by, -1, -1, 5, 250, 251, 20, 50);
  ScatterExplosions(b.X[kTurret] + V(), b.Y[kTurret], 3, 20);
  // The count starts during phase 0, where the turret can already be destroyed. HitBoss2 raises it
  // to at least 10 when phase 1 begins, so a turret with 3 hits then needs five more and one with
  // 12 needs three.
  b.Count[kTurret] += 1;
  if (b.Count[kTurret] < kTurretHitsToDestroy) return;
  BigBlast(b.X[kTurret] + V(), b.Y[kTurret]);
  b.State[kTurret] = kDestroyed;
  AddScoreWithPopup(b.X[kTurret], b.Y[kTurret], kTurretPoints, kScoreShown);
}

void KillCore() {
  auto& b = BossState;
  BigBlast(b.X[kCore] + V(), b.Y[kCore]);
  // These two states stop the body and the core from being drawn and from marking terrain; the
  // position of the core stays behind as the centre of the death sequence.
  b.State[kBodySprite] = kDestroyed;
  b.State[kCore] = kDestroyed;
  b.Phase[0] = kPhaseDying;
  ScrollState.StageClearCounter = 1;
  // Empties the particle slots up to the last bullet slot, so the bullets still in flight
  // disappear with the core. The two large rings are made after this.
  for (int i = kFirstParticle; i <= kBulletLast; ++i) ParticlePool.Kind[i] = kParticleFree;
  media::MediaPlayer1.Close();
  SpawnRing(b.X[kCore], b.Y[kCore], 1, 3, 100, 253, 252, kRingHarmless);
  SpawnRing(b.X[kCore], b.Y[kCore], 1, 4, 100, 251, 250, kRingHarmless);
  // Pod 12 counted its hits in this entry and left it at 2 when it was destroyed. Without the
  // reset the death sequence would start part of the way in.
  b.Count[kDeathStep] = 0;
  ScreenFlash.FlashTimer255 = 5;
  media::PlaySeAt(kSeKill, kScreenCentreX);
}

void HitCore(int32_t ball) {
  auto& b = BossState;
  media::PlaySeAt(kSeHit, kScreenCentreX);
  media::PlaySeAt(kSeBlast, kScreenCentreX);
  // Set before the kill is decided, so it is still running when the death sequence begins;
  // HitBoss2 lets the dying phase past it for that reason. Between two core hits it takes 15
  // updates to run out.
  ScrollState.BossHitCooldown = kCoreHitCooldown;
  int32_t bx, by;
  BallPosition(ball, bx, by);
  SpawnSparks(bx + V(), by + kCoreBlastDY, -1, -1, 5, 250, 251, 20, 50);
  Explosion(bx + V(), by + kCoreBlastDY, 0);
  SpawnRing(b.X[kCore] + V(), b.Y[kCore] + kCoreBlastDY, 1, 1, 8, 251, 250, kRingHarmless);
  ScatterExplosions(b.X[kCore] + V(), b.Y[kCore] + kCoreBlastDY, 3, 20);
  b.Count[kCore] += 1;
  if (b.Count[kCore] >= kCoreHitsToKill) KillCore();
}

}  // namespace

// The phase tests follow the order of the fight, so Centre can hand over to Settle, and Settle to
// Roam, within one frame. The body moves before its parts are placed, and the core is placed
// before the charge that hangs from it; another order would leave a part one frame behind.
void UpdateBoss2() {
  auto& b = BossState;
  if (b.Phase[0] == kPhasePods) UpdatePods();
  if (b.Phase[0] == kPhaseCoreRising) Centre();
  if (b.Phase[0] == kPhaseCoreSettling) Settle();
  if (b.Phase[0] == kPhaseTurret || b.Phase[0] == kPhaseCoreAttached) Roam();
  UpdateBodySprite();
  UpdateTurret();
  UpdateCore();
  UpdateCharge();
  if (ScrollState.BossHitCooldown > 0) ScrollState.BossHitCooldown -= 1;
}

// Phase changes are made here and not in the update, so they depend on calls that come even when
// nothing was touched. A running cooldown holds them back too: the hit that destroys the turret
// sets it, and phase 2 follows on the first call after it has run out.
void HitBoss2(int32_t code, int32_t ball) {
  auto& b = BossState;
  if (ScrollState.BossHitCooldown > 0 && b.Phase[0] < kPhaseDying) return;

  // A pod counts as standing before its own hit is looked at, so the last
  // pod's destruction changes the phase only on a later call.
  bool pod_standing = false;
  for (int column = 0; column < 2; ++column) {
    const int first = column == 0 ? kLeftPodFirst : kRightPodFirst;
    for (int k = first; k < first + kPodsPerColumn; ++k) {
      if (b.State[k] == 0) pod_standing = true;
      if (code == kTerrainBossFirst + k) HitPod(k);
    }
  }
  // State must be sinking, hovering or rising: a body that is diving or pulling up finishes that
  // first, as Roam would otherwise take over in the middle of the dive.
  if (!pod_standing && b.Phase[0] == kPhasePods && b.State[kBody] <= kRising) {
    b.Phase[0] = kPhaseTurret;
    b.State[kBody] = kAimAtShip;
    b.Count[kBody] = 0;
    b.Count[kTurret] = std::max(b.Count[kTurret], kTurretHitsLeftInPhase1);
  }
  // If the turret fell while pods were still standing, this follows the block above in the same
  // call and phase 1 is skipped. The body's state is set to aim here because Centre and Settle
  // leave it alone, so Roam starts phase 4 with a fresh course.
  if (b.Phase[0] == kPhaseTurret && b.State[kTurret] == kDestroyed) {
    b.State[kBody] = kAimAtShip;
    b.Phase[0] = kPhaseCoreRising;
    b.X[kCore] = kCentreX;
    b.Y[kCore] = kCoreStartY;
    b.State[kCore] = 0;
  }
  if (code == kCodeTurret) HitTurret(ball);
  // The core cannot be hurt while it rises in phase 2, although its code is already on the grid;
  // hits count from the moment it begins to settle.
  if (code == kCodeCore && b.Phase[0] >= kPhaseCoreSettling) HitCore(ball);
  if (code == kCodeCharge) {
    media::PlaySeAt(kSeChargeHit, b.X[kCharge]);
    int32_t bx, by;
    BallPosition(ball, bx, by);
    // A ball on the charge makes only a sound and sparks: no damage is counted and no cooldown is
    // set, so this can repeat on every call.
    SpawnSparks(bx + V(), by, -1, -1, 5, 250, 254, 20, 10);
  }
  // Comes after the hit tests so that the call that kills the core also makes the first step.
  if (b.Phase[0] == kPhaseDying) BossDeathStep(b.X[kCore], b.Y[kCore], kDeathPoints);
}

}  // namespace game
