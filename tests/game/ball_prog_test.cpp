#include <gtest/gtest.h>

#include "game/ball_prog.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

constexpr int32_t kShipX = 320, kShipY = 300;

void ResetBallWorld() {
  BallTable = {};
  ShipState = {};
  PlayCounters = {};
  ScrollState = {};
  FrameClock = {};
  InputState = {};
  PowerUpState = {};
  SideWalls = {};
  TerrainGrid = {};
  HitGrid = {};
  CharacterPool = {};
  ParticlePool = {};
  ScrollState.Stage = 2;  // no side walls
  ScrollState.ScrollSpeed = 0;
  FrameClock.StageFrame = 300;
  FrameClock.Cycle2 = FrameClock.Cycle3 = FrameClock.Cycle4 = FrameClock.Cycle8 = 1;
  ShipState.ShipX = kShipX;
  ShipState.ShipY = kShipY;
  PlayCounters.BallStock = 3;
}

// Ball 1 flying at (x, y) with velocity (dx, dy).
void PutBall(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t state = kBallFlying, int32_t i = 1) {
  auto& b = BallTable;
  b.Active[i] = 1;
  b.State[i] = state;
  b.X[i] = x;
  b.Y[i] = y;
  b.DX[i] = dx;
  b.DY[i] = dy;
}

// Places ball 1 so that after this frame's gravity and move it stands at
// (x, y) with vertical speed dy (within the speed limits).
void ArriveAt(int32_t x, int32_t y, int32_t dx, int32_t dy) { PutBall(x - dx, y - dy, dx, dy - 1); }

int32_t CountKind(int32_t k) {
  int32_t n = 0;
  for (int s = 1; s <= kLastCharacterSlot; ++s) n += CharacterPool.Kind[s] == k;
  return n;
}

class Ball : public ::testing::Test {
 protected:
  void SetUp() override { ResetBallWorld(); }
};

TEST_F(Ball, NothingHappensBeforeFrame200) {
  PutBall(300, 600, 3, 5);  // beyond the loss line
  FrameClock.StageFrame = 199;
  MoveBall(1);
  EXPECT_EQ(BallTable.X[1], 300);
  EXPECT_EQ(BallTable.Y[1], 600);
  EXPECT_EQ(BallTable.DY[1], 5);
  EXPECT_EQ(PlayCounters.BallStock, 3);
  FrameClock.StageFrame = 200;
  MoveBall(1);
  EXPECT_EQ(PlayCounters.BallStock, 2);
  EXPECT_EQ(BallTable.State[1], kBallReturning);
}

TEST_F(Ball, PaddleBounce) {
  struct Case {
    int32_t off, y, dx, dy, vel_y, want_dx, want_dy, want_look;
  } cases[] = {
      {-1, kShipY - 45, 0, 10, 0, 0, -9, 1},    // an ordinary bounce damps and lifts
      {-1, kShipY - 20, 0, 10, 0, 0, -20, 1},   // near the centre it leaves fast
      {40, kShipY - 40, 5, 10, 0, 10, -9, 1},   // off 41: trunc(3) + 10 = 13, cut to 10
      {40, kShipY - 40, -5, 10, 0, 7, -9, 1},   // trunc(-3) + 10
      {-41, kShipY - 40, -7, 10, -4, -10, -13, 0},  // the ship's climb adds in
      {-1, kShipY - 45, 0, 0, 0, 0, -3, 1},     // met level: 0 - trunc(0) - 3
      {-1, kShipY - 45, 0, 0, -4, 0, -7, 1},    // met level by a climbing ship
      {-1, kShipY - 45, 0, -5, 0, 0, -5, 0},    // already rising: DY kept
      {-1, kShipY - 51, 0, 10, 0, 0, 10, 0},    // above the paddle: no bounce
      {86, kShipY - 20, 0, 10, 0, 0, 10, 0},    // beyond its right end
  };
  for (const auto& c : cases) {
    ResetBallWorld();
    ShipState.ShipVelY = c.vel_y;
    ArriveAt(kShipX + c.off, c.y, c.dx, c.dy);
    MoveBall(1);
    EXPECT_EQ(BallTable.DX[1], c.want_dx) << "off " << c.off << " y " << c.y;
    EXPECT_EQ(BallTable.DY[1], c.want_dy) << "off " << c.off << " y " << c.y;
    if (c.want_dy < 0 && c.dy >= 0) {
      EXPECT_EQ(BallTable.Look[1], c.want_look);
      EXPECT_EQ(BallTable.PaddleHitTimer[1], 4);
    }
  }
}

