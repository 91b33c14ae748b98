#include "platform/platform.h"

#include <unistd.h>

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

// The signals that ask the program to end: kill's default, Ctrl+C, the
// terminal closing (and a logout), Ctrl+\.
constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The first termination signal asks for an orderly close; a second one
// while that is under way ends the program the default way. A hang-up never
// does: it comes twice when a terminal closes (from the terminal and from
// its shell) and right after SIGTERM at a logout.
volatile std::sig_atomic_t g_termination_signal = 0;
volatile std::sig_atomic_t g_forceful_signal_seen = 0;
bool g_termination_close_taken = false;
// Set while nothing would act on the flag (start-up, before the saves are
// registered): the signal then ends the program on the spot.
volatile std::sig_atomic_t g_end_at_once = 0;

void OnTerminationSignal(int sig) {
  if (g_end_at_once != 0) _exit(128 + sig);
  if (sig == SIGHUP) {
    if (g_termination_signal == 0) g_termination_signal = sig;
    return;
  }
  if (g_forceful_signal_seen != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_forceful_signal_seen = 1;
  if (g_termination_signal == 0) g_termination_signal = sig;
}

void InstallTerminationHandlers() {
  struct sigaction sa = {};
  sa.sa_handler = OnTerminationSignal;
  sigemptyset(&sa.sa_mask);
  for (const int sig : kTerminationSignals) sigaddset(&sa.sa_mask, sig);
  sa.sa_flags = SA_RESTART;
  for (const int sig : kTerminationSignals) {
    // A signal the program was started with ignored stays ignored (nohup,
    // the background jobs of a script).
    struct sigaction old = {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &sa, nullptr);
  }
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

void SetShutdownSaves(std::function<void()> saves) {
  if (saves) g_end_at_once = 0;
  g_shutdown_saves = std::move(saves);
}

void EndAtOnceUntilSavesRegistered() { g_end_at_once = 1; }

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
  g_forceful_signal_seen = 0;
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
