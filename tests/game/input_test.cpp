/*
 * Feeds simulated keys and stick positions to the input code and checks the directions, buttons
 * and ship steps that come out. The key handlers set and clear flags in InputState; Frame then
 * presets the ship steps and calls ReadFrameInput, which reduces flags and stick to the controls
 * of one frame. The state is global, so the fixture clears it before each test, and cases that
 * share a test set again what they depend on. The last test sends events through the window to
 * show that they reach the same flags.
 */
#include <gtest/gtest.h>

#include "game/input.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "launcher/main_form.h"
#include "media/play_window.h"
#include "platform/forms.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "play_fixture.h"

namespace {

using namespace game;

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Init(platform::BackendKind::Headless);
    platform::headless::Reset();
    InputState = {};
    ShipState = {};
    PlayCounters = {};
    ScrollState = {};
    PlayState = {};
    media::QuitRequested = 0;
    InputState.JoystickEnabled = 1;
  }
  // Positions run from 0 to 65535 with the centre at 32767. The call also connects the stick,
  // which matters once a test has declared it absent.
  static void Stick(int32_t x, int32_t y, uint32_t buttons = 0) {
    platform::JoyInfo info;
    info.wXpos = static_cast<uint32_t>(x);
    info.wYpos = static_cast<uint32_t>(y);
    info.wButtons = buttons;
    platform::headless::SetJoystick(0, true, info);
  }
  // In analog mode the steps start at zero and ReadFrameInput fills them in, from the stick or
  // from a held key. In digital mode the fixed key steps are already in place.
  static void Frame() {
    // The frame loop's ship steps come before the input step.
    InputState.ShipStepX = InputState.AnalogFlag ? 0 : kKeyStepX;
    InputState.ShipStepY = InputState.AnalogFlag ? 0 : kKeyStepY;
    ReadFrameInput();
  }
};

// Shift, Ctrl and Alt make no difference to these keys, and an arrow shares its flag with the
// numpad key of the same direction. Looping over all flags also shows that a key sets no flag but
// its own.
TEST_F(Input, KeysSetTheirFlagAndAnyReleaseClearsIt) {
  struct Case { uint16_t key; vcl::TShiftState shift; int flag; } cases[] = {
      {vcl::VK_LEFT, vcl::ssNone, kKeyLeft},       {vcl::VK_NUMPAD4, vcl::ssShift, kKeyLeft},
      {vcl::VK_RIGHT, vcl::ssCtrl, kKeyRight},     {vcl::VK_NUMPAD6, vcl::ssNone, kKeyRight},
      {vcl::VK_UP, vcl::ssAlt, kKeyUp},            {vcl::VK_NUMPAD8, vcl::ssNone, kKeyUp},
      {vcl::VK_DOWN, vcl::ssShift | vcl::ssCtrl, kKeyDown}, {vcl::VK_NUMPAD2, vcl::ssNone, kKeyDown},
      {vcl::VK_SPACE, vcl::ssShift, kKeySpace},    {vcl::VK_RETURN, vcl::ssNone, kKeyEnter},
      {'Z', vcl::ssCtrl, kKeyZ},                   {'C', vcl::ssNone, kKeyC},
  };
  for (const auto& c : cases) {
    InputState = {};
    HandlePlayerKeyDown(c.key, c.shift);
    for (int i = 0; i < kKeyStateCount; ++i) EXPECT_EQ(InputState.KeyState[i], i == c.flag ? 1 : 0) << c.key;
    HandlePlayerKeyDown(c.key, c.shift);  // auto-repeat sets it again
    EXPECT_EQ(InputState.KeyState[c.flag], 1);
    HandlePlayerKeyUp(c.key);
    EXPECT_EQ(InputState.KeyState[c.flag], 0) << c.key;
  }
  // Keys that are no player key touch no flag.
  InputState = {};
  for (uint16_t key : {uint16_t('X'), uint16_t(vcl::VK_NUMPAD5), uint16_t('4'), uint16_t(vcl::VK_TAB)})
    HandlePlayerKeyDown(key, vcl::ssNone);
  for (int i = 0; i < kKeyStateCount; ++i) EXPECT_EQ(InputState.KeyState[i], 0);
}

