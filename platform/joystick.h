// Joystick functions of the multimedia library: polled position and buttons.
#pragma once
#include <cstdint>

namespace platform {

struct JoyInfo {
  uint32_t wXpos = 0, wYpos = 0, wZpos = 0;
  uint32_t wButtons = 0;  // bit k-1 for button k
};

constexpr unsigned JOYERR_NOERROR = 0;
constexpr unsigned JOYERR_PARMS = 165;
constexpr unsigned JOYERR_UNPLUGGED = 167;

// Fills info for joystick id (0 or 1) when present; axes 0..65535, left and
// up small. Leaves info untouched when the stick is absent.
unsigned joyGetPos(unsigned id, JoyInfo* info);
unsigned joySetThreshold(unsigned id, unsigned threshold);

}  // namespace platform
