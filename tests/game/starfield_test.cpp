/*
 * Drives DrawStarfieldAndIntroShip one frame at a time: each test fills the global game state,
 * makes the call, then reads back star positions, launch values and the pixels of Back(). The
 * first argument is the phase. Negative and low values run the launch scene, while 200 gives plain
 * play. Launch values carry over from one call to the next, so the order of calls inside a test is
 * part of what it expects.
 */
#include <gtest/gtest.h>

#include "game/frame_loop.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/starfield.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

class Starfield : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    // These are globals that outlive a test, so they are cleared after the base set-up and then
    // given values that keep the field still.
    StarField = {};
    ShipState = {};
    ScrollState = {};
    FrameClock = {};
    LaunchScene = {};
    // Past frame 50, where stars are painted only over pixels of 0.
    FrameClock.StageFrame = 300;
    // In plain scrolling a layer steps when its cycle value is 1, so 2 holds all three layers.
    FrameClock.Cycle2 = FrameClock.Cycle4 = FrameClock.Cycle8 = 2;
    // Every star parked off the screen where nothing moves it far.
    for (int i = 0; i < kStarSlots; ++i) StarField.X[i] = StarField.PrevX[i] = -90;
    // -90 is still inside the wrap limit of -100, so a parked star is not carried back onto the
    // screen.
    for (int i = 0; i < kStarSlots; ++i) StarField.Y[i] = StarField.PrevY[i] = -90;
  }
  // Sets the previous position too, so both agree whatever the last draw left there.
  static void PutStar(int i, int32_t x, int32_t y) {
    StarField.X[i] = StarField.PrevX[i] = x;
    StarField.Y[i] = StarField.PrevY[i] = y;
  }
  // The game set-up's launch scene values.
  static void GameStartScene() {
    auto& ls = LaunchScene;
    for (int i = 0; i < kLaunchShipEntries; ++i) ls.LaunchShipX[i] = 400, ls.LaunchShipY[i] = 200;
    ls.StarDriftY = 16;
    ls.StarDriftX = 20;
    ls.LaunchVelX = -6;
    ls.LaunchVelY = -4;
    ls.IntroCraftAX = 350, ls.IntroCraftAY = 100;
    ls.IntroCraftAScaleX = ls.IntroCraftAScaleY = 100;
    ls.IntroCraftBX = -500, ls.IntroCraftBY = -100;
  }
};

TEST_F(Starfield, StarsGoOverEverythingOnlyAtFirst) {
  PutStar(0, 100, 100);
  // Up to frame 49 a star (255) covers a pixel of 5. From frame 50 that pixel stays 5 and only a 0
  // is painted over.
  struct Case { int32_t frame, under, want; } cases[] = {{49, 5, 255}, {50, 5, 5}, {50, 0, 255}, {300, 0, 255}};
  for (const auto& c : cases) {
    PutStar(0, 100, 100);
    FrameClock.StageFrame = c.frame;
    platform::ColourFill(Back(), {0, 0, 640, 480}, static_cast<uint8_t>(c.under));
    DrawStarfieldAndIntroShip(200, 1);
    EXPECT_EQ(Back().At(100, 100), c.want) << c.frame;
  }
}

TEST_F(Starfield, StarsWrapAroundTheField) {
  // The field reaches 100 pixels past each screen edge: x from -100 to 739, y from -100 to 579. A
  // star beyond it lands exactly on the opposite screen edge, with no remainder kept: 740 becomes
  // 0 and -101 becomes 639.
  struct Case { int32_t x, y, want_x, want_y; } cases[] = {
      {-101, 200, 639, 200}, {-100, 200, -100, 200}, {740, 200, 0, 200}, {739, 200, 739, 200},
      {300, -101, 300, 479}, {300, 580, 300, 0},     {300, 579, 300, 579},
  };
  for (const auto& c : cases) {
    PutStar(5, c.x, c.y);
    DrawStarfieldAndIntroShip(200, 1);  // play, no drift, no scroll: no move
    EXPECT_EQ(StarField.X[5], c.want_x) << c.x << "," << c.y;
    EXPECT_EQ(StarField.Y[5], c.want_y) << c.x << "," << c.y;
  }
}

