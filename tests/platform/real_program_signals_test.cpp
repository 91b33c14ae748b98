// The real program under a private X server: each termination signal, and
// the pairs a closing terminal (SIGHUP twice) or a logout (SIGTERM, then
// SIGHUP) sends, closes the open message box and the program the normal
// way, with its files written. Skipped where Xvfb or xwininfo is missing.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "real_program_fixture.h"

namespace {

using namespace realprog;

struct SignalCase {
  const char* name;
  std::vector<int> signals;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class RealProgramSignals : public RealProgram, public testing::WithParamInterface<SignalCase> {};

// True while sig waits to be taken by the process (a second one sent now
// would merge with it).
constexpr int kTakeSpins = 20000;
constexpr useconds_t kTakeSpinUs = 100;
bool Pending(pid_t pid, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const unsigned long long bit = 1ull << (sig - 1);
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
      if ((std::stoull(line.substr(7), nullptr, 16) & bit) != 0) return true;
    }
  }
  return false;
}

TEST_P(RealProgramSignals, ClosesTheMessageBoxAndEndsTheNormalWay) {
  // Without the probe piece the music counts as broken: start-up warns in
  // a box captioned with the program's title.
  MakeProgramFolder(folder_, {"init.mid"});
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(WaitForWindow("\"Quillmere\":")) << "the warning box did not appear";
  AgeFiles();
  // Each signal once the one before it has been taken, so the next one
  // comes while the close is under way, as from a terminal and its shell.
  int previous = 0;
  for (const int sig : GetParam().signals) {
    for (int spins = 0; previous != 0 && spins < kTakeSpins && Pending(program_->pid(), previous); ++spins)
      usleep(kTakeSpinUs);
    kill(program_->pid(), sig);
    previous = sig;
  }
  ExpectEndsWith(0);
  ExpectFilesWritten();
}

INSTANTIATE_TEST_SUITE_P(Signals, RealProgramSignals,
                         testing::Values(SignalCase{"Sighup", {SIGHUP}}, SignalCase{"Sigquit", {SIGQUIT}},
                                         SignalCase{"Sigint", {SIGINT}},
                                         SignalCase{"TerminalClosed", {SIGHUP, SIGHUP}},
                                         SignalCase{"Logout", {SIGTERM, SIGHUP}}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

}  // namespace
