// The real program on a private X server, played through xdotool as a player
// would: the keys still reach it after one of its boxes or dialogs closed
// with no window manager to hand the keyboard on, and play and the launcher
// follow a screen resized with xrandr during play, with and without a window
// manager. Skipped where a tool is missing (xdotool; for the resize a nested
// Xephyr server, which can change its size, and xrandr; openbox for the
// window-manager case).
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/settings_files.h"
#include "real_program_fixture.h"

namespace {

using namespace realprog;

// Where the launcher's buttons are, from the middle of each to the window's
// top-left (the panels they sit in included).
constexpr int kStartX = -3 + 7 + 182 + 193 / 2, kStartY = 241 + 17 + 36 / 2;
constexpr int kScoreClearX = -3 + 8 + 175 + 52 / 2, kScoreClearY = 27 + 178 + 25 / 2;
constexpr int kTraceX = -3 + 8 + 128 + 45 / 2, kTraceY = 27 + 178 + 25 / 2;
// The trace dialog's record button, from the dialog's top-left.
constexpr int kRecordX = 24 + 160 / 2, kRecordY = 150 + 36 / 2;
constexpr int kLauncherW = 557, kLauncherH = 338;
constexpr const char* kLauncherCaption = "Special";
constexpr const char* kBoxCaption = "ＺＵＢ　ＳＯＦＴ";
constexpr const char* kTraceCaption = "トレース機能";
// Generous: sanitizer builds on a busy machine.
constexpr int kActMs = 20000;
// A window that has not moved for this long has been placed.
constexpr int kSettleMs = 300;

struct XWindow {
  unsigned long id = 0;
  int x = 0, y = 0, w = 0, h = 0;  // x, y on the screen
};

// The real program with music off (no sound warning box comes up), on an
// Xvfb of its own or, for the resize, on an Xephyr nested in one.
class ScreenProgram : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    if (IsSkipped()) return;
    if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    MakeProgramFolder(folder_, {});
    std::vector<char> settings(100, 0);
    settings[launcher::kSetMusicOff] = 1;
    std::ofstream(folder_ + "/settei.dat", std::ios::binary).write(settings.data(), settings.size());
  }

  void TearDown() override {
    if (program_) program_->Kill();
    if (wm_) wm_->Kill();
    server_.Stop();
    host_.Stop();
  }

  // A screen that xrandr can resize: Xephyr offers a list of sizes, Xvfb
  // only the one it started with.
  void WantResizableScreen() {
    if (!OnPath("Xephyr") || !OnPath("xrandr")) GTEST_SKIP() << "Xephyr or xrandr is not installed";
    resizable_ = true;
  }

  Server MakeServer() override {
    if (!resizable_) return StartServer();
    host_ = StartServer("Xvfb", {"-screen", "0", "1600x1200x24"});
    if (!host_.process) return {};
    return StartServer("Xephyr", {"-screen", "1280x1024", "-resizeable"},
                       {"DISPLAY=:" + std::to_string(host_.display)});
  }

  // openbox on the program's server; false when it did not come up.
  // A manager that ends at once on a busy machine is started again, a few
  // times, while its server runs.
  bool StartWindowManager() {
    for (int tries = 0; tries < 3 && !server_.process->Ended(); ++tries) {
      wm_ = std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"},
                                    std::vector<std::string>{"DISPLAY=" + display_}, "", true);
      if (WaitFor(kActMs, [&] {
            return wm_->Ended() || X("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos;
          }) &&
          !wm_->Ended())
        return true;
    }
    return false;
  }

  std::string X(const std::string& command) { return Output("DISPLAY=" + display_ + " " + command + " 2>/dev/null"); }

  // Holds a key a tenth of a second, as a player's press.
  void Press(const std::string& key) { X("sh -c 'xdotool keydown " + key + "; sleep 0.1; xdotool keyup " + key + "'"); }
  void Click(int x, int y) { X("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1"); }

  // The program's mapped window whose caption holds text; id 0 when there
  // is none.
  XWindow Find(const std::string& text) {
    std::istringstream tree(X("xwininfo -root -tree"));
    for (std::string line; std::getline(tree, line);) {
      if (line.find(text) == std::string::npos || line.find("(\"quillmere\"") == std::string::npos) continue;
      XWindow w;
      w.id = std::strtoul(line.c_str(), nullptr, 16);
      int rx, ry;
      const size_t geometry = line.rfind(')');
      if (w.id == 0 || geometry == std::string::npos ||
          std::sscanf(line.c_str() + geometry + 1, "%dx%d%d%d %d%d", &w.w, &w.h, &rx, &ry, &w.x, &w.y) != 6)
        continue;
      if (X("xwininfo -id " + std::to_string(w.id)).find("IsViewable") == std::string::npos) continue;
      return w;
    }
    return {};
  }

  // The window that has the X input focus (0: none).
  unsigned long Focus() { return std::strtoul(X("xdotool getwindowfocus -f").c_str(), nullptr, 10); }

  // Waits for the launcher (or the play field it turns into) to be w x h.
  bool WaitForLauncherSize(int w, int h, XWindow& out) {
    return WaitFor(kActMs, [&] {
      out = Find(kLauncherCaption);
      return program_->Ended() || (out.id != 0 && out.w == w && out.h == h);
    }) && !program_->Ended();
  }

  bool WaitForLauncher(XWindow& out) {
    if (!WaitForWindow(kLauncherCaption)) return false;
    return WaitForLauncherSize(kLauncherW, kLauncherH, out);
  }

  // The screen's size from xrandr's first line ("current W x H").
  void ScreenSize(int& w, int& h) {
    const std::string s = X("xrandr");
    w = h = 0;
    const size_t at = s.find("current ");
    if (at != std::string::npos) std::sscanf(s.c_str() + at, "current %d x %d", &w, &h);
  }

  // Starts play from the launcher and waits until the field covers the
  // screen; the window is the launcher's own.
  void StartPlay(const XWindow& launcher, XWindow& field) {
    int sw, sh;
    ScreenSize(sw, sh);
    Click(launcher.x + kStartX, launcher.y + kStartY);
    ASSERT_TRUE(WaitForLauncherSize(sw, sh, field)) << "play did not cover the " << sw << "x" << sh << " screen";
    EXPECT_EQ(field.id, launcher.id);
  }

  // The keyboard is the play's: Esc on the title screen (or in a game)
  // ends play and the launcher comes back.
  void EscEndsPlay(XWindow& launcher) {
    WaitFor(kActMs, [&] { return Focus() == launcher.id; });
    EXPECT_EQ(Focus(), launcher.id) << "the play field does not have the keyboard";
    Press("Escape");
    EXPECT_TRUE(WaitForLauncherSize(kLauncherW, kLauncherH, launcher)) << "Esc did not end play";
    // Sized first, then placed (a window manager may put it back where it
    // was before play, and the program moves it on): the place it keeps.
    XWindow last = launcher;
    WaitFor(kActMs, [&] {
      usleep(kSettleMs * 1000);
      launcher = Find(kLauncherCaption);
      const bool same = launcher.x == last.x && launcher.y == last.y && launcher.w == last.w && launcher.h == last.h;
      last = launcher;
      return same;
    });
  }

  // Waits until the launcher lies wholly on a screen of w x h.
  bool WaitForLauncherOn(int w, int h, XWindow& launcher) {
    return WaitFor(kActMs, [&] {
      launcher = Find(kLauncherCaption);
      return launcher.id != 0 && launcher.x >= 0 && launcher.y >= 0 && launcher.x + launcher.w <= w &&
             launcher.y + launcher.h <= h;
    });
  }

  Server host_;
  std::unique_ptr<Child> wm_;
  bool resizable_ = false;
};