TEST_F(Ball, ThirdStraightBounceGetsASideKick) {
  for (int32_t off : {-1, 0, 2}) {
    ResetBallWorld();
    for (int bounce = 1; bounce <= 3; ++bounce) {
      ArriveAt(kShipX + off, kShipY - 45, 0, 10);
      MoveBall(1);
      EXPECT_EQ(BallTable.DX[1], bounce < 3 ? 0 : (off <= 0 ? 2 : -2)) << off << " bounce " << bounce;
    }
    EXPECT_EQ(BallTable.ZeroDxCounter[1], 0);
  }
}

TEST_F(Ball, PushedOutOfTheShipUpward) {
  PutBall(kShipX + 20, kShipY + 20, 0, 3, kBallFlying);
  BallTable.PaddleContactHold[1] = 5;
  BallTable.XBounceCooldown[1] = 4;
  MoveBall(1);
  // Inside the lowest box: DY -10 and the hold dropped; the paddle's top
  // lies above it, so no bounce follows.
  EXPECT_EQ(BallTable.DY[1], -10);
  EXPECT_EQ(BallTable.PaddleContactHold[1], 0);
  EXPECT_EQ(BallTable.XBounceCooldown[1], 0);
}

// Terrain under the first sub-step of a ball at (200, 200) moving by dx:
// the left probe looks at column 23, the right probe at column 26.
TEST_F(Ball, WallsAndFaces) {
  struct Case {
    int32_t column, code, dx, cooldown, want_dx;
  } cases[] = {
      {23, kFaceRight, -4, 3, 4},  // a face sends the ball off even during a cooldown
      {26, kFaceLeft, 4, 3, -4},
      {23, 11, -4, 3, -4},         // an ordinary wall waits for the cooldown
      {23, 11, -4, 0, 4},
      {26, 150, 4, 0, -4},         // boss parts bounce too
      {23, 1, -4, 0, -4},          // the pods' bar never bounces a ball
      {23, 30, -4, 0, -4},         // nor does a character's body
      {23, kFaceRight, 4, 0, 4},   // a face behind a ball moving away does nothing
  };
  for (const auto& c : cases) {
    ResetBallWorld();
    PutBall(200, 200, c.dx, 0);
    BallTable.XBounceCooldown[1] = c.cooldown;
    MarkTerrainCells(c.column * 8, 200, 0, 0, c.code);
    MoveBall(1);
    EXPECT_EQ(BallTable.DX[1], c.want_dx) << "code " << c.code << " dx " << c.dx << " cooldown " << c.cooldown;
    EXPECT_EQ(BallTable.X[1], 200 + c.want_dx);
  }
}

TEST_F(Ball, FloorAndCeilingFaces) {
  // Down probe of the first sub-step at y 212 (row 26), up probe at 188 (row 23).
  struct Case {
    int32_t row, code, dy, cooldown, want_dy;
  } cases[] = {
      {26, kFaceUp, 8, 2, -7},  // a face sends the ball off during a cooldown
      {26, 12, 8, 2, 9},        // an ordinary floor waits for it
      {26, 12, 8, 0, -7},
      {23, kFaceDown, -8, 2, 9},
      {23, 12, -8, 2, -7},
      {23, 12, -8, 0, 9},
      {23, 1, -8, 0, -7},
  };
  for (const auto& c : cases) {
    ResetBallWorld();
    PutBall(200, 200, 0, c.dy);
    BallTable.YBounceCooldown[1] = c.cooldown;
    MarkTerrainCells(200, c.row * 8, 0, 0, c.code);
    MoveBall(1);
    EXPECT_EQ(BallTable.DY[1], c.want_dy) << "row " << c.row << " code " << c.code;
  }
}

