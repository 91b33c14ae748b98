#include "platform/platform.h"

#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/msgbox.h"

namespace platform {

namespace {
// A plain pointer on purpose: the back end is torn down by Shutdown, in the
// program's order, never by a destructor at exit (the real one would wait
// on a display that may be gone).
detail::Backend* g_backend = nullptr;
BackendKind g_kind = BackendKind::Headless;

// The first termination signal asks for an orderly close; a second one
// while that is under way ends the program the default way.
volatile std::sig_atomic_t g_termination_signal = 0;
bool g_termination_close_taken = false;

void OnTerminationSignal(int sig) {
  if (g_termination_signal != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_termination_signal = sig;
}

void InstallTerminationHandlers() {
  struct sigaction sa = {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
}
}  // namespace

bool Init(BackendKind kind, std::string* failure) {
  Shutdown();
  InstallTerminationHandlers();
  g_kind = kind;
  if (kind == BackendKind::Real) {
    // No silent fall back to the headless back end: it shows nothing and
    // would run an invisible launcher for ever.
    std::string why;
    g_backend = detail::MakeSdlBackend(why);
    if (g_backend == nullptr) {
      g_kind = BackendKind::Headless;  // what Current() would start
      if (failure != nullptr)
        *failure = "quillmere: no display can be opened (SDL: " + why +
                   "); start it from a desktop session, or set DISPLAY to a running X server";
      return false;
    }
    return true;
  }
  g_backend = detail::MakeHeadlessBackend();
  return true;
}

void Shutdown() {
  delete g_backend;
  g_backend = nullptr;
}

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
bool TerminationRequested() { return g_termination_signal != 0; }

bool TakeTerminationClose() {
  if (g_termination_signal == 0 || g_termination_close_taken) return false;
  g_termination_close_taken = true;
  return true;
}

int DismissedAnswer(unsigned flags) {
  switch (flags & 0xF) {
    case MB_OKCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    default: return IDOK;
  }
}

void ClearTermination() {
  g_termination_signal = 0;
  g_termination_close_taken = false;
}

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