TEST_F(Starfield, PlayLayersByDepthScrollAndChase) {
  // Near star 0, middle 50, far 100, still 140.
  struct Case {
    int32_t chase, scroll, drift, c2, c4, c8;
    int32_t near_dy, middle_dy, far_dy, still_dy;
  } cases[] = {
      {0, 0, 0, 1, 1, 1, 0, 0, 0, 0},       // the stage stopped: everything stands
      {0, 1, 0, 1, 1, 1, 1, 1, 1, 0},
      {0, 1, 0, 1, 2, 2, 1, 0, 0, 0},
      {0, 1, 0, 2, 1, 2, 0, 1, 0, 0},
      {0, 1, 0, 2, 2, 1, 0, 0, 1, 0},
      {0, 1, 3, 1, 1, 1, 3, 3, 3, 3},       // the drift first, layers after it
      {1, 16, 0, 1, 2, 2, 8, 4, 2, 0},      // the chase: every frame but near
      {1, 16, 0, 2, 2, 2, 0, 4, 2, 0},
  };
  for (const auto& c : cases) {
    for (int i : {0, 50, 100, 140}) PutStar(i, 300, 200);
    ScrollState.ChaseMode = c.chase;
    ScrollState.ScrollSpeed = c.scroll;
    LaunchScene.StarDriftY = c.drift;
    FrameClock.Cycle2 = c.c2, FrameClock.Cycle4 = c.c4, FrameClock.Cycle8 = c.c8;
    DrawStarfieldAndIntroShip(200, 1);
    EXPECT_EQ(StarField.Y[0] - 200, c.near_dy) << c.chase << " " << c.scroll << " " << c.drift;
    EXPECT_EQ(StarField.Y[50] - 200, c.middle_dy) << c.chase << " " << c.scroll;
    EXPECT_EQ(StarField.Y[100] - 200, c.far_dy) << c.chase << " " << c.scroll;
    EXPECT_EQ(StarField.Y[140] - 200, c.still_dy) << c.chase << " " << c.scroll;
    for (int i : {0, 50, 100, 140}) EXPECT_EQ(StarField.X[i], 300);
  }
}

TEST_F(Starfield, LaunchPhasesMoveTheStarsAndRunTheDrifts) {
  GameStartScene();
  PutStar(0, 300, 200);
  PutStar(100, 300, 200);
  // Columns are the phase, the x and y moves of near star 0, and the y move of far star 100.
  struct Step { int32_t l, dx, dy, far_dy; } steps[] = {
      {-45, 2, 0, 0}, {-39, 2, -1, -1}, {0, 4, 10, 10}, {1, 4, 10, 10}, {2, 8, 10, 10}, {7, 16, 10, 10},
      {8, 20, 10, 10}, {30, 20, 10, 10}, {31, 20, -20, -40}, {32, 18, -20, -40}, {44, 0, 16, 16},
  };
  // The stars go back to their start for each step but the drifts do not. Phase 31 moves by
  // StarDriftX 20 and lowers it to 18, which is what phase 32 then expects, so these rows cannot
  // be reordered.
  for (const auto& s : steps) {
    PutStar(0, 300, 200);
    PutStar(100, 300, 200);
    DrawStarfieldAndIntroShip(s.l, 1);
    EXPECT_EQ(StarField.X[0] - 300, s.dx) << s.l;
    EXPECT_EQ(StarField.Y[0] - 200, s.dy) << s.l;
    EXPECT_EQ(StarField.Y[100] - 200, s.far_dy) << s.l;
  }
  // The pull-out's drift runs out 2 a frame; the play's falls on Cycle8
  // frames once the counter passes 100.
  DrawStarfieldAndIntroShip(100, 1);
  EXPECT_EQ(LaunchScene.StarDriftY, 16);
  FrameClock.Cycle8 = 1;
  DrawStarfieldAndIntroShip(101, 1);
  EXPECT_EQ(LaunchScene.StarDriftY, 15);
  // The five frames are phases 31, 32, 44, 100 and 101, so the drift falls even where it no longer
  // moves the stars sideways.
  EXPECT_EQ(LaunchScene.StarDriftX, 20 - 5 * 2);  // 2 less on each of the 5 frames past 30
}

