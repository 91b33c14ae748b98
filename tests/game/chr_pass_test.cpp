#include <gtest/gtest.h>

#include <vector>

#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_pass.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/media_fixture.h"
#include "character_fixture.h"
#include "voice_spy.h"

namespace {

using namespace game;
using testutil::TimesPlayed;

class CharacterPass : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    ResetGame();
  }
  void TearDown() override {
    testutil::RemoveVoiceSpies();
    PlayFieldTest::TearDown();
  }

  // The play's tables as a stage starts, the ship far from everything.
  void ResetGame() {
    testutil::ResetCharacterPlay();
    BeamPairRows = {};
  }

  // One frame's pass on fresh grids and a black back buffer.
  void Pass(int32_t view = 0, int32_t scroll = 0) {
    ClearCellGrid(kTerrainGridId);
    ClearCellGrid(kHitGridId);
    media::FillRectClipped(0, 0, 639, 479, 0);
    UpdateCharacters(view, scroll);
  }
  static void Put(int32_t slot, int32_t k, int32_t x, int32_t y) {
    CharacterPool.Kind[slot] = k;
    CharacterPool.X[slot] = x;
    CharacterPool.Y[slot] = y;
  }
  static int SlotsOf(int32_t k) { return static_cast<int>(testutil::SlotsOfKind(k).size()); }
  uint8_t Pixel(int x, int y) { return Back().At(x, y); }
};

// ---- Emitter beams ------------------------------------------------------

struct EmitterCase {
  int32_t left_slot, right_slot, left_y, right_y;
  bool joined;
};

// The beams are drawn when the pass reaches slot 159: an emitter above it
// has not been entered yet.
TEST_F(CharacterPass, EmitterPairsJoinOnlyAtOneRowBySlot159) {
  const EmitterCase cases[] = {
      {100, 101, 200, 200, true},  {159, 100, 200, 200, true},   {100, 159, 200, 200, true},
      {100, 160, 200, 200, false}, {160, 100, 200, 200, false},  {100, 101, 200, 210, false},
      {100, 101, 519, 519, true},  {100, 101, -30, -30, false},  {100, 101, -20, -20, true},
  };
  for (const auto& c : cases) {
    ResetGame();
    Put(c.left_slot, kind::BeamEmitterLeft, 100, c.left_y);
    Put(c.right_slot, kind::BeamEmitterRight, 500, c.right_y);
    Pass();
    SCOPED_TRACE(testing::Message() << "slots " << c.left_slot << "/" << c.right_slot << " rows " << c.left_y
                                    << "/" << c.right_y);
    EXPECT_EQ(BeamPairRows.EmitterCount, 2);  // by the end of the pass
    const int32_t y = c.left_y;
    EXPECT_EQ(GetTerrainCell(300, y - 20), c.joined ? 13 : 0);
    if (y - 6 >= 0 && y - 6 < 480) {
      EXPECT_EQ(Pixel(300, y - 6), c.joined ? 255 : 0);
    }
  }
}

// The beam runs from 34 px right of the left emitter to 33 px left of the
// right one, at the screen x; its colours flicker with Cycle2.
TEST_F(CharacterPass, BeamBandByCycle) {
  for (int32_t cycle2 : {1, 2}) {
    ResetGame();
    FrameClock.Cycle2 = cycle2;
    Put(100, kind::BeamEmitterLeft, 100, 200);
    Put(101, kind::BeamEmitterRight, 500, 200);
    Pass(6);
    SCOPED_TRACE(testing::Message() << "Cycle2 " << cycle2);
    const int l = 100 + 6 + 34, r = 500 + 6 - 33;
    EXPECT_EQ(Pixel(l, 196), 255);
    EXPECT_EQ(Pixel(r, 196), 255);
    EXPECT_EQ(Pixel(l - 1, 196), 0);
    EXPECT_EQ(Pixel(r + 1, 196), 0);
    EXPECT_EQ(Pixel(300, 200), cycle2 == 1 ? 254 : 0);
    EXPECT_EQ(Pixel(300, 199), cycle2 == 1 ? 254 : 250);
    EXPECT_EQ(Pixel(300, 188), cycle2 == 1 ? 254 : 0);
    EXPECT_EQ(Pixel(300, 201), 0);
  }
}

