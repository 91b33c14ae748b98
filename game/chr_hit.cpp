// The character hit pass: once per frame every live character reacts to
// whatever the balls and the weapons painted into the hit grid. This is the
// only place where a ball meets a brick, an enemy or a capsule.
#include "game/ball_prog.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/weapons.h"
#include "media/sound.h"

namespace game {

namespace {

// Hit values 1..10 are taken as a ball's index, larger ones as a weapon.
constexpr int32_t kLastBallHitter = 10;
// The pods' shield stands in for this ball index: it matches no ball, but
// takes the pass's bounce.
constexpr int32_t kShieldAsBall = 9;
constexpr int32_t kProbeStride = 8;
constexpr int32_t kWorldLeft = 0, kWorldRight = 639;
// A ball sent back by a character leaves no faster than this; the hard
// block kicks it at this speed.
constexpr int32_t kBounceMaxDY = 10;
constexpr int32_t kKickDY = 20;
// The weapon queue's places 1..100.
constexpr int32_t kItemQueuePlaces = kWeaponItemSlots - 1;
constexpr int32_t kItemIconX = 17, kItemIconY = 262;
constexpr int32_t kWeakItemCharge = 10;
// The power ball's charges and how long they keep.
constexpr int32_t kPowerBallFrames = 600;
constexpr int32_t kPowerBallCharges = 3;
// Crates open for this long after a ball's hit, and break once past it.
constexpr int32_t kCrateOpenFrames = 10;
constexpr int32_t kCrateBreakMode = 15;
constexpr int32_t kSplitterHitsToBreak = 3;
constexpr int32_t kDebrisImmunity = 5;
constexpr int32_t kDebrisKnockDY = -5;
constexpr int32_t kBombArmedAbove = 5;
constexpr int32_t kCarrierHits = 10;
constexpr int32_t kCarrierLift = 4;
constexpr int32_t kWalkerHits = 8;
constexpr int32_t kWalkerJolt = -4;
constexpr int32_t kClusterScoreAboveY = 30;
constexpr int32_t kBombsFromDebris = 5;
// Default sparks: all round, speeds 3..7, life 20, 50 of them.
constexpr int32_t kSparkSpeedRange = 5, kSparkLife = 20, kSparkCount = 50;
constexpr int32_t kLayerNormal = 1, kLayerBottom = -1;

// The one flag the pass keeps: the first hit of the pass (by any hitter)
// takes the bounce, and no further ball is sent back in that pass.
struct HitPassTable {
  int32_t BounceTaken = 0;
};
HitPassTable HitPass;

// One probe point that hit: the slot, the hitter and the point's k.
struct Hit {
  int32_t slot;
  int32_t v;
  int32_t k;
  int32_t view;
};

bool IsBall(int32_t v) { return v >= 1 && v <= kLastBallHitter; }
bool IsOther(int32_t v) { return v > kLastBallHitter; }
int32_t KindOf(const Hit& h) { return CharacterPool.Kind[h.slot]; }
bool KindIn(const Hit& h, int32_t lo, int32_t hi) { return KindOf(h) >= lo && KindOf(h) <= hi; }
int32_t PointX(const Hit& h) { return CharacterPool.X[h.slot] + h.view + kProbeStride * h.k; }

void Mark(const Hit& h) {
  if (IsBall(h.v)) BallTable.HitFlag[h.v] = kBallHitFlag;
}

void Score(const Hit& h, int32_t points, int32_t dy = 0) {
  AddScoreWithPopup(CharacterPool.X[h.slot], CharacterPool.Y[h.slot] + dy, points, kScoreShown);
}
void QuietScore(const Hit& h, int32_t points) {
  AddScoreWithPopup(CharacterPool.X[h.slot], CharacterPool.Y[h.slot], points, kScoreSilent);
}

// The explosions. Each offset draws its y before its x; replays rely on
// the order.
void Explode(int32_t x, int32_t y, int32_t param, int32_t layer) {
  SpawnCharacter(kind::Explosion, x, y, param, layer);
}
// An explosion within rx, ry of (x, y), its y offset drawn first.
void ExplodeNear(int32_t x, int32_t y, int32_t rx, int32_t ry, int32_t param, int32_t layer) {
  const int32_t dy = Random(2 * ry) - ry;
  const int32_t dx = Random(2 * rx) - rx;
  Explode(x + dx, y + dy, param, layer);
}
void Burst(const Hit& h, int32_t layer = kLayerNormal) {
  const int32_t x = CharacterPool.X[h.slot], y = CharacterPool.Y[h.slot];
  Explode(x, y, 0, layer);
  for (int32_t param : {2, 1}) {
    ExplodeNear(x, y, 15, 15, param, layer);
  }
}
void BigBurst(const Hit& h) {
  Burst(h);
  const int32_t x = CharacterPool.X[h.slot], y = CharacterPool.Y[h.slot];
  for (int32_t param : {2, 1}) {
    ExplodeNear(x, y, 30, 30, param, kLayerNormal);
  }
}
void WideBurst(const Hit& h) {
  const int32_t x = CharacterPool.X[h.slot], y = CharacterPool.Y[h.slot];
  Explode(x, y, 0, kLayerNormal);
  for (int32_t l = 1; l <= 8; ++l) {
    ExplodeNear(x, y, 30, 15, l - 6, kLayerNormal);
  }
}
void ClusterBurst(const Hit& h) {
  const int32_t x = CharacterPool.X[h.slot], y = CharacterPool.Y[h.slot];
  for (int32_t n = 0; n < 20; ++n) {
    const int32_t param = Random(10) - 9;
    ExplodeNear(x, y, 50, 50, param, kLayerNormal);
  }
}
void GiantBurst(const Hit& h) {
  const int32_t x = CharacterPool.X[h.slot], y = CharacterPool.Y[h.slot];
  Explode(x, y, 0, kLayerBottom);
  for (int32_t l = 1; l <= 40; ++l) {
    ExplodeNear(x, y, 150, 100, (l % 10) - 10, kLayerBottom);
  }
}

void SparksAt(const Hit& h, int32_t x, int32_t core, int32_t glow, int32_t speed_range = kSparkSpeedRange,
              int32_t life = kSparkLife, int32_t count = kSparkCount) {
  SpawnSparks(x, CharacterPool.Y[h.slot], -1, -1, speed_range, core, glow, life, count);
}
void Sparks(const Hit& h, int32_t core, int32_t glow, int32_t speed_range = kSparkSpeedRange,
            int32_t life = kSparkLife, int32_t count = kSparkCount) {
  SparksAt(h, CharacterPool.X[h.slot] + h.view, core, glow, speed_range, life, count);
}
void Ring(const Hit& h, int32_t x, int32_t max_r, int32_t inner, int32_t outline) {
  SpawnRing(x, CharacterPool.Y[h.slot], 1, 1, max_r, inner, outline, 1);
}
void Sound(const Hit& h, int n, int32_t volume_offset = 0) {
  media::SoundRequest.SeVolumeOffset = volume_offset;
  media::SetPanFromX(CharacterPool.X[h.slot]);
  media::PlaySe(n);
}
void BreakSound(const Hit& h) {
  Sound(h, 9);
  Sound(h, 2);
}

void Bounce(const Hit& h) {
  if (!IsBall(h.v)) return;
  auto& b = BallTable;
  if (HitPass.BounceTaken == 0) {
    b.DY[h.v] = -b.DY[h.v];
    if (b.DY[h.v] > kBounceMaxDY) b.DY[h.v] = kBounceMaxDY;
  }
  b.PaddleContactHold[h.v] = 0;
}
void Remove(const Hit& h) { CharacterPool.Kind[h.slot] = kind::Free; }
void Take() { HitPass.BounceTaken = 1; }

// The big enemies' death: two rings, a giant burst and its sounds.
void BigEnemyDeath(const Hit& h) {
  const int32_t x = CharacterPool.X[h.slot], y = CharacterPool.Y[h.slot];
  Score(h, 8000);
  SpawnRing(x, y, 1, 1, 50, 251, 250, 1);
  SpawnRing(x, y, 3, 2, 80, 254, 250, 1);
  GiantBurst(h);
  Remove(h);
  Sound(h, 14);
  Sound(h, 11);
}

void CapsuleGlow(const Hit& h) {
  Sparks(h, 255, 255);
  Ring(h, CharacterPool.X[h.slot], 10, 254, 252);
}

void ReactCapsule(Hit& h) {
  auto& pu = PowerUpState;
  auto& wi = WeaponItems;
  if (KindIn(h, kind::RingCapsule, kind::AuraCapsule)) Score(h, 100);
  if (KindOf(h) == kind::PowerBallCapsule) {
    // A weapon's hit hands the power to the first ball in play.
    if (IsOther(h.v)) {
      for (int32_t i = 1; i <= kMaxBalls; ++i) {
        if (BallTable.Active[i] == 1) {
          h.v = i;
          break;
        }
      }
    }
    pu.PowerBallIndex = h.v;
    pu.PowerBallTimer = kPowerBallFrames;
    pu.PowerBallCharges = kPowerBallCharges;
    CapsuleGlow(h);
    Sound(h, 13);
    Sound(h, 19);
  }
  Mark(h);
  Burst(h);
  const int32_t k = KindOf(h);
  if (k == kind::RingCapsule || k == kind::BurstCapsule || k == kind::AuraCapsule) {
    // The queue has its places; a capsule caught with all of them taken is
    // used up without an item.
    if (wi.ItemCount < kItemQueuePlaces) {
      ++wi.ItemCount;
      wi.ItemKind[wi.ItemCount] = k;
      wi.ItemX[wi.ItemCount] = kItemIconX;
      wi.ItemY[wi.ItemCount] = kItemIconY;
    }
    CapsuleGlow(h);
    Sound(h, 13);
    if (wi.ItemCharge <= kWeakItemCharge) media::PlaySe(16);
  }
  if (k == kind::BallCapsule) {
    CapsuleGlow(h);
    Sound(h, 13);
    if (wi.ItemCharge <= kWeakItemCharge) media::PlaySe(16);
    AddBall(CharacterPool.X[h.slot] + h.view, CharacterPool.Y[h.slot]);
  }
  if (k == kind::PodCapsule) {
    CapsuleGlow(h);
    pu.HelperPodDockedFrames = pu.LeftPodDocked = pu.RightPodDocked = 0;
    Sound(h, 13);
    SpawnCharacter(kind::HelperPod, CharacterPool.X[h.slot], CharacterPool.Y[h.slot], 0, 1);
    SpawnCharacter(kind::HelperPod, CharacterPool.X[h.slot], CharacterPool.Y[h.slot], 0, 2);
  }
  if (KindIn(h, kind::RingCapsule, kind::PodCapsule) && IsBall(h.v)) Bounce(h);
  Remove(h);
  Sound(h, 2);
  Take();
}

void ReactLetter(Hit& h) {
  Mark(h);
  Burst(h);
  if (KindIn(h, kind::LetterA, kind::LetterC)) {
    Sparks(h, 251, 251);
    Ring(h, CharacterPool.X[h.slot], 10, 251, 250);
    media::PlaySe(13);
    if (CheckLetterSequence(KindOf(h))) AwardLetterBonus(CharacterPool.X[h.slot], CharacterPool.Y[h.slot]);
    Bounce(h);
  }
  Remove(h);
  Sound(h, 2);
  Take();
}

void ReactBrick(Hit& h) {
  if (KindOf(h) == kind::Brick) {
    QuietScore(h, 100);
    ++PlayCounters.BricksDestroyed;
  }
  if (KindOf(h) == kind::Ambusher) Score(h, 500);
  Mark(h);
  Burst(h);
  if (KindOf(h) == kind::Brick) Sparks(h, 255, 250);
  if (KindOf(h) == kind::Ambusher) Sparks(h, 255, 255);
  if (KindIn(h, kind::Brick, kind::Ambusher) && IsBall(h.v)) Bounce(h);
  Remove(h);
  BreakSound(h);
  Take();
}

void ReactFallingBrick(Hit& h) {
  auto& p = CharacterPool;
  Mark(h);
  const bool falling_brick = KindOf(h) == kind::FallingBrick;
  if (falling_brick && p.Mode[h.slot] == 2) Score(h, 300);
  if (falling_brick && p.Mode[h.slot] == 1) {
    // A resting brick is replaced by a released one.
    SpawnCharacter(kind::FallingBrick, p.X[h.slot], p.Y[h.slot], 0, 2);
    Sparks(h, 249, 249, 3, kSparkLife, 30);
    Sound(h, 3);
  }
  if (falling_brick && p.Mode[h.slot] == 2) {
    Sparks(h, 249, 249);
    Burst(h);
    BreakSound(h);
  }
  if (KindOf(h) == kind::FallingBrick && IsBall(h.v)) Bounce(h);
  Remove(h);
  Take();
}

void ReactBlockOrCrate(Hit& h) {
  auto& p = CharacterPool;
  auto& b = BallTable;
  const bool crate = KindIn(h, kind::BrickCrate, kind::FallingBrickCrate);
  if (KindOf(h) == kind::HardBlock) Score(h, 1000);
  if (IsBall(h.v) && crate && p.Mode[h.slot] == 0) Score(h, KindOf(h) == kind::BrickCrate ? 500 : 800);
  Mark(h);
  const bool breaks = IsOther(h.v) || (crate && p.Mode[h.slot] > kCrateBreakMode);
  if (breaks) Burst(h);
  if (KindOf(h) == kind::HardBlock) Sparks(h, 253, 253);
  if (crate) Sparks(h, 255, 254);
  if (IsBall(h.v) && KindOf(h) == kind::HardBlock) {
    // The hard block kicks a ball off at full speed, whichever way it came.
    if (HitPass.BounceTaken == 0) {
      b.DY[h.v] = -b.DY[h.v];
      b.DY[h.v] = b.DY[h.v] > 0 ? kKickDY : -kKickDY;
    }
    b.PaddleContactHold[h.v] = 0;
    p.Mode[h.slot] = 1;  // its hit flash
    Sound(h, 15, -450);
  }
  if (IsBall(h.v) && crate && p.Mode[h.slot] == 0) {
    Bounce(h);
    p.Mode[h.slot] = 1;
    p.Counter2[h.slot] = kCrateOpenFrames;
  }
  if (IsOther(h.v) || (crate && p.Mode[h.slot] > kCrateBreakMode)) {
    if (KindOf(h) == kind::BrickCrate) Score(h, 1500);
    if (KindOf(h) == kind::FallingBrickCrate) Score(h, 2000);
    Remove(h);
    BreakSound(h);
  } else {
    Sound(h, 4);
  }
  Take();
}

void ReactFlyer(Hit& h) {
  const bool gunner = KindOf(h) == kind::Gunner;
  Score(h, gunner ? 800 : 500);
  Mark(h);
  BigBurst(h);
  if (gunner)
    Sparks(h, 253, 249, kSparkSpeedRange, 35, 80);
  else
    Sparks(h, 255, 255, kSparkSpeedRange, 35, 80);
  Sound(h, 4);
  Sound(h, 5);
  Bounce(h);
  Remove(h);
  Take();
}

void ReactRotor(Hit& h) {
  auto& p = CharacterPool;
  Mark(h);
  if (p.Mode[h.slot] == 0) {
    Sparks(h, 249, 249);
    Burst(h, kLayerBottom);
    SpawnCharacter(kind::HomingShotC, p.X[h.slot], p.Y[h.slot], 1, 4);
    Score(h, IsBall(h.v) ? 500 : 100);
    Sound(h, 5);
    Sound(h, 2);
  }
  Bounce(h);
  Remove(h);
  Take();
}

void ReactSplitter(Hit& h) {
  auto& p = CharacterPool;
  Mark(h);
  Bounce(h);
  const int32_t mode = p.Mode[h.slot];
  if (mode == 5) {
    Sparks(h, 254, 254);
    ++p.Aux2[h.slot];
    if (IsOther(h.v) || (IsBall(h.v) && p.Aux2[h.slot] >= kSplitterHitsToBreak)) {
      Burst(h, kLayerBottom);
      Score(h, IsOther(h.v) ? 100 : 1000);
      BreakSound(h);
      Remove(h);
    }
    if (IsBall(h.v)) {
      Sound(h, 3);
      p.Mode[h.slot] = 6;
    }
  } else if (mode >= 2 && mode <= 4) {
    Sparks(h, 254, 254);
    if (IsOther(h.v)) {
      Score(h, 100);
      Burst(h, kLayerBottom);
      BreakSound(h);
      Remove(h);
    } else if (IsBall(h.v)) {
      Sound(h, 3);
    }
  } else if (mode == 0) {
    Sparks(h, 254, 254);
    if (IsBall(h.v)) {
      Score(h, 1000);
      for (int32_t piece = 2; piece <= 4; ++piece)
        SpawnCharacter(kind::Splitter, p.X[h.slot], p.Y[h.slot], 0, piece);
      Sound(h, 7, -450);
      p.Mode[h.slot] = 1;
    } else if (IsOther(h.v)) {
      Score(h, 500);
      Burst(h, kLayerBottom);
      BreakSound(h);
      Remove(h);
    }
  }
  Take();
}

void ReactDebris(Hit& h) {
  auto& p = CharacterPool;
  Sparks(h, 253, 253);
  Sound(h, 9);
  if (IsBall(h.v)) Sound(h, 25);
  if (IsOther(h.v)) {
    Score(h, 100);
    Burst(h, kLayerBottom);
    Remove(h);
  } else if (IsBall(h.v) && p.Mode[h.slot] == 1) {
    Score(h, 200);
    for (int32_t f = 1; f <= kBombsFromDebris; ++f)
      SpawnCharacter(kind::Bomb, p.X[h.slot] + h.view, p.Y[h.slot], 0, f);
    Burst(h, kLayerBottom);
    Remove(h);
  } else if (IsBall(h.v) && p.Mode[h.slot] == 0) {
    // Resting debris is knocked loose toward where the ball met it.
    p.DX[h.slot] = 2 * h.k;
    p.DY[h.slot] = kDebrisKnockDY;
    p.Mode[h.slot] = 1;
    p.Param[h.slot] = kDebrisImmunity;
    Bounce(h);
  }
  Take();
}

void ReactCarrier(Hit& h) {
  auto& p = CharacterPool;
  Mark(h);
  if (p.Mode[h.slot] == 1) {
    // Its hull lets the ball through; ten contacts bring it down.
    SparksAt(h, PointX(h), 255, 255);
    ++p.Aux[h.slot];
    p.Aux2[h.slot] = kCarrierLift;
    Explode(p.X[h.slot] + kProbeStride * h.k, p.Y[h.slot], 0, kLayerBottom);
    if (p.Aux[h.slot] >= kCarrierHits) BigEnemyDeath(h);
    Sound(h, 4);
    Sound(h, 5);
    return;
  }
  if (p.Mode[h.slot] == 0) SparksAt(h, PointX(h), 253, 253);
  Bounce(h);
  Take();
}

void ReactBomb(Hit& h) {
  Score(h, IsBall(h.v) ? 400 : 100);
  Burst(h);
  Sparks(h, 254, 254);
  BreakSound(h);
  Bounce(h);
  Remove(h);
  Take();
}

void ReactShot(Hit& h) {
  Burst(h);
  Sparks(h, 254, 254);
  BreakSound(h);
  Bounce(h);
  Remove(h);
  Take();
}

void ReactHoming(Hit& h) {
  Burst(h);
  if (KindOf(h) == kind::Missile)
    Sparks(h, 254, 252);
  else
    Sparks(h, 253, 249);
  BreakSound(h);
  Bounce(h);
  Remove(h);
  Take();
}

void ReactOrb(Hit& h) {
  Score(h, 200);
  Burst(h);
  Sparks(h, 251, 249);
  BreakSound(h);
  Bounce(h);
  Remove(h);
  Take();
}

void ReactCluster(Hit& h) {
  auto& p = CharacterPool;
  Score(h, 500, -kClusterScoreAboveY);
  Ring(h, p.X[h.slot] + h.view, 12, 251, 249);
  if (IsBall(h.v)) {
    Score(h, 2000);
    // A ball's hit scatters the cluster's five orbs upward.
    struct Orb {
      int32_t kind, dx, dy, step_x, step_y;
    } constexpr kOrbs[5] = {
        {kind::Orb, -15, -15, -5, -10},      {kind::OrbFast, 15, -15, -2, -12}, {kind::OrbFaster, -15, 15, 0, -15},
        {kind::OrbFast, 15, 15, 2, -12},     {kind::Orb, 0, 0, 5, -10},
    };
    const int32_t x = p.X[h.slot], y = p.Y[h.slot];
    for (const auto& o : kOrbs) {
      // Only orb requests report their slot, so the steps can be set here
      // because every piece is an orb kind; 0 is a dropped request.
      const int32_t s = SpawnCharacter(o.kind, x + o.dx, y + o.dy, 0, kOrbBallistic);
      if (s > 0) {
        p.DX[s] = o.step_x;
        p.DY[s] = o.step_y;
      }
    }
  }
  ClusterBurst(h);
  Sparks(h, 251, 249, kSparkSpeedRange, 30);
  Sound(h, 9);
  Sound(h, 15, -300);
  Sound(h, 2);
  Bounce(h);
  Remove(h);
  Take();
}

void PodDeath(Hit& h) {
  Sparks(h, 255, 254);
  Ring(h, CharacterPool.X[h.slot] + h.view, 12, 251, 249);
  Sound(h, 9);
  Sound(h, 15, -300);
  Sound(h, 2);
  Bounce(h);
}

void ReactBeamPod(Hit& h) {
  Score(h, 800);
  WideBurst(h);
  PodDeath(h);
  Remove(h);
  Take();
}

void ReactCoreOrPod(Hit& h) {
  auto& p = CharacterPool;
  Score(h, 1000);
  WideBurst(h);
  PodDeath(h);
  if (KindOf(h) == kind::Core) {
    // The core dies over a few frames of its own; its satellites watch it.
    p.Counter1[h.slot] = 1;
    p.Aux2[h.slot] = 1;
  } else {
    Remove(h);
  }
  Take();
}

void ReactWalker(Hit& h) {
  auto& p = CharacterPool;
  Mark(h);
  SparksAt(h, PointX(h), 255, 255);
  ++p.Aux[h.slot];
  Explode(p.X[h.slot] + kProbeStride * h.k, p.Y[h.slot], 0, kLayerBottom);
  if (p.Aux[h.slot] >= kWalkerHits) BigEnemyDeath(h);
  Sound(h, 4);
  Sound(h, 5);
  if (KindOf(h) == kind::Walker) SparksAt(h, PointX(h), 255, 254);
  p.VY100[h.slot] = kWalkerJolt;
  if (KindOf(h) == kind::Walker) Bounce(h);
  Take();
}

// How a group decides whether a probe point hits.
enum class HitTest {
  Any,        // any hitter
  Fresh,      // a ball whose flag is clear, or a weapon
  BallOnly,   // any ball
  FirstOnly,  // any hitter, while the character is still there
  Wide,       // on the world's screen width: a fresh ball or the shield
  Debris,     // any hitter, still there and past its immunity
  Bomb,       // any hitter, still there and armed
  Homing,     // any hitter once its immunity ran out
  Orb,        // any hitter once its age is not negative
  TwoRows,    // any hitter at the point or one row below it
};

struct ReactionGroup {
  int32_t first, last;
  int32_t reach;  // points -reach..reach
  HitTest test;
  bool stops;     // probing ends at the first point that hits
  void (*react)(Hit&);
};

// In the order in which they are tested; at most one applies.
constexpr ReactionGroup kGroups[] = {
    {kind::RingCapsule, kind::PowerBallCapsule, 3, HitTest::Any, false, ReactCapsule},
    {kind::LetterA, kind::LetterC, 4, HitTest::BallOnly, false, ReactLetter},
    {kind::Brick, kind::Ambusher, 3, HitTest::Fresh, false, ReactBrick},
    {kind::FallingBrick, kind::FallingBrick, 3, HitTest::Fresh, false, ReactFallingBrick},
    {kind::HardBlock, kind::FallingBrickCrate, 3, HitTest::Fresh, false, ReactBlockOrCrate},
    {kind::Diver, kind::Diver, 4, HitTest::FirstOnly, false, ReactFlyer},
    {kind::Looper, kind::Gunner, 3, HitTest::FirstOnly, false, ReactFlyer},
    {kind::Rotor, kind::Rotor, 3, HitTest::Fresh, true, ReactRotor},
    {kind::Splitter, kind::Splitter, 4, HitTest::Fresh, true, ReactSplitter},
    {kind::Debris, kind::Debris, 1, HitTest::Debris, true, ReactDebris},
    {kind::Carrier, kind::Carrier, 15, HitTest::Wide, true, ReactCarrier},
    {kind::Bomb, kind::Bomb, 1, HitTest::Bomb, true, ReactBomb},
    {kind::Shot, kind::Shot, 3, HitTest::FirstOnly, true, ReactShot},
    {kind::HomingShot, kind::HomingShotC, 2, HitTest::Homing, true, ReactHoming},
    {kind::Missile, kind::Missile, 2, HitTest::Homing, true, ReactHoming},
    {kind::Orb, kind::Orb, 3, HitTest::Orb, true, ReactOrb},
    {kind::Satellite, kind::Satellite, 3, HitTest::Orb, true, ReactOrb},
    {kind::Cluster, kind::WideCluster, 3, HitTest::Any, true, ReactCluster},
    {kind::BeamPod, kind::BeamPod, 3, HitTest::FirstOnly, true, ReactBeamPod},
    {kind::Core, kind::Hatch, 3, HitTest::TwoRows, true, ReactCoreOrPod},
    {kind::Walker, kind::Walker, 5, HitTest::Wide, true, ReactWalker},
};

const ReactionGroup* GroupOf(int32_t slot) {
  const int32_t k = CharacterPool.Kind[slot];
  for (const auto& g : kGroups) {
    if (k < g.first || k > g.last) continue;
    // Cores and pods are hit only while alive.
    if (g.test == HitTest::TwoRows && CharacterPool.Counter1[slot] != 0) return nullptr;
    return &g;
  }
  return nullptr;
}

// Reads the point and decides; may turn the shield into its stand-in ball.
bool PointHits(const ReactionGroup& g, Hit& h, int32_t kind0) {
  const auto& p = CharacterPool;
  const int32_t x = PointX(h), y = p.Y[h.slot];
  int32_t v = GetHitCell(x, y);
  const bool fresh_ball = IsBall(v) && BallTable.HitFlag[v] == 0;
  const bool still_there = p.Kind[h.slot] == kind0;
  bool hit = false;
  switch (g.test) {
    case HitTest::Any: hit = v > 0; break;
    case HitTest::Fresh: hit = fresh_ball || IsOther(v); break;
    case HitTest::BallOnly: hit = IsBall(v); break;
    case HitTest::FirstOnly: hit = v > 0 && still_there; break;
    case HitTest::Wide: {
      const int32_t world_x = p.X[h.slot] + kProbeStride * h.k;
      hit = world_x >= kWorldLeft && world_x <= kWorldRight && (fresh_ball || v == kHitPodShield);
      if (hit && v == kHitPodShield) v = kShieldAsBall;
      break;
    }
    case HitTest::Debris: hit = v > 0 && still_there && p.Param[h.slot] == 0; break;
    case HitTest::Bomb: hit = v > 0 && still_there && p.Param[h.slot] > kBombArmedAbove; break;
    case HitTest::Homing: hit = v > 0 && p.Aux[h.slot] == 0; break;
    case HitTest::Orb: hit = v > 0 && p.Counter4[h.slot] >= 0; break;
    case HitTest::TwoRows:
      if (v == 0) v = GetHitCell(x, y + kProbeStride);
      hit = v > 0;
      break;
  }
  h.v = v;
  return hit;
}

void HitCharacter(int32_t slot, int32_t view) {
  auto& p = CharacterPool;
  const ReactionGroup* g = GroupOf(slot);
  if (g == nullptr) return;
  const int32_t kind0 = p.Kind[slot];
  // Timers that gate the tests.
  if (g->test == HitTest::Debris && p.Param[slot] > 0) --p.Param[slot];
  if (g->test == HitTest::Orb) ++p.Counter4[slot];
  for (int32_t k = -g->reach; k <= g->reach; ++k) {
    Hit h{slot, 0, k, view};
    if (!PointHits(*g, h, kind0)) continue;
    g->react(h);
    if (g->stops) break;
  }
  if (g->test == HitTest::Homing && p.Aux[slot] > 0) --p.Aux[slot];
}

}  // namespace

void HitCharactersByBalls(int32_t view_offset_x) {
  if (PlayCounters.ShipDestroyedCounter > 0 || ScrollState.StageClearCounter > 0) return;
  HitPass.BounceTaken = 0;
  for (int32_t slot = kFirstCharacterSlot; slot <= kLastCharacterSlot; ++slot) {
    if (CharacterPool.Kind[slot] <= 0) continue;
    HitCharacter(slot, view_offset_x);
  }
}

}  // namespace game