TEST_F(Input, DisabledKeysDoNothingButTheirReleaseStillClears) {
  struct Case { uint16_t key; int32_t InputStateTable::*disable; int flag; } cases[] = {
      {vcl::VK_SPACE, &InputStateTable::DisableSpaceKey, kKeySpace},
      {vcl::VK_RETURN, &InputStateTable::DisableEnterKey, kKeyEnter},
      {'C', &InputStateTable::DisableCKey, kKeyC},
  };
  for (const auto& c : cases) {
    InputState = {};
    InputState.*c.disable = 1;
    HandlePlayerKeyDown(c.key, vcl::ssNone);
    EXPECT_EQ(InputState.KeyState[c.flag], 0) << c.key;
    // The flag is set by hand, as if the key had gone down before it was disabled. Its release has
    // to clear the flag, or the key would seem held for as long as it stays disabled.
    InputState.KeyState[c.flag] = 1;
    HandlePlayerKeyUp(c.key);
    EXPECT_EQ(InputState.KeyState[c.flag], 0) << c.key;
  }
}

// Escape quits whether or not Shift and Alt are down. E needs Ctrl alone, so adding Shift or Alt
// stops it from quitting.
TEST_F(Input, QuitKeysAndJoystickSearch) {
  struct Case { uint16_t key; vcl::TShiftState shift; bool quits; } cases[] = {
      {vcl::VK_ESCAPE, vcl::ssNone, true},  {vcl::VK_ESCAPE, vcl::ssShift | vcl::ssAlt, true},
      {'E', vcl::ssCtrl, true},             {'E', vcl::ssNone, false},
      {'E', vcl::ssCtrl | vcl::ssShift, false}, {'E', vcl::ssCtrl | vcl::ssAlt, false},
      {'Q', vcl::ssCtrl, false},
  };
  for (const auto& c : cases) {
    media::QuitRequested = 0;
    HandlePlayerKeyDown(c.key, c.shift);
    EXPECT_EQ(media::QuitRequested, c.quits ? 1 : 0) << c.key << "/" << int(c.shift);
  }
  for (vcl::TShiftState shift : {vcl::ssNone, vcl::ssCtrl}) {
    // The cleared state has JoystickEnabled at 0, so the check for 1 below shows that J switches
    // the stick on besides removing both absent marks.
    InputState = {};
    InputState.KeyState[kKeyJoy1Absent] = InputState.KeyState[kKeyJoy2Absent] = 1;
    HandlePlayerKeyDown('J', shift);
    EXPECT_EQ(InputState.KeyState[kKeyJoy1Absent], 0);
    EXPECT_EQ(InputState.KeyState[kKeyJoy2Absent], 0);
    EXPECT_EQ(InputState.JoystickEnabled, 1);
  }
}

// The limits themselves are neutral. The analog zone is 32767 plus or minus 8000, so 24767 and
// 40767 give nothing while 24766 and 40768 give a direction. During the name entry the distance is
// 20000, which widens the zone to 12767 to 52767.
TEST_F(Input, StickThresholds) {
  struct Case { int32_t analog, name_entry, value, low_dir, high_dir; } cases[] = {
      // digital: 22000 and 42000 themselves give nothing
      {0, 0, 21999, 1, 0}, {0, 0, 22000, 0, 0}, {0, 0, 42000, 0, 0}, {0, 0, 42001, 0, 1},
      {0, 1, 21999, 1, 0}, {0, 1, 42001, 0, 1},  // the name entry does not widen it
      // analog: a dead zone of 8000 around 32767
      {1, 0, 24766, 1, 0}, {1, 0, 24767, 0, 0}, {1, 0, 40767, 0, 0}, {1, 0, 40768, 0, 1},
      // analog during the name entry: 20000
      {1, 1, 12766, 1, 0}, {1, 1, 12767, 0, 0}, {1, 1, 24766, 0, 0}, {1, 1, 52767, 0, 0},
      {1, 1, 52768, 0, 1},
  };
  for (const auto& c : cases) {
    // Each value goes to one axis while the other stays centred, so the last check can show that
    // neither axis affects the other.
    for (int axis = 0; axis < 2; ++axis) {
      InputState.AnalogFlag = c.analog;
      PlayState.NameEntryActive = c.name_entry;
      if (axis == 0) Stick(c.value, 32767); else Stick(32767, c.value);
      Frame();
      // During the name entry the controls are cleared; its copies keep them.
      const int32_t h = c.name_entry ? InputState.NameDirH : InputState.DirH;
      const int32_t v = c.name_entry ? InputState.NameDirV : InputState.DirV;
      const int32_t want = c.low_dir ? (axis == 0 ? kDirLeft : kDirUp)
                                     : c.high_dir ? (axis == 0 ? kDirRight : kDirDown) : kDirNone;
      EXPECT_EQ(axis == 0 ? h : v, want) << "analog " << c.analog << " name " << c.name_entry << " value "
                                         << c.value << " axis " << axis;
      EXPECT_EQ(axis == 0 ? v : h, kDirNone);
    }
  }
}

