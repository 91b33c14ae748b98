/*
 * Polls one stick and records in the caller's KeyState when it gives no position, so later calls
 * return before reaching the device.
 */
#include "media/joystick.h"

#include "platform/joystick.h"

namespace media {

int32_t ReadJoystick(int32_t Index, int32_t& X, int32_t& Y, int32_t& Buttons, int32_t* KeyState) {
  if (Index == kJoystickSetThresholds) {
    platform::joySetThreshold(0, 0);
    platform::joySetThreshold(1, 0);
    return 0;
  }
  if (Index != 1 && Index != 2) return static_cast<int32_t>(platform::JOYERR_PARMS);
  if (KeyState[Index] == 1) return 0;
  platform::JoyInfo info;
  // This lies above the 16-bit range, so finding it unchanged after the call shows that no
  // position was written.
  info.wXpos = kJoystickUnfilled;
  info.wYpos = kJoystickCentre;
  info.wButtons = 0;
  const unsigned result = platform::joyGetPos(static_cast<unsigned>(Index - 1), &info);
  X = static_cast<int32_t>(info.wXpos);
  Y = static_cast<int32_t>(info.wYpos);
  Buttons = static_cast<int32_t>(info.wButtons);
  // Only whether the record was filled counts, not the result code.
  if (info.wXpos == kJoystickUnfilled) {
    // The caller gets a centred stick instead of the marker value.
    KeyState[Index] = 1;
    X = kJoystickCentre;
    Y = kJoystickCentre;
  }
  return static_cast<int32_t>(result);
}

}  // namespace media