TEST_F(Ball, TopEdgeTurnsDownAndEndsTheLookAhead) {
  // A face 6 that only the second sub-step would reach (column 22, row 0).
  PutBall(198, 10, -16, -14);
  MarkTerrainCells(22 * 8, 0, 0, 0, kFaceRight);
  MoveBall(1);
  EXPECT_EQ(BallTable.DY[1], 11);   // raised to -10, turned, gravity
  EXPECT_EQ(BallTable.DX[1], -15);  // never probed: still leftward, cut to 15
}

TEST_F(Ball, LossCostsStockOnlyForTheLastBall) {
  PutBall(300, 530, 2, 5, kBallFlying, 1);
  PutBall(100, 100, 0, 0, kBallFlying, 2);
  MoveBall(1);
  EXPECT_EQ(BallTable.Active[1], 0);
  EXPECT_EQ(PlayCounters.BallStock, 3);
  EXPECT_EQ(PlayCounters.BallsLost, 0);

  PutBall(-31, 200, -2, 0, kBallFlying, 2);
  ParticlePool.Kind[7] = 4, ParticlePool.Group[7] = 3;  // an aura of another ball
  MoveBall(2);
  EXPECT_EQ(BallTable.Active[2], 1);
  EXPECT_EQ(PlayCounters.BallStock, 2);
  EXPECT_EQ(PlayCounters.BallsLost, 1);
  EXPECT_EQ(BallTable.State[2], kBallReturning);
  EXPECT_EQ(BallTable.X[2], kShipX);
  EXPECT_EQ(BallTable.Y[2], -100 + 2);  // then gravity moves it
  EXPECT_EQ(ParticlePool.Kind[7], 0);   // the last ball takes every aura along

  PlayCounters.BallStock = 0;
  PutBall(300, 521, 0, 0, kBallFlying, 2);
  MoveBall(2);
  EXPECT_EQ(PlayCounters.BallStock, -1);
  EXPECT_EQ(BallTable.Active[2], 0);
}

TEST_F(Ball, PowerBallLossClearsItsCharges) {
  PowerUpState.PowerBallIndex = 1;
  PowerUpState.PowerBallCharges = 2;
  PowerUpState.PowerBallTimer = 300;
  PowerUpState.PowerBallBeamTimer = 10;
  PutBall(300, 530, 0, 0);
  MoveBall(1);
  EXPECT_EQ(PowerUpState.PowerBallCharges, 0);
  EXPECT_EQ(PowerUpState.PowerBallTimer, 0);
  EXPECT_EQ(PowerUpState.PowerBallBeamTimer, 0);
}

TEST_F(Ball, DestroyedShipDoesNotDrainTheStock) {
  PlayCounters.ShipDestroyedCounter = 3;
  PlayCounters.BallsLost = 2;
  PutBall(300, 530, 0, 4);
  for (int frame = 0; frame < 10; ++frame) MoveBall(1);
  EXPECT_EQ(PlayCounters.BallStock, 3);
  EXPECT_EQ(PlayCounters.BallsLost, 2);
  EXPECT_EQ(BallTable.Active[1], 1);
  EXPECT_GT(BallTable.Y[1], kBallLossBelowY);  // it waits below the field
}

TEST_F(Ball, FloatsWhileTheStageClears) {
  ScrollState.StageClearCounter = 1;
  PutBall(300, -149, 5, 5);
  MoveBall(1);
  EXPECT_EQ(BallTable.X[1], 300);
  EXPECT_EQ(BallTable.Y[1], -150);
}