// The distance from 32767 is divided by 1600 for x and 3200 for y, and the fraction is dropped. At
// x 31168 the distance is -1599 and the step 0, where rounding down would give -1. Full right
// gives 32768 / 1600 = 20, held to 16. The dead zone of the directions does not apply: x 34367
// already gives a step of 1.
TEST_F(Input, AnalogStepsTruncateTowardZeroAndClamp) {
  struct Case { int32_t x, y, step_x, step_y; } cases[] = {
      {32767, 32767, 0, 0},  {34366, 35966, 0, 0},   {34367, 35967, 1, 1},  {31168, 29568, 0, 0},
      {31167, 29567, -1, -1}, {65535, 65535, 16, 10}, {0, 0, -16, -10},     {58367, 64767, 16, 10},
      {44000, 50000, 7, 5},
  };
  InputState.AnalogFlag = 1;
  for (const auto& c : cases) {
    Stick(c.x, c.y);
    Frame();
    EXPECT_EQ(InputState.ShipStepX, c.step_x) << c.x;
    EXPECT_EQ(InputState.ShipStepY, c.step_y) << c.y;
  }
  // A held key gives the fixed steps, whatever the stick says.
  InputState.KeyState[kKeyUp] = 1;
  Stick(0, 0);
  Frame();
  EXPECT_EQ(InputState.ShipStepX, kKeyStepX);
  EXPECT_EQ(InputState.ShipStepY, kKeyStepY);
  EXPECT_EQ(InputState.KeyHeld, 1);
  EXPECT_EQ(InputState.DirH, kDirNone);
}

