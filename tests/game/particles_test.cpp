/*
 * Drives the particle, spark and burst code one call at a time and reads the results back from the
 * global pools, grids and back buffer. A test puts particles into pool slots, lets UpdateParticles
 * move them or DrawParticles paint them, then looks at slots and pixels. Pass 1 of drawing paints
 * outlines and also moves the sparks, pass 2 paints cores and lets bullets hit the ship, so
 * drawing changes play state too. The pools are shared globals, so the fixture clears them and
 * reseeds the random generator before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "game/ball_prog.h"
#include "game/cell_grid.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

class Particles : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    BuildStepTables();
    BuildDotStencils();
    BuildCircleTables();
    ParticlePool = {};
    SparkPool = {};
    BurstState = {};
    RingPool = {};
    BallTable = {};
    ShipState = {};
    PlayCounters = {};
    ScrollState = {};
    FrameClock = {};
    ScreenFlash = {};
    WeaponItems = {};
    TerrainGrid = {};
    HitGrid = {};
    MapEditor.MapEditMode = 0;
    // Cycle4 must not be 1 here: on that frame bullet cores are drawn in 250, and the check for
    // 251 would fail.
    FrameClock.Cycle2 = FrameClock.Cycle4 = FrameClock.Cycle8 = 2;
    ShipState.ShipX = 320;
    ShipState.ShipY = 420;
    SetRandSeed(kStartRandSeed);
  }
  static int32_t Count(int32_t kind, int32_t first = 1, int32_t last = 700) {
    int32_t n = 0;
    for (int32_t s = first; s <= last; ++s) n += ParticlePool.Kind[s] == kind;
    return n;
  }
  static int32_t LiveSparks() {
    int32_t n = 0;
    for (int32_t s = kFirstSpark; s <= kLastSpark; ++s) n += SparkPool.Active[s] != 0;
    return n;
  }
  // One bullet of kind in slot 541 at (x, y) moving at speed along angle.
  static void PutBullet(int32_t kind, int32_t x, int32_t y, int32_t delay, int32_t angle = 270, int32_t speed = 0) {
    // ASSERT_EQ needs a void function and on failure leaves just this helper, not the calling
    // test. The speed goes in where burst particles carry their life.
    ASSERT_EQ(SpawnParticle(x, y, angle, 251, 249, delay, speed, -1, 0, kind), 1);
  }
};

TEST_F(Particles, BulletLineLaysOutInThirdsAndFallsWithTheScroll) {
  ScrollState.ScrollSpeed = 1;
  FireBullets(320, 100, 270, 10, 15, kBulletWallStopped);
  ASSERT_EQ(Count(kBulletWallStopped), 15);
  const auto& pp = ParticlePool;
  for (int32_t k = 1; k <= 15; ++k) {
    const int32_t s = kBulletFirst + k - 1;
    EXPECT_EQ(pp.X[s], 320) << k;
    // Neighbours stand a third of the speed apart, and the truncating division comes last: 290 / 3
    // gives 96 and 280 / 3 gives 93, where steps of 10 / 3 = 3 would give 97 and 94.
    EXPECT_EQ(pp.Y[s], (300 - 10 * (k - 1)) / 3) << k;
    EXPECT_EQ(pp.Delay[s], k) << k;
    EXPECT_EQ(pp.Life[s], 10) << k;
    EXPECT_EQ(pp.Step[s], -k) << k;
    EXPECT_EQ(pp.Group[s], -1) << k;
    EXPECT_EQ(pp.CoreColour[s], 251);
    EXPECT_EQ(pp.OutlineColour[s], 249);
  }
  EXPECT_EQ(pp.Y[kBulletFirst + 1], 96);
  EXPECT_EQ(pp.Y[kBulletFirst + 2], 93);
  // Delay 1 hides the first bullet but does not hold it back: it moves 10 for its speed and 1 for
  // the scroll, from y 100 to 111.
  UpdateParticles();
  EXPECT_EQ(pp.Y[kBulletFirst], 100 + 10 + 1);
  EXPECT_EQ(pp.X[kBulletFirst], 320);
  // During the stage-3 chase the scroll does not carry bullets.
  ScrollState.ChaseMode = 1;
  UpdateParticles();
  EXPECT_EQ(pp.Y[kBulletFirst], 100 + 10 + 1 + 10);
}

TEST_F(Particles, BulletKindsColoursDelaysAndAFullRange) {
  FireBullets(100, 100, 0, 5, 12, kBulletWallCrossingAWhile);
  EXPECT_EQ(ParticlePool.Delay[kBulletFirst], 0);       // 1 div 3
  EXPECT_EQ(ParticlePool.Delay[kBulletFirst + 11], 4);  // 12 div 3
  EXPECT_EQ(ParticlePool.CoreColour[kBulletFirst], 253);
  FireBullets(100, 100, 0, 5, 3, 4);  // not a bullet kind: nothing
  EXPECT_EQ(Count(4), 0);
  // 160 bullet slots: a line of 200 fills them and stops quietly.
  FireBullets(100, 100, 0, 5, 200, kBulletHarmless);
  // The first line holds 12 of the 160 slots, so 148 of the 200 harmless bullets find room.
  EXPECT_EQ(Count(kBulletWallCrossingAWhile) + Count(kBulletHarmless), kBulletLast - kBulletFirst + 1);
  EXPECT_EQ(SpawnParticle(1, 1, 0, 1, 1, 0, 1, -1, 0, kBulletWallCrossing), 0);
  EXPECT_EQ(Count(kBulletHarmless, 1, kBulletFirst - 1), 0);
}

TEST_F(Particles, BulletsMeetHitCellsWallsAndTheScreenEdge) {
  // Delay goes on counting down below 0, so a negative value tells how long a bullet has been
  // visible. At a wall kBulletWallStopped vanishes without a spark at -5 and with one at -11;
  // kBulletWallCrossingAWhile passes at -30 but not at -31.
  struct Case {
    int32_t kind, hit, wall, scroll, delay, x;
    bool stays;
    int32_t sparks;
  } cases[] = {
      {kBulletWallStopped, 12, 0, 1, 0, 320, false, 1},
      {kBulletWallCrossing, 1, 0, 1, 0, 320, false, 1},
      {kBulletWallCrossingAWhile, 99, 0, 1, 0, 320, false, 1},
      {kBulletHarmless, 12, 0, 1, 0, 320, true, 0},  // flies through the weapons
      {kBulletWallStopped, 0, 15, 1, -5, 320, false, 0},
      {kBulletWallStopped, 0, 15, 1, -11, 320, false, 1},
      {kBulletWallStopped, 0, 4, 1, -11, 320, false, 1},
      {kBulletWallStopped, 0, 30, 1, -11, 320, true, 0},  // a body is no wall
      {kBulletWallStopped, 0, 15, 0, -11, 320, true, 0},  // walls stop bullets only at scroll 1
      {kBulletWallStopped, 0, 15, 2, -11, 320, true, 0},
      {kBulletWallCrossing, 0, 15, 1, -50, 320, true, 0},
      {kBulletWallCrossingAWhile, 0, 15, 1, -30, 320, true, 0},
      {kBulletWallCrossingAWhile, 0, 15, 1, -31, 320, false, 1},
      {kBulletHarmless, 0, 15, 1, -50, 320, true, 0},
      {kBulletWallStopped, 0, 0, 1, 0, 6, false, 0},  // off the screen area
      {kBulletWallStopped, 0, 0, 1, 1, 6, true, 0},   // still hidden: stays
      {kBulletWallStopped, 0, 0, 1, 0, 7, true, 0},
  };
  for (const auto& c : cases) {
    // A leftover bullet would push the next one out of kBulletFirst, and old sparks or marked
    // cells would change the outcome of the next case.
    ParticlePool = {};
    SparkPool = {};
    TerrainGrid = {};
    HitGrid = {};
    ScrollState.ScrollSpeed = c.scroll;
    PutBullet(c.kind, c.x, 200, c.delay, 0, 3);
    if (c.hit) MarkHitCells(c.x, 200, 0, 0, c.hit);
    if (c.wall) MarkTerrainCells(c.x, 200, 0, 0, c.wall);
    UpdateParticles();
    const auto& pp = ParticlePool;
    EXPECT_EQ(pp.Kind[kBulletFirst] != 0, c.stays) << c.kind << " hit " << c.hit << " wall " << c.wall
                                                   << " delay " << c.delay << " x " << c.x;
    EXPECT_EQ(LiveSparks(), c.sparks) << c.kind << " delay " << c.delay;
    if (c.stays) {
      EXPECT_EQ(pp.X[kBulletFirst], c.x + 3);
      EXPECT_EQ(pp.Y[kBulletFirst], 200 + c.scroll);
      EXPECT_EQ(pp.Delay[kBulletFirst], c.delay - 1);
    }
  }
}

TEST_F(Particles, BulletsHitTheShipInEitherBoxOnce) {
  // The bullet stays at (320, 300) and the ship moves around it, to the last pixel that hits and
  // the first that misses. The wide box reaches 54 pixels to either side (374 hits, 375 misses)
  // and begins at ship y 286; the narrow one reaches 34 (354 hits, 355 misses) and ends at ship y
  // 339.
  struct Case {
    int32_t kind, ship_x, ship_y, delay, destroyed;
    bool hits;
  } cases[] = {
      {kBulletWallStopped, 320, 310, 0, 0, true},   // inside both boxes: once
      {kBulletWallStopped, 374, 300, 0, 0, true},   // the wide box
      {kBulletWallStopped, 375, 300, 0, 0, false},
      {kBulletWallStopped, 266, 286, 0, 0, true},
      {kBulletWallStopped, 320, 285, 0, 0, false},
      {kBulletWallStopped, 320, 319, 0, 0, true},
      {kBulletWallCrossing, 354, 339, 0, 0, true},  // the narrow box below
      {kBulletWallCrossing, 355, 339, 0, 0, false},
      {kBulletWallCrossing, 320, 340, 0, 0, false},
      {kBulletWallCrossingAWhile, 320, 300, 0, 0, true},
      {kBulletHarmless, 320, 310, 0, 0, false},
      {kBulletWallStopped, 320, 310, 1, 0, false},  // hidden bullets do not hit
      {kBulletWallStopped, 320, 310, 0, 1, false},  // nor a destroyed ship
  };
  for (const auto& c : cases) {
    ParticlePool = {};
    ShipState.ShipDamage = 0;
    ShipState.ShipX = c.ship_x;
    ShipState.ShipY = c.ship_y;
    PlayCounters.ShipDestroyedCounter = c.destroyed;
    PutBullet(c.kind, 320, 300, c.delay);
    // No update runs between spawning and drawing, so the delay tested is the one in the table.
    // Hits belong to pass 2 alone; counting them in both would double the damage.
    DrawParticles(1);
    EXPECT_EQ(ShipState.ShipDamage, 0) << "pass 1 never hits";
    DrawParticles(2);
    EXPECT_EQ(ShipState.ShipDamage, c.hits ? 2 : 0) << c.kind << " at " << c.ship_x << "," << c.ship_y;
    // A bullet that hits gives up its slot, so it cannot hit again next frame; one that misses
    // stays.
    EXPECT_EQ(ParticlePool.Kind[kBulletFirst] == 0, c.hits);
  }
}

TEST_F(Particles, StencilsOutlineFirstCoreSecond) {
  // The offset shifts burst particles but not bullets: the head at x 100 covers 107 to 112, while
  // the bullet at 300 stays on 297 to 303.
  ShipState.ViewOffsetX = 10;
  BurstState.BurstActive = 1;
  ASSERT_EQ(SpawnParticle(100, 100, 0, 254, 250, 0, 10, 1, 0, kBurstHead), 1);
  ASSERT_EQ(SpawnParticle(200, 100, 0, 254, 250, 1, 10, 1, 0, kBurstFollower), 1);  // still hidden
  PutBullet(kBulletWallStopped, 300, 200, 0);
  DrawParticles(1);
  // The burst particle at x + view offset, 6 by 6 from 3 up and left.
  EXPECT_EQ(Back().At(107, 97), 0);
  EXPECT_EQ(Back().At(108, 97), 250);
  EXPECT_EQ(Back().At(108, 98), 0);  // pass 1 leaves the core
  // The bullet, 7 by 7 centred.
  EXPECT_EQ(Back().At(297, 200), 249);
  EXPECT_EQ(Back().At(303, 200), 249);
  EXPECT_EQ(Back().At(300, 197), 249);
  EXPECT_EQ(Back().At(297, 197), 0);
  DrawParticles(2);
  EXPECT_EQ(Back().At(108, 98), 254);
  EXPECT_EQ(Back().At(111, 101), 254);
  EXPECT_EQ(Back().At(300, 200), 251);
  EXPECT_EQ(Back().At(297, 200), 249);
  for (int y = 90; y < 110; ++y)
    for (int x = 190; x < 220; ++x) ASSERT_EQ(Back().At(x, y), 0) << "a hidden particle is not drawn";
  // Bullet cores blink to 250 on the first of every four frames.
  FrameClock.Cycle4 = 1;
  DrawParticles(2);
  EXPECT_EQ(Back().At(300, 200), 250);
  // Without bursts only the bullet slots are drawn.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  BurstState.BurstActive = 0;
  DrawParticles(1);
  EXPECT_EQ(Back().At(108, 97), 0);
  EXPECT_EQ(Back().At(297, 200), 249);
}

TEST_F(Particles, WithoutTheLockNothingIsWrittenButPlayGoesOn) {
  PutBullet(kBulletWallStopped, 320, 300, 0);
  ShipState.ShipY = 310;
  SpawnSparks(200, 200, -1, -1, 1, 255, 251, 20, 1);
  const int32_t spark_x = SparkPool.X[1], spark_y = SparkPool.Y[1];
  // These failures use up the retries of one lock, so the pass has to do without it; pass 2 needs
  // a fresh set.
  Back().FailNextLocks(media::kLockRetries);
  DrawParticles(1);
  Back().FailNextLocks(media::kLockRetries);
  DrawParticles(2);
  EXPECT_EQ(Drawn(), Box{});
  EXPECT_EQ(ShipState.ShipDamage, 2);
  EXPECT_TRUE(SparkPool.X[1] != spark_x || SparkPool.Y[1] != spark_y) << "the spark still moved";
}

TEST_F(Particles, SparksCostFiveDrawsAndTakeFreeSlotsInOrder) {
  // With slot 2 taken, the three sparks asked for by the last argument go to slots 1, 3 and 4,
  // making four live.
  SparkPool.Active[2] = 1;
  SpawnSparks(100, 200, -1, -1, 5, 255, 251, 20, 3);
  EXPECT_EQ(LiveSparks(), 4);
  EXPECT_EQ(SparkPool.Active[4], 1);
  EXPECT_EQ(SparkPool.Active[5], 0);
  // The same numbers drawn by hand: x, y, the spread's, angle, speed.
  SetRandSeed(kStartRandSeed);
  for (int32_t s : {1, 3, 4}) {
    // Declarators are evaluated left to right, so x is drawn before y, and below the angle before
    // the speed.
    const int32_t x = 100 + Random(10) - 5, y = 200 + Random(10) - 5;
    // The value is unused, but the draw must be made: without it the angle would get this number
    // and all later ones would be out of step.
    Random(-1);
    const int32_t angle = Random(360), speed = Random(5) + 3;
    EXPECT_EQ(SparkPool.X[s], x) << s;
    EXPECT_EQ(SparkPool.Y[s], y) << s;
    EXPECT_EQ(SparkPool.Angle[s], angle) << s;
    EXPECT_EQ(SparkPool.Speed[s], speed) << s;
    EXPECT_EQ(SparkPool.Age[s], 0);
    EXPECT_EQ(SparkPool.Life[s], 20);
    EXPECT_EQ(SparkPool.CoreColour[s], 255);
    EXPECT_EQ(SparkPool.GlowColour[s], 251);
  }
  // A full pool places none and draws nothing.
  for (int32_t s = kFirstSpark; s <= kLastSpark; ++s) SparkPool.Active[s] = 1;
  const int32_t before = RandomGenerator.RandSeed;
  SpawnSparks(100, 200, -1, -1, 5, 255, 251, 20, 3);
  EXPECT_EQ(RandomGenerator.RandSeed, before);
}

TEST_F(Particles, SparkIsAPlusForHalfItsLifeThenADot) {
  SparkPool.Active[1] = 1;
  SparkPool.X[1] = 200, SparkPool.Y[1] = 100;
  SparkPool.Angle[1] = 0, SparkPool.Speed[1] = 3;
  SparkPool.Life[1] = 4;
  SparkPool.CoreColour[1] = 255, SparkPool.GlowColour[1] = 251;
  // With life 4 the plus shows at ages 0 and 1 and the dot at 2 to 4. A spark is drawn before it
  // moves, so frame f finds it at 200 + 3 * f; the fifth draw takes its age to 5 and frees it.
  const bool plus[] = {true, true, false, false, false};
  for (int f = 0; f < 5; ++f) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    ASSERT_EQ(SparkPool.Active[1], 1) << f;
    const int32_t x = 200 + 3 * f;
    DrawParticles(1);
    EXPECT_EQ(Back().At(x, 100), 255) << f;
    EXPECT_EQ(Back().At(x + 1, 100), plus[f] ? 251 : 0) << f;
    EXPECT_EQ(Back().At(x, 99), plus[f] ? 251 : 0) << f;
  }
  EXPECT_EQ(SparkPool.Active[1], 0);  // age 5 passed life 4
  DrawParticles(2);                   // pass 2 leaves the sparks alone
  // At the clip rectangle's rim a spark is freed without being drawn.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  SparkPool.Active[1] = 1, SparkPool.Age[1] = 0, SparkPool.X[1] = 1, SparkPool.Y[1] = 100;
  SparkPool.Active[2] = 1, SparkPool.Life[2] = 9, SparkPool.X[2] = 2, SparkPool.Y[2] = 477;
  DrawParticles(1);
  EXPECT_EQ(SparkPool.Active[1], 0);
  EXPECT_EQ(Back().At(1, 100), 0);
  EXPECT_EQ(SparkPool.Active[2], 1);
}

TEST_F(Particles, BurstArmsFollowTheirHeadAroundTheTurn) {
  // Arm 3 of a burst fired on stage frame 0 runs left (180 degrees) from
  // x 150 and is group 3, which turns by -80 at a bounce: straight up.
  WeaponItems.WeaponLevel = 128;
  SpawnBurst(150, 240, 128, 1);
  BurstState.BurstActive = 1;
  EXPECT_EQ(Count(kBurstHead), 4);
  EXPECT_EQ(Count(kBurstFollower), 4 * 59);
  EXPECT_EQ(ParticlePool.Kind[1], kBurstHead);
  EXPECT_EQ(Count(kBurstFollower, 1, kFollowerFirst - 1), 0);
  EXPECT_EQ(RingPool.Kind[kFirstRing], kRingHarmless);
  EXPECT_EQ(RingPool.MaxRadius[kFirstRing], 15);
  EXPECT_EQ(BurstState.BurstGroupCounter, 4);
  const auto& pp = ParticlePool;
  int32_t arm = 0;
  for (int32_t s = 1; s <= kFollowerLast; ++s) arm += pp.Group[s] == 3 && pp.Kind[s] != 0;
  ASSERT_EQ(arm, 60);
  // The head meets x < 6 on its 74th sub-step (x 4) and the last follower
  // passes that point 59 sub-steps later, before the head may bounce again.
  for (int frame = 0; frame < 7; ++frame) UpdateParticles();
  // The 74 + 59 = 133 sub-steps fit into the seven frames, so the whole arm has turned, to 180 -
  // 80 = 100 degrees. The step at that angle leaves x alone, which keeps every particle on x 4
  // while y shrinks.
  for (int32_t s = 1; s <= kFollowerLast; ++s) {
    if (pp.Group[s] != 3 || pp.Kind[s] == 0) continue;
    EXPECT_EQ(pp.Angle[s], 100) << s;
    EXPECT_EQ(pp.X[s], 4) << s;
    EXPECT_LT(pp.Y[s], 240) << s;
    EXPECT_EQ(pp.TurnTick[s], kNoTurn) << s;
  }
}

TEST_F(Particles, BurstHeadsMarkTheHitGridAndTheLastParticleEndsTheBursts) {
  // The seventh argument is a burst particle's life, 0 for the head and 5 for the follower; both
  // run out within one update, which makes several sub-steps.
  ASSERT_EQ(SpawnParticle(100, 100, 0, 254, 250, 0, 0, 1, 0, kBurstHead), 1);
  ASSERT_EQ(SpawnParticle(300, 300, 0, 254, 250, 0, 5, 1, 0, kBurstFollower), 1);
  MarkBurstHits();
  EXPECT_EQ(GetHitCell(100, 100), 0) << "nothing while no burst is active";
  BurstState.BurstActive = 1;
  MarkBurstHits();
  // 8 by 8 cells from the cell of (76, 76): x and y 72..135.
  EXPECT_EQ(GetHitCell(72, 72), 12);
  EXPECT_EQ(GetHitCell(135, 135), 12);
  EXPECT_EQ(GetHitCell(136, 100), 0);
  EXPECT_EQ(GetHitCell(100, 71), 0);
  EXPECT_EQ(GetHitCell(300, 300), 0) << "followers do not mark";
  // Life 0 lasts one sub-step more; the follower's 5 last the frame.
  UpdateParticles();
  EXPECT_EQ(ParticlePool.Kind[1], 0);
  EXPECT_EQ(ParticlePool.Kind[kFollowerFirst], 0);
  // The flag outlasts the particles by one update: the first frees both, the second finds none
  // left and clears it.
  EXPECT_EQ(BurstState.BurstActive, 1);
  UpdateParticles();
  EXPECT_EQ(BurstState.BurstActive, 0);
}

TEST_F(Particles, AuraSwellsCirclesItsBallAndShrinksAway) {
  BallTable.X[2] = 300, BallTable.Y[2] = 200;
  WeaponItems.WeaponLevel = 20;  // life 100, falling 2 a frame
  SpawnBallAura(2);
  BurstState.BurstActive = 1;
  ASSERT_EQ(Count(kBallAura, 1, 181), 181);
  EXPECT_EQ(ParticlePool.AuraV[1], 40);
  EXPECT_EQ(ParticlePool.AuraW[181], 40);  // 2 * 200 mod 360
  int32_t max_radius = 0;
  int frames = 0;
  // The cap of 200 frames makes the test fail rather than hang if the aura does not die.
  while (Count(kBallAura) > 0 && frames < 200) {
    UpdateParticles();
    ++frames;
    for (int32_t s = 1; s <= 181; ++s) {
      if (ParticlePool.Kind[s] == 0) continue;
      // For an aura particle Step is the current radius, unlike the negative numbers bullets hold
      // there.
      max_radius = std::max(max_radius, ParticlePool.Step[s]);
      // The aura circles (299, 199), one pixel up and left of the ball, and may stray from it by
      // twice its largest radius, 2 * 30 = 60.
      ASSERT_LE(std::abs(ParticlePool.X[s] - 299), 60);
      ASSERT_LE(std::abs(ParticlePool.Y[s] - 199), 60);
    }
  }
  // Grows 3 a frame to 30 while its life lasts (50 frames), then 1 a frame.
  EXPECT_EQ(max_radius, 30);
  // Life 100 falling by 2 lasts 50 frames, and shrinking from 30 by 1 takes 30 more.
  EXPECT_EQ(frames, 80);
  EXPECT_EQ(BurstState.BurstActive, 1);
  UpdateParticles();
  EXPECT_EQ(BurstState.BurstActive, 0);
}

TEST_F(Particles, AuraTakesWhatIsLeftOfItsSlots) {
  // With 450 slots taken, a whole aura of 181 would run on to slot 631, across the bullets that
  // start at 541; it has to stop at kAuraLast.
  for (int32_t s = 1; s <= 450; ++s) ParticlePool.Kind[s] = kBurstFollower;
  SpawnBallAura(1);
  EXPECT_EQ(Count(kBallAura), kAuraLast - 450);
  EXPECT_EQ(ParticlePool.Kind[kBulletFirst], 0);
}

}  // namespace
