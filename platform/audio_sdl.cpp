// The real output device: one SDL audio device whose callback pulls the
// mixer's stream. A device that is lost (the sound server restarts, the card
// is pulled) is watched for and opened again, and the voices and the music
// go on where they stood. A driver that does not answer (a sound server that
// is stopped or hung) is waited for a few seconds at most: the program then
// runs without sound, or ends without closing the device.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/audio_device.h"
#include "platform/audio_mix.h"
#include "platform/backend.h"

namespace platform::audio::detail {
namespace {

constexpr Uint16 kCallbackFrames = 1024;
// How often the watcher looks at the device, and how often it tries to
// open a lost one again.
constexpr auto kWatchEvery = std::chrono::milliseconds(250);
constexpr auto kReopenEvery = std::chrono::milliseconds(1000);
// How long start-up waits for the device before it goes on without sound,
// and shut-down for it to close: a sound server that is stopped or hung
// takes connections and then never answers. Both are far beyond the few
// milliseconds a working server needs.
constexpr auto kOpenPatience = std::chrono::milliseconds(4000);
constexpr auto kClosePatience = std::chrono::milliseconds(1500);
constexpr auto kPatienceStep = std::chrono::milliseconds(20);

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

// A call into the driver did not return in time: the device and its
// threads are left alone for the rest of the run. Read without D().lock,
// which a stuck thread may hold.
std::atomic<bool> g_stuck{false};
// The callback plays silence without touching the mixer.
std::atomic<bool> g_quiet{false};

void Callback(void*, Uint8* stream, int len) {
  if (g_quiet.load()) {
    std::memset(stream, 0, static_cast<size_t>(len));
    return;
  }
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
  SDL_TLSCleanup();
}

// Runs work on a thread of its own and waits until it has returned, at most
// patience, and not past a termination signal when one is to cut the wait
// short. True when it returned in time. Otherwise the thread is left to
// itself and `on_late` runs there when work returns at last (the driver
// waits on a sound server that does not answer; it may never return).
// Everything it touches is never destroyed, so it may still run as the
// program exits.
bool RunBounded(std::function<void()> work, std::function<void()> on_late, std::chrono::milliseconds patience,
                bool until_signal) {
  struct Job {
    std::mutex lock;
    std::condition_variable done_cv;
    bool done = false;
    bool abandoned = false;
  };
  auto job = std::make_shared<Job>();
  auto run = [job, work, on_late] {
    work();
    std::unique_lock<std::mutex> g(job->lock);
    if (job->abandoned) {
      g.unlock();
      if (on_late) on_late();
      return;
    }
    job->done = true;
    job->done_cv.notify_all();
  };
  try {
    std::thread([run] {
      run();
      SDL_TLSCleanup();  // SDL's own data for this thread
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the call is made here, without a bound.
    work();
    return true;
  }
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::unique_lock<std::mutex> g(job->lock);
  while (!job->done) {
    if (std::chrono::steady_clock::now() >= deadline || (until_signal && ::platform::detail::TerminationRequested())) {
      job->abandoned = true;
      return false;
    }
    job->done_cv.wait_for(g, kPatienceStep);
  }
  return true;
}

}  // namespace

bool DeviceOpen(int& rate) {
  if (g_stuck.load()) return false;
  // Filled on the opening thread; shared with it, as it may outlive the wait.
  struct Opened {
    bool ok = false;
    int rate = 0;
  };
  auto opened = std::make_shared<Opened>();
  const bool returned = RunBounded(
      [opened] {
        std::lock_guard<std::mutex> g(D().lock);
        if (D().device == 0) {
          if (!D().subsystem) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
            D().subsystem = true;
          }
          if (SilentDriver(SDL_GetCurrentAudioDriver())) return;
          SDL_AudioSpec want = Wanted(kPreferredOutputRate), have{};
          // Either of our two rates is fine; anything else SDL converts for us.
          D().device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
          if (D().device != 0 && have.freq != kPreferredOutputRate && have.freq != kFallbackOutputRate) {
            SDL_CloseAudioDevice(D().device);
            D().device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
          }
          if (D().device == 0) return;
          D().rate = have.freq;
        }
        opened->ok = true;
        opened->rate = D().rate;
      },
      [] {
        // Opened after all, too late: nobody plays on it.
        std::lock_guard<std::mutex> g(D().lock);
        if (D().device != 0) SDL_CloseAudioDevice(D().device);
        D().device = 0;
      },
      kOpenPatience, true);
  if (!returned) {
    // The run goes on without sound, as with no device at all; the driver
    // is not called again.
    g_stuck = true;
    return false;
  }
  if (!opened->ok) return false;
  rate = opened->rate;
  return true;
}

void DeviceStart() {
  if (g_stuck.load()) return;
  std::lock_guard<std::mutex> g(D().lock);
  if (D().device == 0 || D().started) return;
  g_quiet = false;
  SDL_PauseAudioDevice(D().device, 0);
  D().started = true;
  D().stop = false;
  D().watcher = std::thread(Watch);
}

void DeviceClose() {
  if (g_stuck.load()) return;
  // From here on the callback plays silence and leaves the mixer alone: a
  // close given up below leaves SDL's audio thread behind, and it may run
  // once more while the program ends.
  g_quiet = true;
  const bool returned = RunBounded(
      [] {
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
      },
      nullptr, kClosePatience, false);
  // Left open: the saves are on disk and the program ends without it. Its
  // threads are not waited for again, nor is SDL's audio subsystem shut
  // down (that would wait for them too).
  if (!returned) g_stuck = true;
}

}  // namespace platform::audio::detail
