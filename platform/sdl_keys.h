// Keyboard translation of the real back end: SDL's key events become the
// virtual-key codes and modifier sets the form library's key handlers take.
// Plain integers here so tests can drive it without SDL headers.
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace platform::sdl {

// The virtual-key code of a key, from its SDL scancode (the key's place on
// the keyboard) and SDL keycode (what the layout makes of it); 0 for keys
// the handlers never see.
uint16_t VirtualKey(int scancode, int keycode);

// The exact set of Shift, Ctrl and Alt in an SDL modifier state; lock keys
// and the GUI key are left out.
vcl::TShiftState ShiftState(unsigned sdl_mod);

}  // namespace platform::sdl