// A held direction key shuts out the stick's directions and its buttons, while Space still gives
// A. The button value is compared as a whole, not bit by bit, so 5 gives no A although its lowest
// bit is set. Position 32000 lies in the neutral digital range from 22000 to 42000.
TEST_F(Input, ReductionOrder) {
  struct Case {
    const char* what;
    int32_t right, left, down, up, space, enter, z, c;
    int32_t stick_x, stick_y, buttons;
    int32_t dir_h, dir_v, a, b;
  } cases[] = {
      {"right over left", 1, 1, 0, 0, 0, 0, 0, 0, 32000, 32000, 0, kDirRight, kDirNone, 0, 0},
      {"down over up", 0, 0, 1, 1, 0, 0, 0, 0, 32000, 32000, 0, kDirNone, kDirDown, 0, 0},
      {"keys over the stick", 0, 1, 0, 0, 0, 0, 0, 0, 65535, 0, 3, kDirLeft, kDirNone, 0, 0},
      {"held key: no stick buttons", 0, 0, 0, 1, 0, 0, 0, 0, 32000, 32000, 3, kDirNone, kDirUp, 0, 0},
      {"held key: Space still fires", 0, 0, 0, 1, 1, 0, 0, 0, 32000, 32000, 2, kDirNone, kDirUp, 1, 0},
      {"stick alone", 0, 0, 0, 0, 0, 0, 0, 0, 65535, 0, 0, kDirRight, kDirUp, 0, 0},
      {"mask 1", 0, 0, 0, 0, 0, 0, 0, 0, 32000, 32000, 1, kDirNone, kDirNone, 1, 0},
      {"mask 2", 0, 0, 0, 0, 0, 0, 0, 0, 32000, 32000, 2, kDirNone, kDirNone, 0, 1},
      {"mask 3", 0, 0, 0, 0, 0, 0, 0, 0, 32000, 32000, 3, kDirNone, kDirNone, 1, 1},
      {"mask 5 gives neither", 0, 0, 0, 0, 0, 0, 0, 0, 32000, 32000, 5, kDirNone, kDirNone, 0, 0},
      {"mask 4 gives neither", 0, 0, 0, 0, 0, 0, 0, 0, 32000, 32000, 4, kDirNone, kDirNone, 0, 0},
      {"Z is B", 0, 0, 0, 0, 0, 0, 1, 0, 32000, 32000, 0, kDirNone, kDirNone, 0, 1},
      {"Enter is A", 0, 0, 0, 0, 0, 1, 0, 0, 32000, 32000, 0, kDirNone, kDirNone, 1, 0},
      {"C is A", 0, 0, 0, 0, 0, 0, 0, 1, 32000, 32000, 0, kDirNone, kDirNone, 1, 0},
  };
  for (const auto& c : cases) {
    auto& k = InputState.KeyState;
    k[kKeyRight] = c.right, k[kKeyLeft] = c.left, k[kKeyDown] = c.down, k[kKeyUp] = c.up;
    k[kKeySpace] = c.space, k[kKeyEnter] = c.enter, k[kKeyZ] = c.z, k[kKeyC] = c.c;
    Stick(c.stick_x, c.stick_y, static_cast<uint32_t>(c.buttons));
    Frame();
    EXPECT_EQ(InputState.DirH, c.dir_h) << c.what;
    EXPECT_EQ(InputState.DirV, c.dir_v) << c.what;
    EXPECT_EQ(InputState.ButtonA, c.a) << c.what;
    EXPECT_EQ(InputState.ButtonB, c.b) << c.what;
    EXPECT_EQ(InputState.ButtonANow, c.a) << c.what;
  }
}

TEST_F(Input, StickOffOrAbsentReadsNeutral) {
  // Off: the stick is not asked and its buttons do not count.
  InputState.JoystickEnabled = 0;
  // If this stick were read it would give left, up and both buttons, so neutral controls show that
  // it was left out.
  Stick(0, 0, 3);
  Frame();
  EXPECT_EQ(InputState.DirH, kDirNone);
  EXPECT_EQ(InputState.ButtonA, 0);
  EXPECT_EQ(InputState.KeyState[kKeyJoy1Absent], 0);
  // Absent: the first read marks it and gives neutral values.
  InputState.JoystickEnabled = 1;
  platform::headless::SetJoystick(0, false);
  Frame();
  EXPECT_EQ(InputState.KeyState[kKeyJoy1Absent], 1);
  EXPECT_EQ(InputState.JoyX, kJoyNeutral);
  EXPECT_EQ(InputState.JoyY, kJoyNeutral);
  // Plugged in later, it is not asked again until J.
  Stick(0, 0, 1);
  Frame();
  EXPECT_EQ(InputState.DirH, kDirNone);
  EXPECT_EQ(InputState.ButtonA, 0);
  HandlePlayerKeyDown('J', vcl::ssNone);
  Frame();
  EXPECT_EQ(InputState.DirH, kDirLeft);
  EXPECT_EQ(InputState.ButtonA, 1);
}

