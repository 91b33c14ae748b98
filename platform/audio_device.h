// Internal to platform/: the real output device behind the mixer.
#pragma once

namespace platform::audio::detail {

// Opens the sound device (stereo, 16 bit), paused. False when there is no real device (none at all, or
// only SDL's dummy or disk drivers). rate receives the device's rate.
bool DeviceOpen(int& rate);
// Starts the callback, which pulls RenderBlock.
void DeviceStart();
void DeviceClose();

}  // namespace platform::audio::detail
