// Input: the key handlers set flags, the frame's input step reduces keys
// and joystick to two directions and two buttons.
#pragma once
#include <cstdint>

namespace game {

constexpr int kKeyStateCount = 12;
// KeyState indexes.
constexpr int kKeyJoy1Absent = 1, kKeyJoy2Absent = 2, kKeyRight = 3, kKeyLeft = 4, kKeyDown = 5,
              kKeyUp = 6, kKeySpace = 7, kKeyEnter = 8, kKeyZ = 9, kKeyC = 10;

// Everything the player's controls give a frame.
struct InputStateTable {
  int32_t KeyState[kKeyStateCount] = {};
  int32_t JoyX = 32000, JoyY = 32000, JoyButtons = 0;
  int32_t JoystickEnabled = 0;
  int32_t AnalogFlag = 0;
  int32_t KeyHeld = 0;
  int32_t ShipStepX = 16, ShipStepY = 10;
  int32_t DirH = 0, DirV = 0;
  int32_t ButtonA = 0, ButtonB = 0;
  int32_t ButtonALatch = 0, ButtonBLatch = 0;
  int32_t ButtonANow = 0;
  int32_t NameDirH = 0, NameDirV = 0, NameButton = 0;
  int32_t FireHoldCounter = 0;
  int32_t DisableSpaceKey = 0, DisableCKey = 0, DisableEnterKey = 0;
};
extern InputStateTable InputState;

// The frame's input step.
void ReadFrameInput();

}  // namespace game