struct BeamShipCase {
  int32_t ship_x, ship_y;
  bool hurt;
};

TEST_F(CharacterPass, BeamHurtsTheShipStrictlyInsideIt) {
  // Ends at 134 and 467, row 200.
  const BeamShipCase cases[] = {
      {300, 200, true},  {300, 191, true},  {300, 190, false}, {300, 209, true}, {300, 210, false},
      {135, 200, true},  {134, 200, false}, {466, 200, true},  {467, 200, false},
  };
  for (const auto& c : cases) {
    ResetGame();
    ShipState.ShipX = ShipState.ShipPrevX = c.ship_x;
    ShipState.ShipY = ShipState.ShipPrevY = c.ship_y;
    Put(100, kind::BeamEmitterLeft, 100, 200);
    Put(101, kind::BeamEmitterRight, 500, 200);
    Pass();
    EXPECT_EQ(ShipState.ShipDamage, c.hurt ? 20 : 0) << c.ship_x << "," << c.ship_y;
  }
}

// ---- Crates -------------------------------------------------------------

// A crate set going by a hit drops, stops and rises ever faster; at its 13th
// frame it bursts into five bricks pushed 140 and 70 px left, none, 70 and
// 140 px right, and flies on out of the top.
TEST_F(CharacterPass, BrickCrateHopsBurstsAndLeavesUpward) {
  Put(180, kind::BrickCrate, 300, 200);
  CharacterPool.Mode[180] = 1;
  CharacterPool.Counter2[180] = 10;
  std::vector<int32_t> ys;
  for (int i = 0; i < 13; ++i) {
    ASSERT_EQ(SlotsOf(kind::Brick), 0) << "burst too early, frame " << i;
    Pass();
    ys.push_back(CharacterPool.Y[180]);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{210, 219, 227, 234, 240, 245, 249, 252, 254, 255, 255, 254, 252}));
  ASSERT_EQ(SlotsOf(kind::Brick), 5);
  const int32_t pushes[5] = {-14, -7, 0, 7, 14};
  for (int i = 0; i < 5; ++i) {
    const int s = 100 + i;
    EXPECT_EQ(CharacterPool.Kind[s], kind::Brick);
    EXPECT_EQ(CharacterPool.X[s], 300);
    EXPECT_EQ(CharacterPool.Y[s], 252);
    EXPECT_EQ(CharacterPool.Aux[s], pushes[i]);
    EXPECT_EQ(CharacterPool.Mode[s], 1);
  }
  EXPECT_EQ(PlayCounters.BricksTotal, 5);
  ASSERT_EQ(TimesPlayed(7), 1);
  EXPECT_EQ(testutil::PlayedSounds()[0].pan, 300 * 10 - 3000);
  // The pushes are worked off 10 px a frame.
  Pass();
  EXPECT_EQ(CharacterPool.X[100], 290);
  EXPECT_EQ(CharacterPool.X[104], 310);
  for (int i = 0; i < 60 && CharacterPool.Kind[180] != 0; ++i) Pass();
  EXPECT_EQ(CharacterPool.Kind[180], kind::Free);  // left the top of the field
  EXPECT_EQ(TimesPlayed(7), 1);
}

// A falling-brick crate's middle brick falls at once; the others only when
// their push is worked off, after 7 or 14 steps.
TEST_F(CharacterPass, FallingBrickCrateReleasesItsBricksInTurn) {
  Put(100, kind::FallingBrickCrate, 300, 200);
  CharacterPool.Mode[100] = 1;
  CharacterPool.Counter2[100] = 10;
  for (int i = 0; i < 12; ++i) Pass();
  EXPECT_EQ(SlotsOf(kind::FallingBrick), 0);
  Pass();  // the burst; the bricks lie in higher slots and move in the same pass
  ASSERT_EQ(SlotsOf(kind::FallingBrick), 5);
  std::vector<int> released_after(5, -1);
  for (int frame = 1; frame <= 20; ++frame) {
    for (int i = 0; i < 5; ++i)
      if (released_after[i] < 0 && CharacterPool.Mode[140 + i] == 2) released_after[i] = frame;
    Pass();
  }
  EXPECT_EQ(released_after, (std::vector<int>{14, 7, 1, 7, 14}));
}

