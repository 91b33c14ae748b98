// The real program with a private sound server that stops answering (held
// with SIGSTOP: it takes connections and then says nothing, as a hung
// server does). Start-up gives the device up after a few seconds and goes
// on without sound, with the sound warning; a termination signal while it
// waits ends the program at once; a server that freezes after the device
// opened does not keep the program from ending with its files written. A
// server that dies and comes back is played on again. Skipped where Xvfb,
// xwininfo, pulseaudio or pactl is missing.
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "real_program_fixture.h"

namespace {

using namespace realprog;

// A pulseaudio server with one null sink on a socket of its own; killed by
// its process id when it goes (never by name: other servers run here too).
class SoundServer {
 public:
  explicit SoundServer(const std::string& dir) : dir_(dir), socket_(dir + "/native") {}
  ~SoundServer() { Kill(); }
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // False when it did not come up.
  bool Start() {
    fs::create_directories(dir_ + "/home");
    fs::create_directories(dir_ + "/runtime");
    fs::permissions(dir_ + "/runtime", fs::perms::owner_all);
    process_ = std::make_unique<Child>(
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                 "--disable-shm=yes", "--realtime=no", "--high-priority=no", "-L", "module-null-sink",
                                 "-L", "module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"},
        std::vector<std::string>{"HOME=" + dir_ + "/home", "XDG_RUNTIME_DIR=" + dir_ + "/runtime",
                                 "XDG_CONFIG_HOME=" + dir_ + "/home"},
        "", true);
    return WaitFor(kServerStartMs, [&] { return process_->Ended() || Answers(); }) && !process_->Ended();
  }
  void Freeze() { kill(process_->pid(), SIGSTOP); }
  void Thaw() { kill(process_->pid(), SIGCONT); }
  void Kill() {
    if (!process_) return;
    if (!process_->Ended()) {
      kill(process_->pid(), SIGCONT);
      kill(process_->pid(), SIGKILL);
    }
    process_.reset();
  }

  // What the program needs to reach it.
  std::vector<std::string> ClientEnv() const {
    return {"SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:" + socket_, "HOME=" + dir_ + "/home"};
  }
  // The streams it plays (asked of it: only while it is not frozen).
  int Streams() const {
    std::istringstream lines(Ask("list short sink-inputs"));
    int n = 0;
    for (std::string line; std::getline(lines, line);) n += line.empty() ? 0 : 1;
    return n;
  }
  // Connections made to it that it has not answered: a client waiting on
  // it while it is frozen.
  int WaitingClients() const {
    std::ifstream table("/proc/net/unix");
    int n = 0;
    for (std::string line; std::getline(table, line);)
      n += line.size() > socket_.size() && line.compare(line.size() - socket_.size(), socket_.size(), socket_) == 0;
    return n - 1;  // its own listening socket
  }

 private:
  bool Answers() const { return Ask("info").find("Server Name") != std::string::npos; }
  std::string Ask(const std::string& what) const {
    return Output("HOME=" + dir_ + "/home XDG_CONFIG_HOME=" + dir_ + "/home PULSE_SERVER=unix:" + socket_ +
                  " timeout 5 pactl " + what + " 2>/dev/null");
  }

  std::string dir_, socket_;
  std::unique_ptr<Child> process_;
};

std::string SignalName(const testing::TestParamInfo<int>& info) { return testutil::SignalName(info.param); }

// The sound client library gives up on a server that does not answer only
// after half a minute, for each of the two connections start-up makes; the
// program gives the device up after a few seconds, so the warning comes
// long before this.
constexpr int kWarningWaitMs = 25000;

class RealProgramSoundServer : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    if (!OnPath("pulseaudio") || !OnPath("pactl")) GTEST_SKIP() << "pulseaudio or pactl is not installed";
    sound_ = std::make_unique<SoundServer>(dir_.path() + "/sound");
    if (!sound_->Start()) GTEST_SKIP() << "no sound server could be started";
  }
  void TearDown() override { sound_.reset(); }

  bool LaunchOnServer() { return Launch(sound_->ClientEnv()); }
  // Waits until the program plays on the server.
  bool WaitForStream() {
    return WaitFor(kWindowWaitMs, [&] { return program_->Ended() || sound_->Streams() > 0; }) &&
           !program_->Ended();
  }

  std::unique_ptr<SoundServer> sound_;
};

