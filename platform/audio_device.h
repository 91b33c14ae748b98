// Internal to platform/: the real output device behind the mixer.
#pragma once

namespace platform::audio::detail {

// Opens the sound device (stereo, 16 bit), paused. False when there is no real device (none at all, or
// only SDL's dummy or disk drivers), and when it has not opened within a few seconds or a termination
// signal came while it was opening: the driver is then not called again in the run. rate receives the
// device's rate.
bool DeviceOpen(int& rate);
// Starts the callback, which pulls RenderBlock.
void DeviceStart();
// Closes the device; one that has not closed within a second and a half is left as it is.
void DeviceClose();

}  // namespace platform::audio::detail
