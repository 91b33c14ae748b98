// Joystick reading: one stick's position and buttons by polling. A stick
// that does not answer is marked absent in the game's KeyState (entry 1 or
// 2) and is not asked again until the mark is cleared (the key J).
#pragma once
#include <cstdint>

namespace media {

constexpr int32_t kJoystickCentre = 32000;  // what an absent stick reads as
// A value no stick reports: the record was not filled.
constexpr uint32_t kJoystickUnfilled = 65537;
constexpr int32_t kJoystickSetThresholds = -1;

// Index -1: sets the movement threshold of sticks 0 and 1 to 0; X, Y and
// Buttons are not touched. Index 1 or 2: reads stick Index - 1 into X, Y
// (0..65535) and Buttons (bit k-1 for button k), or leaves them as they are
// while KeyState[Index] marks the stick absent. KeyState is the game's
// InputState.KeyState array (12 entries). Returns the reading's result code.
int32_t ReadJoystick(int32_t Index, int32_t& X, int32_t& Y, int32_t& Buttons, int32_t* KeyState);

}  // namespace media