TEST_F(RealProgramSoundServer, FrozenAtStartUpTheProgramGoesOnWithoutSoundAndWarns) {
  MakeProgramFolder(folder_, {});
  sound_->Freeze();
  if (!LaunchOnServer()) GTEST_SKIP() << "no X server could be started";
  // Every data file is there, so only the sound can be what the box is
  // about: the warning that sound is unavailable.
  ASSERT_TRUE(WaitFor(kWarningWaitMs,
                      [&] {
                        return program_->Ended() || Output("xwininfo -display " + display_ +
                                                           " -root -tree 2>/dev/null")
                                                            .find("\"Quillmere\":") != std::string::npos;
                      }) &&
              !program_->Ended())
      << "the warning box did not appear";
  // The server answers again: the open given up returns at last, and its
  // device is let go while the program runs on.
  sound_->Thaw();
  usleep(500000);
  AgeFiles();
  kill(program_->pid(), SIGTERM);
  ExpectEndsWith(0);
  ExpectFilesWritten();
}

// The signal comes while start-up waits for the frozen server, before any
// window or file: the program ends on the spot, with 128 + the signal.
class RealProgramSoundServerSignal : public RealProgramSoundServer, public testing::WithParamInterface<int> {};

TEST_P(RealProgramSoundServerSignal, ASignalWhileTheDeviceOpensEndsTheProgramAtOnce) {
  MakeProgramFolder(folder_, {});
  sound_->Freeze();
  if (!LaunchOnServer()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(WaitFor(kWindowWaitMs, [&] { return program_->Ended() || sound_->WaitingClients() > 0; }) &&
              !program_->Ended())
      << "the program did not reach the sound server";
  kill(program_->pid(), GetParam());
  ExpectEndsWith(128 + GetParam());
  EXPECT_FALSE(fs::exists(folder_ + "/score.dat"));
  EXPECT_FALSE(fs::exists(folder_ + "/settei.dat"));
}

INSTANTIATE_TEST_SUITE_P(Signals, RealProgramSoundServerSignal, testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         SignalName);

// The server freezes with the device open and playing: SDL's audio thread
// waits on it for ever, and closing the device would wait for that thread.
class RealProgramSoundServerFreeze : public RealProgramSoundServer, public testing::WithParamInterface<int> {};

TEST_P(RealProgramSoundServerFreeze, AProgramWhoseServerFreezesStillEndsWithItsFiles) {
  MakeProgramFolder(folder_, {});
  if (!LaunchOnServer()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(WaitForWindow("Quillmere")) << "no window appeared";
  ASSERT_TRUE(WaitForStream()) << "the program did not play on the server";
  sound_->Freeze();
  AgeFiles();
  kill(program_->pid(), GetParam());
  ExpectEndsWith(0);
  ExpectFilesWritten();
}

INSTANTIATE_TEST_SUITE_P(Signals, RealProgramSoundServerFreeze, testing::Values(SIGTERM, SIGHUP), SignalName);

TEST_F(RealProgramSoundServer, AServerThatDiesAndComesBackIsPlayedOnAgain) {
  MakeProgramFolder(folder_, {});
  if (!LaunchOnServer()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(WaitForWindow("Quillmere")) << "no window appeared";
  ASSERT_TRUE(WaitForStream()) << "the program did not play on the server";
  sound_->Kill();
  sound_ = std::make_unique<SoundServer>(dir_.path() + "/sound");
  ASSERT_TRUE(sound_->Start()) << "the sound server did not come back";
  EXPECT_TRUE(WaitForStream()) << "the program did not play on the new server";
  AgeFiles();
  kill(program_->pid(), SIGTERM);
  ExpectEndsWith(0);
  ExpectFilesWritten();
}

}  // namespace