TEST_F(Starfield, LaunchShipIsDrawnUntilPlayTakesIt) {
  GameStartScene();
  // Every launch frame on sheets 0 to 2 painted 7, the crafts' sheet 3 left empty.
  for (int s = 0; s < 3; ++s) Paint(s, 0, 0, 639, 479, 7);
  LaunchScene.LaunchShipX[1] = 200, LaunchScene.LaunchShipY[1] = 300;
  // Without velocity, entry 1 stays at x 200 for all the cases.
  LaunchScene.LaunchVelX = LaunchScene.LaunchVelY = 0;
  // Box edges are inclusive: 200 to 359 is 160 pixels. ShipX follows the picture's left edge plus
  // 15, so 200 gives 215 and 204 gives 219.
  struct Case { int32_t l; Box box; int32_t ship_x, ship_y; } cases[] = {
      {0, {200, 300, 359, 418}, 215, 300},
      {31, {200, 300, 359, 418}, 215, 300},
      {45, {204, 300, 363, 418}, 219, 300},  // row 2: 4 to the right
      {49, {204, 300, 363, 418}, 219, 300},
  };
  for (const auto& c : cases) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    // From phase 32 the draw adds 5 to y, so starting at 295 gives the same 300 in every case.
    LaunchScene.LaunchShipY[1] = 300 - (c.l >= 32 ? 5 : 0);  // row 2 sinks by 5
    DrawStarfieldAndIntroShip(c.l, 1);
    EXPECT_EQ(Drawn(), c.box) << c.l;
    EXPECT_EQ(ShipState.ShipX, c.ship_x) << c.l;
    EXPECT_EQ(ShipState.ShipY, c.ship_y) << c.l;
  }
  // The zoom before the jump, then nothing: the ship is play's.
  LaunchScene.LaunchShipY[1] = 295;
  DrawStarfieldAndIntroShip(50, 1);
  EXPECT_EQ(LaunchScene.LaunchZoom, 1);
  EXPECT_EQ(ShipState.ShipX, 204 + 14);
  EXPECT_EQ(ShipState.ShipY, 300 + 5);
  // Far away at phase -50 the ship is drawn at under a third of its size.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  LaunchScene.LaunchShipX[1] = 200, LaunchScene.LaunchShipY[1] = 300;
  LaunchScene.IntroCraftAX = 1000;  // keep the craft off the picture
  DrawStarfieldAndIntroShip(-50, 1);
  const Box far = Drawn();
  EXPECT_EQ(far.l, 200);
  // 15900 / 350 truncates to 45 pixels.
  EXPECT_EQ(far.r - far.l + 1, 159 * 100 / 350);
}

TEST_F(Starfield, LaunchFrameStopsAtFrame45) {
  // Frame 45: sheet 2, column 1, row 3 of its 4 by 4 cells.
  Paint(2, 160, 360, 319, 478, 7);
  LaunchScene.LaunchShipX[1] = 100;
  for (int32_t l : {45, 46, 49}) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    LaunchScene.LaunchShipY[1] = 400;  // at the floor: it no longer sinks
    DrawStarfieldAndIntroShip(l, 1);
    // x is 100 plus the 4 of row 2. The bottom would be 400 + 118 = 518 and is clipped to 479.
    EXPECT_EQ(Drawn(), (Box{104, 400, 263, 479})) << l;
  }
}

TEST_F(Starfield, PracticeShowsNoLaunch) {
  GameStartScene();
  for (int s = 0; s < 4; ++s) Paint(s, 0, 0, 639, 479, 7);
  ShipState.ShipX = 320, ShipState.ShipY = 300;
  // The test does not clear Back() between these 23 phases, so the single scan afterwards covers
  // them all.
  for (int32_t l = 57; l < 80; ++l) {
    DrawStarfieldAndIntroShip(l, 1);
    ASSERT_EQ(ShipState.ShipX, 320) << l;
    ASSERT_EQ(ShipState.ShipY, 300) << l;
  }
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) ASSERT_NE(Back().At(x, y), 7) << "nothing of the scene is drawn";
}

TEST_F(Starfield, WithoutTheLockNothingMoves) {
  GameStartScene();
  PutStar(0, 300, 200);
  ShipState.ShipX = 1, ShipState.ShipY = 2;
  // Uses up every retry, so the draw never gets the surface. At phase 10 it would otherwise have
  // shifted the star and the launch ship.
  Back().FailNextLocks(media::kLockRetries);
  DrawStarfieldAndIntroShip(10, 1);
  EXPECT_EQ(StarField.X[0], 300);
  EXPECT_EQ(LaunchScene.LaunchShipX[1], 400);
  EXPECT_EQ(LaunchScene.IntroCraftBX, -500);
  EXPECT_EQ(ShipState.ShipX, 1);
  EXPECT_EQ(ShipState.ShipY, 2);
  EXPECT_EQ(Drawn(), Box{});
  // A failed attempt must not leave the surface locked.
  EXPECT_FALSE(Back().IsLocked());
}

}  // namespace
