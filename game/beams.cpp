#include "game/beams.h"

#include <cstdlib>

#include "game/cell_grid.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/random.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "media/blit.h"

namespace game {

BeamTableTable BeamTable;
BeamStateTable BeamState;

namespace {

// Each trace moves the wobble phase on, so beams of one frame differ.
constexpr int32_t kBeamPhaseStep = 53;
// Points per frame step: the player's beam is a little longer-legged.
constexpr int32_t kPlayerBeamStep = 7, kEnemyBeamStep = 6;
// The direction changes (and sparks fly) every 5th point.
constexpr int32_t kWobbleRun = 5;
// A point marks 4 by 4 cells from 16 pixels up and left.
constexpr int32_t kMarkReach = 16;
constexpr int32_t kMarkExtra = 3;
// A beam ends past these bounds or within this distance of its target.
constexpr int32_t kBeamMinX = -10, kBeamMaxX = 650, kBeamMinY = -10, kBeamMaxY = 490;
constexpr int32_t kTargetReach = 10;
// A passing beam goes straight from 100 above to 10 below its target.
constexpr int32_t kStraightAbove = 100, kStraightBelow = 10;
// The docked pods' shield box around the ship.
constexpr int32_t kShieldHalfWidth = 48, kShieldHeight = 70;
constexpr int32_t kShieldSparks = 30, kShieldSparkLife = 25;
constexpr int32_t kSparkSpeedRange = 4;  // speeds 3 to 6
// The power ball's four beams reach this far out (a step of 70, times 100).
constexpr int32_t kAttackReachStep = 70, kAttackReachTimes = 100;
constexpr int32_t kAttackTurn = 10;
// The beam sprites: 24 by 24 frames on sheet 0, 25 pixels apart, the enemy
// frames 100 pixels right of the player's; every 4th point glows.
constexpr int32_t kBeamSheet = 0;
constexpr int32_t kSpriteLeft = 387, kSpriteSize = 24, kFrameSpacing = 25, kEnemyFrames = 100;
constexpr int32_t kCoreTop = 57, kGlowTop = 82;
constexpr int32_t kSpriteHalf = 12;
constexpr int32_t kGlowEvery = 4;

int32_t Mod(int64_t v, int32_t m) {
  const int64_t r = v % m;
  return static_cast<int32_t>(r < 0 ? r + m : r);
}

bool IsEnemyBeam(int32_t kind) { return kind >= kBeamEnemy; }

void Sparks(int32_t x, int32_t y, int32_t kind) {
  if (kind == kBeamPlayer)
    SpawnSparks(x, y, -1, -1, kSparkSpeedRange, 254, 252, 35, 5);
  else
    SpawnSparks(x, y, -1, -1, kSparkSpeedRange, 251, 249, 15, 3);
}

// Whether (x, y) lies inside the shield of the docked helper pods.
bool InPodShield(int32_t x, int32_t y) {
  if (PowerUpState.HelperPodSlot <= 0) return false;
  const auto& ship = ShipState;
  const int32_t cx = ship.ShipX + ship.ViewOffsetX;
  return cx - kShieldHalfWidth < x && x < cx + kShieldHalfWidth && ship.ShipY - kShieldHeight < y &&
         y < ship.ShipY;
}

// The sprite frame offset of a drawn point from the wobble table.
int32_t FrameOffset(int32_t j, int32_t kind) {
  const int32_t f = Mod(RandomTables.RandA[j] + 3, 4) * kFrameSpacing;
  return IsEnemyBeam(kind) ? f + kEnemyFrames : f;
}

}  // namespace

void TraceBeam(int32_t x0, int32_t y0, int32_t target_x, int32_t target_y, int32_t kind) {
  if (kind <= kBeamFree) return;  // a point of kind 0 would be a free slot
  auto& bt = BeamTable;
  auto& st = BeamState;
  const auto& dt = DirectionTables;
  const int32_t base = AngleTo(x0, y0, target_x, target_y);
  const int32_t s = kind == kBeamPlayer ? kPlayerBeamStep : kEnemyBeamStep;
  int32_t dx = dt.DirDX[base][s], dy = dt.DirDY[base][s];
  int32_t i = Mod(static_cast<int64_t>(FrameClock.StageFrame) + st.BeamPhase, kRandomTableSize);
  int64_t n = st.BeamPhase;
  st.BeamPhase = static_cast<int32_t>(static_cast<uint32_t>(st.BeamPhase) + kBeamPhaseStep);

  int32_t x = x0, y = y0;
  for (int32_t slot = 0; slot < kBeamPoints; ++slot) {
    if (bt.Kind[slot] != kBeamFree) continue;
    if (IsEnemyBeam(kind) && InPodShield(x, y)) {
      SpawnSparks(x, y, -1, -1, kSparkSpeedRange, 251, 249, kShieldSparkLife, kShieldSparks);
      return;
    }
    if (GetHitCell(x, y) == kHitPodShield) return;  // the slot stays free
    bt.Kind[slot] = kind;
    if (kind == kBeamPlayer)
      MarkHitCells(x - kMarkReach, y - kMarkReach, kMarkExtra, kMarkExtra, kHitBurst);
    else
      MarkTerrainCells(x - kMarkReach, y - kMarkReach, kMarkExtra, kMarkExtra, kTerrainEnemyBeam);
    bt.X[slot] = x;
    bt.Y[slot] = y;
    ++n;
    if (n % kWobbleRun == 0) {
      i = (i + 1) % kRandomTableSize;
      int32_t a = base;
      const bool straight =
          kind == kBeamEnemyPassing && target_y - kStraightAbove <= y && y <= target_y + kStraightBelow;
      if (!straight) {
        const int32_t wobble = kind == kBeamPlayer ? RandomTables.RandB[i] : RandomTables.RandC[i];
        a = Mod(static_cast<int64_t>(wobble) + base + 360, 360);
      }
      dx = dt.DirDX[a][s];
      dy = dt.DirDY[a][s];
      Sparks(x, y, kind);
    }
    if (x < kBeamMinX || x > kBeamMaxX || y < kBeamMinY || y > kBeamMaxY) return;
    if (kind != kBeamEnemyPassing && std::abs(x - target_x) <= kTargetReach &&
        std::abs(y - target_y) <= kTargetReach)
      return;
    x += dx;
    y += dy;
  }
}

void DrawBeams() {
  auto& bt = BeamTable;
  const int32_t start = Mod(FrameClock.StageFrame, kRandomTableSize);
  int32_t j = start;
  for (int32_t slot = 0; slot < kBeamPoints; ++slot) {
    if (bt.Kind[slot] == kBeamFree) continue;
    j = (j + 1) % kRandomTableSize;
    const int32_t f = FrameOffset(j, bt.Kind[slot]);
    if ((slot + 1) % kGlowEvery == 0)
      media::BltSprite(kBeamSheet, bt.X[slot] - kSpriteHalf, bt.Y[slot] - kSpriteHalf, kSpriteLeft + f, kGlowTop,
                       kSpriteLeft + f + kSpriteSize - 1, kGlowTop + kSpriteSize - 1, media::kBlitColourKeyed);
  }
  j = start;
  for (int32_t slot = 0; slot < kBeamPoints; ++slot) {
    if (bt.Kind[slot] == kBeamFree) continue;
    j = (j + 1) % kRandomTableSize;
    const int32_t f = FrameOffset(j, bt.Kind[slot]);
    media::BltSprite(kBeamSheet, bt.X[slot] - kSpriteHalf, bt.Y[slot] - kSpriteHalf, kSpriteLeft + f, kCoreTop,
                     kSpriteLeft + f + kSpriteSize - 1, kCoreTop + kSpriteSize - 1, media::kBlitColourKeyed);
    bt.Kind[slot] = kBeamFree;
  }
}

void BeamAttack(int32_t x, int32_t y, int32_t kind, int32_t op) {
  if (op == 2) {
    DrawBeams();
    return;
  }
  if (op != 1) return;
  auto& st = BeamState;
  const auto& dt = DirectionTables;
  int32_t a = Mod(static_cast<int64_t>(FrameClock.StageFrame) * kAttackTurn, 360);
  if (Random(3) == 0) ScreenFlash.FlashTimer252 = 1;
  for (int32_t b = 0; b < 4; ++b) {
    st.BeamTargetX = x + dt.DirDX[a][kAttackReachStep] * kAttackReachTimes;
    st.BeamTargetY = y + dt.DirDY[a][kAttackReachStep] * kAttackReachTimes;
    TraceBeam(x, y, st.BeamTargetX, st.BeamTargetY, kind);
    a -= 90;
    if (a < 0) a += 360;
  }
}

}  // namespace game
