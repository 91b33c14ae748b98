// Joystick numbers follow the stick, not its place in SDL's device list: a
// pulled stick reads as absent instead of reading the pad that moved up.
#include <gtest/gtest.h>

#include <vector>

#include "platform/joystick_sdl.h"

namespace {

using platform::detail::AssignStickSlots;
using platform::detail::kNoStick;
using platform::detail::StickSlots;

TEST(JoystickSlots, SticksKeepTheirNumberWhileOthersComeAndGo) {
  constexpr int32_t N = kNoStick;
  struct Step {
    const char* what;
    std::vector<int32_t> attached;  // instance ids in device order
    StickSlots expect;
  };
  // One run of plugging and pulling, each step starting from the last.
  const Step steps[] = {
      {"nothing plugged in", {}, {N, N}},
      {"two pads at start take 1 and 2 in device order", {4, 7}, {4, 7}},
      {"pulling stick 1 leaves it absent, pad 2 stays stick 2", {7}, {N, 7}},
      {"a new pad fills the free number 1", {7, 9}, {9, 7}},
      {"a third pad finds no number", {7, 9, 12}, {9, 7}},
      {"pulling stick 2 frees it for the waiting pad", {9, 12}, {9, 12}},
      {"the device order changing moves no one", {12, 9}, {9, 12}},
      {"everything pulled", {}, {N, N}},
      {"a pad plugged into an empty machine is stick 1", {15}, {15, N}},
      {"a bad id is never a stick", {-1, 15}, {15, N}},
  };
  StickSlots slots = {N, N};
  for (const Step& s : steps) {
    slots = AssignStickSlots(slots, s.attached);
    EXPECT_EQ(slots, s.expect) << s.what;
  }
}

}  // namespace

namespace {

using platform::JoyInfo;
using platform::detail::SdlJoystickGetPos;
namespace pad = platform::detail::virtual_stick;

TEST(JoystickSlots, PullingStickOneWithASecondPadAttachedLeavesStickOneAbsent) {
  const int32_t first = pad::Plug();
  const int32_t second = pad::Plug();
  if (first == kNoStick || second == kNoStick) GTEST_SKIP() << "SDL has no virtual joysticks here";
  pad::Set(first, -32768, 0, 0b0001);  // hard left, button 1
  pad::Set(second, 32767, 0, 0b0010);  // hard right, button 2
  JoyInfo one, two;
  ASSERT_EQ(SdlJoystickGetPos(0, &one), platform::JOYERR_NOERROR);
  ASSERT_EQ(SdlJoystickGetPos(1, &two), platform::JOYERR_NOERROR);
  EXPECT_EQ(one.wXpos, 0u);
  EXPECT_EQ(one.wButtons, 1u);
  EXPECT_EQ(two.wXpos, 65535u);
  EXPECT_EQ(two.wButtons, 2u);

  // The second pad is now first in SDL's device list; stick 1 must not
  // read it.
  pad::Pull(first);
  JoyInfo after{1, 2, 3, 4};
  EXPECT_EQ(SdlJoystickGetPos(0, &after), platform::JOYERR_UNPLUGGED);
  EXPECT_EQ(after.wXpos, 1u) << "an absent stick leaves the reading untouched";
  ASSERT_EQ(SdlJoystickGetPos(1, &two), platform::JOYERR_NOERROR);
  EXPECT_EQ(two.wXpos, 65535u);
  EXPECT_EQ(two.wButtons, 2u);

  // A pad plugged in again takes the free number 1.
  const int32_t third = pad::Plug();
  ASSERT_NE(third, kNoStick);
  pad::Set(third, 0, -32768, 0b0100);
  ASSERT_EQ(SdlJoystickGetPos(0, &one), platform::JOYERR_NOERROR);
  EXPECT_EQ(one.wYpos, 0u);
  EXPECT_EQ(one.wButtons, 4u);
  pad::Pull(second);
  pad::Pull(third);
}

}  // namespace
