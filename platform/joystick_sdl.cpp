#include "platform/joystick_sdl.h"

#include <SDL.h>

namespace platform::detail {
namespace {

constexpr unsigned kSticks = 2;
constexpr int kMaxButtons = 32;
SDL_Joystick* g_stick[kSticks] = {nullptr, nullptr};
bool g_subsystem = false;

// SDL's axis -32768..32767 as the multimedia library's 0..65535.
uint32_t Axis(SDL_Joystick* j, int axis) {
  if (axis >= SDL_JoystickNumAxes(j)) return 32767;
  return static_cast<uint32_t>(static_cast<int>(SDL_JoystickGetAxis(j, axis)) + 32768);
}

}  // namespace

unsigned SdlJoystickGetPos(unsigned id, JoyInfo* info) {
  if (id >= kSticks || info == nullptr) return JOYERR_PARMS;
  if (!g_subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return JOYERR_UNPLUGGED;
    g_subsystem = true;
  }
  SDL_JoystickUpdate();  // also notices sticks plugged in or pulled out
  SDL_Joystick*& j = g_stick[id];
  if (j != nullptr && !SDL_JoystickGetAttached(j)) {
    SDL_JoystickClose(j);
    j = nullptr;
  }
  if (j == nullptr) {
    if (static_cast<int>(id) >= SDL_NumJoysticks()) return JOYERR_UNPLUGGED;
    j = SDL_JoystickOpen(static_cast<int>(id));
    if (j == nullptr) return JOYERR_UNPLUGGED;
    SDL_JoystickUpdate();
  }
  info->wXpos = Axis(j, 0);
  info->wYpos = Axis(j, 1);
  info->wZpos = SDL_JoystickNumAxes(j) > 2 ? Axis(j, 2) : 0;
  uint32_t buttons = 0;
  const int n = SDL_JoystickNumButtons(j);
  for (int k = 0; k < n && k < kMaxButtons; ++k)
    if (SDL_JoystickGetButton(j, k)) buttons |= 1u << k;
  info->wButtons = buttons;
  return JOYERR_NOERROR;
}

}  // namespace platform::detail
