// The real program under a private X server of its own, in a folder of
// its own: the pieces the tests of the whole program share.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "test_util.h"

namespace realprog {

namespace fs = std::filesystem;

// The displays tried, "first-last"; QM_TEST_DISPLAYS overrides them.
constexpr int kFirstDisplay = 120, kLastDisplay = 199;
constexpr int kServerStartMs = 10000;
constexpr int kWindowWaitMs = 60000;
// The program has this long to end (it takes well under a second; the
// margin is for sanitizer builds on a busy machine).
constexpr int kEndWaitMs = 10000;
constexpr int kStepMs = 20;

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t from = 0;
  while (from <= dirs.size()) {
    const size_t to = std::min(dirs.find(':', from), dirs.size());
    if (access((dirs.substr(from, to - from) + "/" + program).c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

// A child process started with extra environment in a folder; killed and
// collected when it goes out of scope unless it has ended.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
        bool quiet) {
    pid_ = fork();
    if (pid_ != 0) return;
    setpgid(0, 0);
    // The program keeps a termination signal it was started with ignored;
    // the test runner's own ignores (a background job of a script) must not
    // reach what the tests start.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) signal(sig, SIG_DFL);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    if (quiet) dup2(null, STDERR_FILENO);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  ~Child() { Kill(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // True once ended; its wait status is kept.
  bool Ended() {
    if (pid_ <= 0) return true;
    if (waitpid(pid_, &status_, WNOHANG) != pid_) return false;
    pid_ = 0;
    return true;
  }
  // SIGTERM first, for a child that tidies up after itself; SIGKILL after
  // a while.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && waitpid(pid_, &status_, WNOHANG) == 0; ++i) usleep(20000);
    if (kill(pid_, 0) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status_, 0);
    }
    pid_ = 0;
  }
  int status() const { return status_; }
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

template <typename Cond>
inline bool WaitFor(int ms, Cond cond) {
  for (int waited = 0; waited < ms; waited += kStepMs) {
    if (cond()) return true;
    usleep(kStepMs * 1000);
  }
  return cond();
}

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// A private X server.
struct Server {
  std::unique_ptr<Child> process;
  int display = -1;
  // Ends the server; a server killed outright leaves its lock and socket.
  void Stop() {
    if (!process) return;
    const pid_t pid = process->pid();
    process->Kill();
    process.reset();
    const std::string lock = "/tmp/.X" + std::to_string(display) + "-lock";
    long owner = 0;
    std::ifstream(lock) >> owner;
    if (owner == pid) {
      std::error_code ec;
      fs::remove("/tmp/.X11-unix/X" + std::to_string(display), ec);
      fs::remove(lock, ec);
    }
  }
  Server() = default;
  Server(Server&&) = default;
  Server& operator=(Server&&) = default;
  ~Server() { Stop(); }
};

// True when another server holds the display (its lock names a live process).
inline bool DisplayTaken(int n) {
  std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
  long pid = 0;
  if (!(lock >> pid)) return fs::exists("/tmp/.X" + std::to_string(n) + "-lock");
  return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// A private X server on the first free display of the range: Xvfb of
// 1024x768 unless told otherwise (program, the arguments after the display,
// -nolisten tcp and -noreset, and environment for a server that needs it, such as a
// nested one's DISPLAY).
inline Server StartServer(const std::string& program = "Xvfb",
                          const std::vector<std::string>& args = {"-screen", "0", "1024x768x24"},
                          const std::vector<std::string>& env = {}) {
  int first = kFirstDisplay, last = kLastDisplay;
  if (const char* r = std::getenv("QM_TEST_DISPLAYS")) std::sscanf(r, "%d-%d", &first, &last);
  const int span = last - first + 1;
  Server s;
  for (int i = 0; i < span; ++i) {
    const int n = first + (getpid() + i) % span;
    if (DisplayTaken(n)) continue;
    // -noreset: a server resets when its last client leaves, and the probe
    // below is its first; a client connecting during that reset (the
    // program, a window manager) is dropped.
    std::vector<std::string> argv{program, ":" + std::to_string(n), "-nolisten", "tcp", "-noreset"};
    argv.insert(argv.end(), args.begin(), args.end());
    auto p = std::make_unique<Child>(argv, env, "", true);
    // Up once it answers and the display's lock names it: a server that
    // ended, or another one answering there, lost the race for the display.
    const auto answers = [n, &p] {
      std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
      long owner = 0;
      if (!(lock >> owner) || owner != static_cast<long>(p->pid())) return false;
      return Output("xwininfo -display :" + std::to_string(n) + " -root 2>/dev/null").find("Window id") !=
             std::string::npos;
    };
    if (WaitFor(kServerStartMs, [&] { return p->Ended() || answers(); }) && !p->Ended()) {
      s.process = std::move(p);
      s.display = n;
      return s;
    }
  }
  return s;
}

// A copy of the program in a folder of its own, with links to the data
// files but those left out; it writes its scores and settings there.
inline void MakeProgramFolder(const std::string& dir, const std::vector<std::string>& left_out) {
  for (const auto& e : fs::directory_iterator(testutil::DataDir())) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file() || name == "score.dat" || name == "settei.dat") continue;
    if (std::find(left_out.begin(), left_out.end(), name) != left_out.end()) continue;
    if ((fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none) continue;
    fs::create_symlink(e.path(), dir + "/" + name);
  }
  fs::copy_file(testutil::DataDir() + "/quillmere", dir + "/quillmere");
}

inline bool WrittenSince(const std::string& file, const struct timespec& since) {
  struct stat st;
  return stat(file.c_str(), &st) == 0 && st.st_mtim.tv_sec > since.tv_sec;
}

// The real program on its own X server, in a folder of its own.
class RealProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("Xvfb") || !OnPath("xwininfo")) GTEST_SKIP() << "Xvfb or xwininfo is not installed";
    folder_ = dir_.path() + "/program";
    fs::create_directories(folder_);
    fs::create_directories(dir_.path() + "/runtime");
    fs::permissions(dir_.path() + "/runtime", fs::perms::owner_all);
  }

  // Starts the program once its folder is ready; false when no X server
  // could be had.
  // Entries of extra_env come after the defaults and so override them.
  bool Launch(const std::vector<std::string>& extra_env = {}) {
    server_ = MakeServer();
    if (!server_.process) return false;
    display_ = ":" + std::to_string(server_.display);
    std::vector<std::string> env{"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy",
                                 "XDG_RUNTIME_DIR=" + dir_.path() + "/runtime",
                                 "XDG_CONFIG_HOME=" + dir_.path() + "/config", "QM_HEADLESS=0"};
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    program_ = std::make_unique<Child>(std::vector<std::string>{folder_ + "/quillmere"}, env, folder_, false);
    return program_->started();
  }

  // The X server the program is started on; a fixture may start another.
  virtual Server MakeServer() { return StartServer(); }

  // Waits while the program runs for a window whose name holds text.
  bool WaitForWindow(const std::string& text) {
    return WaitFor(kWindowWaitMs,
                   [&] {
                     return program_->Ended() ||
                            Output("xwininfo -display " + display_ + " -root -tree 2>/dev/null").find(text) !=
                                std::string::npos;
                   }) &&
           !program_->Ended();
  }

  // Dates both files long ago, so a write at the end shows (one that is
  // not there yet shows by being made).
  void AgeFiles() {
    for (const char* f : {"score.dat", "settei.dat"}) {
      const std::string path = folder_ + "/" + f;
      if (fs::exists(path)) {
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), kLongAgo, 0), 0) << f;
      }
    }
  }
  void ExpectFilesWritten() {
    for (const char* f : {"score.dat", "settei.dat"}) EXPECT_TRUE(WrittenSince(folder_ + "/" + f, kLongAgo[0])) << f;
  }

  // Waits for the end; a program still running is killed and fails.
  void ExpectEndsWith(int code) {
    EXPECT_TRUE(WaitFor(kEndWaitMs, [&] { return program_->Ended(); })) << "the program did not end";
    program_->Kill();
    EXPECT_TRUE(WIFEXITED(program_->status()));
    EXPECT_EQ(WEXITSTATUS(program_->status()), code);
  }

  static constexpr struct timespec kLongAgo[2] = {{1000, 0}, {1000, 0}};
  testutil::TempDir dir_;
  std::string folder_, display_;
  Server server_;
  std::unique_ptr<Child> program_;
};

}  // namespace realprog
