#include "platform/platform.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/backend.h"
#include "platform/clock.h"

namespace platform {

namespace {
std::unique_ptr<detail::Backend> g_backend;
BackendKind g_kind = BackendKind::Headless;
}  // namespace

bool Init(BackendKind kind, std::string* failure) {
  g_backend.reset();
  g_kind = kind;
  if (kind == BackendKind::Real) {
    // No silent fall back to the headless back end: it shows nothing and
    // would run an invisible launcher for ever.
    std::string why;
    g_backend.reset(detail::MakeSdlBackend(why));
    if (!g_backend) {
      g_kind = BackendKind::Headless;  // what Current() would start
      if (failure != nullptr)
        *failure = "quillmere: no display can be opened (SDL: " + why +
                   "); set DISPLAY to a running X server, or QM_HEADLESS=1 for a run without devices";
      return false;
    }
    return true;
  }
  g_backend.reset(detail::MakeHeadlessBackend());
  return true;
}

void Shutdown() { g_backend.reset(); }

BackendKind Kind() { return g_kind; }

void Halt(int code) { throw ProgramHalt(code); }

namespace {
std::function<void()> g_shutdown_saves;
}  // namespace

void SetShutdownSaves(std::function<void()> saves) { g_shutdown_saves = std::move(saves); }

void RunShutdownSaves() {
  // Taken out first, so a save that fails and halts cannot run them again.
  auto saves = std::move(g_shutdown_saves);
  g_shutdown_saves = nullptr;
  if (saves) saves();
}

std::string Setting(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  if (v == nullptr || *v == '\0') return fallback;
  return v;
}

namespace detail {
Backend& Current() {
  // Tests that never called Init get the headless back end.
  if (!g_backend) Init(BackendKind::Headless);
  return *g_backend;
}
}  // namespace detail

uint32_t GetTickCount() { return detail::Current().Ticks(); }
void IdleWait(uint32_t ms) { detail::Current().Idle(ms); }
void WaitForInput(uint32_t ms) { detail::Current().WaitForInput(ms); }

uint32_t TickDistance(uint32_t a, uint32_t b) {
  const int32_t d = static_cast<int32_t>(a - b);
  return static_cast<uint32_t>(d < 0 ? -static_cast<int64_t>(d) : d);
}

}  // namespace platform