// ButtonA is cleared but ButtonANow keeps the press, so code that must still react to a button
// during an end sequence has to read ButtonANow.
TEST_F(Input, EndSequencesClearControlsAndSteerToTheBottomCentre) {
  // The destroyed ship: nothing, but ButtonANow survives.
  PlayCounters.ShipDestroyedCounter = 5;
  InputState.KeyState[kKeyLeft] = InputState.KeyState[kKeySpace] = 1;
  Frame();
  EXPECT_EQ(InputState.DirH, kDirNone);
  EXPECT_EQ(InputState.ButtonA, 0);
  EXPECT_EQ(InputState.ButtonANow, 1);
  InputState.KeyState[kKeyLeft] = InputState.KeyState[kKeySpace] = 0;

  // A stage clear during the name entry steers.
  PlayCounters = {};
  PlayState.NameEntryActive = 1;
  ScrollState.StageClearCounter = 1;
  // Steering leaves the ship alone within 20 pixels of x 320 and y 440. On x, 341 turns left, 340
  // and 300 are at rest, and 299 turns right; y works the same way with 461, 460, 420 and 419.
  struct Case { int32_t x, y, h, v; } cases[] = {
      {341, 461, kDirLeft, kDirUp}, {340, 460, kDirNone, kDirNone}, {300, 420, kDirNone, kDirNone},
      {299, 419, kDirRight, kDirDown},
  };
  for (const auto& c : cases) {
    ShipState.ShipX = c.x;
    ShipState.ShipY = c.y;
    Frame();
    EXPECT_EQ(InputState.DirH, c.h) << c.x;
    EXPECT_EQ(InputState.DirV, c.v) << c.y;
  }
  // Destroyed and out of balls: no steering.
  ScrollState.StageClearCounter = 0;
  PlayState.NameEntryActive = 0;
  PlayCounters.ShipDestroyedCounter = 1;
  PlayCounters.OutOfBallsCounter = 1;
  ShipState.ShipX = 500;
  Frame();
  EXPECT_EQ(InputState.DirH, kDirNone);
}

// The stick supplies only the size of the step, and the target supplies its sign. With the ship at
// 500, full right means a step of 16 and full left one of -16, yet both move it to 484.
TEST_F(Input, AnalogSteeringHeadsForTheTargetWhateverTheStickSide) {
  InputState.AnalogFlag = 1;
  PlayState.NameEntryActive = 1;
  PlayCounters.OutOfBallsCounter = 3;
  struct Case { int32_t stick_x, ship_x, moved_x; } cases[] = {
      {65535, 500, 484},  // stick right, ship right of the target: moves left
      {0, 500, 484},
      {0, 100, 116},      // stick left, ship left of the target: moves right
      {32767, 500, 500},  // a centred stick gives no step: the ship stays
  };
  for (const auto& c : cases) {
    ShipState.ShipX = c.ship_x;
    ShipState.ShipY = 440;
    Stick(c.stick_x, 32767);
    Frame();
    // Frame only works out direction and step; MoveShip applies them, so it has to come second.
    MoveShip();
    EXPECT_EQ(ShipState.ShipX, c.moved_x) << c.stick_x << "/" << c.ship_x;
  }
}

// ReadFrameInput itself moves the ship here, without MoveShip. Both ends count, so the counters 58
// to 99 are 42 values and climb 84 pixels if the counter rises by one a frame.
TEST_F(Input, LaunchClimbsTwoPixelsFromCounter58To99) {
  struct Case { int32_t counter, dy; } cases[] = {{57, 0}, {58, -2}, {99, -2}, {100, 0}, {-50, 0}};
  for (const auto& c : cases) {
    ShipState.LaunchCounter = c.counter;
    ShipState.ShipY = 300;
    Frame();
    EXPECT_EQ(ShipState.ShipY, 300 + c.dy) << c.counter;
  }
}

// Key events from the window, auto-repeat included, reach the flags.
class InputKeys : public testutil::PlayTest {};

// A pushed event waits until ProcessMessages runs, so the flags are read only after that call.
// Releasing the left arrow with Shift down still clears its flag.
TEST_F(InputKeys, WindowKeyEventsAndAutoRepeatReachTheFlags) {
  InputState = {};
  platform::headless::PushKeyDown(vcl::VK_LEFT);
  vcl::Application.ProcessMessages();
  EXPECT_EQ(InputState.KeyState[kKeyLeft], 1);
  // A game set-up clears the flags while the key stays down; the repeated
  // key-down sets it again.
  InputState.KeyState[kKeyLeft] = 0;
  platform::headless::PushKeyDown(vcl::VK_LEFT);
  vcl::Application.ProcessMessages();
  EXPECT_EQ(InputState.KeyState[kKeyLeft], 1);
  platform::headless::PushKeyUp(vcl::VK_LEFT, vcl::ssShift);
  vcl::Application.ProcessMessages();
  EXPECT_EQ(InputState.KeyState[kKeyLeft], 0);
  media::QuitRequested = 0;
  platform::headless::PushKey('E', vcl::ssCtrl);
  vcl::Application.ProcessMessages();
  EXPECT_EQ(media::QuitRequested, 1);
}

}  // namespace
