// Internal to platform/: joysticks through SDL for the real back end.
#pragma once
#include "platform/joystick.h"

namespace platform::detail {

// Reads SDL joystick id (0 or 1) into info: axes 0..65535 (left and up
// small), bit k-1 of the buttons for button k. An absent stick returns
// JOYERR_UNPLUGGED and leaves info untouched; it is looked for again on the
// next call.
unsigned SdlJoystickGetPos(unsigned id, JoyInfo* info);

}  // namespace platform::detail
