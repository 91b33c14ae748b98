// The real output device: one SDL audio device whose callback pulls the
// mixer's stream.
#include <SDL.h>

#include <cstring>

#include "platform/audio_device.h"
#include "platform/audio_mix.h"

namespace platform::audio::detail {
namespace {

SDL_AudioDeviceID g_device = 0;
bool g_subsystem = false;
constexpr Uint16 kCallbackFrames = 1024;

void Callback(void*, Uint8* stream, int len) {
  const int frames = len / static_cast<int>(sizeof(int16_t) * kOutputChannels);
  RenderBlock(reinterpret_cast<int16_t*>(stream), frames);
}

// Drivers that accept a stream but play it nowhere count as no device.
bool SilentDriver(const char* name) {
  return name == nullptr || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0;
}

}  // namespace

bool DeviceOpen(int& rate) {
  if (g_device != 0) return true;
  if (!g_subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    g_subsystem = true;
  }
  if (SilentDriver(SDL_GetCurrentAudioDriver())) return false;
  SDL_AudioSpec want{};
  want.freq = kPreferredOutputRate;
  want.format = AUDIO_S16SYS;
  want.channels = kOutputChannels;
  want.samples = kCallbackFrames;
  want.callback = Callback;
  SDL_AudioSpec have{};
  // Either of our two rates is fine; anything else SDL converts for us.
  g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (g_device != 0 && have.freq != kPreferredOutputRate && have.freq != kFallbackOutputRate) {
    SDL_CloseAudioDevice(g_device);
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (g_device == 0) return false;
  rate = have.freq;
  return true;
}

void DeviceStart() {
  if (g_device != 0) SDL_PauseAudioDevice(g_device, 0);
}

void DeviceClose() {
  if (g_device == 0) return;
  SDL_CloseAudioDevice(g_device);
  g_device = 0;
}

}  // namespace platform::audio::detail
