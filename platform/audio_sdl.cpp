// The real output device: one SDL audio device whose callback pulls the
// mixer's stream. A device that is lost (the sound server restarts, the card
// is pulled) is watched for and opened again, and the voices and the music
// go on where they stood.
#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/audio_device.h"
#include "platform/audio_mix.h"

namespace platform::audio::detail {
namespace {

constexpr Uint16 kCallbackFrames = 1024;
// How often the watcher looks at the device, and how often it tries to
// open a lost one again.
constexpr auto kWatchEvery = std::chrono::milliseconds(250);
constexpr auto kReopenEvery = std::chrono::milliseconds(1000);

// The device and its watcher, guarded by lock (never the mixer's lock: the
// callback takes that one, and closing a device waits for its callback).
// Never destroyed: the watcher may still run while the program exits.
struct DeviceState {
  std::mutex lock;
  std::condition_variable wake;
  SDL_AudioDeviceID device = 0;
  bool subsystem = false;
  bool started = false;
  bool stop = false;
  int rate = 0;  // the rate the mixer runs at; a reopened device keeps it
  std::thread watcher;
};
DeviceState& D() {
  static DeviceState* d = new DeviceState;
  return *d;
}

void Callback(void*, Uint8* stream, int len) {
  const int frames = len / static_cast<int>(sizeof(int16_t) * kOutputChannels);
  RenderBlock(reinterpret_cast<int16_t*>(stream), frames);
}

// Drivers that accept a stream but play it nowhere count as no device.
bool SilentDriver(const char* name) {
  return name == nullptr || std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0;
}

SDL_AudioSpec Wanted(int rate) {
  SDL_AudioSpec want{};
  want.freq = rate;
  want.format = AUDIO_S16SYS;
  want.channels = kOutputChannels;
  want.samples = kCallbackFrames;
  want.callback = Callback;
  return want;
}

// Opens the device at the rate the mixer already runs at (SDL converts if
// the new device differs). Caller holds D().lock.
bool ReopenLocked() {
  // The driver's own connection may have died with the server: start the
  // audio subsystem afresh.
  if (D().subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  D().subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (!D().subsystem || SilentDriver(SDL_GetCurrentAudioDriver())) return false;
  SDL_AudioSpec want = Wanted(D().rate), have{};
  D().device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (D().device == 0) return false;
  SDL_PauseAudioDevice(D().device, 0);
  return true;
}

void Watch() {
  std::unique_lock<std::mutex> g(D().lock);
  auto last_try = std::chrono::steady_clock::now() - kReopenEvery;
  while (!D().stop) {
    D().wake.wait_for(g, kWatchEvery, [] { return D().stop; });
    if (D().stop) break;
    if (D().device != 0 && SDL_GetAudioDeviceStatus(D().device) != SDL_AUDIO_STOPPED) continue;
    if (D().device != 0) {
      // Lost: SDL stopped it and calls the callback no more.
      SDL_CloseAudioDevice(D().device);
      D().device = 0;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - last_try < kReopenEvery) continue;
    last_try = now;
    ReopenLocked();
  }
}

}  // namespace

bool DeviceOpen(int& rate) {
  std::lock_guard<std::mutex> g(D().lock);
  if (D().device != 0) {
    rate = D().rate;
    return true;
  }
  if (!D().subsystem) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    D().subsystem = true;
  }
  if (SilentDriver(SDL_GetCurrentAudioDriver())) return false;
  SDL_AudioSpec want = Wanted(kPreferredOutputRate), have{};
  // Either of our two rates is fine; anything else SDL converts for us.
  D().device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (D().device != 0 && have.freq != kPreferredOutputRate && have.freq != kFallbackOutputRate) {
    SDL_CloseAudioDevice(D().device);
    D().device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }
  if (D().device == 0) return false;
  D().rate = have.freq;
  rate = D().rate;
  return true;
}

void DeviceStart() {
  std::lock_guard<std::mutex> g(D().lock);
  if (D().device == 0 || D().started) return;
  SDL_PauseAudioDevice(D().device, 0);
  D().started = true;
  D().stop = false;
  D().watcher = std::thread(Watch);
}

void DeviceClose() {
  {
    std::lock_guard<std::mutex> g(D().lock);
    D().stop = true;
  }
  D().wake.notify_all();
  if (D().watcher.joinable()) D().watcher.join();
  std::lock_guard<std::mutex> g(D().lock);
  D().started = false;
  if (D().device == 0) return;
  SDL_CloseAudioDevice(D().device);
  D().device = 0;
}

}  // namespace platform::audio::detail