TEST_F(ScreenProgram, KeysComeBackAfterTheScoreClearBoxWithoutAWindowManager) {
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  XWindow launcher;
  ASSERT_TRUE(WaitForLauncher(launcher)) << "the launcher window did not appear";
  Click(launcher.x + kScoreClearX, launcher.y + kScoreClearY);
  ASSERT_TRUE(WaitFor(kActMs, [&] { return Find(kBoxCaption).id != 0; })) << "the score-clear box did not appear";
  ASSERT_TRUE(WaitFor(kActMs, [&] { return Focus() == Find(kBoxCaption).id; })) << "the box never had the keyboard";
  // Cancelled with Esc: the box goes and the launcher has the keyboard.
  Press("Escape");
  ASSERT_TRUE(WaitFor(kActMs, [&] { return Find(kBoxCaption).id == 0; })) << "Esc did not close the box";
  EXPECT_TRUE(WaitFor(kActMs, [&] { return Focus() == launcher.id; }))
      << "the launcher did not get the keyboard back (focus " << Focus() << ")";
  XWindow field;
  StartPlay(launcher, field);
  EscEndsPlay(launcher);
}

TEST_F(ScreenProgram, KeysReachTheGameTheTraceDialogsRecordButtonStarts) {
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  XWindow launcher;
  ASSERT_TRUE(WaitForLauncher(launcher)) << "the launcher window did not appear";
  Click(launcher.x + kTraceX, launcher.y + kTraceY);
  XWindow dialog;
  ASSERT_TRUE(WaitFor(kActMs, [&] { return (dialog = Find(kTraceCaption)).id != 0; }))
      << "the trace dialog did not appear";
  // The recorded game starts within a second after the dialog closed.
  Click(dialog.x + kRecordX, dialog.y + kRecordY);
  int sw, sh;
  ScreenSize(sw, sh);
  XWindow field;
  ASSERT_TRUE(WaitForLauncherSize(sw, sh, field)) << "the recorded game did not cover the screen";
  EscEndsPlay(launcher);
}

