#include <gtest/gtest.h>

#include "game/frame_loop.h"

namespace {

using namespace game;

// The clock's step as the frame loop takes it, from the cleared clock of a
// game reset: the short cycles run 1 up to their length, the fifteen-step
// cycle 0 to 14, and the stage frame counts on.
TEST(FrameClockStep, CyclesRunThroughTheirSteps) {
  struct Row {
    int steps;
    int32_t frame, c2, c3, c4, c8, c15;
  } rows[] = {
      {1, 1, 1, 1, 1, 1, 1},    {2, 2, 2, 2, 2, 2, 2},    {8, 8, 2, 2, 4, 8, 8},
      {9, 9, 1, 3, 1, 1, 9},    {14, 14, 2, 2, 2, 6, 14}, {15, 15, 1, 3, 3, 7, 0},
      {16, 16, 2, 1, 4, 8, 1},  {17, 17, 1, 2, 1, 1, 2},  {29, 29, 1, 2, 1, 5, 14},
      {30, 30, 2, 3, 2, 6, 0},  {45, 45, 1, 3, 1, 5, 0},
  };
  FrameClock = {};
  int done = 0;
  for (const Row& r : rows) {
    for (; done < r.steps; ++done) {
      AdvanceFrameClock();
      // Every step of the way the fifteen-step cycle is one of 0..14.
      ASSERT_GE(FrameClock.Cycle15, 0) << done + 1;
      ASSERT_LE(FrameClock.Cycle15, 14) << done + 1;
    }
    SCOPED_TRACE(::testing::Message() << "after " << r.steps << " steps");
    EXPECT_EQ(FrameClock.StageFrame, r.frame);
    EXPECT_EQ(FrameClock.Cycle2, r.c2);
    EXPECT_EQ(FrameClock.Cycle3, r.c3);
    EXPECT_EQ(FrameClock.Cycle4, r.c4);
    EXPECT_EQ(FrameClock.Cycle8, r.c8);
    EXPECT_EQ(FrameClock.Cycle15, r.c15);
  }
}

}  // namespace