TEST_F(CharacterPass, FallingBrickRisesThenFallsUnderGravity) {
  SpawnCharacter(kind::FallingBrick, 300, 200, 0, 2);  // released, DY -2
  FrameClock.Cycle4 = 1;                              // gravity on every pass
  Pass();
  EXPECT_EQ(CharacterPool.Y[140], 199);
  EXPECT_EQ(CharacterPool.Param[140], 1);
  for (int i = 0; i < 16; ++i) Pass();
  EXPECT_EQ(CharacterPool.DY[140], 10);  // held at 10
  EXPECT_EQ(CharacterPool.Param[140], 0);  // the picture wrapped after 16
  SpawnCharacter(kind::FallingBrick, 300, 200, 0, 1);  // resting
  Pass();
  EXPECT_EQ(CharacterPool.Y[141], 200);
}

// ---- Scenery kinds --------------------------------------------------------

struct DriftCase {
  int32_t kind, aux, y, scroll, passes;
  int32_t x_after, y_after, kind_after;
};

TEST_F(CharacterPass, SceneryScrollsPushesAndLeaves) {
  const DriftCase cases[] = {
      {kind::Block, 0, 100, 3, 2, 300, 106, kind::Block},
      {kind::Brick, -2, 100, 1, 3, 280, 103, kind::Brick},
      {kind::Brick, 3, 100, 1, 2, 320, 102, kind::Brick},
      {kind::RingCapsule, 0, 100, 1, 2, 300, 104, kind::RingCapsule},  // weapon capsules sink faster
      {kind::AuraCapsule, 0, 100, 1, 2, 300, 104, kind::AuraCapsule},
      {kind::BallCapsule, 1, 100, 1, 2, 310, 102, kind::BallCapsule},
      {kind::LetterB, 0, 100, 1, 2, 300, 102, kind::LetterB},
      {kind::MapCapsuleLike, 0, 100, 1, 1, 300, 101, kind::MapCapsuleLike},
      {kind::Brick, 0, 679, 1, 1, 300, 680, kind::Brick},
      {kind::Brick, 0, 680, 1, 1, 300, 681, kind::Free},
      {kind::WallPillar, 0, 680, 1, 1, 300, 681, kind::Free},
      {kind::HardBlock, 0, -200, 0, 1, 300, -200, kind::HardBlock},
      {kind::HardBlock, 0, -201, 0, 1, 300, -201, kind::Free},
      {kind::Explosion, 0, 100, 5, 1, 300, 100, kind::Explosion},  // effects do not scroll
  };
  for (const auto& c : cases) {
    ResetGame();
    Put(50, c.kind, 300, c.y);
    CharacterPool.Aux[50] = c.aux;
    for (int i = 0; i < c.passes; ++i) Pass(0, c.scroll);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " y " << c.y);
    EXPECT_EQ(CharacterPool.X[50], c.x_after);
    EXPECT_EQ(CharacterPool.Y[50], c.y_after);
    EXPECT_EQ(CharacterPool.Kind[50], c.kind_after);
  }
}

TEST_F(CharacterPass, AFreedSlotIsDrawnAsNothing) {
  Put(50, kind::BrickCrate, 300, -205);  // on the grid, but out of the play area
  Put(51, kind::BrickCrate, 300, -100);
  Pass();
  EXPECT_EQ(CharacterPool.Kind[50], kind::Free);
  int painted = 0;
  for (int32_t v : TerrainGrid.Cells) painted += v != 0;
  EXPECT_EQ(painted, 10 * 6);  // only the crate that stayed
}

TEST_F(CharacterPass, DeathCounterFreesTheSlotOnItsThirdFrame) {
  Put(100, kind::Brick, 300, 200);
  Put(30, 45, 300, 200);  // a kind without a block dies all the same
  CharacterPool.Counter1[100] = CharacterPool.Counter1[30] = 1;
  Pass();
  EXPECT_EQ(CharacterPool.Kind[100], kind::Brick);
  EXPECT_EQ(CharacterPool.Counter1[100], 2);
  EXPECT_EQ(GetTerrainCell(300, 200), kind::Brick);  // still drawn while dying
  Pass();
  EXPECT_EQ(CharacterPool.Kind[100], kind::Free);
  EXPECT_EQ(CharacterPool.Kind[30], kind::Free);
}

