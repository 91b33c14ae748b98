// The stage-3 boss. Its parts are BossState entries: 0 the body, 1 the core
// (later the head and the final form: the one part that takes hits), 2 the
// jaw, 10 the orb ring's angle, 11..16 the orbs, 20 and 21 the pylons (30 and
// 31 their sweep directions). Sprites are drawn at x + ViewOffsetX; the
// terrain cells are painted at the stored x, where the balls probe the grid,
// except the jaw's outline, which is sampled from its picture on the screen.
#include "game/boss03.h"

#include <algorithm>

#include "game/ball_prog.h"
#include "game/beams.h"
#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/stage.h"
#include "game/step_tables.h"
#include "media/blit.h"
#include "media/music.h"
#include "media/sheets.h"
#include "media/sound.h"
#include "media/surfaces.h"
#include "platform/surface.h"

namespace game {

namespace {

// BossState entries.
constexpr int kBody = 0;
constexpr int kCore = 1;
constexpr int kJaw = 2;
constexpr int kOrbClock = 5;   // Count: frames since the orb ring was formed
constexpr int kOrbRing = 10;   // VelX: the ring's angle
constexpr int kFirstOrb = 11, kLastOrb = 16;
constexpr int kRingFormed = 11;  // State: 1 once the ring has its full width
constexpr int kPylonA = 20, kPylonB = 21;
constexpr int kPylonASweep = 30, kPylonBSweep = 31;  // State: the pylon's sweep, 0 leftward, 1 rightward
constexpr int kAttackClock = 20;  // Timer

// Phases of the fight (Phase[0]).
constexpr int32_t kPhaseHover = 0, kPhaseJaw = 1, kPhaseHead = 2, kPhaseSealing = 3, kPhaseBeams = 4,
                  kPhaseTransform = 5, kPhaseFinal = 6, kPhaseChase = 7, kPhaseDying = 8;

// The jaw (Phase[2]): attached, falling away, gone. DirY[2]: down, up.
[[maybe_unused]] constexpr int32_t kJawAttached = 0, kJawFalling = 1, kJawGone = -1;
constexpr int32_t kDown = 2, kUp = 8;
constexpr int32_t kLeft = 4, kRight = 6;

// Phase 0: the body descends to y 150 and drops its jaw when Timer[0] passes
// 350; it slows down from 335. After a jaw attack it waits 20 frames before
// steering again.
constexpr int32_t kHoverY = 150;
constexpr int32_t kJawAttackAfter = 350, kJawBrakeAfter = 335;
constexpr int32_t kTimerAfterJaw = 280;
constexpr int32_t kSteerDelay = 20;
constexpr int32_t kSteerDeadZone = 20;
constexpr int32_t kMaxBodySpeed = 10;
constexpr int32_t kFanPeriod = 30, kFanSpeed = 8, kFanCount = 20;
constexpr int32_t kFanLeftAngle = 240, kFanRightAngle = 300;
constexpr int32_t kOrbShotPeriod = 120, kOrbShotMinY = 70;
constexpr int32_t kCoreAboveBody = 80, kJawBelowBody = 34;

// Phase 1: the body lifts for the first four frames of the drop, and the
// jaw turns back below y 389.
constexpr int32_t kLiftFrames = 5, kLiftStep = 4;
constexpr int32_t kJawFloorY = 389;
constexpr int32_t kJawBodyRecoil = 5;

// Phase 2: the head centres, dashes at the ship and returns to (320, 100).
constexpr int32_t kCentreX = 320, kCentreWindow = 20;
constexpr int32_t kHomeX = 320, kHomeY = 100;
constexpr int32_t kHeadCentred = 1, kHeadDash = 31, kHeadTurning = 32, kHeadReturn = 33;
constexpr int32_t kHeadAimAt = 30;
constexpr int32_t kHeadStep = 8;
constexpr int32_t kDashMaxY = 250, kDashMinX = 150, kDashMaxX = 490;
constexpr int32_t kMissilePeriod = 70;
constexpr int32_t kCrescentMinAngle = 235, kCrescentMaxAngle = 305;
constexpr int32_t kCrescentOuter = 50, kCrescentInner = 10, kCrescentSpeed = 8;

// Phase 3: the box the sealed head settles in while its sheet changes.
constexpr int32_t kBoxLeft = 310, kBoxRight = 330, kBoxTop = 90, kBoxBottom = 110;
constexpr int32_t kSwapSurface = 2, kSwapBuffer = 1;

// Phase 4: the triple beam runs while State[1] is 36..51.
constexpr int32_t kBeamsFrom = 35, kBeamsEndAfter = 50;

// Phase 5: 15 frames of surface 3, 12 of surface 7, 8 of the new sheet, then
// the final form lands 42 pixels lower and shows until State[1] passes 50.
constexpr int32_t kFirstSheet7Frame = 15, kFirstSheet2Frame = 27, kFinalFormFrame = 35;
constexpr int32_t kTransformEndAfter = 50;
constexpr int32_t kFinalFormDrop = 42;
constexpr int32_t kSecondPylonAbove = 80;

// Phases 6 and 7: the final form sweeps between x 100 and 540, the pylons
// come down and sweep, the orbs circle it; in the chase it centres on x 335,
// flies off the top and comes back down to y 100.
constexpr int32_t kSweepLeftX = 100, kSweepRightX = 540;
constexpr int32_t kRingSpin = 5;
constexpr int32_t kOrbSpacing = 60;
constexpr int32_t kOrbMaxRadius = 80, kOrbFlatRadius = 45;
constexpr int32_t kOrbMaxFall = 10;
constexpr int32_t kGoneY = 600;
constexpr int32_t kChaseX = 335, kChaseClimb = 2, kChaseStartY = -200, kChaseBackY = 100;
constexpr int32_t kBrickPeriod = 15;
constexpr int32_t kChaseAttackMinY = 50;
constexpr int32_t kAttackCycle = 110;
constexpr int32_t kPylonBeamFrom = 100;

struct Pylon {
  int entry;        // its place and its descent (State 0 coming down, 1 sweeping)
  int sweep_entry;  // its sweep direction
  int32_t depth, step, left, right;
};
constexpr Pylon kPylons[2] = {
    {kPylonA, kPylonASweep, 430, 2, 150, 490},
    {kPylonB, kPylonBSweep, 300, 3, 100, 540},
};

// Hit cooldowns.
constexpr int32_t kHitCooldown = 5, kPhaseCooldown = 15;
// Counted hits that end phases 0/1, 2, 6 and 7.
constexpr int32_t kCoreHitsToBreak = 4, kHeadHitsToSeal = 8, kFinalHitsToChase = 3, kChaseHitsToKill = 10;
// Hits in phase 6 count once the ring has existed this long.
constexpr int32_t kRingAgeForHits = 120;

// Points.
constexpr int32_t kBreakPoints = 5000, kSealPoints = 10000, kChasePoints = 20000, kDeathPoints = 80000;

// Terrain codes.
constexpr int32_t kCodeCore = 100;
constexpr int32_t kCodeSolid = kTerrainSolidBoss;

// Effect voices.
constexpr int kSeCoreHit = 4, kSeJawBounce = 6, kSeBlast = 7, kSeTransform = 8, kSeFan = 13, kSeBlow = 15,
              kSeAimed = 23, kSeSolid = 25, kSeBeam = 26;
constexpr int32_t kScreenCentreX = 320;

// Sprites: surface and inclusive source rectangle; the offset of the top
// left from the part's position.
struct Sprite {
  int32_t surface, left, top, right, bottom, dx, dy;
};
constexpr Sprite kBodySprite{2, 0, 0, 208, 247, -104, -122};
constexpr Sprite kJawOpenSprite{2, 225, 107, 433, 289, -104, -91};
constexpr Sprite kJawClosedSprite{2, 2, 253, 210, 435, -104, -91};
constexpr Sprite kCoreSprite{2, 214, 0, 325, 90, -54, -45};
constexpr Sprite kHeadSprite{2, 549, 0, 634, 90, -40, -45};
constexpr Sprite kSealedSprite{3, 0, 0, 120, 150, -60, -48};
constexpr Sprite kFinalSprite{2, 450, 180, 599, 359, -75, -90};
constexpr Sprite kOrbSprite{0, 541, 371, 638, 453, -48, -41};
// Pylon frames: 16 side by side, 38 pixels apart.
constexpr int32_t kPylonFrames = 16, kPylonPitch = 38, kPylonWidth = 37;
constexpr int32_t kPylonTop = 397, kPylonBottom = 476, kPylonDX = -14, kPylonDY = -40;
// Transformation frames: cells of a sheet in columns; (dx, dy) as above.
struct FrameSheet {
  int32_t surface, width, height, columns, dx, dy;
};
constexpr FrameSheet kTransformSheets[3] = {
    {3, 120, 150, 5, -60, -48}, {7, 140, 160, 4, -70, -30}, {2, 150, 180, 4, -75, -48}};

// Terrain blocks (cells across, cells down) from the part's position.
struct Block {
  int32_t dx, dy, cols, rows;
};
constexpr Block kCoreBlock{-32, -32, 9, 8};
constexpr Block kSealedBlock{-32, -32, 9, 7};
constexpr Block kTransformBlock{-56, -64, 14, 15};
constexpr Block kFinalBlock{-56, -64, 14, 16};
constexpr Block kPylonBlock{-14, -32, 3, 8};
constexpr Block kOrbBlock{-24, -24, 6, 6};

// The jaw's outline: 28 by 24 samples 8 pixels apart of its open picture,
// copied opaque onto the work surface; each lit sample is 2 by 2 cells.
constexpr int32_t kMaskFillRight = 319, kMaskFillBottom = 239;  // exclusive
constexpr int32_t kMaskColumns = 28, kMaskRows = 24;
constexpr int32_t kMaskPitch = 8, kMaskProbe = 4;

int32_t V() { return ShipState.ViewOffsetX; }

void Draw(const Sprite& s, int32_t x, int32_t y) {
  media::BltSprite(s.surface, x + s.dx + V(), y + s.dy, s.left, s.top, s.right, s.bottom,
                   media::kBlitColourKeyed);
}

void DrawPart(const Sprite& s, int part) { Draw(s, BossState.X[part], BossState.Y[part]); }

void DrawTransformFrame(const FrameSheet& sheet, int32_t f) {
  const int32_t l = (f % sheet.columns) * sheet.width, t = (f / sheet.columns) * sheet.height;
  media::BltSprite(sheet.surface, BossState.X[kCore] + sheet.dx + V(), BossState.Y[kCore] + sheet.dy, l, t,
                   l + sheet.width - 1, t + sheet.height - 1, media::kBlitColourKeyed);
}

void Mark(const Block& b, int part, int32_t code) {
  MarkTerrainCellsKeep(BossState.X[part] + b.dx, BossState.Y[part] + b.dy, b.cols - 1, b.rows - 1, code);
}

// A speed index of the step tables; the orbit radii stay inside it.
int32_t SpeedIndex(int32_t s) { return std::clamp<int32_t>(s, 0, kDirSpeeds - 1); }
int32_t StepX(int32_t angle, int32_t speed) { return DirectionTables.DirDX[angle][SpeedIndex(speed)]; }
int32_t StepY(int32_t angle, int32_t speed) { return DirectionTables.DirDY[angle][SpeedIndex(speed)]; }
int32_t Wrap360(int32_t a) { return ((a % 360) + 360) % 360; }

// One step toward 0.
int32_t TowardZero(int32_t v) { return v > 0 ? v - 1 : v < 0 ? v + 1 : 0; }

// Steering: direction 4 speeds left, 6 right, up to 10 pixels a frame.
void Steer(int32_t dir, int32_t& vel) {
  if (dir == kLeft) vel -= 1;
  if (dir == kRight) vel += 1;
  vel = std::clamp(vel, -kMaxBodySpeed, kMaxBodySpeed);
}

// ---- Phase 0: hover and fire --------------------------------------------

void Hover() {
  auto& b = BossState;
  DrawPart(kBodySprite, kBody);
  if (b.Y[kBody] < kHoverY) b.Y[kBody] += 1;
  b.Timer[kBody] += 1;
  if (b.Timer[kBody] > kJawAttackAfter) {
    b.Phase[kBody] = kPhaseJaw;
    b.Count[kJaw] = 0;
    b.DirY[kJaw] = kDown;
    b.Speed[kJaw] = 0;
  }
  if (b.Timer[kBody] > kJawBrakeAfter) b.VelX[kBody] = TowardZero(b.VelX[kBody]);

  const int32_t frame = FrameClock.StageFrame;
  if (frame % kFanPeriod == 0 && b.State[kBody] > 0) {
    FireBullets(b.X[kCore] + V() - 10, b.Y[kCore] + 10, kFanLeftAngle, kFanSpeed, kFanCount, kBulletWallStopped);
    FireBullets(b.X[kCore] + V() + 10, b.Y[kCore] + 10, kFanRightAngle, kFanSpeed, kFanCount,
                kBulletWallStopped);
    media::PlaySeAt(kSeFan, b.X[kBody]);
  }
  if (frame % kOrbShotPeriod == 0 && b.Y[kBody] > kOrbShotMinY) {
    for (int32_t v : {2, 1, 3}) SpawnCharacter(kind::HomingShotB, b.X[kCore], b.Y[kCore] - 30, 1, v);
  }

  if (b.State[kBody] > 1) b.State[kBody] -= 1;
  if (b.State[kBody] == 1) {
    if (FrameClock.Cycle8 == 3) {
      b.DirX[kBody] = 0;
      if (ShipState.ShipX < b.X[kBody] - kSteerDeadZone) b.DirX[kBody] = kLeft;
      if (ShipState.ShipX > b.X[kBody] + kSteerDeadZone) b.DirX[kBody] = kRight;
    }
    Steer(b.DirX[kBody], b.VelX[kBody]);
    b.X[kBody] += b.VelX[kBody];
  }

  b.X[kCore] = b.X[kBody];
  b.Y[kCore] = b.Y[kBody] - kCoreAboveBody;
  b.X[kJaw] = b.X[kBody];
  b.Y[kJaw] = b.Y[kBody] + kJawBelowBody;
  Mark(kCoreBlock, kCore, kCodeCore);
}

// ---- Phase 1: the jaw drops and comes back ------------------------------

void JawAttack() {
  auto& b = BossState;
  if (b.Y[kBody] > kHoverY) b.Y[kBody] -= 1;
  if (b.DirY[kJaw] == kDown) {
    b.Count[kJaw] += 1;
    if (b.Count[kJaw] < kLiftFrames)
      b.Y[kBody] -= kLiftStep;
    else if (b.Y[kBody] < kHoverY)
      b.Y[kBody] += 1;
    b.Y[kJaw] += b.Speed[kJaw];
    b.Speed[kJaw] += 1;
  } else if (b.DirY[kJaw] == kUp) {
    b.Y[kJaw] -= b.Speed[kJaw];
    b.Speed[kJaw] = std::max(b.Speed[kJaw], 1) - 1;
    if (b.Y[kJaw] <= b.Y[kBody] + kJawBelowBody) {
      b.Count[kJaw] = 1;
      b.Phase[kBody] = kPhaseHover;
      b.Timer[kBody] = kTimerAfterJaw;
      b.State[kBody] = kSteerDelay;
      b.Y[kBody] -= kJawBodyRecoil;
      b.Speed[kJaw] = 0;
    }
  }
  if (b.Y[kJaw] > kJawFloorY) {
    b.DirY[kJaw] = kUp;
    media::PlaySeAt(kSeJawBounce, b.X[kJaw]);
  }
  b.X[kCore] = b.X[kBody];
  b.Y[kCore] = b.Y[kBody] - kCoreAboveBody;
  if (b.Count[kJaw] == 1) DrawPart(kJawClosedSprite, kJaw);
  if (b.Count[kJaw] >= 2) DrawPart(kJawOpenSprite, kJaw);
  DrawPart(kCoreSprite, kCore);
  Mark(kCoreBlock, kCore, kCodeCore);
}

// ---- Phase 2: the head ----------------------------------------------------

void HeadVolley() {
  auto& b = BossState;
  const int32_t x = b.X[kCore], y = b.Y[kCore];
  SpawnCharacter(kind::Missile, x - 15, y - 30, 0, 2);
  SpawnCharacter(kind::Missile, x - 20, y, 0, 2);
  SpawnCharacter(kind::Missile, x - 15, y + 30, 0, 2);
  SpawnCharacter(kind::Missile, x + 15, y - 30, 0, 3);
  SpawnCharacter(kind::Missile, x + 20, y, 0, 3);
  SpawnCharacter(kind::Missile, x + 15, y + 30, 0, 3);
  media::PlaySeAt(kSeFan, x);
  const int32_t a = std::clamp(AngleTo(x, y, ShipState.ShipX, ShipState.ShipY), kCrescentMinAngle, kCrescentMaxAngle);
  // Two arcs, radius 50 and 40, every bullet flying along the aim.
  for (int32_t i = 0; i <= 20; ++i) {
    const int32_t c = a - 40 + 4 * i;
    SpawnParticle(x + StepX(c, kCrescentOuter), y + StepY(c, kCrescentOuter), a, 250, 254, 0, kCrescentSpeed, -1, 0,
                  kBulletWallCrossing);
  }
  for (int32_t i = 0; i <= 15; ++i) {
    const int32_t c = a - 30 + 4 * i;
    SpawnParticle(x + StepX(c, kCrescentOuter) - StepX(c, kCrescentInner),
                  y + StepY(c, kCrescentOuter) - StepY(c, kCrescentInner), a, 250, 254, 0, kCrescentSpeed, -1, 0,
                  kBulletWallCrossing);
  }
}

// One step of a dash or a return; vertical only once the jaw is gone.
void HeadStep() {
  auto& b = BossState;
  const int32_t a = Wrap360(b.DirY[kCore]);
  b.X[kCore] += StepX(a, kHeadStep);
  if (b.Phase[kJaw] == kJawGone) b.Y[kCore] += StepY(a, kHeadStep);
}

void Head() {
  auto& b = BossState;
  auto& s = b.State[kCore];
  if (s == 0) {
    if (b.X[kCore] - kCentreWindow > kCentreX) b.DirX[kCore] = kLeft;
    if (b.X[kCore] + kCentreWindow < kCentreX) b.DirX[kCore] = kRight;
    Steer(b.DirX[kCore], b.VelX[kCore]);
    b.X[kCore] += b.VelX[kCore];
    if (b.X[kCore] >= kCentreX - kCentreWindow && b.X[kCore] <= kCentreX + kCentreWindow) s = kHeadCentred;
  }
  if (FrameClock.StageFrame % kMissilePeriod == 0) HeadVolley();
  if (s > 0 && s < kHeadAimAt) s += 1;
  if (s == kHeadAimAt) {
    b.DirY[kCore] = AngleTo(b.X[kCore], b.Y[kCore], ShipState.ShipX, ShipState.ShipY);
    s = kHeadDash;
  }
  if (s == kHeadReturn) {
    HeadStep();
    if (b.Y[kCore] <= kHomeY) s = kHeadCentred;
  }
  if (s == kHeadDash) {
    HeadStep();
    if (b.Y[kCore] > kDashMaxY || b.X[kCore] < kDashMinX || b.X[kCore] > kDashMaxX) s = kHeadTurning;
  }
  if (s == kHeadTurning) {
    b.DirY[kCore] = AngleTo(b.X[kCore], b.Y[kCore], kHomeX, kHomeY);
    s = kHeadReturn;
  }
  DrawPart(kHeadSprite, kCore);
  Mark(kCoreBlock, kCore, kCodeCore);
}

// ---- Phase 3: the head seals itself while its new sheet comes in --------

void Sealing() {
  auto& b = BossState;
  bool moved = false;
  auto toward = [&moved](int32_t& v, int32_t lo, int32_t hi) {
    if (v < lo) {
      v += 1;
      moved = true;
    } else if (v > hi) {
      v -= 1;
      moved = true;
    }
  };
  toward(b.X[kCore], kBoxLeft, kBoxRight);
  toward(b.Y[kCore], kBoxTop, kBoxBottom);
  Mark(kCoreBlock, kCore, kCodeCore);
  DrawPart(kSealedSprite, kCore);
  auto& band = HudState.HudSlide[kHudBossSwapBands];
  if (band >= 0 && band < media::kBandCount) {
    media::CopyImageBand(kSwapSurface, band, kSwapBuffer);
    band += 1;
  }
  if (!moved && band == media::kBandCount) {
    b.Phase[kBody] = kPhaseBeams;
    b.State[kCore] = 0;
  }
}

// ---- Phase 4: the triple beam ---------------------------------------------

void TripleBeam() {
  auto& b = BossState;
  auto& s = b.State[kCore];
  s += 1;
  if (s > kBeamsFrom) {
    if (s == kBeamsFrom + 1) media::PlaySeAt(kSeBeam, kScreenCentreX);
    const int32_t x = b.X[kCore] + V() + 4, y = b.Y[kCore] - 36;
    TraceBeam(x, y, 0, 300, kBeamEnemy);
    TraceBeam(x, y, 639, 300, kBeamEnemy);
    TraceBeam(x, y, 320, 0, kBeamEnemy);
  }
  if (s > kBeamsEndAfter) {
    s = 0;
    b.Phase[kBody] = kPhaseTransform;
  }
  Mark(kSealedBlock, kCore, kCodeCore);
  DrawPart(kSealedSprite, kCore);
}

// ---- Phase 5: the transformation ------------------------------------------

void Transformation() {
  auto& b = BossState;
  const int32_t s = b.State[kCore];
  if (s >= 0 && s < kFirstSheet7Frame) {
    if (s == 0) media::PlaySeAt(kSeTransform, kScreenCentreX);
    DrawTransformFrame(kTransformSheets[0], s);
  } else if (s >= kFirstSheet7Frame && s < kFirstSheet2Frame) {
    DrawTransformFrame(kTransformSheets[1], s - kFirstSheet7Frame);
  } else if (s >= kFirstSheet2Frame && s < kFinalFormFrame) {
    DrawTransformFrame(kTransformSheets[2], s - kFirstSheet2Frame);
  } else if (s >= kFinalFormFrame) {
    if (s == kFinalFormFrame) {
      b.Y[kCore] += kFinalFormDrop;
      media::PlaySeAt(kSeBlast, kScreenCentreX);
      const int32_t x = b.X[kCore] + V(), y = b.Y[kCore];
      SpawnSparks(x - 4, y, -1, -1, 5, 255, 254, 70, 100);
      SpawnSparks(x - 4, y, -1, -1, 5, 251, 250, 50, 100);
      SpawnRing(x - 2, y, 1, 2, 30, 251, 249, kRingHarmless);
      SpawnRing(x - 2, y, 1, 1, 15, 251, 249, kRingHarmless);
    }
    DrawPart(kFinalSprite, kCore);
  }
  Mark(kTransformBlock, kCore, kCodeCore);
  b.State[kCore] += 1;
  if (b.State[kCore] > kTransformEndAfter) {
    b.Phase[kBody] = kPhaseFinal;
    b.State[kBody] = 0;
    b.State[kCore] = 0;
    b.State[kRingFormed] = 0;
    b.X[kPylonA] = b.X[kCore];
    b.Y[kPylonA] = b.Y[kCore];
    b.X[kPylonB] = b.X[kCore];
    b.Y[kPylonB] = b.Y[kCore] - kSecondPylonAbove;
  }
}

// ---- Phases 6 and 7: the final form and the chase -------------------------

int32_t OrbAngle(int i) { return Wrap360(BossState.VelX[kOrbRing] + kOrbSpacing * (i - kFirstOrb)); }

void ChaseClimb() {
  auto& b = BossState;
  auto& ss = ScrollState;
  if (b.X[kCore] < kChaseX) b.X[kCore] += 1;
  if (b.X[kCore] > kChaseX) b.X[kCore] -= 1;
  if (b.X[kCore] == kChaseX) b.Y[kCore] -= kChaseClimb;
  if (b.Y[kCore] < kChaseStartY) ss.ChaseMode = 1;
  if (b.Y[kCore] > 0 && FrameClock.StageFrame % kBrickPeriod == 0) {
    media::PlaySeAt(kSeBlast, b.X[kCore]);
    const int32_t x = b.X[kCore], y = b.Y[kCore];
    struct Drop {
      int32_t dy, param, variant;
    };
    constexpr Drop kDrops[5] = {{25, -14, 3}, {30, -7, 3}, {40, 0, 2}, {30, 7, 3}, {25, 14, 3}};
    for (const Drop& d : kDrops) SpawnCharacter(kind::FallingBrick, x, y + d.dy, d.param, d.variant);
  }
}

void SweepFinalForm() {
  auto& b = BossState;
  if (b.State[kCore] == 0) {
    b.X[kCore] -= 1;
    if (b.X[kCore] < kSweepLeftX) b.State[kCore] = 1;
  } else if (b.State[kCore] == 1) {
    b.X[kCore] += 1;
    if (b.X[kCore] > kSweepRightX) b.State[kCore] = 0;
  }
  b.VelX[kOrbRing] += kRingSpin;
  for (const Pylon& p : kPylons) {
    const int e = p.entry;
    if (b.State[e] == 0) {
      b.Y[e] += p.step;
      if (b.Y[e] > p.depth) b.State[e] = 1;
    } else {
      auto& dir = b.State[p.sweep_entry];
      if (dir == 0) {
        b.X[e] -= p.step;
        if (b.X[e] < p.left) dir = 1;
      } else if (dir == 1) {
        b.X[e] += p.step;
        if (b.X[e] > p.right) dir = 0;
      }
    }
  }
}

void DrawOrb(int i) { DrawPart(kOrbSprite, i); }

void OrbsBackPass(bool chase) {
  auto& b = BossState;
  for (int i = kFirstOrb; i <= kLastOrb; ++i) {
    const int32_t a = OrbAngle(i);
    if (!chase) {
      b.X[i] = b.X[kCore] + 2 * StepX(a, b.VelX[i]);
      b.Y[i] = b.Y[kCore] + 2 * StepY(a, b.VelY[i]);
    } else {
      if (b.Y[i] < kGoneY) b.Y[i] += b.VelY[i] + ScrollState.ScrollSpeed;
      b.VelY[i] = std::min(b.VelY[i] + 1, kOrbMaxFall);
    }
    if (b.Y[i] < kGoneY && (b.State[kRingFormed] == 0 || (b.State[kRingFormed] == 1 && a <= 180))) DrawOrb(i);
    if (b.VelX[i] < kOrbMaxRadius) b.VelX[i] += 1;
    if (b.VelY[i] < kOrbMaxRadius && b.State[kRingFormed] == 0) b.VelY[i] += 1;
    if (b.VelY[i] > kOrbFlatRadius && b.State[kRingFormed] == 1) b.VelY[i] -= 1;
    Mark(kOrbBlock, i, kCodeSolid);
  }
  if (b.VelX[kFirstOrb] == kOrbMaxRadius) b.State[kRingFormed] = 1;
}

void OrbsFrontPass() {
  auto& b = BossState;
  for (int i = kFirstOrb; i <= kLastOrb; ++i) {
    const int32_t a = OrbAngle(i);
    if (b.Y[i] < kGoneY && b.State[kRingFormed] == 1 && a >= 181) DrawOrb(i);
  }
}

void FinalAttacks(bool chase) {
  auto& b = BossState;
  const auto& ss = ScrollState;
  const bool chase_at_speed = ss.ChaseMode == 1 && ss.ScrollSpeed == kChaseTopSpeed;
  if (!((!chase && b.State[kRingFormed] == 1) || (chase && chase_at_speed && b.Y[kCore] > 0))) return;
  auto& t = b.Timer[kAttackClock];
  t += 1;
  const int32_t x = b.X[kCore], y = b.Y[kCore];
  // Aimed lines at 20, 40 and 60: from the left, the middle and the right.
  struct Aimed {
    int32_t at, d, e;
  };
  constexpr Aimed kAimed[3] = {{20, -15, 50}, {40, 0, 45}, {60, 15, 45}};
  for (const Aimed& m : kAimed) {
    if (t != m.at) continue;
    media::PlaySeAt(kSeAimed, x);
    const int32_t a = AngleTo(x + V() + m.d - 4, y + m.e, ShipState.ShipX, ShipState.ShipY);
    FireBullets(x + V() + m.d, y + 45, a, 8, 25, kBulletWallStopped);
  }
  const int32_t frame = FrameClock.StageFrame;
  if (chase && chase_at_speed && y > kChaseAttackMinY) {
    if (frame % 100 >= 70 && frame % 6 == 0) SpawnCharacter(kind::Missile, x, y, 0, 1);
    if (frame % 60 == 0 || frame % 60 == 6)
      for (int32_t v : {5, 6, 7}) SpawnCharacter(kind::Shot, x, y + 15, 0, v);
    const int32_t c = frame % 210;
    if (c == 100 || c == 200) media::PlaySeAt(kSeBeam, kScreenCentreX);
    if (c >= 100 && c <= 109) TraceBeam(x + V() - 4, y, 120, 500, kBeamEnemyPassing);
    if (c >= 200 && c <= 209) TraceBeam(x + V() - 4, y, 520, 500, kBeamEnemyPassing);
  }
  if (!chase && ss.ChaseMode == 0 && t >= kPylonBeamFrom && t <= kAttackCycle) {
    if (t == kPylonBeamFrom) {
      media::PlaySeAt(kSeBeam, kScreenCentreX);
      for (const Pylon& p : kPylons)
        SpawnRing(b.X[p.entry] + V(), b.Y[p.entry], 1, 1, 10, 251, 249, kRingHarmless);
    }
    TraceBeam(x + V() - 4, y, b.X[kPylonB] + V(), b.Y[kPylonB], kBeamEnemyPassing);
    TraceBeam(x + V() - 4, y, b.X[kPylonA] + V(), b.Y[kPylonA], kBeamEnemyPassing);
  }
  if (t >= kAttackCycle) t = 0;
}

void FinalForm() {
  auto& b = BossState;
  const bool chase = b.Phase[kBody] == kPhaseChase;
  if (chase && ScrollState.ChaseMode == 0) ChaseClimb();
  if (ScrollState.ChaseMode == 1 && b.Y[kCore] < kChaseBackY) b.Y[kCore] += 1;
  if (!chase) SweepFinalForm();

  for (const Pylon& p : kPylons) {
    const int e = p.entry;
    if (b.Y[e] < kGoneY && b.Y[e] > b.Y[kCore]) {
      const int32_t f = FrameClock.StageFrame % kPylonFrames;
      media::BltSprite(2, b.X[e] + kPylonDX + V(), b.Y[e] + kPylonDY, kPylonPitch * f, kPylonTop,
                       kPylonPitch * f + kPylonWidth, kPylonBottom, media::kBlitColourKeyed);
      Mark(kPylonBlock, e, kCodeSolid);
    }
    if (chase) b.Y[e] += ScrollState.ScrollSpeed + 1;  // left behind by the scroll
  }

  OrbsBackPass(chase);
  DrawPart(kFinalSprite, kCore);
  Mark(kFinalBlock, kCore, kCodeCore);
  OrbsFrontPass();
  FinalAttacks(chase);
  if (b.State[kRingFormed] > 0) b.Count[kOrbClock] += 1;
}

// ---- The jaw after the core broke, and its outline ------------------------

void FallingJaw() {
  auto& b = BossState;
  if (b.DirY[kJaw] == 0) b.DirY[kJaw] = kDown;
  if (b.DirY[kJaw] == kDown) {
    b.Y[kJaw] += b.Speed[kJaw];
    b.Speed[kJaw] += 1;
    if (b.Y[kJaw] > kJawFloorY + b.State[kJaw]) {
      media::PlaySeAt(kSeJawBounce, b.X[kJaw]);
      b.DirY[kJaw] = kUp;
      b.Speed[kJaw] = std::max(b.Speed[kJaw], 1);
      b.State[kJaw] += 30;  // each bounce lands lower
      if (b.Y[kJaw] > kGoneY) b.Phase[kJaw] = kJawGone;
    }
  } else {
    b.Y[kJaw] -= b.Speed[kJaw];
    b.Speed[kJaw] -= 2;
    if (b.Speed[kJaw] <= 0) {
      b.DirY[kJaw] = kDown;
      b.Speed[kJaw] = 0;
    }
  }
  DrawPart(kJawOpenSprite, kJaw);
}

// The balls bounce on the jaw's visible teeth and rim: its open picture is
// sampled every 8 pixels and each lit sample becomes 2 by 2 solid cells.
void MarkJawOutline() {
  platform::Surface8* work = media::SurfaceByIndex(media::kWorkSurfaceIndex);
  platform::Surface8* sheet = media::SurfaceByIndex(kJawOpenSprite.surface);
  if (work == nullptr || sheet == nullptr) return;
  platform::ColourFill(*work, {0, 0, kMaskFillRight, kMaskFillBottom}, 0);
  platform::BltFast(*work, 0, 0, *sheet,
                    {kJawOpenSprite.left, kJawOpenSprite.top, kJawOpenSprite.right, kJawOpenSprite.bottom}, false);
  uint8_t* bits = media::LockWithRetries(*work, media::kLockRetries);
  if (bits == nullptr) return;
  const int32_t pitch = work->Pitch();
  media::SpriteSurfaces.LockPitch = pitch;
  const auto& b = BossState;
  for (int32_t c = 0; c < kMaskColumns; ++c)
    for (int32_t r = 0; r < kMaskRows; ++r) {
      const int32_t px = kMaskPitch * c + kMaskProbe, py = kMaskPitch * r + kMaskProbe;
      if (bits[static_cast<int64_t>(py) * pitch + px] == 0) continue;
      MarkTerrainCellsKeep(b.X[kJaw] + kMaskPitch * c + kJawOpenSprite.dx + V(),
                           b.Y[kJaw] + kMaskPitch * r + kJawOpenSprite.dy, 1, 1, kCodeSolid);
    }
  work->Unlock();
}

// ---- Hits -----------------------------------------------------------------

int32_t BallX(int32_t ball) { return BallTable.X[std::clamp<int32_t>(ball, 0, kBallSlots - 1)]; }
int32_t BallY(int32_t ball) { return BallTable.Y[std::clamp<int32_t>(ball, 0, kBallSlots - 1)]; }

// Explosions about the head, each drawing its start delay, then x, then y.
void Explosions(int count, int32_t spread, int32_t offset) {
  const auto& b = BossState;
  for (int n = 0; n < count; ++n) {
    const int32_t param = 2 - Random(10);
    const int32_t x = b.X[kCore] + V() + Random(spread) - offset;
    const int32_t y = b.Y[kCore] + Random(spread) - offset;
    SpawnCharacter(kind::Explosion, x, y, param, 1);
  }
}

void HitSparks(int32_t x, int32_t y, int32_t life) { SpawnSparks(x, y, -1, -1, 5, 250, 251, life, 50); }

// Every hit on the part that takes hits: sounds, sparks, three explosions.
void CoreReaction(int32_t ball) {
  media::PlaySeAt(kSeCoreHit, kScreenCentreX);
  media::PlaySeAt(kSeBlow, kScreenCentreX);
  ScrollState.BossHitCooldown = kHitCooldown;
  HitSparks(BallX(ball) + V(), BallY(ball), 20);
  Explosions(3, 40, 20);
}

// The burst of a broken core or a sealed head: sparks and a small ring on
// either side.
void SideBursts(int32_t ball) {
  const auto& b = BossState;
  HitSparks(BallX(ball) + V() - 40, BallY(ball), 20);
  SpawnRing(b.X[kCore] - 40, b.Y[kCore], 1, 1, 8, 251, 250, kRingHarmless);
  HitSparks(BallX(ball) + V() + 40, BallY(ball), 20);
  SpawnRing(b.X[kCore] + 40, b.Y[kCore], 1, 1, 8, 251, 250, kRingHarmless);
  Explosions(3, 40, 20);
}

void ResetPhaseCounters() {
  auto& b = BossState;
  b.Count[kCore] = 0;
  b.State[kBody] = 0;
  b.State[kCore] = 0;
}

}  // namespace

void UpdateBoss3() {
  auto& b = BossState;
  const int32_t phase = b.Phase[kBody];
  if (phase != kPhaseDying) {
    if (b.Phase[kBody] == kPhaseHover) Hover();
    if (b.Phase[kBody] == kPhaseJaw) JawAttack();
    if (b.Phase[kBody] == kPhaseHead) Head();
    if (b.Phase[kBody] == kPhaseSealing) Sealing();
    if (b.Phase[kBody] == kPhaseBeams) TripleBeam();
    if (b.Phase[kBody] == kPhaseTransform) Transformation();
    if (b.Phase[kBody] == kPhaseFinal || b.Phase[kBody] == kPhaseChase) FinalForm();
    if (b.Phase[kJaw] == kJawFalling) FallingJaw();
    if (b.Phase[kBody] <= kPhaseJaw || b.Phase[kJaw] == kJawFalling) MarkJawOutline();
  }
  if (ScrollState.BossHitCooldown > 0) ScrollState.BossHitCooldown -= 1;
}

void HitBoss3(int32_t code, int32_t ball) {
  auto& b = BossState;
  auto& ss = ScrollState;
  if (ss.BossHitCooldown > 0) return;
  if (code == kCodeSolid) {
    media::PlaySeAt(kSeSolid, kScreenCentreX);
    SpawnSparks(BallX(ball) + V(), BallY(ball), -1, -1, 5, 255, 255, 20, 10);
  }
  if (code == kCodeCore) {
    // Most of the blocks below test the phase as the hit found it, so a hit
    // that ends a phase is not counted again in the phase it starts. Two
    // places test the live phase on purpose: the flinch, so the hit that
    // seals the head flinches too, and the death step after this block, so
    // the killing hit itself takes the first step.
    const int32_t phase = b.Phase[kBody];
    if (phase == kPhaseHover || phase == kPhaseJaw) {
      CoreReaction(ball);
      b.Count[kCore] += 1;
      if (b.Count[kCore] >= kCoreHitsToBreak) {
        b.Phase[kBody] = kPhaseHead;
        b.Phase[kJaw] = kJawFalling;
        ss.BossHitCooldown = kHitCooldown;
        SideBursts(ball);
        ResetPhaseCounters();
        ss.BossHitCooldown = kPhaseCooldown;
        AddScoreWithPopup(b.X[kCore], b.Y[kCore], kBreakPoints, kScoreShown);
      }
      return;
    }
    if (phase == kPhaseHead) {
      CoreReaction(ball);
      b.Count[kCore] += 1;
      if (b.Phase[kJaw] == kJawGone && b.Count[kCore] >= kHeadHitsToSeal) {
        b.Phase[kBody] = kPhaseSealing;
        SideBursts(ball);
        ResetPhaseCounters();
        AddScoreWithPopup(b.X[kCore], b.Y[kCore], kSealPoints, kScoreShown);
      }
    }
    // The sealed and transforming head only flinches. The live phase: also
    // on the hit that sealed it just above.
    if (b.Phase[kBody] >= kPhaseSealing && b.Phase[kBody] <= kPhaseTransform) {
      CoreReaction(ball);
      b.Count[kCore] = 0;
    }
    if (phase == kPhaseFinal) {
      CoreReaction(ball);
      if (b.State[kRingFormed] == 1 && b.Count[kOrbClock] > kRingAgeForHits) b.Count[kCore] += 1;
      if (b.Count[kCore] >= kFinalHitsToChase) {
        HitSparks(BallX(ball) + V(), BallY(ball), 20);
        SpawnRing(b.X[kCore], b.Y[kCore], 1, 2, 20, 251, 250, kRingHarmless);
        SpawnRing(b.X[kCore], b.Y[kCore], 1, 1, 10, 251, 249, kRingHarmless);
        Explosions(10, 40, 40);
        ResetPhaseCounters();
        ss.BossHitCooldown = kPhaseCooldown;
        b.Phase[kBody] = kPhaseChase;
        for (int i = kFirstOrb; i <= kLastOrb; ++i) b.VelY[i] = 0;
        AddScoreWithPopup(b.X[kCore], b.Y[kCore], kChasePoints, kScoreShown);
        return;
      }
    }
    if (phase == kPhaseChase) {
      CoreReaction(ball);
      if (ss.ChaseMode == 1 && ss.ScrollSpeed == kChaseTopSpeed && b.Y[kCore] >= kChaseBackY)
        b.Count[kCore] += 1;
      if (b.Count[kCore] >= kChaseHitsToKill) {
        HitSparks(BallX(ball) + V(), BallY(ball), 30);
        SpawnRing(b.X[kCore], b.Y[kCore], 1, 3, 100, 251, 250, kRingHarmless);
        SpawnRing(b.X[kCore], b.Y[kCore], 1, 2, 100, 251, 249, kRingHarmless);
        Explosions(10, 40, 40);
        ResetPhaseCounters();
        ss.BossHitCooldown = 0;
        b.Phase[kBody] = kPhaseDying;
        b.Count[kBossDeathStepEntry] = 0;
        ss.StageClearCounter = 1;
        media::MediaPlayer1.Close();
      }
    }
  }
  // The live phase: the killing hit above already takes the first death
  // step; after it every hit of any code takes one.
  if (b.Phase[kBody] == kPhaseDying) BossDeathStep(b.X[kCore], b.Y[kCore], kDeathPoints);
}

}  // namespace game
