// The real back end without a screen: it says why and how to go on, and the
// headless back end starts only when asked for.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

TEST(SdlBackend, AVideoDriverThatShowsNothingIsNoDisplay) {
  // SDL's dummy driver initialises fine but has no screen to show windows on.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  std::string failure;
  EXPECT_FALSE(platform::Init(platform::BackendKind::Real, &failure));
  EXPECT_NE(failure.find("\"dummy\""), std::string::npos) << failure;
  EXPECT_NE(failure.find("desktop session"), std::string::npos) << failure;
  EXPECT_NE(failure.find("set DISPLAY to a running X server"), std::string::npos) << failure;
  // The headless back end shows nothing and never ends on its own: no way
  // out for a player, so the message must not offer it.
  EXPECT_EQ(failure.find("QM_HEADLESS"), std::string::npos) << failure;
  EXPECT_EQ(failure.find('\n'), std::string::npos) << "one line";
  // Asked for, the headless back end still starts.
  EXPECT_TRUE(platform::Init(platform::BackendKind::Headless));
  EXPECT_TRUE(platform::IsHeadless());
  platform::Shutdown();
  unsetenv("SDL_VIDEODRIVER");
}

struct ProgramRun {
  bool ended = false;
  int status = 0;
  std::string err;
};

// Runs the program (the tests run in its folder) with the given variables
// removed or set; gives up after timeout_ms and ends it by its id.
ProgramRun RunProgram(const std::vector<const char*>& unset, const std::vector<std::pair<const char*, const char*>>& set,
               int timeout_ms) {
  ProgramRun r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDERR_FILENO);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    for (const char* v : unset) unsetenv(v);
    for (const auto& [k, v] : set) setenv(k, v, 1);
    execl("./quillmere", "quillmere", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  char buf[4096];
  for (int waited = 0; waited < timeout_ms;) {
    pollfd p{fds[0], POLLIN, 0};
    const int n = poll(&p, 1, 100);
    if (n > 0) {
      const ssize_t got = read(fds[0], buf, sizeof buf);
      if (got > 0) {
        r.err.append(buf, static_cast<size_t>(got));
        continue;
      }
    }
    if (waitpid(pid, &r.status, WNOHANG) == pid) {
      r.ended = true;
      break;
    }
    if (n == 0) waited += 100;
  }
  if (!r.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &r.status, 0);
  }
  close(fds[0]);
  return r;
}

TEST(SdlBackend, TheProgramWithoutADisplaySaysWhyAndEnds) {
  ASSERT_EQ(access("./quillmere", X_OK), 0) << "the tests run in the program's folder";
  const std::vector<const char*> no_display = {"DISPLAY", "WAYLAND_DISPLAY", "QM_HEADLESS", "SDL_VIDEODRIVER"};
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> set;
  } cases[] = {
      {"DISPLAY unset", {}},
      {"the X driver named", {{"SDL_VIDEODRIVER", "x11"}}},
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunProgram(no_display, c.set, 10000);
    ASSERT_TRUE(r.ended) << c.what << ": still running after 10 s (an invisible launcher?)";
    ASSERT_TRUE(WIFEXITED(r.status)) << c.what;
    EXPECT_NE(WEXITSTATUS(r.status), 0) << c.what;
    EXPECT_NE(r.err.find("quillmere: no display can be opened (SDL: "), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("desktop session"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find("set DISPLAY to a running X server"), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(r.err.find("QM_HEADLESS"), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