// ---- Explosions and puffs -------------------------------------------------

struct AnimationCase {
  int32_t kind, param;
  std::vector<int> frames;  // frame drawn on each pass, -1 for none
};

TEST_F(CharacterPass, ExplosionAndPuffFramesByParam) {
  // Paint every cell in its own colour: 10 + frame for explosions, 30 +
  // frame for puffs.
  for (int f = 0; f < 7; ++f) {
    const int l = (f % 4) * 70 + 1, t = (f / 4) * 70 + 206;
    Paint(1, l, t, l + 68, t + 68, static_cast<uint8_t>(10 + f));
  }
  for (int f = 0; f < 4; ++f) Paint(1, f * 70 + 1, 346, f * 70 + 69, 414, static_cast<uint8_t>(30 + f));
  const AnimationCase cases[] = {
      {kind::Explosion, 0, {1, 2, 3, 4, 5, 6, -1}},
      {kind::Explosion, 2, {3, 4, 5, 6, -1}},
      {kind::Explosion, -2, {-1, 0, 1, 2, 3, 4, 5, 6, -1}},
      {kind::Explosion, 9, {-1}},
      {kind::TrailPuff, 0, {0, 1, 2, 3, -1}},
  };
  for (const auto& c : cases) {
    CharacterPool = {};
    SpawnCharacter(c.kind, 200, 150, c.param, 1);
    const int base = c.kind == kind::Explosion ? 10 : 30;
    std::vector<int> seen;
    for (size_t i = 0; i < c.frames.size(); ++i) {
      Pass(4);
      const int px = Pixel(204, 150);
      seen.push_back(px == 0 ? -1 : px - base);
    }
    EXPECT_EQ(seen, c.frames) << "kind " << c.kind << " param " << c.param;
    EXPECT_EQ(SlotsOf(c.kind), 0) << "kind " << c.kind << " param " << c.param;
  }
}

// ---- Helper pods ----------------------------------------------------------

class HelperPods : public CharacterPass {
 protected:
  void SetUp() override {
    CharacterPass::SetUp();
    ResetPods();
  }
  void ResetPods() {
    ResetGame();
    ShipState.ShipX = ShipState.ShipPrevX = 320;
    ShipState.ShipY = ShipState.ShipPrevY = 300;
    FrameClock.Cycle2 = 1;
    FrameClock.Cycle4 = 2;
    SpawnCharacter(kind::HelperPod, 300, 400, 0, 1);  // slot 160, docks left
    SpawnCharacter(kind::HelperPod, 300, 400, 0, 2);  // slot 161, docks right
  }
  static constexpr int kLeft = 160, kRight = 161;
};

