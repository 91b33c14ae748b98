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

void Init(BackendKind kind) {
  g_backend.reset();
  g_kind = kind;
  if (kind == BackendKind::Real) g_backend.reset(detail::MakeSdlBackend());
  if (!g_backend) {
    g_kind = BackendKind::Headless;
    g_backend.reset(detail::MakeHeadlessBackend());
  }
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

uint32_t TickDistance(uint32_t a, uint32_t b) {
  const int32_t d = static_cast<int32_t>(a - b);
  return static_cast<uint32_t>(d < 0 ? -static_cast<int64_t>(d) : d);
}

}  // namespace platform
