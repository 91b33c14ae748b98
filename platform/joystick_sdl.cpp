#include "platform/joystick_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <map>

namespace platform::detail {

StickSlots AssignStickSlots(const StickSlots& before, const std::vector<int32_t>& attached) {
  auto is_attached = [&](int32_t id) { return std::find(attached.begin(), attached.end(), id) != attached.end(); };
  StickSlots slots = before;
  for (int32_t& s : slots)
    if (s != kNoStick && !is_attached(s)) s = kNoStick;
  for (int32_t id : attached) {
    if (id < 0 || std::find(slots.begin(), slots.end(), id) != slots.end()) continue;
    auto free = std::find(slots.begin(), slots.end(), kNoStick);
    if (free == slots.end()) break;
    *free = id;
  }
  return slots;
}

namespace {

constexpr int kMaxButtons = 32;
StickSlots g_slots = {kNoStick, kNoStick};
SDL_Joystick* g_stick[kJoystickSlots] = {nullptr, nullptr};
bool g_subsystem = false;

bool StartSubsystem() {
  if (!g_subsystem && SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) g_subsystem = true;
  return g_subsystem;
}

// SDL's axis -32768..32767 as the multimedia library's 0..65535.
uint32_t Axis(SDL_Joystick* j, int axis) {
  if (axis >= SDL_JoystickNumAxes(j)) return 32767;
  return static_cast<uint32_t>(static_cast<int>(SDL_JoystickGetAxis(j, axis)) + 32768);
}

// Brings the slots in line with the sticks attached now: a pulled stick's
// slot is closed, never handed the other pad that moved up in device order.
void Reconcile() {
  // Kept between calls: the play reads a stick every frame.
  static std::vector<int32_t> attached;
  attached.clear();
  const int n = SDL_NumJoysticks();
  for (int i = 0; i < n; ++i) attached.push_back(SDL_JoystickGetDeviceInstanceID(i));
  const StickSlots next = AssignStickSlots(g_slots, attached);
  for (unsigned s = 0; s < kJoystickSlots; ++s) {
    if (next[s] == g_slots[s] && (g_stick[s] != nullptr || next[s] == kNoStick)) continue;
    if (g_stick[s] != nullptr) SDL_JoystickClose(g_stick[s]);
    g_stick[s] = nullptr;
    g_slots[s] = next[s];
    if (next[s] == kNoStick) continue;
    for (int i = 0; i < n; ++i)
      if (attached[static_cast<size_t>(i)] == next[s]) g_stick[s] = SDL_JoystickOpen(i);
    // A stick that cannot be opened leaves its slot to the next one found.
    if (g_stick[s] == nullptr) g_slots[s] = kNoStick;
  }
}

}  // namespace

unsigned SdlJoystickGetPos(unsigned id, JoyInfo* info) {
  if (id >= kJoystickSlots || info == nullptr) return JOYERR_PARMS;
  if (!StartSubsystem()) return JOYERR_UNPLUGGED;
  SDL_JoystickUpdate();  // also notices sticks plugged in or pulled out
  Reconcile();
  SDL_Joystick* j = g_stick[id];
  if (j == nullptr || !SDL_JoystickGetAttached(j)) return JOYERR_UNPLUGGED;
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

namespace virtual_stick {
namespace {
constexpr int kAxes = 2, kButtons = 4;
// The handles through which the pads' readings are set.
std::map<int32_t, SDL_Joystick*>& Pads() {
  static std::map<int32_t, SDL_Joystick*> pads;
  return pads;
}
}  // namespace

int32_t Plug() {
  if (!StartSubsystem()) return kNoStick;
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kAxes, kButtons, 0);
  if (index < 0) return kNoStick;
  SDL_Joystick* j = SDL_JoystickOpen(index);
  if (j == nullptr) return kNoStick;
  const int32_t id = SDL_JoystickInstanceID(j);
  Pads()[id] = j;
  return id;
}

void Set(int32_t instance, int16_t x, int16_t y, uint32_t buttons) {
  const auto it = Pads().find(instance);
  if (it == Pads().end()) return;
  SDL_JoystickSetVirtualAxis(it->second, 0, x);
  SDL_JoystickSetVirtualAxis(it->second, 1, y);
  for (int k = 0; k < kButtons; ++k) SDL_JoystickSetVirtualButton(it->second, k, (buttons >> k) & 1);
}

void Pull(int32_t instance) {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
  if (const auto it = Pads().find(instance); it != Pads().end()) {
    SDL_JoystickClose(it->second);
    Pads().erase(it);
  }
}

}  // namespace virtual_stick

}  // namespace platform::detail