TEST_F(Ball, SpeedLimitsByStage) {
  struct Case {
    int32_t stage, dx, dy, want_dx, want_dy;
  } cases[] = {
      {-1, 30, 30, 10, 15}, {-1, -30, 3, -10, 4}, {2, 30, 30, 15, 25}, {2, -20, 24, -15, 25}, {1, 14, 14, 14, 15},
  };
  for (const auto& c : cases) {
    ResetBallWorld();
    ScrollState.Stage = c.stage;
    FrameClock.StageFrame = 900;  // past the side walls
    PutBall(300, 100, c.dx, c.dy, kBallLaunched);
    MoveBall(1);
    EXPECT_EQ(BallTable.DX[1], c.want_dx) << c.stage;
    EXPECT_EQ(BallTable.DY[1], c.want_dy) << c.stage;
  }
}

TEST_F(Ball, SideWallsTurnBallsBack) {
  ScrollState.Stage = 1;
  FrameClock.StageFrame = 500;
  SideWalls.LeftWall = 100;
  SideWalls.RightWall = 540;
  PutBall(139, 200, -3, 0, kBallFlying, 1);
  PutBall(501, 200, 3, 0, kBallFlying, 2);
  MoveBall(1);
  MoveBall(2);
  EXPECT_EQ(BallTable.DX[1], 3);
  EXPECT_EQ(BallTable.DX[2], -3);
  FrameClock.StageFrame = 800;
  PutBall(139, 200, -3, 0, kBallFlying, 1);
  MoveBall(1);
  EXPECT_EQ(BallTable.DX[1], -3);
}

TEST_F(Ball, ReturningBallFollowsTheShip) {
  PutBall(kShipX - 100, 100, 4, 3, kBallReturning);
  MoveBall(1);
  EXPECT_EQ(BallTable.X[1], kShipX - 84);
  EXPECT_EQ(BallTable.DX[1], 0);
  EXPECT_EQ(BallTable.DY[1], 1);  // reset, then gravity
  PutBall(kShipX + 15, 100, 4, 1, kBallReturning);
  InputState.FireHoldCounter = 7;
  MoveBall(1);
  EXPECT_EQ(BallTable.X[1], kShipX);
  EXPECT_EQ(InputState.FireHoldCounter, 0);
  // Hovering toward the ship from above: 1 -> 2 -> 5, then gravity.
  EXPECT_EQ(BallTable.DY[1], 6);
}

// A ball held inside a block at (200, 200) breaks out on its fourth frame
// there, toward the nearest free cell below (else above) and to the right.
TEST_F(Ball, StuckBallEscapes) {
  struct Case {
    int32_t first_row, last_row, want_dy;
  } cases[] = {
      {14, 30, 9},   // free 48 below, 92 above: pushed down, then gravity
      {20, 30, -7},  // free 44 above first: pushed up
      {20, 45, -7},  // solid below for 80 pixels: pushed up
  };
  for (const auto& c : cases) {
    ResetBallWorld();
    int escaped = 0;
    for (int frame = 1; frame <= 10 && escaped == 0; ++frame) {
      TerrainGrid = {};
      for (int row = c.first_row; row <= c.last_row; ++row) MarkTerrainCells(112, row * 8, 16, 0, 13);
      PutBall(200, 200, 0, 0);
      MoveBall(1);
      if (BallTable.DX[1] != 0) escaped = frame;
    }
    EXPECT_EQ(escaped, 4) << c.last_row;
    EXPECT_EQ(BallTable.DX[1], 8);  // free 48 to the right, 92 to the left
    EXPECT_EQ(BallTable.DY[1], c.want_dy);
    EXPECT_EQ(BallTable.StuckCounter[1], 0);
    EXPECT_EQ(BallTable.XBounceCooldown[1], 5);
    EXPECT_EQ(BallTable.YBounceCooldown[1], 5);
  }
}