// The pods fly 10 px sideways and 5 px up a frame until they are close to
// their docks 40 px beside the ship and 70 px above it.
TEST_F(HelperPods, FlyToTheirDocksAndRaiseTheShield) {
  const auto& p = CharacterPool;
  const auto& pu = PowerUpState;
  Pass();
  EXPECT_EQ(p.X[kLeft], 290);
  EXPECT_EQ(p.X[kRight], 310);
  EXPECT_EQ(p.Y[kLeft], 395);
  for (int i = 1; i < 33; ++i) Pass();
  EXPECT_EQ(p.Mode[kLeft], 1);  // 33 frames to climb from 400 to 235
  EXPECT_EQ(p.Y[kLeft], 235);
  EXPECT_EQ(pu.HelperPodSlot, 0);
  Pass();  // nothing left to move: docked
  EXPECT_EQ(p.Mode[kLeft], 3);
  EXPECT_EQ(p.Mode[kRight], 4);
  EXPECT_EQ(p.X[kLeft], 280);
  EXPECT_EQ(p.X[kRight], 360);
  EXPECT_EQ(p.Y[kRight], 230);
  EXPECT_EQ(pu.LeftPodDocked, 1);
  EXPECT_EQ(pu.RightPodDocked, 1);
  EXPECT_EQ(pu.HelperPodSlot, kRight);
  EXPECT_EQ(pu.HelperPodDockedFrames, 1);  // only the right pod saw both docked
  EXPECT_EQ(TimesPlayed(19), 0);

  Pass();
  EXPECT_EQ(TimesPlayed(19), 1);
  EXPECT_EQ(testutil::PlayedSounds().back().pan, 320 * 10 - 3000);
  EXPECT_EQ(pu.HelperPodDockedFrames, 3);
  // The bar between them, the cells balls pass through and the hit cells.
  EXPECT_EQ(Pixel(300, 229), 251);
  EXPECT_EQ(Pixel(350, 235), 251);
  EXPECT_EQ(Pixel(300, 227), 0);
  EXPECT_EQ(GetTerrainCell(272, 220), kTerrainPodBar);
  EXPECT_EQ(GetTerrainCell(272 + 12 * 8, 220 + 5 * 8), kTerrainPodBar);
  EXPECT_EQ(GetTerrainCell(272 + 13 * 8, 220), 0);
  EXPECT_EQ(GetHitCell(300, 230), kHitRingOrPod);  // the right pod's mark is the last
  Pass();
  EXPECT_EQ(TimesPlayed(19), 1);  // the docking sound only once

  // Docked pods go with the ship.
  ShipState.ShipX = 200;
  Pass(3);
  EXPECT_EQ(p.X[kLeft], 160);
  EXPECT_EQ(p.X[kRight], 240);
}

// Past 700 docked frames (two a frame) the pods leave sideways, the right
// one first, as it counts last; the shield slot is set and taken back within
// each pod's block from then on.
TEST_F(HelperPods, LeaveAfterTheirTimeAndAreFreedOffTheField) {
  const auto& p = CharacterPool;
  const auto& pu = PowerUpState;
  int frame = 0;
  while (p.Mode[kRight] != 6 && frame < 1000) {
    Pass();
    ++frame;
    if (p.Mode[kLeft] == 3 && pu.HelperPodDockedFrames <= 700) {
      ASSERT_EQ(pu.HelperPodSlot, kRight) << frame;
    }
  }
  EXPECT_EQ(frame, 34 + 350);
  EXPECT_EQ(pu.HelperPodDockedFrames, 701);
  EXPECT_EQ(p.Mode[kLeft], 3);
  EXPECT_EQ(pu.HelperPodSlot, 0);
  EXPECT_EQ(p.X[kRight], 370);  // moved off in the same visit
  Pass();
  EXPECT_EQ(p.Mode[kLeft], 5);
  EXPECT_EQ(p.X[kLeft], 270);
  EXPECT_EQ(p.X[kRight], 380);
  EXPECT_EQ(pu.HelperPodSlot, 0);
  const int32_t docked = pu.HelperPodDockedFrames;
  Pass();
  EXPECT_EQ(pu.HelperPodDockedFrames, docked + 2);  // still counting while they leave
  EXPECT_EQ(pu.HelperPodSlot, 0);
  EXPECT_EQ(GetHitCell(300, 230), 0);  // no shield any more
  while (p.Kind[kRight] != 0 && frame < 2000) {
    Pass();
    ++frame;
  }
  EXPECT_EQ(p.X[kRight], 700);  // freed beyond x 690
  EXPECT_EQ(p.X[kLeft], -50);   // one step short of its bound
  Pass();
  EXPECT_EQ(p.Kind[kLeft], kind::Free);
}

// Docked pods removed by a stage change (the pool is cleared) or a boss's
// death (every kind below 100 is freed, and the slot may be taken again)
// take the enemy-beam shield with them.
TEST_F(HelperPods, ShieldFallsWithThePods) {
  for (int how = 0; how < 2; ++how) {
    ResetPods();
    for (int i = 0; i < 40; ++i) Pass();
    ASSERT_EQ(PowerUpState.HelperPodSlot, kRight);
    if (how == 0) ClearCharacterPool();
    if (how == 1) {
      CharacterPool.Kind[kLeft] = CharacterPool.Kind[kRight] = kind::Free;
      Put(kRight, kind::Shot, 320, 100);
    }
    Pass();
    EXPECT_EQ(PowerUpState.HelperPodSlot, 0) << how;
  }
}

}  // namespace
