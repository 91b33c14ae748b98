#include <gtest/gtest.h>

#include "media/joystick.h"
#include "platform/headless.h"

namespace {

struct Reading {
  int32_t x = 1, y = 2, buttons = 3;
};

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
  int32_t KeyState[12] = {};
  Reading Read(int32_t index, Reading r = {}) {
    media::ReadJoystick(index, r.x, r.y, r.buttons, KeyState);
    return r;
  }
};

TEST_F(JoystickTest, AnAbsentStickIsMarkedAndReadsCentredOnce) {
  Reading r = Read(1);
  EXPECT_EQ(KeyState[1], 1);
  EXPECT_EQ(r.x, 32000);
  EXPECT_EQ(r.y, 32000);
  EXPECT_EQ(r.buttons, 0);
  // Marked absent: later reads leave the caller's values alone, even once
  // the stick is plugged in.
  platform::headless::SetJoystick(0, true, {100, 200, 0, 1});
  r = Read(1);
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.buttons, 3);
  // The key J clears the mark: the stick is asked again.
  KeyState[1] = 0;
  r = Read(1);
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(KeyState[1], 0);
}

TEST_F(JoystickTest, PresentSticksGiveTheirAxesAndButtons) {
  platform::headless::SetJoystick(1, true, {0, 65535, 0, 0x3});
  const Reading r = Read(2);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 65535);
  EXPECT_EQ(r.buttons, 3);
  EXPECT_EQ(KeyState[2], 0);
  // Stick 1 stays apart from stick 2.
  Read(1);
  EXPECT_EQ(KeyState[1], 1);
  EXPECT_EQ(KeyState[2], 0);
}

TEST_F(JoystickTest, ThresholdCallTouchesNoReading) {
  const Reading r = Read(-1);
  EXPECT_EQ(r.x, 1);
  EXPECT_EQ(r.y, 2);
  EXPECT_EQ(r.buttons, 3);
  EXPECT_EQ(KeyState[1], 0);
}

}  // namespace