// Frames as the loop runs them: a press of A on frame `press` opens the
// window; the ball meets the paddle on frame 10.
TEST_F(Ball, PowerShotWindowIsThreeFramesEachWay) {
  for (int32_t k = -5; k <= 5; ++k) {
    ResetBallWorld();
    bool fired = false;
    for (int frame = 1; frame <= 40; ++frame) {
      if (frame < 10) PutBall(kShipX - 1, 100, 0, 0);
      if (frame == 10) ArriveAt(kShipX - 1, kShipY - 45, 0, 10);
      if (frame == 10 + k) BallTable.PowerShotWindow[1] = kPowerShotWindow;
      if (BallTable.PowerShotWindow[1] > 0) --BallTable.PowerShotWindow[1];
      MoveBall(1);
      if (frame == 10) ShipState.ShipX = 600;  // no second bounce to cut the trail
      fired = fired || BallTable.DY[1] == -25;
      if (BallTable.PaddleHitTimer[1] > 0) --BallTable.PaddleHitTimer[1];
    }
    EXPECT_EQ(fired, k >= -3 && k <= 3) << "press at " << k;
    EXPECT_EQ(CountKind(kind::TrailPuff) >= 20, fired) << "press at " << k;
  }
}

TEST_F(Ball, AddBallTakesTheFirstFreeSlot) {
  BallTable.Active[2] = 1;
  BallTable.XBounceCooldown[1] = 4;
  BallTable.HitFlag[1] = 2;
  AddBall(150, 250);
  EXPECT_EQ(BallTable.Active[1], 1);
  EXPECT_EQ(BallTable.State[1], kBallFlying);
  EXPECT_EQ(BallTable.X[1], 150);
  EXPECT_EQ(BallTable.Y[1], 250);
  EXPECT_EQ(BallTable.HitFlag[1], 0);
  EXPECT_EQ(BallTable.XBounceCooldown[1], 4);  // kept from the slot's last ball
  for (int n = 0; n < 5; ++n) AddBall(1, 2);
  for (int i = 1; i <= kMaxBalls; ++i) EXPECT_EQ(BallTable.Active[i], 1);
  EXPECT_EQ(BallTable.Active[6], 0);
  EXPECT_TRUE(IsBallInPlay(5));
  for (int32_t hitter : {0, 6, 11, 12, 99}) EXPECT_FALSE(IsBallInPlay(hitter)) << hitter;
}

TEST_F(Ball, OnlyFlyingBallsMarkTheHitGrid) {
  for (int32_t state : {kBallLaunched, kBallReturning, kBallFlying}) {
    HitGrid = {};
    PutBall(200, 200, 0, 0, state, 3);
    DrawBall(210, 200, 3, 0, 0);
    const int32_t want = state == kBallFlying ? 3 : 0;
    EXPECT_EQ(GetHitCell(210, 200), want) << state;
    EXPECT_EQ(GetHitCell(210 - 24, 200 - 24), want);
    EXPECT_EQ(GetHitCell(210 + 21, 200 + 23), want);
    EXPECT_EQ(GetHitCell(210 + 22, 200), 0);
  }
}

class BallDrawing : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    ResetBallWorld();
  }
};

TEST_F(BallDrawing, PowerBallGlowBeatsByItsTimeLeft) {
  // Glow frames 1..4 in colours 10, 20, 30, 40; the ball frames stay clear.
  for (int c = 1; c <= 4; ++c) Paint(1, 282 + 81 * (c - 1), 371, 361 + 81 * (c - 1), 451, 10 * c);
  FrameClock.Cycle2 = 2, FrameClock.Cycle3 = 3, FrameClock.Cycle4 = 4;
  PowerUpState.PowerBallIndex = 2;
  PowerUpState.PowerBallCharges = 1;
  struct Case {
    int32_t timer, want;
  } cases[] = {{200, 40}, {101, 40}, {100, 30}, {51, 30}, {50, 20}, {1, 20}, {0, 20}, {-5, 20}};
  for (const auto& c : cases) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    PowerUpState.PowerBallTimer = c.timer;
    PutBall(320, 240, 0, 0, kBallFlying, 2);
    DrawBall(320, 240, 2, 0, 0);
    EXPECT_EQ(Back().At(320, 240), c.want) << "timer " << c.timer;
    EXPECT_EQ(Drawn(), (Box{280, 200, 359, 280})) << "timer " << c.timer;
  }
  // A power-ball index that names no ball shows no glow anywhere.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  PowerUpState.PowerBallIndex = 99;
  DrawBall(320, 240, 2, 0, 0);
  EXPECT_EQ(Drawn(), Box{});
}

}  // namespace
