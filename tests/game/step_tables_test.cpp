/*
 * Checks the lookup tables that the game builds once and then indexes: direction steps, circle
 * offsets, random numbers and dot stencils, plus the helpers AngleTo and AbsInt. Most checks
 * compare fixed values, so a change in rounding, angle direction or draw order shows up here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "game/random.h"
#include "game/step_tables.h"

namespace {

using namespace game;

class StepTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before building, so entries the builders leave alone read as 0.
    DirectionTables = {};
    CircleTables = {};
    BuildStepTables();
    BuildCircleTables();
  }
};

TEST_F(StepTables, DirectionGoldenValues) {
  const auto& t = DirectionTables;
  // Angles are in degrees and turn counter-clockwise on a screen whose y grows downwards, so 90 is
  // dy -10. Values round to nearest: 100 at 30 degrees is 86.6, stored as 87.
  struct Case { int a, s, dx, dy; } cases[] = {
      {0, 10, 10, 0}, {90, 10, 0, -10}, {180, 100, -100, 0}, {270, 100, 0, 100},
      {45, 10, 7, -7}, {30, 100, 87, -50}, {60, 3, 2, -3}, {135, 100, -71, -71},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.DirDX[c.a][c.s], c.dx) << c.a << "/" << c.s;
    EXPECT_EQ(t.DirDY[c.a][c.s], c.dy) << c.a << "/" << c.s;
  }
}

TEST_F(StepTables, SpeedZeroWrapAnglesAndUnfilledAngles) {
  const auto& t = DirectionTables;
  for (int a = 0; a < kDirAngles; ++a) {
    EXPECT_EQ(t.DirDX[a][0], 0);
    EXPECT_EQ(t.DirDY[a][0], 0);
  }
  // Angles 360 to 365 repeat 0 to 5, so an index slightly past a full turn still works. Later
  // entries stay 0.
  for (int a = 360; a <= 365; ++a)
    for (int s = 0; s < kDirSpeeds; ++s) {
      EXPECT_EQ(t.DirDX[a][s], t.DirDX[a - 360][s]) << a << "/" << s;
      EXPECT_EQ(t.DirDY[a][s], t.DirDY[a - 360][s]) << a << "/" << s;
    }
  for (int a = 366; a < kDirAngles; ++a)
    for (int s = 0; s < kDirSpeeds; ++s) {
      EXPECT_EQ(t.DirDX[a][s], 0);
      EXPECT_EQ(t.DirDY[a][s], 0);
    }
}

TEST_F(StepTables, RebuildingGivesTheSameTables) {
  // Copied before the second build, which must overwrite entries and not add to them.
  const DirectionTablesTable first = DirectionTables;
  BuildStepTables();
  EXPECT_EQ(0, std::memcmp(&first, &DirectionTables, sizeof first));
}

TEST_F(StepTables, CircleGoldenValues) {
  const auto& t = CircleTables;
  for (int r = 0; r < kCircleRadii; ++r) {
    EXPECT_EQ(t.CircleDX[0][r], 0);
    // Angle index 0 points straight down, unlike the direction tables, and radius index r stands
    // for 6 * r pixels.
    EXPECT_EQ(t.CircleDY[0][r], 6 * r);
  }
  // The angle index counts half degrees, so 180 is a quarter turn. Truncation turns a value just
  // under 600 into 599.
  EXPECT_EQ(t.CircleDX[180][100], 599);  // the short pi lands just below 1
  EXPECT_EQ(t.CircleDY[180][100], 0);
  EXPECT_EQ(t.CircleDY[360][100], -599);
  EXPECT_EQ(t.CircleDX[360][100], 0);
  EXPECT_EQ(t.CircleDX[540][100], -599);
  EXPECT_EQ(t.CircleDX[90][10], 42);  // 45 degrees: 60 * 0.7071 truncated
  EXPECT_EQ(t.CircleDY[90][10], 42);
}

TEST(RandomTablesBuild, DrawsInterleavedFromTheStartSeed) {
  SetRandSeed(kStartRandSeed);
  BuildRandomTables();
  const auto& t = RandomTables;
  // Each index draws A, then B, then C. Filling one table after another would keep the ranges but
  // change these values.
  const int32_t a[] = {-3, 0, 1, -2}, b[] = {-32, 83, -94, -52}, c[] = {-9, 45, -50, -42};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.RandA[i], a[i]) << i;
    EXPECT_EQ(t.RandB[i], b[i]) << i;
    EXPECT_EQ(t.RandC[i], c[i]) << i;
  }
  for (int i = 0; i < kRandomTableSize; ++i) {
    ASSERT_TRUE(t.RandA[i] >= -3 && t.RandA[i] <= 2);
    ASSERT_TRUE(t.RandB[i] >= -100 && t.RandB[i] <= 99);
    ASSERT_TRUE(t.RandC[i] >= -50 && t.RandC[i] <= 49);
  }
  // 768 draws were made: the next one matches a fresh generator's 769th.
  const int32_t next = Random(1000);
  SetRandSeed(kStartRandSeed);
  // Each call advances the generator by one step whatever its limit, so Random(1) serves to skip
  // 768 draws.
  for (int i = 0; i < 768; ++i) Random(1);
  EXPECT_EQ(Random(1000), next);
}

TEST(DotStencilsBuild, Patterns) {
  DotStencils = {};
  BuildDotStencils();
  const auto& s = DotStencils;
  // Corners are 0, the rim 1 and the inside 2.
  const uint8_t row1_6[] = {0, 1, 1, 1, 1, 0}, row2_6[] = {1, 2, 2, 2, 2, 1};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(s.Stencil6[0][c], row1_6[c]);
    EXPECT_EQ(s.Stencil6[5][c], row1_6[c]);
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(s.Stencil6[r][c], row2_6[c]);
  }
  const uint8_t rows7[7][7] = {{0, 0, 1, 1, 1, 0, 0}, {0, 1, 2, 2, 2, 1, 0}, {1, 2, 2, 2, 2, 2, 1},
                               {1, 2, 2, 2, 2, 2, 1}, {1, 2, 2, 2, 2, 2, 1}, {0, 1, 2, 2, 2, 1, 0},
                               {0, 0, 1, 1, 1, 0, 0}};
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 7; ++c) EXPECT_EQ(s.Stencil7[r][c], rows7[r][c]) << r << "," << c;
}

TEST(AngleTo, Directions) {
  struct Case { int x1, y1, x2, y2, angle; } cases[] = {
      {0, 0, 0, 0, 90},     // dy replaced by 0.001
      {0, 0, 10, 0, 0},     {0, 0, 0, -10, 90},  {0, 0, -10, 0, 180},  {0, 0, 0, 10, 270},
      {0, 0, 10, -10, 45},  {0, 0, -10, -10, 135}, {0, 0, -10, 10, 225}, {0, 0, 10, 10, 315},
      {100, 200, 100, 50, 90}, {320, 240, 321, 240, 0},  {5, 5, 6, 5, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AngleTo(c.x1, c.y1, c.x2, c.y2), c.angle) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  // This sweep includes dy 0 but never x 0. An angle just below a full turn must not come out as
  // 360.
  for (int x = -50; x <= 50; x += 7)
    for (int y = -50; y <= 50; y += 5) {
      const int32_t a = AngleTo(0, 0, x, y);
      ASSERT_GE(a, 0);
      ASSERT_LT(a, 360);
    }
}

TEST(AbsInt, Values) {
  EXPECT_EQ(AbsInt(0), 0);
  EXPECT_EQ(AbsInt(5), 5);
  EXPECT_EQ(AbsInt(-5), 5);
  EXPECT_EQ(AbsInt(INT32_MAX), INT32_MAX);
  // INT32_MIN has no positive counterpart in 32 bits, so callers cannot count on a result of 0 or
  // more.
  EXPECT_EQ(AbsInt(INT32_MIN), INT32_MIN);  // wraps, never traps
}

}  // namespace