TEST_F(ScreenProgram, PlayAndTheLauncherFollowAScreenResizedDuringPlay) {
  WantResizableScreen();
  if (IsSkipped()) return;
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  XWindow launcher;
  ASSERT_TRUE(WaitForLauncher(launcher)) << "the launcher window did not appear";
  XWindow field;
  StartPlay(launcher, field);
  ASSERT_FALSE(HasFatalFailure());
  X("xrandr -s 800x600");
  int sw, sh;
  ScreenSize(sw, sh);
  ASSERT_EQ(sw, 800) << "xrandr did not resize the screen";
  // Nobody resizes the field but the program: it covers the new screen.
  EXPECT_TRUE(WaitForLauncherSize(800, 600, field)) << "play kept " << field.w << "x" << field.h;
  EXPECT_EQ(field.x, 0);
  EXPECT_EQ(field.y, 0);
  EscEndsPlay(launcher);
  // It was centred on 1280x1024, which would leave its bottom right off
  // this screen: centred again.
  EXPECT_TRUE(WaitForLauncherOn(800, 600, launcher)) << "the launcher came back at " << launcher.x << ", " << launcher.y;
  EXPECT_EQ(launcher.x, (800 - kLauncherW) / 2);
  EXPECT_EQ(launcher.y, (600 - kLauncherH) / 2);
  // The next game takes the screen's size too.
  StartPlay(launcher, field);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(field.w, 800);
  EXPECT_EQ(field.h, 600);
  EscEndsPlay(launcher);
}

TEST_F(ScreenProgram, TheLauncherComesBackOnAScreenResizedDuringPlayUnderAWindowManager) {
  WantResizableScreen();
  if (IsSkipped()) return;
  if (!OnPath("openbox")) GTEST_SKIP() << "openbox is not installed";
  if (!Launch()) GTEST_SKIP() << "no X server could be started";
  ASSERT_TRUE(StartWindowManager()) << "openbox did not start"
                                    << (server_.process->Ended() ? " (its X server has ended)" : "");
  XWindow launcher;
  ASSERT_TRUE(WaitForLauncher(launcher)) << "the launcher window did not appear";
  XWindow field;
  StartPlay(launcher, field);
  ASSERT_FALSE(HasFatalFailure());
  X("xrandr -s 800x600");
  EXPECT_TRUE(WaitForLauncherSize(800, 600, field)) << "play kept " << field.w << "x" << field.h;
  EscEndsPlay(launcher);
  // Wholly on the screen (the manager's frame around it may not be).
  EXPECT_TRUE(WaitForLauncherOn(800, 600, launcher)) << "the launcher came back at " << launcher.x << ", " << launcher.y;
}

}  // namespace
