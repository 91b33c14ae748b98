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
