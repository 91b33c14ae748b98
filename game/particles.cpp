/*
 * Runs the bursts, ball auras, bullets and sparks of the play field. The first three share
 * ParticlePool, told apart by Kind, while sparks have their own pool. The spawn functions fill
 * free slots, UpdateParticles advances the shared pool, and DrawParticles paints outlines in layer
 * 1 and cores in layer 2. Drawing also changes state: layer 1 moves the sparks and layer 2 lets
 * bullets hurt the ship. BurstActive gates bursts and auras; the spawn functions do not set it,
 * and UpdateParticles clears it when it finds none to move.
 */
#include "game/particles.h"

#include "game/ball_prog.h"
#include "game/cell_grid.h"
#include "game/frame_loop.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "media/surfaces.h"

namespace game {

ParticlePoolTable ParticlePool;
BurstStateTable BurstState;
SparkPoolTable SparkPool;

namespace {

// Bursts: 20 sub-steps a frame of 2 pixels each; a head tests for walls
// again 85 sub-steps after a bounce; a new particle waits 50.
constexpr int32_t kBurstPasses = 20;
constexpr int32_t kBurstSpeed = 2;
// Longer than the 59 sub-steps by which an arm's last particle trails its first, so a pending
// TurnTick is used up before the next bounce can overwrite it.
constexpr int32_t kBounceRest = 85;
constexpr int32_t kSpawnBounceCooldown = 50;
constexpr int32_t kBurstArms = 4;
constexpr int32_t kBurstArmParticles = 60;
// Counted in sub-steps: at level 2 the first particle of an arm gets 20 * (2 + 1) = 60, about
// three frames, the last 20 * (2 + 60) = 1240, about 62.
constexpr int32_t kBurstLifePerLevel = 20;
// A burst head turns back inside this box.
constexpr int32_t kBurstMinX = 6, kBurstMaxX = 633, kBurstMinY = 6, kBurstMaxY = 473;
// The turn of an arm at a bounce by its group number mod 4.
constexpr int32_t kSpinByGroup[4] = {110, -110, 80, -80};

// Auras: 181 particles swelling to orbit radius 30, three orbit angles.
constexpr int32_t kAuraParticles = 181;
constexpr int32_t kAuraLifePerLevel = 5;
constexpr int32_t kAuraMaxRadius = 30;
constexpr int32_t kAuraGrowth = 3;
constexpr int32_t kAuraTurnU = 11, kAuraTurnV = -5, kAuraTurnW = 24;

// Bullets live inside this box once their delay is over.
constexpr int32_t kBulletMinX = 7, kBulletMaxX = 632, kBulletMinY = 7, kBulletMaxY = 472;
// Kind 3 sparks on a wall only after this delay, kind 11 leaves a wall
// only after this one.
constexpr int32_t kWallSparkDelay = -10;
constexpr int32_t kWallCrossingDelay = -30;
constexpr int32_t kLastWallCode = 19;
// The spark a bullet leaves when it is stopped.
constexpr int32_t kBulletSparkCore = 255, kBulletSparkGlow = 251, kBulletSparkLife = 20;
constexpr int32_t kBulletSparkSpeedRange = 5;
// The ship's two boxes around a bullet, and the damage it takes.
constexpr int32_t kShipWideReach = 55, kShipWideAbove = 15, kShipWideBelow = 20;
constexpr int32_t kShipNarrowReach = 35, kShipNarrowBelow = 40;
constexpr int32_t kBulletDamage = 2;
// The blinking core of bullets and auras.
constexpr int32_t kBlinkCore = 250;

// Sparks are thrown from within 5 pixels of their origin at speed 3 and up.
constexpr int32_t kSparkScatter = 10;
constexpr int32_t kSparkMinSpeed = 3;

// Burst and aura particles mark 8 by 8 cells from 24 pixels up and left.
constexpr int32_t kBurstMarkReach = 24;
constexpr int32_t kBurstMarkExtra = 7;
constexpr int32_t kStencilReach = 3;

bool IsBulletKind(int32_t k) {
  return k == kBulletWallStopped || k == kBulletWallCrossing || k == kBulletWallCrossingAWhile ||
         k == kBulletHarmless;
}
// The bullets that hurt the ship and vanish on the weapons' hit cells.
bool IsHurtingBullet(int32_t k) {
  return k == kBulletWallStopped || k == kBulletWallCrossing || k == kBulletWallCrossingAWhile;
}

struct BulletLook {
  int32_t core, outline;
};
BulletLook BulletColours(int32_t kind) {
  switch (kind) {
    case kBulletWallStopped: return {251, 249};
    case kBulletWallCrossing: return {250, 254};
    case kBulletWallCrossingAWhile: return {253, 249};
    default: return {250, 252};
  }
}

// The % operator keeps the sign of a negative angle, so -390 first becomes -30 and then 330.
int32_t Mod360(int32_t a) {
  a %= 360;
  return a < 0 ? a + 360 : a;
}

bool BallSlot(int32_t b) { return b >= 0 && b < kBallSlots; }

void BulletSpark(int32_t s) {
  SpawnSparks(ParticlePool.X[s], ParticlePool.Y[s], -1, -1, kBulletSparkSpeedRange, kBulletSparkCore,
              kBulletSparkGlow, kBulletSparkLife, 1);
}

// One 2-pixel sub-step of a burst particle: a head meeting a wall or the
// screen's edge makes its whole arm turn at that point.
void BurstSubStep(int32_t s) {
  auto& pp = ParticlePool;
  if (pp.Kind[s] == kBurstHead && pp.BounceCooldown[s] <= 0) {
    const int32_t x = pp.X[s], y = pp.Y[s];
    if (GetTerrainCell(x, y) > 0 || x < kBurstMinX || x > kBurstMaxX || y < kBurstMinY || y > kBurstMaxY) {
      // The whole arm turns where its head turned.
      for (int32_t t = kFirstParticle; t <= kBurstHeadLast; ++t)
        if (pp.Kind[t] != kParticleFree && pp.Group[t] == pp.Group[s]) pp.TurnTick[t] = pp.Step[s];
      if (FrameClock.Cycle4 == 1) ScreenFlash.FlashTimer252 = 1;
      pp.BounceCooldown[s] = kBounceRest;
    }
  }
  // Step starts at -i for the arm's i-th particle, so equal steps mean equal places on the path:
  // when the first turns at step 29, the eleventh is at step 19 and gets there ten sub-steps
  // later.
  if (pp.Step[s] == pp.TurnTick[s]) {
    pp.Angle[s] = Mod360(pp.Angle[s] + pp.Spin[s]);
    pp.TurnTick[s] = kNoTurn;
  }
  --pp.Delay[s];
  ++pp.Step[s];
  if (pp.Life[s] < 0) {
    pp.Kind[s] = kParticleFree;
    return;
  }
  pp.X[s] += StepX(pp.Angle[s], kBurstSpeed);
  pp.Y[s] += StepY(pp.Angle[s], kBurstSpeed);
  --pp.BounceCooldown[s];
  --pp.Life[s];
}

// Places the particle at its ball plus two offsets scaled by Step, one from AuraU and AuraV, one
// from AuraW. Step swells while Life lasts, then shrinks to 0, which frees the slot.
void AuraStep(int32_t s) {
  auto& pp = ParticlePool;
  pp.AuraU[s] += kAuraTurnU;
  if (pp.AuraU[s] > 360) pp.AuraU[s] -= 360;
  pp.AuraV[s] += kAuraTurnV;
  if (pp.AuraV[s] < 0) pp.AuraV[s] += 360;
  pp.AuraW[s] += kAuraTurnW;
  if (pp.AuraW[s] > 360) pp.AuraW[s] -= 360;
  if (pp.Life[s] > 0) {
    pp.Step[s] += kAuraGrowth;
    if (pp.Step[s] > kAuraMaxRadius) pp.Step[s] = kAuraMaxRadius;
  }
  const int32_t r = pp.Step[s];
  const int32_t b = pp.Group[s];
  if (BallSlot(b)) {
    pp.X[s] = StepX(pp.AuraU[s], r) + BallTable.X[b] + StepX(pp.AuraW[s], r) - 1;
    pp.Y[s] = StepY(pp.AuraV[s], r) + BallTable.Y[b] + StepY(pp.AuraW[s], r) - 1;
  }
  if (FrameClock.Cycle4 == 1) {
    pp.CoreColour[s] = 251;
    pp.OutlineColour[s] = 250;
  } else {
    pp.CoreColour[s] = 254;
    pp.OutlineColour[s] = 250;
  }
  --pp.Life[s];
  if (pp.Life[s] <= 0) {
    if (pp.Step[s] > 0) --pp.Step[s];
    if (pp.Step[s] == 0) pp.Kind[s] = kParticleFree;
  }
  --pp.BounceCooldown[s];
  // This second decrement makes Life fall by two a frame: a life of 20 lasts ten frames, in which
  // the radius swells to 30, and thirty more frames shrink it to 0.
  --pp.Life[s];
  pp.Delay[s] = -1;
}

void BulletStep(int32_t s) {
  auto& pp = ParticlePool;
  const auto& ss = ScrollState;
  const int32_t kind = pp.Kind[s];
  const int32_t x = pp.X[s], y = pp.Y[s];
  // A bullet still waiting may lie outside the box, because the tail of a line is laid out behind
  // its origin.
  if ((x < kBulletMinX || x > kBulletMaxX || y < kBulletMinY || y > kBulletMaxY) && pp.Delay[s] <= 0) {
    pp.Kind[s] = kParticleFree;
    return;
  }
  if (IsHurtingBullet(kind) && GetHitCell(x, y) > 0) {
    BulletSpark(s);
    pp.Kind[s] = kParticleFree;
    return;
  }
  if (ss.ScrollSpeed == 1 && (kind == kBulletWallStopped || kind == kBulletWallCrossingAWhile)) {
    const int32_t t = GetTerrainCell(x, y);
    if (t >= 1 && t <= kLastWallCode) {
      if (kind == kBulletWallStopped) {
        // Delay runs on below 0 once the bullet shows and so tells its age; a bullet that meets a
        // wall early vanishes without a spark.
        if (pp.Delay[s] < kWallSparkDelay) BulletSpark(s);
        pp.Kind[s] = kParticleFree;
        return;
      }
      if (pp.Delay[s] < kWallCrossingDelay) {
        BulletSpark(s);
        pp.Kind[s] = kParticleFree;
        return;
      }
    }
  }
  --pp.Delay[s];
  ++pp.Step[s];
  // For bullets Life holds the speed that SpawnBulletLine passed, and is not counted down.
  pp.X[s] += StepX(pp.Angle[s], pp.Life[s]);
  pp.Y[s] += StepY(pp.Angle[s], pp.Life[s]) + (ss.ChaseMode != 0 ? 0 : ss.ScrollSpeed);
}

void DrawSparks(BackBufferPixels& px) {
  auto& sp = SparkPool;
  const auto& clip = media::SpriteSurfaces.ClipRect;
  for (int32_t s = kFirstSpark; s <= kLastSpark; ++s) {
    if (sp.Active[s] == 0) continue;
    const int32_t x = sp.X[s], y = sp.Y[s];
    if (x >= clip.Left + 2 && x <= clip.Right - 2 && y >= clip.Top + 2 && y <= clip.Bottom - 2) {
      // With a life of 20, ages 0 to 9 show a five-pixel cross and ages 10 to 20 a single dot.
      if (sp.Age[s] < sp.Life[s] / 2) {
        px.Put(x, y, sp.CoreColour[s]);
        px.Put(x - 1, y, sp.GlowColour[s]);
        px.Put(x + 1, y, sp.GlowColour[s]);
        px.Put(x, y - 1, sp.GlowColour[s]);
        px.Put(x, y + 1, sp.GlowColour[s]);
      } else {
        px.Put(x, y, sp.CoreColour[s]);
      }
    } else {
      sp.Active[s] = 0;
      continue;
    }
    sp.X[s] += StepX(sp.Angle[s], sp.Speed[s]);
    sp.Y[s] += StepY(sp.Angle[s], sp.Speed[s]);
    ++sp.Age[s];
    if (sp.Age[s] > sp.Life[s]) sp.Active[s] = 0;
  }
}

// Whether a bullet at (x, y) lies in either of the ship's boxes.
bool BulletMeetsShip(int32_t x, int32_t y) {
  // The limits are exclusive: with the ship at y 400, the wide box takes bullets at y 381 to 414
  // less than 55 pixels to either side, the narrow one y 361 to 399 less than 35.
  const int32_t sx = ShipState.ShipX, sy = ShipState.ShipY;
  const int32_t d = AbsInt(sx - x);
  return (d < kShipWideReach && y - kShipWideAbove < sy && sy < y + kShipWideBelow) ||
         (d < kShipNarrowReach && y < sy && sy < y + kShipNarrowBelow);
}

}  // namespace

// Takes the first free slot in the range for the kind and returns 1, or returns 0 with nothing
// written when that range is full. Kinds other than heads and bullets go to the follower range.
int32_t SpawnParticle(int32_t x, int32_t y, int32_t angle, int32_t core_colour, int32_t outline_colour,
                      int32_t delay, int32_t life, int32_t group, int32_t step0, int32_t kind) {
  int32_t first = kFollowerFirst, last = kFollowerLast;
  if (kind == kBurstHead) {
    first = kFirstParticle;
    last = kBurstHeadLast;
  } else if (IsBulletKind(kind)) {
    first = kBulletFirst;
    last = kBulletLast;
  }
  auto& pp = ParticlePool;
  for (int32_t s = first; s <= last; ++s) {
    if (pp.Kind[s] != kParticleFree) continue;
    pp.Kind[s] = kind;
    pp.X[s] = x;
    pp.Y[s] = y;
    pp.Angle[s] = angle;
    pp.CoreColour[s] = core_colour;
    pp.OutlineColour[s] = outline_colour;
    pp.Delay[s] = delay;
    pp.Life[s] = life;
    pp.Group[s] = group;
    pp.Step[s] = step0;
    pp.TurnTick[s] = kNoTurn;
    pp.BounceCooldown[s] = kSpawnBounceCooldown;
    // The -1 group of bullets must not reach the table, since -1 % 4 is -1, an index before its
    // start.
    if (group >= 0) pp.Spin[s] = kSpinByGroup[group % 4];
    return 1;
  }
  return 0;
}

// Fills the line from the front backwards. When no slot is free the place is not moved on, so a
// dropped bullet leaves no gap; a kind that is no bullet fires nothing.
void SpawnBulletLine(int32_t x, int32_t y, int32_t speed, int32_t angle, int32_t count, int32_t kind) {
  if (!IsBulletKind(kind)) return;
  const BulletLook look = BulletColours(kind);
  // Laid out in thirds of a pixel: each bullet a third of a step behind.
  int32_t px = 3 * x, py = 3 * y;
  for (int32_t i = 1; i <= count; ++i) {
    // With i / 3 the delay matches the layout: bullet 4 starts one step back, waits one frame and
    // shows at x, y, scrolling aside. With a delay of i it would show three steps further on.
    const int32_t delay = kind == kBulletWallCrossingAWhile ? i / 3 : i;
    if (SpawnParticle(px / 3, py / 3, angle, look.core, look.outline, delay, speed, -1, -i, kind) != 0) {
      px -= StepX(angle, speed);
      py -= StepY(angle, speed);
    }
  }
}

void FireBullets(int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t count, int32_t kind) {
  SpawnBulletLine(x, y, speed, angle, count, kind);
}

// Sends out four arms at right angles, each a head and up to 59 followers sharing a group. While
// BurstActive is 0 they neither move nor show.
void SpawnBurst(int32_t x, int32_t y, int32_t level, int32_t /*ignored*/) {
  auto& bs = BurstState;
  SpawnRing(x, y, 1, 1, 15, 255, 254, kRingHarmless);
  for (int32_t a = 0; a < kBurstArms; ++a) {
    // StageFrame turns the cross: at frame 100 the arms leave at 100, 190, 280 and 10 degrees.
    const int32_t angle = Mod360(a * 90 + FrameClock.StageFrame);
    // Consecutive group numbers give the four arms of a burst the four different turns in
    // kSpinByGroup.
    ++bs.BurstGroupCounter;
    int32_t px = x, py = y;
    int32_t kind = kBurstHead;
    // Each particle starts one step further back and waits i sub-steps, so it shows one step past
    // x, y. Followers are tried only after a head found a slot, so a full head range leaves the
    // arm empty.
    for (int32_t i = 1; i <= kBurstArmParticles; ++i) {
      if (SpawnParticle(px, py, angle, 254, 250, i, kBurstLifePerLevel * (level + i), bs.BurstGroupCounter, -i,
                        kind) != 0) {
        px -= StepX(angle, kBurstSpeed);
        py -= StepY(angle, kBurstSpeed);
        kind = kBurstFollower;
      }
    }
  }
}

void SpawnBallAura(int32_t ball) {
  if (!BallSlot(ball)) return;
  auto& pp = ParticlePool;
  int32_t s = kFirstParticle;
  for (int32_t i = 0; i < kAuraParticles; ++i) {
    while (s <= kAuraLast && pp.Kind[s] != kParticleFree) ++s;
    if (s > kAuraLast) return;
    pp.Kind[s] = kBallAura;
    pp.AuraU[s] = 2 * i % 360;
    pp.AuraV[s] = 4 * (i + 10) % 360;
    pp.AuraW[s] = 2 * (i + 20) % 360;
    pp.Group[s] = ball;
    pp.Delay[s] = -1;
    pp.Life[s] = kAuraLifePerLevel * WeaponItems.WeaponLevel;
    pp.Step[s] = 0;
    pp.X[s] = BallTable.X[ball];
    pp.Y[s] = BallTable.Y[ball];
  }
}

void SpawnSparks(int32_t x, int32_t y, int32_t angle, int32_t spread, int32_t speed_range, int32_t core_colour,
                 int32_t glow_colour, int32_t life, int32_t count) {
  auto& sp = SparkPool;
  int32_t placed = 0;
  for (int32_t s = kFirstSpark; s <= kLastSpark && placed < count; ++s) {
    if (sp.Active[s] != 0) continue;
    sp.Active[s] = 1;
    sp.X[s] = x + Random(kSparkScatter) - kSparkScatter / 2;
    sp.Y[s] = y + Random(kSparkScatter) - kSparkScatter / 2;
    // An r of 5 with angle 10 and spread 40 gives 10 + 5 - 20 = -5, which Mod360 turns into 355.
    const int32_t r = Random(spread);
    // Every caller throws them all round; an aimed throw fans out over the
    // spread, centred on the angle.
    sp.Angle[s] = angle == -1 ? Random(360) : Mod360(angle + (spread > 0 ? r - spread / 2 : 0));
    sp.Speed[s] = Random(speed_range) + kSparkMinSpeed;
    sp.Age[s] = 0;
    sp.CoreColour[s] = core_colour;
    sp.GlowColour[s] = glow_colour;
    sp.Life[s] = life;
    ++placed;
  }
}

void MarkBurstHits() {
  if (BurstState.BurstActive == 0) return;
  const auto& pp = ParticlePool;
  for (int32_t s = kFirstParticle; s <= kAuraLast; ++s)
    if (pp.Kind[s] == kBurstHead || pp.Kind[s] == kBallAura)
      MarkHitCells(pp.X[s] - kBurstMarkReach, pp.Y[s] - kBurstMarkReach, kBurstMarkExtra, kBurstMarkExtra,
                   kHitBurst);
}

void UpdateParticles() {
  auto& pp = ParticlePool;
  auto& bs = BurstState;
  // Set before a particle takes its step, so BurstActive stays up through the frame in which the
  // last one dies and drops on the next call.
  bool met = false;
  if (bs.BurstActive > 0) {
    // The passes must be the outer loop, so that particles advance in lockstep. Given its 20
    // sub-steps in one go, a follower could run past the step at which its head then turns, and
    // would miss the turn.
    for (int32_t pass = 0; pass < kBurstPasses; ++pass)
      for (int32_t s = kFirstParticle; s <= kAuraLast; ++s)
        if (pp.Kind[s] == kBurstFollower || pp.Kind[s] == kBurstHead) {
          met = true;
          BurstSubStep(s);
        }
  }
  if (bs.BurstActive == 1) {
    for (int32_t s = kFirstParticle; s <= kAuraLast; ++s)
      if (pp.Kind[s] == kBallAura) {
        met = true;
        AuraStep(s);
      }
  }
  for (int32_t s = kBulletFirst; s <= kBulletLast; ++s)
    if (IsBulletKind(pp.Kind[s])) BulletStep(s);
  if (!met) bs.BurstActive = 0;
}

// Layer 1 has to be drawn before layer 2, or the outlines would cover the cores.
void DrawParticles(int32_t layer) {
  // Without a lock nothing is written, but everything moves and hits as if
  // drawn, so a replay does not depend on the screen.
  BackBufferPixels px;
  if (layer == 1) DrawSparks(px);
  auto& pp = ParticlePool;
  const int32_t view = ShipState.ViewOffsetX;
  const uint8_t cell = layer == 1 ? kStencilOutline : kStencilCore;
  const bool ship_alive = PlayCounters.ShipDestroyedCounter <= 0;
  const int32_t first = BurstState.BurstActive != 0 ? kFirstParticle : kBulletFirst;
  for (int32_t s = first; s <= kBulletLast; ++s) {
    const int32_t kind = pp.Kind[s];
    if (kind == kParticleFree || pp.Delay[s] > 0) continue;
    if (kind == kBurstFollower || kind == kBurstHead) {
      // Bursts are shifted by the view offset, while auras and bullets are drawn at their pool
      // coordinates.
      const int32_t x = pp.X[s] + view, y = pp.Y[s];
      if (x < kBurstMinX || x > kBurstMaxX || y < kBurstMinY || y > kBurstMaxY) continue;
      px.Stamp(kStencil6Size, x - kStencilReach, y - kStencilReach, cell,
               layer == 1 ? pp.OutlineColour[s] : pp.CoreColour[s]);
      continue;
    }
    if (kind != kBallAura && !IsBulletKind(kind)) continue;
    const int32_t x = pp.X[s], y = pp.Y[s];
    if (x < kBulletMinX || x > kBulletMaxX || y < kBulletMinY || y > kBulletMaxY) continue;
    const int32_t core = FrameClock.Cycle4 == 1 ? kBlinkCore : pp.CoreColour[s];
    px.Stamp(kStencil7Size, x - kStencilReach, y - kStencilReach, cell, layer == 1 ? pp.OutlineColour[s] : core);
    // Tested in layer 2 only and freed on the hit, so a bullet does its damage once though it is
    // drawn in two layers.
    if (layer == 2 && ship_alive && IsHurtingBullet(kind) && BulletMeetsShip(x, y)) {
      pp.Kind[s] = kParticleFree;
      DamageShipAt(x, y, kBulletDamage);
    }
  }
}

}  // namespace game
