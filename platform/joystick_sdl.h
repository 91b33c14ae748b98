// Internal to platform/: joysticks through SDL for the real back end.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/joystick.h"

namespace platform::detail {

constexpr unsigned kJoystickSlots = 2;
// A slot with no stick in it.
constexpr int32_t kNoStick = -1;

// Which attached stick (by SDL instance id, which a stick keeps while it stays
// plugged in) each joystick number reads.
using StickSlots = std::array<int32_t, kJoystickSlots>;

// The slots after the sticks now attached (instance ids, in SDL's device
// order) are known: a stick keeps its slot while attached, a slot whose stick
// was pulled out reads as absent until another stick is plugged in, and new
// sticks fill the free slots in device order.
StickSlots AssignStickSlots(const StickSlots& before, const std::vector<int32_t>& attached);

// Reads SDL joystick id (0 or 1) into info: axes 0..65535 (left and up
// small), bit k-1 of the buttons for button k. An absent stick returns
// JOYERR_UNPLUGGED and leaves info untouched; it is looked for again on the
// next call.
unsigned SdlJoystickGetPos(unsigned id, JoyInfo* info);

// SDL's virtual joysticks, so plugging and pulling can be tried without
// hardware: a pad with two axes and four buttons.
namespace virtual_stick {
// Plugs a pad in; its SDL instance id, or -1 when SDL refused.
int32_t Plug();
// What the pad reports from the next reading on.
void Set(int32_t instance, int16_t x, int16_t y, uint32_t buttons);
void Pull(int32_t instance);
}  // namespace virtual_stick

}  // namespace platform::detail
