/*
 * Checks the backdrop panels, the side walls and the ship's flames by filling in the global state
 * tables, running the update or draw call and reading the result back. Results come from three
 * places: the tables themselves, the cells of TerrainGrid and the pixels of the back surface.
 * Pictures are painted in flat, distinct colours beforehand, so the colour of a pixel tells which
 * picture was blitted. All of this state is shared between tests and between the cases of a loop,
 * so it has to be reset before each case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/cell_grid.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "media/blit.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

class Scenery : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    Reset();
  }
  // Loops call this between cases, since a panel, a marked cell or a drawn pixel left by one case
  // would show up in the next. Stage 1 at scroll speed 1 is the starting point; a case that needs
  // another stage or a standing one overrides it afterwards.
  void Reset() {
    BackdropPanels = {};
    SideWalls = {};
    TerrainGrid = {};
    HitGrid = {};
    ShipState = {};
    ShipState.ShipX = ShipState.ShipPrevX = -2000;
    ShipState.ShipY = ShipState.ShipPrevY = -2000;
    ScrollState = {};
    ScrollState.Stage = 1;
    ScrollState.ScrollSpeed = 1;
    FrameClock = {};
    PlayState = {};
    MapEditor = {};
    InputState = {};
    media::FillRectClipped(0, 0, 639, 479, 0);
  }
  // The box drawn in one colour.
  Box DrawnIn(uint8_t colour) {
    // A fresh Box has negative edges, which stands for "nothing found" and compares equal to
    // Box{}.
    Box box;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Back().At(x, y) == colour) {
          if (box.l < 0 || x < box.l) box.l = x;
          // Rows are scanned from top to bottom, so the first hit fixes the top and the latest hit
          // is the bottom. Left and right need comparisons because a later row can reach further
          // out.
          if (box.t < 0) box.t = y;
          if (x > box.r) box.r = x;
          box.b = y;
        }
    return box;
  }
};

// ---- Backdrop panels ------------------------------------------------------

TEST_F(Scenery, PanelsAreBlittedOpaqueByKind) {
  // Colour 3 surrounds both pictures, so a source rectangle one pixel too large would bring it to
  // the screen, where the check for colour 3 expects none.
  Paint(7, 0, 0, 639, 479, 3);  // around the pictures
  Paint(7, 0, 233, 316, 479, 40);
  Paint(7, 319, 320, 639, 477, 41);
  Paint(7, 5, 340, 5, 340, 0);  // a hole: opaque blits keep it
  // The background is 9 rather than 0, so a hole copied as 0 can be told from one that was skipped
  // as transparent.
  media::FillRectClipped(0, 0, 639, 479, 9);
  FrameClock.Cycle2 = 2;  // no drift this frame
  BackdropPanels.Active[3] = 1, BackdropPanels.Kind[3] = 1, BackdropPanels.X[3] = 10, BackdropPanels.Y[3] = -100;
  BackdropPanels.Active[9] = 1, BackdropPanels.Kind[9] = 2, BackdropPanels.X[9] = 300, BackdropPanels.Y[9] = 200;
  BackdropPanels.Active[5] = 0, BackdropPanels.Kind[5] = 1, BackdropPanels.X[5] = 400, BackdropPanels.Y[5] = 0;
  DrawBackdropPanels();
  // Kind 1 is 317 by 247 pixels. Placed at y -100 it loses its top 100 rows and ends at 246 - 100
  // = 146.
  EXPECT_EQ(DrawnIn(40), (Box{10, 0, 326, 146}));
  EXPECT_EQ(DrawnIn(41), (Box{300, 200, 620, 357}));
  EXPECT_EQ(DrawnIn(3), Box{});
  EXPECT_EQ(Back().At(15, 7), 0);  // the hole at (5, 107) of the picture
}

struct DriftCase {
  int32_t cycle2, scroll, y, y_after, active_after;
};

// One pixel every second frame while the stage scrolls; freed below 480.
TEST_F(Scenery, PanelsDriftWhileTheStageScrolls) {
  // The drift is one pixel whatever the scroll speed: speed 3 moves -500 to -499. A panel at
  // exactly 480 stays active, and one at 481 is freed even in a frame without drift.
  const DriftCase cases[] = {
      {1, 1, 100, 101, 1}, {2, 1, 100, 100, 1}, {1, 0, 100, 100, 1}, {1, 3, -500, -499, 1},
      {1, 1, 479, 480, 1}, {1, 1, 480, 481, 0}, {2, 1, 481, 481, 0}, {1, 0, 481, 481, 0},
  };
  for (const auto& c : cases) {
    Reset();
    FrameClock.Cycle2 = c.cycle2;
    ScrollState.ScrollSpeed = c.scroll;
    BackdropPanels.Active[0] = 1, BackdropPanels.Kind[0] = 2, BackdropPanels.Y[0] = c.y;
    DrawBackdropPanels();
    EXPECT_EQ(BackdropPanels.Y[0], c.y_after) << c.cycle2 << " " << c.scroll << " " << c.y;
    EXPECT_EQ(BackdropPanels.Active[0], c.active_after) << c.cycle2 << " " << c.scroll << " " << c.y;
  }
}

TEST_F(Scenery, AFreedPanelIsNotDrawnAgain) {
  Paint(7, 319, 320, 639, 477, 41);
  // The drift takes y from 480 to 481, which frees the panel within this first call.
  BackdropPanels.Active[0] = 1, BackdropPanels.Kind[0] = 2, BackdropPanels.Y[0] = 480;
  FrameClock.Cycle2 = 1;
  DrawBackdropPanels();
  EXPECT_EQ(BackdropPanels.Active[0], 0);
  // This position would be visible, so an empty screen shows that the cleared Active flag alone
  // keeps the panel from being drawn.
  BackdropPanels.Y[0] = 100;  // whatever is left in the table
  DrawBackdropPanels();
  EXPECT_EQ(DrawnIn(41), Box{});
}

// ---- Side walls -----------------------------------------------------------

// The walls scroll fast at first and slow by 1 every 10 frames after frame
// 90; from frame 100 they close in by 4 px a frame to 96 and 544.
TEST_F(Scenery, SideWallsSlowDownAndCloseIn) {
  // Index 0 stays unused, so each index is the frame number passed to UpdateSideWalls.
  std::vector<int32_t> speed(400), left(400), right(400);
  int32_t scrolled = 0;
  for (int32_t frame = 1; frame < 400; ++frame) {
    const int32_t before = SideWalls.WallScroll;
    UpdateSideWalls(frame, 0);
    speed[frame] = SideWalls.WallScroll - before;
    scrolled += speed[frame];
    left[frame] = SideWalls.LeftWall;
    right[frame] = SideWalls.RightWall;
  }
  EXPECT_EQ(speed[1], 22);
  EXPECT_EQ(speed[90], 22);
  EXPECT_EQ(speed[99], 22);
  // From here the speed is 21 - (frame - 100) / 10 in whole numbers, so frame 110 gives 20 and
  // frame 300 gives 1, where it stays instead of reaching zero.
  EXPECT_EQ(speed[100], 21);
  EXPECT_EQ(speed[109], 21);
  EXPECT_EQ(speed[110], 20);
  EXPECT_EQ(speed[300], 1);
  EXPECT_EQ(speed[399], 1);
  EXPECT_EQ(scrolled, SideWalls.WallScroll);
  EXPECT_EQ(left[99], -70);
  EXPECT_EQ(right[99], 710);
  EXPECT_EQ(left[100], -66);
  EXPECT_EQ(right[100], 706);
  // Frame 140 is the 41st closing step: -70 + 4 * 41 = 94 and 710 - 4 * 41 = 546. The next step
  // would give 98 and 542, so both walls are held at 96 and 544.
  EXPECT_EQ(left[140], 94);
  EXPECT_EQ(right[140], 546);
  EXPECT_EQ(left[141], 96);
  EXPECT_EQ(right[141], 544);
  EXPECT_EQ(left[399], 96);
  EXPECT_EQ(right[399], 544);
}

// Six pieces a side, 128 px apart, drawn as wall characters: their faces
// send the balls back into the corridor.
TEST_F(Scenery, SideWallPiecesMarkTheirFaces) {
  // These are the closed-in positions, so a late frame such as 900 leaves the walls where they
  // are.
  SideWalls.LeftWall = 96;
  SideWalls.RightWall = 544;
  SideWalls.WallScroll = 128 * 7 + 40;  // pieces at y 128 j - 25
  // The second argument shifts the faces sideways by 5 pixels, so the probes below are placed
  // around 101 and 549 instead of 96 and 544.
  UpdateSideWalls(900, 5);
  for (int32_t y : {-25 + 8, 103, 231, 359}) {
    // Each wall has two faces: the side towards the corridor pushes into it, and the far side
    // pushes away from it.
    EXPECT_EQ(GetTerrainCell(101 + 4, y), kFaceRight) << y;
    EXPECT_EQ(GetTerrainCell(101 - 20, y), kFaceLeft) << y;
    EXPECT_EQ(GetTerrainCell(549 - 4, y), kFaceLeft) << y;
    EXPECT_EQ(GetTerrainCell(549 + 20, y), kFaceRight) << y;
  }
  EXPECT_EQ(GetTerrainCell(320, 200), 0);
  // A piece is 16 rows of cells: the pieces touch, with no gap between them.
  for (int32_t y = 0; y < 480; y += 8) EXPECT_NE(GetTerrainCell(101 + 4, y), 0) << y;
}

TEST_F(Scenery, SideWallsRestDuringTheNameEntryAndInTheEditor) {
  for (int which = 0; which < 2; ++which) {
    Reset();
    // Only one of the two conditions is set in each round, so each must stop the walls by itself.
    if (which == 0) PlayState.NameEntryActive = 1;
    if (which == 1) MapEditor.MapEditMode = 1;
    SideWalls.LeftWall = 96;
    UpdateSideWalls(200, 0);
    EXPECT_EQ(SideWalls.WallScroll, 0) << which;
    EXPECT_EQ(SideWalls.LeftWall, 96) << which;
    EXPECT_EQ(GetTerrainCell(104, 200), 0) << which;
  }
}

struct WallStageCase {
  int32_t stage, stage_frame;
  bool walls;
};

// The ship's movement brings the walls on stage 1 and practice only, and
// only before stage frame 850.
TEST_F(Scenery, SideWallsStandOnTheFirstStagesOnly) {
  const WallStageCase cases[] = {{1, 10, true}, {-1, 10, true}, {1, 849, true}, {1, 850, false},
                                 {2, 10, false}, {3, 10, false}, {4, 10, false}};
  for (const auto& c : cases) {
    Reset();
    ScrollState.Stage = c.stage;
    FrameClock.StageFrame = c.stage_frame;
    // Reset parks the ship far off the screen; here it is put inside the corridor before it moves.
    ShipState.ShipX = 320, ShipState.ShipY = 300;
    SideWalls.LeftWall = 96, SideWalls.RightWall = 544;
    MoveShip();
    int painted = 0;
    // Just whether any cell is marked matters. Without walls the whole grid must stay empty, so
    // MoveShip may not mark terrain of its own here.
    for (int32_t v : TerrainGrid.Cells) painted += v != 0;
    EXPECT_EQ(painted > 0, c.walls) << "stage " << c.stage << " frame " << c.stage_frame;
    EXPECT_EQ(SideWalls.WallScroll > 0, c.walls) << "stage " << c.stage << " frame " << c.stage_frame;
  }
}

// ---- Flames ---------------------------------------------------------------

enum class Flame { SideJet, Exhaust, BigExhaust };

// The inputs not used by the chosen flame are left at 0. Colour 0 together with an empty box means
// that nothing may be drawn.
struct FlameCase {
  Flame flame;
  int32_t frame, side, recoil, stage_frame, chase, clear;
  uint8_t colour;
  testutil::DrawnBox box;
};

TEST_F(Scenery, FlamesByFrameRecoilAndStage) {
  // Every flame picture in its own colour: side jets 60..65, small exhausts
  // 70..73 by their left edge, big exhausts 80..82.
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= 3; ++k) {
      // Three 29-pixel pictures per side, 30 apart, with side 2 starting at 90: side 2, picture 3
      // is at x 150 in colour 65.
      const int l = 30 * (k - 1) + 90 * (side - 1);
      Paint(5, l, 330, l + 28, 358, static_cast<uint8_t>(60 + 3 * (side - 1) + k - 1));
    }
  for (int a = 0; a < 4; ++a) Paint(5, 30 * a, 360, 30 * a + 28, 388, static_cast<uint8_t>(70 + a));
  for (int b = 0; b < 3; ++b) Paint(5, 120 + 30 * b, 360, 148 + 30 * b, 410, static_cast<uint8_t>(80 + b));
  const Box jet{86, 186, 114, 214}, small{86, 186, 114, 214}, big{86, 180, 114, 230};
  // Each unit of recoil lifts a flame by 2 pixels, so recoil 10 moves the top of a side jet from
  // 186 to 166. The big exhaust cases follow 2 - frame % 3: frame 5 shows colour 80, frame 4 shows
  // 81 and frame 6 shows 82.
  const FlameCase cases[] = {
      {Flame::SideJet, 1, 1, 0, 300, 0, 0, 60, jet},
      {Flame::SideJet, 3, 2, 0, 300, 0, 0, 65, jet},
      {Flame::SideJet, 2, 1, 10, 300, 0, 0, 61, {86, 166, 114, 194}},
      {Flame::SideJet, 2, 3, 0, 300, 0, 0, 0, Box{}},
      {Flame::Exhaust, 5, 0, 0, 300, 0, 0, 72, small},  // a = 30 (3 - 1)
      {Flame::Exhaust, 3, 0, 5, 300, 0, 0, 70, {86, 176, 114, 204}},
      {Flame::Exhaust, 5, 0, 0, 199, 0, 0, 80, big},  // at the launch
      {Flame::Exhaust, 4, 0, 10, 300, 0, 0, 81, {86, 160, 114, 210}},  // in a kick, 20 px higher
      {Flame::Exhaust, 6, 0, 0, 300, 1, 0, 82, big},  // the stage-3 chase
      {Flame::Exhaust, 6, 0, 0, 300, 1, 3, 71, small},  // but not once the stage is clear
      {Flame::BigExhaust, 0, 0, 0, 300, 0, 0, 82, big},
      {Flame::BigExhaust, 7, 0, 2, 300, 0, 0, 81, {86, 176, 114, 226}},
  };
  for (const auto& c : cases) {
    Reset();
    ShipState.ShipRecoil = c.recoil;
    FrameClock.StageFrame = c.stage_frame;
    ScrollState.ChaseMode = c.chase;
    ScrollState.StageClearCounter = c.clear;
    if (c.flame == Flame::SideJet) DrawSideJet(100, 200, c.frame, c.side);
    if (c.flame == Flame::Exhaust) DrawExhaust(100, 200, c.frame);
    if (c.flame == Flame::BigExhaust) DrawBigExhaust(100, 200, c.frame);
    SCOPED_TRACE(testing::Message() << "case of colour " << int(c.colour));
    EXPECT_EQ(Drawn(), c.box);
    // Side jets and small exhausts have the same box, so only the colour tells them apart. A case
    // that draws nothing has no pixel to probe.
    if (c.colour != 0) {
      EXPECT_EQ(Back().At(100, c.box.t + 5), c.colour);
    }
  }
}

}  // namespace
