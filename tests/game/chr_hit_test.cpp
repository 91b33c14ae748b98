/*
 * Runs the pass that lets balls and weapons strike characters and checks what each contact
 * removes, changes, spawns and pays. A test places characters in pool slots, stamps ball numbers
 * or weapon values into the hit grid, calls HitCharactersByBalls and then reads the shared tables
 * back. Movement and character behaviour do not run here, so grid marks, ball flags and explosions
 * stay as they are until a test changes them. For that reason, tests that make several passes
 * clear HitFlag, count it down or stamp the grid again themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ball_prog.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/weapons.h"

namespace {

using namespace game;

// World y shared by the placed characters and the marks over them; with 8 px cells it falls in
// grid row 25.
constexpr int32_t kY = 200;

class CharacterHits : public ::testing::Test {
 protected:
  // Tests also call this inside their loops to start a case afresh, so it has to wipe every table
  // the pass may have written, not just the pool.
  void SetUp() override {
    CharacterPool = {};
    BallTable = {};
    HitGrid = {};
    TerrainGrid = {};
    PlayCounters = {};
    ScrollState = {};
    ScrollState.Stage = 1;
    ShipState = {};
    PowerUpState = {};
    // Zeroing the table would lose the amount of the first letter bonus, so it is put back here;
    // later bonuses grow from it.
    PowerUpState.LetterBonusNext = kLetterBonusStep;
    WeaponItems = {};
    ScorePopups = {};
    // Hits draw random numbers for their explosions; a fixed seed makes every run draw the same
    // ones.
    SetRandSeed(1234);
  }
  // A character of kind k in the given slot at world (x, kY).
  static void Place(int32_t slot, int32_t k, int32_t x, int32_t mode = 0) {
    // Only these four fields are written. Param, the counters and the Aux fields keep what an
    // earlier character left in the slot, so a case that depends on them needs SetUp first.
    CharacterPool.Kind[slot] = k;
    CharacterPool.X[slot] = x;
    CharacterPool.Y[slot] = kY;
    CharacterPool.Mode[slot] = mode;
  }
  // Ball i flying over screen (x, kY), marked in the hit grid as it is drawn.
  static void BallOver(int32_t i, int32_t x, int32_t dy) {
    BallTable.Active[i] = 1;
    BallTable.State[i] = kBallFlying;
    BallTable.DY[i] = dy;
    // Extents count the cells beyond the first, so 5 and 5 stamp a 6 by 6 block. For x 300 that is
    // columns 34 to 39 (276 / 8 = 34) and rows 22 to 27, or pixels 272 to 319 across.
    MarkHitCells(x - 24, kY - 24, 5, 5, i);
  }
  // A weapon's hit value over one cell.
  static void WeaponOver(int32_t x, int32_t value) { MarkHitCells(x, kY, 0, 0, value); }
  static int32_t Count(int32_t k) {
    int32_t n = 0;
    // Starts at slot 1 because the pool is used from there; the hard block test places its block
    // in that slot.
    for (int s = 1; s <= kLastCharacterSlot; ++s) n += CharacterPool.Kind[s] == k;
    return n;
  }
  static int32_t Popups() {
    int32_t n = 0;
    for (int s = 0; s < kScorePopups; ++s) n += ScorePopups.Active[s];
    return n;
  }
};

TEST_F(CharacterHits, NothingWhileTheShipIsDownOrTheStageClears) {
  // SetUp zeroes both counters and each round raises just one, so either must be enough by itself
  // to stop the pass.
  for (int which = 0; which < 2; ++which) {
    SetUp();
    Place(100, kind::Brick, 300);
    BallOver(1, 300, 6);
    (which == 0 ? PlayCounters.ShipDestroyedCounter : ScrollState.StageClearCounter) = 1;
    HitCharactersByBalls(0);
    EXPECT_EQ(CharacterPool.Kind[100], kind::Brick);
    EXPECT_EQ(BallTable.DY[1], 6);
    EXPECT_EQ(PlayCounters.Score, 0);
  }
}

TEST_F(CharacterHits, OneBallBreaksOneBrickPerContact) {
  // The bricks stand at x 280, 300 and 320. The ball's block covers columns 34 to 39, which hold
  // the centres of the first two (columns 35 and 37), yet only the lower slot breaks: slots are
  // visited in ascending order and the first contact uses up the ball's hit.
  for (int32_t s : {100, 101, 102}) Place(s, kind::Brick, 280 + 20 * (s - 100));
  BallOver(1, 300, 6);
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[100], 0);
  EXPECT_EQ(CharacterPool.Kind[101], kind::Brick);
  EXPECT_EQ(CharacterPool.Kind[102], kind::Brick);
  EXPECT_EQ(BallTable.DY[1], -6);
  EXPECT_EQ(PlayCounters.Score, 100);
  EXPECT_EQ(PlayCounters.BricksDestroyed, 1);
  EXPECT_EQ(Popups(), 0);  // ordinary bricks pay silently
  // The ball's flag, counted down by its movement, blocks two more passes.
  for (int frame = 1; frame <= 3; ++frame) {
    // The hit left the flag at 3. It reads 2 and 1 in the next two passes, which spare brick 101,
    // and 0 in the third, which breaks it and turns DY from -6 back to 6.
    --BallTable.HitFlag[1];
    HitCharactersByBalls(0);
    EXPECT_EQ(CharacterPool.Kind[101], frame < 3 ? kind::Brick : 0) << frame;
  }
  EXPECT_EQ(BallTable.DY[1], 6);
}

TEST_F(CharacterHits, AnEarlierWeaponHitTakesThePassesBounce) {
  Place(100, kind::Brick, 100);
  Place(101, kind::Brick, 400);
  // The weapon's brick sits in the lower slot, so it is struck first. The ball still breaks its
  // own brick afterwards, but the pass has no bounce left to give it.
  WeaponOver(100, kHitRingOrPod);
  BallOver(1, 400, 6);
  // Set beforehand so that the clearing shows: the hold is dropped even when the ball does not
  // bounce.
  BallTable.PaddleContactHold[1] = 1;
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[100], 0);
  EXPECT_EQ(CharacterPool.Kind[101], 0);
  EXPECT_EQ(BallTable.DY[1], 6);  // passes through
  EXPECT_EQ(BallTable.PaddleContactHold[1], 0);
  EXPECT_EQ(PlayCounters.BricksDestroyed, 2);
}

// A ball moving down at DY 6 meets one character of each kind.
TEST_F(CharacterHits, WhatABallsHitDoes) {
  // The ball comes in at DY 6, so a want_dy of 6 means it passed through, -6 that it bounced and
  // -20 that it was kicked. The removed flag refers to the original slot only, which is why a
  // released falling brick counts as removed.
  struct Case {
    int32_t kind, mode, param, want_score, want_dy;
    bool removed;
  } cases[] = {
      {kind::Ambusher, 0, 0, 500, -6, true},
      {kind::FallingBrick, 2, 0, 300, -6, true},
      {kind::FallingBrick, 1, 0, 0, -6, true},  // released: a falling one takes its place
      {kind::HardBlock, 0, 0, 1000, -20, false},
      {kind::BrickCrate, 0, 0, 500, -6, false},  // opens
      {kind::BrickCrate, 5, 0, 0, 6, false},     // open: the ball passes
      {kind::BrickCrate, 16, 0, 1500, 6, true},  // bursts
      {kind::FallingBrickCrate, 0, 0, 800, -6, false},
      {kind::FallingBrickCrate, 16, 0, 2000, 6, true},
      {kind::Diver, 0, 0, 500, -6, true},
      {kind::Gunner, 0, 0, 800, -6, true},
      {kind::Rotor, 0, 0, 500, -6, true},
      {kind::Splitter, 0, 0, 1000, -6, false},  // splits
      {kind::Debris, 0, 0, 0, -6, false},       // knocked loose
      {kind::Debris, 1, 0, 200, 6, true},       // flying debris breaks into bombs
      {kind::Debris, 0, 3, 0, 6, false},        // still immune
      {kind::Bomb, 0, 6, 400, -6, true},
      {kind::Bomb, 0, 5, 0, 6, false},          // not armed yet
      {kind::Shot, 0, 0, 0, -6, true},
      {kind::HomingShot, 0, 0, 0, -6, true},
      {kind::Orb, 0, 0, 200, -6, true},
      {kind::BeamPod, 0, 0, 800, -6, true},
      {kind::MissilePod, 0, 0, 1000, -6, true},
      {kind::Core, 0, 0, 1000, -6, false},  // dies by its own count
      {kind::Carrier, 0, 0, 0, -6, false},
      {kind::WallPillar, 0, 0, 0, 6, false},  // walls are never hit
      {kind::HelperPod, 0, 0, 0, 6, false},
  };
  // Each case starts from SetUp because the score is compared as a total and the ball's hit flag
  // would otherwise carry over.
  for (const auto& c : cases) {
    SetUp();
    const int32_t slot = 120;
    Place(slot, c.kind, 300, c.mode);
    CharacterPool.Param[slot] = c.param;
    BallOver(2, 300, 6);
    HitCharactersByBalls(0);
    EXPECT_EQ(PlayCounters.Score, c.want_score) << "kind " << c.kind << " mode " << c.mode;
    EXPECT_EQ(BallTable.DY[2], c.want_dy) << "kind " << c.kind << " mode " << c.mode;
    EXPECT_EQ(CharacterPool.Kind[slot] == 0, c.removed) << "kind " << c.kind << " mode " << c.mode;
  }
}

TEST_F(CharacterHits, KindsThatChangeWhenHit) {
  Place(100, kind::FallingBrick, 100, 1);
  Place(101, kind::BrickCrate, 200);
  Place(102, kind::Core, 300);
  Place(103, kind::Splitter, 400);
  Place(104, kind::Debris, 500);
  // Every character gets its own ball, so no contact is refused because of a flag set by another.
  for (int32_t i = 1; i <= 5; ++i) BallOver(i, 100 * i, 6);
  HitCharactersByBalls(0);
  const auto& p = CharacterPool;
  EXPECT_EQ(Count(kind::FallingBrick), 1);  // the released one
  // The falling brick is a new character: slot 100 is emptied and the replacement appears in slot
  // 140, already in the falling mode.
  EXPECT_EQ(p.Mode[140], 2);
  EXPECT_EQ(p.Mode[101], 1);
  EXPECT_EQ(p.Counter2[101], 10);
  EXPECT_EQ(p.Counter1[102], 1);
  EXPECT_EQ(p.Aux2[102], 1);
  // The struck splitter keeps its slot and becomes the Mode 1 piece, so three more were spawned.
  EXPECT_EQ(Count(kind::Splitter), 4);
  EXPECT_EQ(p.Mode[103], 1);
  EXPECT_EQ(p.Mode[104], 1);
  // Param is the immunity count: loosened debris cannot be struck again while it is above zero, as
  // the Param 3 case in the table above shows.
  EXPECT_EQ(p.Param[104], 5);
  EXPECT_EQ(p.DX[104], -2);  // met first at its k = -1 point
  EXPECT_EQ(p.DY[104], -5);
  // A dying core is not hit again.
  HitGrid = {};
  BallOver(3, 300, 6);
  // With the ball free to hit again, a refusal can only come from the core itself. BallOver has
  // also set DY back to 6, so a bounce would show.
  BallTable.HitFlag[3] = 0;
  const int32_t score = PlayCounters.Score;
  HitCharactersByBalls(0);
  EXPECT_EQ(PlayCounters.Score, score);
  EXPECT_EQ(BallTable.DY[3], 6);
}

// A split piece at rest (Mode 5) hops on its first two ball hits and breaks
// on the third, for 1000; a weapon breaks it at once, for 100.
TEST_F(CharacterHits, RestingSplitterBreaksOnItsThirdBallHit) {
  const int32_t slot = 120;
  Place(slot, kind::Splitter, 300, 5);
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(::testing::Message() << "hit " << hit);
    // The hop ends at rest again, as the piece's behaviour does.
    CharacterPool.Mode[slot] = 5;
    HitGrid = {};
    // Without this the flag from the previous round would block the contact and the hit count in
    // Aux2 would not advance.
    BallTable.HitFlag[1] = 0;
    BallOver(1, 300, 6);
    HitCharactersByBalls(0);
    EXPECT_EQ(BallTable.DY[1], -6);
    if (hit < 3) {
      EXPECT_EQ(CharacterPool.Kind[slot], kind::Splitter);
      EXPECT_EQ(CharacterPool.Mode[slot], 6) << "a hop";
      EXPECT_EQ(CharacterPool.Aux2[slot], hit);
      EXPECT_EQ(PlayCounters.Score, 0);
    } else {
      EXPECT_EQ(CharacterPool.Kind[slot], 0);
      EXPECT_EQ(PlayCounters.Score, 1000);
    }
  }
  // The slot still holds two counted hits in Aux2, which Place does not clear. Starting afresh
  // shows that the weapon needs no earlier hits, and that the 100 is its own score.
  SetUp();
  Place(slot, kind::Splitter, 300, 5);
  WeaponOver(300, kHitRingOrPod);
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[slot], 0);
  EXPECT_EQ(PlayCounters.Score, 100);
}

TEST_F(CharacterHits, HardBlockKicksAndOnlyWeaponsBreakIt) {
  // The kick ignores the incoming speed and keeps only its sign: -7 and -14 both leave at 20,
  // while 7 leaves at -20. A DY of 0 counts as falling and is sent up.
  struct Case {
    int32_t dy, want_dy;
  } cases[] = {{-7, 20}, {7, -20}, {0, -20}, {-14, 20}};
  for (const auto& c : cases) {
    SetUp();
    Place(1, kind::HardBlock, 300);
    BallOver(1, 300, c.dy);
    HitCharactersByBalls(0);
    EXPECT_EQ(BallTable.DY[1], c.want_dy) << c.dy;
    EXPECT_EQ(CharacterPool.Kind[1], kind::HardBlock);
    EXPECT_EQ(CharacterPool.Mode[1], 1);
    EXPECT_EQ(PlayCounters.Score, 1000);
  }
  // Every touch pays again.
  BallTable.HitFlag[1] = 0;
  // Carries on from the last case of the loop, whose block already paid 1000 and whose ball mark
  // is still in the grid.
  HitCharactersByBalls(0);
  EXPECT_EQ(PlayCounters.Score, 2000);
  // A weapon breaks it.
  HitGrid = {};
  WeaponOver(300, kHitBurst);
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[1], 0);
  EXPECT_EQ(PlayCounters.Score, 3000);
}

TEST_F(CharacterHits, CapsulesAtSeveralPointsAreTakenOnce) {
  Place(160, kind::BallCapsule, 300);
  BallOver(1, 300, 6);
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[160], 0);
  EXPECT_EQ(PlayCounters.Score, 100);
  EXPECT_EQ(BallTable.DY[1], -6);
  // Six of its seven points lie under the ball: three explosions each.
  EXPECT_EQ(Count(kind::Explosion), 18);
  // Ball 1 is in play, so the extra one takes the next free index and starts at the capsule's x.
  EXPECT_EQ(BallTable.Active[2], 1);  // the extra ball
  EXPECT_EQ(BallTable.X[2], 300);
  EXPECT_EQ(BallTable.Active[3], 0);
}

TEST_F(CharacterHits, WeaponCapsulesFillTheQueueUntilItIsFull) {
  Place(160, kind::RingCapsule, 100);
  Place(161, kind::AuraCapsule, 300);
  WeaponOver(100, kHitBurst);
  WeaponOver(300, kHitBurst);
  // Items are numbered from 1 and the queue holds 100, so 98 leaves room for exactly the two
  // capsules placed here, which become items 99 and 100 in slot order.
  WeaponItems.ItemCount = 98;
  HitCharactersByBalls(0);
  EXPECT_EQ(WeaponItems.ItemCount, 100);
  EXPECT_EQ(WeaponItems.ItemKind[99], kind::RingCapsule);
  EXPECT_EQ(WeaponItems.ItemKind[100], kind::AuraCapsule);
  EXPECT_EQ(WeaponItems.ItemX[100], 17);
  EXPECT_EQ(WeaponItems.ItemY[100], 262);
  // With the queue full the capsule is used up without an item.
  Place(162, kind::BurstCapsule, 300);
  // The burst mark at x 300 is still in the grid from the first pass and strikes the new capsule.
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[162], 0);
  EXPECT_EQ(WeaponItems.ItemCount, 100);
  EXPECT_EQ(WeaponItems.ItemKind[100], kind::AuraCapsule);
  // Three capsules at 100 each: the one that found the queue full was paid for too.
  EXPECT_EQ(PlayCounters.Score, 300);
}

TEST_F(CharacterHits, PowerBallGoesToTheHittingOrFirstBall) {
  // A ball that hits gets the power itself. For a weapon hit the first active ball gets it, and
  // with no ball in play the weapon's hit value is stored as the index.
  struct Case {
    int32_t hitter, active_ball, want_index;
  } cases[] = {{3, 3, 3}, {kHitRingOrPod, 4, 4}, {kHitRingOrPod, 0, kHitRingOrPod}, {kHitPodShield, 0, 99}};
  for (const auto& c : cases) {
    SetUp();
    Place(160, kind::PowerBallCapsule, 300);
    if (c.active_ball > 0) BallTable.Active[c.active_ball] = 1;
    // Ball numbers and weapon values share the grid; values up to kMaxBalls are balls.
    if (c.hitter <= kMaxBalls)
      BallOver(c.hitter, 300, 6);
    else
      WeaponOver(300, c.hitter);
    HitCharactersByBalls(0);
    EXPECT_EQ(PowerUpState.PowerBallIndex, c.want_index) << c.hitter;
    EXPECT_EQ(PowerUpState.PowerBallCharges, 3);
    EXPECT_EQ(PowerUpState.PowerBallTimer, 600);
    EXPECT_EQ(CharacterPool.Kind[160], 0);
    if (c.hitter <= kMaxBalls) {
      EXPECT_EQ(BallTable.DY[c.hitter], 6);  // no bounce off the power
    }
  }
}

TEST_F(CharacterHits, PodCapsuleSendsTwoPods) {
  // Nonzero values make it visible that the capsule resets all three docking counts.
  PowerUpState.HelperPodDockedFrames = PowerUpState.LeftPodDocked = PowerUpState.RightPodDocked = 7;
  Place(160, kind::PodCapsule, 300);
  BallOver(1, 300, 6);
  HitCharactersByBalls(0);
  EXPECT_EQ(Count(kind::HelperPod), 2);
  // The pods land in the two slots after the capsule's and are told apart by Mode.
  EXPECT_EQ(CharacterPool.Mode[161], 1);
  EXPECT_EQ(CharacterPool.Mode[162], 2);
  EXPECT_EQ(PowerUpState.HelperPodDockedFrames + PowerUpState.LeftPodDocked + PowerUpState.RightPodDocked, 0);
  EXPECT_EQ(PlayCounters.Score, 0);
}

TEST_F(CharacterHits, LettersInOrderPayTheBonus) {
  PlayCounters.BallStock = 2;
  for (int round = 1; round <= 2; ++round) {
    int32_t x = 100;
    for (int32_t k : {kind::LetterA, kind::LetterB, kind::LetterC}) {
      HitGrid = {};
      Place(170, k, x);
      BallOver(1, x, 6);
      // A flag of 3 would make a brick refuse this ball, as the brick test shows.
      BallTable.HitFlag[1] = 3;  // letters take any ball
      HitCharactersByBalls(0);
      EXPECT_EQ(CharacterPool.Kind[170], 0);
      x += 100;
    }
  }
  // The sum is made up of the two bonuses alone, so the letters themselves pay nothing. Each
  // completed set also adds one ball to the stock, from 2 to 4.
  EXPECT_EQ(PlayCounters.Score, 5000 + 10000);
  EXPECT_EQ(PlayCounters.BallStock, 4);
  EXPECT_EQ(PowerUpState.LetterBonusShown, 10000);
  EXPECT_STREQ(ScorePopups.Text[0], "5000");
  EXPECT_EQ(ScorePopups.Y[0], kY + 30);
  // Weapons do not take letters.
  HitGrid = {};
  Place(170, kind::LetterA, 300);
  WeaponOver(300, kHitBurst);
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[170], kind::LetterA);
}

TEST_F(CharacterHits, CarrierTakesTenContactsAndLetsTheBallThrough) {
  Place(130, kind::Carrier, 300, 1);
  BallOver(1, 300, 6);
  for (int hit = 1; hit <= 10; ++hit) {
    // Explosions never expire here because no behaviour pass runs, so each contact is measured by
    // the increase: 1 for each of the first nine and 42 for the last.
    const int32_t before = Count(kind::Explosion);
    BallTable.HitFlag[1] = 0;
    HitCharactersByBalls(0);
    EXPECT_EQ(BallTable.DY[1], 6) << hit;
    EXPECT_EQ(CharacterPool.Kind[130] == 0, hit == 10) << hit;
    EXPECT_EQ(Count(kind::Explosion) - before, hit < 10 ? 1 : 42) << hit;
  }
  EXPECT_EQ(PlayCounters.Score, 8000);
  // Removal leaves the slot's other fields readable; only Kind marks it free.
  EXPECT_EQ(CharacterPool.Aux2[130], 4);
}

TEST_F(CharacterHits, CarrierIsHitOnlyOverTheWorldsWidth) {
  // View offset 18: the probe at k = -8 lies at view x 14 but world x -4.
  for (int32_t cell_x : {8, 16}) {
    SetUp();
    Place(130, kind::Carrier, 60, 1);
    // Probes are 8 px apart and the view adds 18. For k = -8, 60 - 64 = -4 shows at 14, in the
    // cell at 8, and is ignored for lying left of the world. For k = -7, 60 - 56 = 4 shows at 22,
    // in the cell at 16, and counts.
    MarkHitCells(cell_x, kY, 0, 0, 1);
    BallTable.Active[1] = 1;
    HitCharactersByBalls(18);
    EXPECT_EQ(CharacterPool.Aux[130], cell_x == 8 ? 0 : 1) << cell_x;
  }
}

TEST_F(CharacterHits, ShieldOverACarrierTakesTheBounce) {
  Place(130, kind::Carrier, 100, 0);
  WeaponOver(100, kHitPodShield);
  // Must stand in a higher slot than the carrier, so that the shield's contact comes first. The
  // diver still dies, but the ball keeps DY 6 where it would normally bounce off one.
  Place(180, kind::Diver, 400);
  BallOver(1, 400, 6);
  HitCharactersByBalls(0);
  EXPECT_EQ(CharacterPool.Kind[130], kind::Carrier);
  EXPECT_EQ(CharacterPool.Kind[180], 0);
  EXPECT_EQ(BallTable.DY[1], 6);
}

TEST_F(CharacterHits, ClusterScattersItsOrbsAndExplodesInTheDrawnOrder) {
  Place(220, kind::Cluster, 300);
  BallOver(1, 300, 6);
  // Seeded right before the pass so the draws can be replayed below. The replay matches only if
  // throwing the orbs draws nothing before the explosions do.
  SetRandSeed(99);
  HitCharactersByBalls(0);
  EXPECT_EQ(PlayCounters.Score, 2500);
  EXPECT_EQ(Count(kind::Orb), 5);
  struct Step {
    int32_t dx, dy;
  } constexpr kSteps[5] = {{-5, -10}, {-2, -12}, {0, -15}, {2, -12}, {5, -10}};
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(CharacterPool.DX[221 + n], kSteps[n].dx) << n;
    EXPECT_EQ(CharacterPool.DY[221 + n], kSteps[n].dy) << n;
    EXPECT_EQ(CharacterPool.Aux[221 + n], 2);  // thrown
  }
  // Twenty explosions, each drawing its start count, then y, then x.
  SetRandSeed(99);
  for (int n = 0; n < 20; ++n) {
    // Each draw is a statement of its own because the order is what is tested; C++ leaves the
    // order of evaluating function arguments open.
    const int32_t param = Random(10) - 9;
    const int32_t dy = Random(100) - 50;
    const int32_t dx = Random(100) - 50;
    const int32_t s = 230 + n;
    ASSERT_EQ(CharacterPool.Kind[s], kind::Explosion) << n;
    EXPECT_EQ(CharacterPool.Param[s], param) << n;
    EXPECT_EQ(CharacterPool.X[s], 300 + dx) << n;
    EXPECT_EQ(CharacterPool.Y[s], kY + dy) << n;
  }
}

TEST_F(CharacterHits, BurstOffsetsDrawYBeforeX) {
  Place(100, kind::Brick, 300);
  BallOver(1, 300, 6);
  SetRandSeed(7);
  HitCharactersByBalls(0);
  SetRandSeed(7);
  // The first explosion sits exactly on the brick and uses no random number, so the replay starts
  // with the second one, in slot 231.
  EXPECT_EQ(CharacterPool.X[230], 300);
  EXPECT_EQ(CharacterPool.Param[230], 0);
  for (int n = 0; n < 2; ++n) {
    const int32_t dy = Random(30) - 15;
    const int32_t dx = Random(30) - 15;
    EXPECT_EQ(CharacterPool.X[231 + n], 300 + dx);
    EXPECT_EQ(CharacterPool.Y[231 + n], kY + dy);
    // The two scattered explosions start at counts 2 and 1, in that order.
    EXPECT_EQ(CharacterPool.Param[231 + n], 2 - n);
  }
}

}  // namespace
