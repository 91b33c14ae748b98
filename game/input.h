// Input: the key handlers set flags, the frame's input step reduces keys
// and joystick to two directions and two buttons.
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace game {

constexpr int kKeyStateCount = 12;
// KeyState indexes.
constexpr int kKeyJoy1Absent = 1, kKeyJoy2Absent = 2, kKeyRight = 3, kKeyLeft = 4, kKeyDown = 5,
              kKeyUp = 6, kKeySpace = 7, kKeyEnter = 8, kKeyZ = 9, kKeyC = 10;

// Direction codes, as on the numeric keypad.
constexpr int32_t kDirNone = 0, kDirLeft = 4, kDirRight = 6, kDirUp = 8, kDirDown = 2;

// Stick readings: the neutral value and the centre the analog steps and
// dead zones are measured from.
constexpr int32_t kJoyNeutral = 32000;
constexpr int32_t kJoyCentre = 32767;
// Ship steps per frame for keys and the digital stick; the analog limits.
constexpr int32_t kKeyStepX = 16, kKeyStepY = 10;
// Stick units per pixel of analog step.
constexpr int32_t kAnalogUnitsX = 1600, kAnalogUnitsY = 3200;
// Stick thresholds: below Low gives left or up, above High right or down.
constexpr int32_t kDigitalLow = 22000, kDigitalHigh = 42000;
constexpr int32_t kAnalogDeadZone = 8000;
constexpr int32_t kAnalogNameEntryDeadZone = 20000;
// Joystick button masks.
constexpr int32_t kJoyButton1 = 1, kJoyButton2 = 2;

// Everything the player's controls give a frame.
struct InputStateTable {
  int32_t KeyState[kKeyStateCount] = {};
  int32_t JoyX = kJoyNeutral, JoyY = kJoyNeutral, JoyButtons = 0;
  int32_t JoystickEnabled = 0;
  int32_t AnalogFlag = 0;
  int32_t KeyHeld = 0;
  int32_t ShipStepX = kKeyStepX, ShipStepY = kKeyStepY;
  int32_t DirH = 0, DirV = 0;
  int32_t ButtonA = 0, ButtonB = 0;
  int32_t ButtonALatch = 0, ButtonBLatch = 0;
  int32_t ButtonANow = 0;
  int32_t NameDirH = 0, NameDirV = 0, NameButton = 0;
  int32_t FireHoldCounter = 0;
  int32_t DisableSpaceKey = 0, DisableCKey = 0, DisableEnterKey = 0;
};
extern InputStateTable InputState;

// The player keys of the launcher window's key handlers: flags only, read
// by the next frame. Repeated key-downs of a held key just set them again.
void HandlePlayerKeyDown(uint16_t key, vcl::TShiftState shift);
void HandlePlayerKeyUp(uint16_t key);
// The launcher window's key-down handler: the developer keys come first and
// do not consume the key, then the player keys.
void HandlePlayKeyDown(uint16_t key, vcl::TShiftState shift);

// The frame's input step.
void ReadFrameInput();

}  // namespace game
