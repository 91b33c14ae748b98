/*
 * Checks the ship's per-frame steps one at a time: moving within the stage limits, launch, bank,
 * repair, terrain damage, crush, destruction and drawing. The steps take no arguments and work on
 * shared game state, so a test sets the fields it needs, calls one step and reads the fields or
 * the back buffer afterwards. The state is cleared before each test, and again inside tables whose
 * cases would otherwise affect each other. The random seed matters too, because the crush step
 * draws from it in a fixed order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "media/surfaces.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

// Puts the shared play state back to its defaults. The character pool and the random seed are not
// touched, so a test that depends on either sets it itself.
void ResetPlay() {
  InputState = {};
  ShipState = {};
  PlayCounters = {};
  ScrollState = {};
  PlayState = {};
  FrameClock = {};
  SideWalls = {};
  TerrainGrid = {};
  // Zero is not left in the cycles: Cycle8 at 1, for example, is the frame on which repair takes a
  // point off.
  FrameClock.Cycle2 = FrameClock.Cycle3 = FrameClock.Cycle4 = FrameClock.Cycle8 = 1;
}

class Ship : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlay(); }
  // Places the ship directly and then runs one move step with whatever input is set, so x and y
  // become the position before the move.
  static void MoveTo(int32_t x, int32_t y) {
    ShipState.ShipX = x;
    ShipState.ShipY = y;
    MoveShip();
  }
};

// In stages 2 to 4 the ship is kept within x 40 to 600 and y 80 to 440. In stage 1 and practice
// the x limits lie 44 inside the walls, 96 + 44 = 140 and 544 - 44 = 500. From frame 850 those go,
// so x 20 and 700 pass unchanged while y 460 is still cut to 440.
TEST_F(Ship, LimitsByStage) {
  struct Case { int32_t stage, frame, left, right, x, y, want_x, want_y; } cases[] = {
      {2, 500, -70, 710, 30, 70, 40, 80},    {2, 500, -70, 710, 40, 80, 40, 80},
      {4, 500, -70, 710, 610, 450, 600, 440}, {3, 500, -70, 710, 320, 300, 320, 300},
      // stage 1 and practice: the side walls hold the ship until frame 850
      {1, 500, 96, 544, 136, 300, 140, 300}, {1, 500, 96, 544, 137, 300, 137, 300},
      {1, 500, 96, 544, 504, 300, 500, 300}, {-1, 500, 96, 544, 503, 300, 503, 300},
      {1, 849, 96, 544, 20, 300, 140, 300},  {1, 850, 96, 544, 20, 300, 20, 300},
      {-1, 850, 96, 544, 700, 460, 700, 440},
  };
  // The wall pieces rest (as during the name entry), so only the limits act
  // here; the pieces' own push-back is the scenery's.
  PlayState.NameEntryActive = 1;
  for (const auto& c : cases) {
    ScrollState.Stage = c.stage;
    FrameClock.StageFrame = c.frame;
    SideWalls.LeftWall = c.left;
    SideWalls.RightWall = c.right;
    MoveTo(c.x, c.y);
    EXPECT_EQ(ShipState.ShipX, c.want_x) << c.stage << " frame " << c.frame << " x " << c.x;
    EXPECT_EQ(ShipState.ShipY, c.want_y) << c.stage << " frame " << c.frame << " y " << c.y;
    // No step is set, so the whole velocity is the limit's correction: x 30 held at 40 gives 10.
    EXPECT_EQ(ShipState.ShipVelX, c.want_x - c.x);
    EXPECT_EQ(ShipState.ShipVelY, c.want_y - c.y);
  }
}

TEST_F(Ship, MovesByDirectionsAndClearsContacts) {
  ScrollState.Stage = 2;
  InputState.ShipStepX = 16;
  InputState.ShipStepY = 10;
  InputState.DirH = kDirLeft;
  InputState.DirV = kDirDown;
  // The move clears both contacts, so whatever reports a contact to the crush step has to run
  // after the move, or the report is lost.
  ShipState.SideWallContact = ShipState.BlockContact = 1;
  ShipState.ShipRecoil = 3;
  MoveTo(300, 300);
  EXPECT_EQ(ShipState.ShipX, 284);
  EXPECT_EQ(ShipState.ShipY, 310);
  EXPECT_EQ(ShipState.ShipPreMoveX, 300);
  EXPECT_EQ(ShipState.ShipRecoil, 2);
  EXPECT_EQ(ShipState.SideWallContact, 0);
  EXPECT_EQ(ShipState.BlockContact, 0);
  // Analog mode: the signed step decides the way, whatever the direction code.
  InputState.AnalogFlag = 1;
  InputState.DirH = kDirLeft;
  InputState.ShipStepX = 5;
  MoveTo(300, 300);
  EXPECT_EQ(ShipState.ShipX, 305);
}

TEST_F(Ship, ViewOffsetTruncatesTowardZero) {
  ScrollState.Stage = 2;
  ShipState.LaunchCounter = 100;
  // The offsets fit (320 - x) / 15 in integer division: 306 gives 14 / 15 = 0, 305 gives 1, 335
  // gives -1, and 40 gives 280 / 15 = 18. Rounding down instead would turn 334 into -1.
  struct Case { int32_t x, offset; } cases[] = {
      {306, 0}, {305, 1}, {320, 0}, {334, 0}, {335, -1}, {336, -1}, {350, -2}, {40, 18}, {600, -18}, {290, 2},
  };
  for (const auto& c : cases) {
    MoveTo(c.x, 300);
    EXPECT_EQ(ShipState.ViewOffsetX, c.offset) << c.x;
  }
  // Before the launch jump the view stays centred, even at x 40, where the offset would otherwise
  // be 18.
  ShipState.LaunchCounter = 57;
  MoveTo(40, 300);
  EXPECT_EQ(ShipState.ViewOffsetX, 0);
}

TEST_F(Ship, LaunchJumpsAt58ThenClimbs42Frames) {
  ScrollState.Stage = -1;
  SideWalls.LeftWall = 96;
  SideWalls.RightWall = 544;
  ShipState.LaunchCounter = 57;  // practice: the jump in the first frame
  ShipState.ShipX = 254;
  ShipState.ShipY = 300;
  int32_t jumped_at = -1;
  for (int frame = 0; frame < 60; ++frame) {
    ReadFrameInput();
    MoveShip();
    ++ShipState.LaunchCounter;
    // The height is sampled just around DrawShip, so jumped_at sees only a change made there. The
    // climb has to happen outside DrawShip, or later frames would overwrite the 0.
    const int32_t before = ShipState.ShipY;
    DrawShip();
    if (ShipState.ShipY != before) jumped_at = frame;
  }
  EXPECT_EQ(jumped_at, 0);
  EXPECT_EQ(ShipState.ShipX, 254 + 64);
  // The jump adds 40, then 42 frames climb 2 each: 300 + 40 - 84 = 256. The remaining frames of
  // the 60 must not move the ship.
  EXPECT_EQ(ShipState.ShipY, 300 + 40 - 2 * 42);
}

// Bank runs from 0 to 15 with 8 as level. A held direction moves it one step and stops at the end;
// with none it moves one step towards 8.
TEST_F(Ship, BankDriftsBackToLevel) {
  struct Case { int32_t dir, bank, want; } cases[] = {
      {kDirLeft, 8, 7}, {kDirLeft, 0, 0}, {kDirRight, 8, 9}, {kDirRight, 15, 15},
      {kDirNone, 3, 4}, {kDirNone, 12, 11}, {kDirNone, 8, 8},
  };
  ShipState.LaunchCounter = 100;
  for (const auto& c : cases) {
    InputState.DirH = c.dir;
    ShipState.ShipBank = c.bank;
    DrawShip();
    EXPECT_EQ(ShipState.ShipBank, c.want) << c.dir << "/" << c.bank;
    // The sheet has four cells of 130 by 80 to a row, so bank 9 is column 1, row 2, at 130, 160.
    EXPECT_EQ(ShipState.ShipCellX, (c.want % 4) * 130);
    EXPECT_EQ(ShipState.ShipCellY, (c.want / 4) * 80);
  }
}

TEST_F(Ship, RepairPausesDuringTheFlash) {
  ShipState.ShipDamage = 10;
  FrameClock.Cycle8 = 2;
  ShipRepairAndFlash();
  EXPECT_EQ(ShipState.ShipDamage, 10);
  FrameClock.Cycle8 = 1;
  ShipRepairAndFlash();
  EXPECT_EQ(ShipState.ShipDamage, 9);
  // Cycle8 is still 1, so this call would repair if the flash were not running; it only counts the
  // flash down.
  ShipState.DamageFlash = 2;
  ShipRepairAndFlash();
  EXPECT_EQ(ShipState.ShipDamage, 9);
  EXPECT_EQ(ShipState.DamageFlash, 1);
}

// The repair works damage off down to none and no further; a negative
// damage (the invincibility switch) is left as it is.
TEST_F(Ship, RepairStopsAtNoDamage) {
  struct Case {
    int32_t damage, want;
  } cases[] = {{2, 1}, {1, 0}, {0, 0}, {-5, -5}};
  for (const auto& c : cases) {
    // Clearing the whole ship state also clears DamageFlash, which would hold up the repair.
    ShipState = {};
    ShipState.ShipDamage = c.damage;
    FrameClock.Cycle8 = 1;
    ShipRepairAndFlash();
    EXPECT_EQ(ShipState.ShipDamage, c.want) << c.damage;
  }
  // A quiet ship on the real clock: 3 points go in the first 24 frames (one
  // every 8th), then 56 more frames bank nothing below 0.
  ShipState = {};
  ShipState.ShipDamage = 3;
  for (int frame = 1; frame <= 80; ++frame) {
    AdvanceFrameClock();
    ShipRepairAndFlash();
    ASSERT_GE(ShipState.ShipDamage, 0) << "frame " << frame;
  }
  EXPECT_EQ(ShipState.ShipDamage, 0);
}

TEST_F(Ship, TerrainDamageByCodeAtTheStoredPosition) {
  struct Case { int32_t code, damage; } cases[] = {
      {0, 0}, {13, 0}, {99, 0}, {100, 10}, {150, 10}, {198, 10}, {199, 5}, {201, 10},
  };
  ShipState.ShipX = 300;
  ShipState.ShipY = 300;
  ShipState.ViewOffsetX = 16;  // two cells: a reader adding it would miss
  for (const auto& c : cases) {
    TerrainGrid = {};
    MarkTerrainCells(300, 300, 0, 0, c.code);
    EXPECT_EQ(ShipTerrainDamage(), c.damage) << c.code;
  }
  TerrainGrid = {};
  // The reverse check: 316 is where 300 plus the view offset of 16 would look, so any damage here
  // would mean the offset had been added.
  MarkTerrainCells(316, 300, 0, 0, 150);
  EXPECT_EQ(ShipTerrainDamage(), 0);
}

// A side wall without a block brings the ship back to 440; otherwise it may sink as far as 445.
// The crush then goes by the height left, not by the contacts: 450 with only a wall ends at 440
// unhurt, while 443 costs 5.
TEST_F(Ship, CrushBelow440) {
  struct Case {
    const char* what;
    int32_t y, block, side_wall, want_y, damage_added;
  } cases[] = {
      {"at 440 nothing", 440, 0, 0, 440, 0},
      {"pushed by a block", 443, 1, 0, 443, 5},
      {"cannot go below 445", 460, 1, 0, 445, 5},
      {"a side wall alone only holds it at 440", 450, 0, 1, 440, 0},
      {"a side wall and a block crush", 450, 1, 1, 445, 5},
  };
  for (const auto& c : cases) {
    ResetPlay();
    ShipState.ShipY = c.y;
    ShipState.BlockContact = c.block;
    ShipState.SideWallContact = c.side_wall;
    ShipContactAndCrush();
    EXPECT_EQ(ShipState.ShipY, c.want_y) << c.what;
    EXPECT_EQ(ShipState.ShipDamage, c.damage_added) << c.what;
    EXPECT_EQ(ShipState.DamageFlash, c.damage_added ? 5 : 0) << c.what;
    EXPECT_EQ(ShipState.HitSoundCooldown5, c.damage_added ? 5 : 0) << c.what;
    EXPECT_EQ(ShipState.HitSoundCooldown60, c.damage_added ? 60 : 0) << c.what;
  }
}

// Draws per frame of the crush case: two for the explosion's place, and six
// more for the debris while the destroyed ship's effects run.
TEST_F(Ship, CrushAndDestructionDrawTheSameNumbersEveryRun) {
  // With effects on a Cycle2 frame the 40 sparks come first, five numbers each.
  struct Case { int32_t destroyed, draws; } cases[] = {{0, 202}, {1, 208}, {29, 208}, {30, 2}, {200, 2}};
  for (const auto& c : cases) {
    ResetPlay();
    // An intact ship must be below 440 to reach the crush case; a destroyed one reaches it at any
    // height, here 300.
    ShipState.ShipY = c.destroyed ? 300 : 445;
    PlayCounters.ShipDestroyedCounter = c.destroyed;
    SetRandSeed(kStartRandSeed);
    ShipContactAndCrush();
    const int32_t seed_after = RandomGenerator.RandSeed;
    SetRandSeed(kStartRandSeed);
    // Only the number of draws is compared, which relies on each call moving the seed on by one
    // step whatever its range.
    for (int i = 0; i < c.draws; ++i) Random(1);
    EXPECT_EQ(seed_after, RandomGenerator.RandSeed) << c.destroyed;
    EXPECT_EQ(ShipState.DamageFlash, c.destroyed < 30 ? 5 : 0) << c.destroyed;
  }
}

TEST_F(Ship, DestroyedShipThrowsThreePiecesOfDebrisPerFrameAtFirst) {
  struct Case { int32_t destroyed, pieces; } cases[] = {{0, 0}, {1, 3}, {29, 3}, {30, 0}};
  for (const auto& c : cases) {
    ResetPlay();
    // ResetPlay leaves the pool alone, so debris from the case before would be counted again.
    CharacterPool = {};
    ShipState.ShipX = 320;
    ShipState.ShipY = c.destroyed ? 300 : 445;
    PlayCounters.ShipDestroyedCounter = c.destroyed;
    ShipContactAndCrush();
    int32_t pieces = 0;
    for (int32_t slot = kFirstCharacterSlot; slot <= kLastCharacterSlot; ++slot)
      pieces += CharacterPool.Kind[slot] == 1001;
    EXPECT_EQ(pieces, c.pieces) << c.destroyed;
  }
}

TEST_F(Ship, DestructionAboveTheLimitOrOnRequest) {
  struct Case { int32_t damage, self_destruct, destroyed; } cases[] = {
      {165, 0, 0}, {166, 0, 1}, {0, 1, 1}, {-1000000, 1, 1},
  };
  for (const auto& c : cases) {
    ResetPlay();
    ShipState.ShipY = 300;
    ShipState.ShipDamage = c.damage;
    ShipState.SelfDestruct = c.self_destruct;
    ShipContactAndCrush();
    EXPECT_EQ(PlayCounters.ShipDestroyedCounter, c.destroyed) << c.damage;
  }
  // The destroyed ship keeps taking crush damage, and is not counted again.
  PlayCounters.ShipDestroyedCounter = 40;
  const int32_t before = ShipState.ShipDamage;
  ShipContactAndCrush();
  EXPECT_EQ(ShipState.ShipDamage, before + 5);
  EXPECT_EQ(PlayCounters.ShipDestroyedCounter, 40);
}

TEST_F(Ship, DamageWarningRunsTwentyFrames) {
  ShipState.ShipY = 300;
  ShipState.DamageTextCounter = 1;
  int frames = 0;
  // The bound of 100 ends the loop if the counter never returns to 0.
  while (ShipState.DamageTextCounter > 0 && frames < 100) {
    ShipContactAndCrush();
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  // Not while the ship is destroyed.
  ShipState.DamageTextCounter = 5;
  PlayCounters.ShipDestroyedCounter = 40;
  ShipState.ShipY = 300;
  ShipContactAndCrush();
  EXPECT_EQ(ShipState.DamageTextCounter, 1);  // the crush case restarts it, nothing counts it on
}

// The sprite and the explosions on a real back buffer.
class ShipDrawing : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    ResetPlay();
  }
};

TEST_F(ShipDrawing, SpriteAtTheViewOffsetAndShakingInTheFlash) {
  Paint(5, 0, 160, 129, 239, 7);  // bank 8: column 0, row 2
  ShipState.LaunchCounter = 100;
  ShipState.ShipX = 320;
  ShipState.ShipY = 300;
  ShipState.ViewOffsetX = 10;
  ShipState.ShipRecoil = 2;
  DrawShip();
  // The 130 by 80 sprite is centred on the ship plus the view offset: 320 + 10 - 65 = 265 across.
  // A recoil of 2 lifts it by 4: 300 - 40 - 4 = 256 down.
  EXPECT_EQ(Drawn(), (testutil::DrawnBox{265, 256, 394, 335}));
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  ShipState.DamageFlash = 3;
  FrameClock.Cycle2 = 2;
  // With no recoil the top would be at 260, so the 7 pixels down to 267 come from the shake alone.
  ShipState.ShipRecoil = 0;
  DrawShip();
  EXPECT_EQ(Drawn(), (testutil::DrawnBox{265, 267, 394, 346}));
  // Not drawn before the launch or once destroyed.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  ShipState.LaunchCounter = 57;
  DrawShip();
  ShipState.LaunchCounter = 100;
  PlayCounters.ShipDestroyedCounter = 1;
  DrawShip();
  // One check covers both calls, since a sprite from either would still be on the buffer.
  EXPECT_EQ(Drawn(), testutil::DrawnBox{});
}

TEST_F(ShipDrawing, FlashFillsTheScreenUnlessDestroyed) {
  ShipState.DamageFlash = 2;
  ShipRepairAndFlash();
  EXPECT_EQ(Back().At(0, 0), 249);
  EXPECT_EQ(Back().At(639, 479), 249);
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  PlayCounters.ShipDestroyedCounter = 3;
  ShipRepairAndFlash();
  EXPECT_EQ(Back().At(0, 0), 0);
  // The flash counts down 2, 1, 0 over the two calls, even though the destroyed ship's call fills
  // nothing.
  EXPECT_EQ(ShipState.DamageFlash, 0);
}

TEST_F(ShipDrawing, ExplosionAtTheWorldPosition) {
  Paint(1, 282, 288, 604, 367, 9);
  ShipState.ShipX = 320;
  ShipState.ShipY = 445;
  // The expected box is built on 320 alone, so adding this offset would shift the explosion by 15
  // and fail the test.
  ShipState.ViewOffsetX = 15;
  FrameClock.Cycle4 = 2;
  SetRandSeed(kStartRandSeed);
  for (int i = 0; i < 40 * 5; ++i) Random(1);  // the crush's sparks draw first
  // The order matters: the explosion takes its x number first and its y number second, right after
  // the 200 spark numbers.
  const int32_t dx = Random(100) - 50, dy = Random(100) - 50;
  SetRandSeed(kStartRandSeed);
  ShipContactAndCrush();
  // The box is 80 by 80 around the ship. Its bottom, 445 + 39 + dy, passes the last screen row
  // whenever dy is above -5, hence the cut at 479.
  EXPECT_EQ(Drawn(), (testutil::DrawnBox{320 - 40 + dx, 445 - 40 + dy, 320 + 39 + dx, std::min(445 + 39 + dy, 479)}));
}

}  // namespace
