// A termination signal while a message box is up answers it as Cancel or No
// would, and the next pump closes the main window once. A hang-up never
// cuts that close short; a second signal of another kind does. Before the
// shut-down saves are registered a signal ends the program at once.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "platform/forms.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace {

namespace hl = platform::headless;

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The runner may have been started with some of them ignored (a background
// job of a script), and the program keeps an ignore it was started with.
void UnignoreTerminationSignals() {
  for (const int sig : kTerminationSignals) {
    struct sigaction old = {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) std::signal(sig, SIG_DFL);
  }
}

void StartHeadless() {
  UnignoreTerminationSignals();
  platform::Init(platform::BackendKind::Headless);
  hl::Reset();
}

// Raises the signals in turn while a box the player would have answered OK
// is open; what the box answered.
int AnswerWithSignalsInTheBox(const std::vector<int>& signals) {
  hl::QueueMessageBoxAnswer(platform::IDOK);
  hl::SetMessageBoxHook([&](const hl::ShownMessage&) {
    for (const int sig : signals) std::raise(sig);
  });
  const int answer = platform::MessageBox("?", "t", platform::MB_OKCANCEL);
  hl::SetMessageBoxHook(nullptr);
  return answer;
}

TEST(MessageBoxSignal, ASignalDismissesTheOpenBoxAndEveryLaterOne) {
  struct Case {
    unsigned flags;
    int chosen, dismissed;
  };
  const Case cases[] = {
      {platform::MB_OKCANCEL, platform::IDOK, platform::IDCANCEL},
      {platform::MB_YESNO, platform::IDYES, platform::IDNO},
      {platform::MB_OK, platform::IDOK, platform::IDOK},
  };
  for (const int sig : kTerminationSignals) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "signal " << sig << " flags " << c.flags);
      StartHeadless();
      // The player would have chosen the other button.
      hl::QueueMessageBoxAnswer(c.chosen);
      hl::QueueMessageBoxAnswer(c.chosen);
      hl::SetMessageBoxHook([sig](const hl::ShownMessage&) { std::raise(sig); });
      EXPECT_EQ(platform::MessageBox("?", "t", c.flags), c.dismissed);
      hl::SetMessageBoxHook(nullptr);
      EXPECT_EQ(platform::MessageBox("?", "t", c.flags), c.dismissed);
    }
  }
}

TEST(MessageBoxSignal, ThePumpThenClosesTheMainWindowOnce) {
  for (const int sig : kTerminationSignals) {
    SCOPED_TRACE(testing::Message() << "signal " << sig);
    StartHeadless();
    vcl::TForm main("Main");
    int closes = 0;
    main.OnClose = [&] { ++closes; };
    vcl::Application.MainForm = &main;
    vcl::Application.Terminated = false;
    main.Show();
    vcl::Application.ProcessMessages();
    EXPECT_EQ(closes, 0);
    std::raise(sig);
    vcl::Application.ProcessMessages();
    vcl::Application.ProcessMessages();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(vcl::Application.Terminated);
    vcl::Application.Terminated = false;
    vcl::Application.MainForm = nullptr;
  }
}

// A closing terminal sends SIGHUP twice (the terminal, then its shell), a
// logout SIGTERM and at once SIGHUP: none of these may end the program
// before its close has written the saves. The test process surviving is
// the check.
TEST(MessageBoxSignal, AHangUpNeverCutsTheCloseShort) {
  const std::vector<int> cases[] = {
      {SIGHUP, SIGHUP}, {SIGTERM, SIGHUP}, {SIGHUP, SIGTERM}, {SIGQUIT, SIGHUP, SIGHUP}};
  for (const auto& signals : cases) {
    SCOPED_TRACE(testing::Message() << "first signal " << signals.front() << ", " << signals.size() << " in all");
    StartHeadless();
    EXPECT_EQ(AnswerWithSignalsInTheBox(signals), platform::IDCANCEL);
  }
}

TEST(MessageBoxSignalDeathTest, ASecondSignalOtherThanAHangUpEndsTheProgramTheDefaultWay) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Each ends by its last signal (none by SIGQUIT, whose default is a core).
  const std::vector<int> cases[] = {
      {SIGTERM, SIGTERM}, {SIGINT, SIGINT}, {SIGQUIT, SIGTERM}, {SIGHUP, SIGTERM, SIGINT}};
  for (const auto& signals : cases) {
    SCOPED_TRACE(testing::Message() << "last signal " << signals.back());
    EXPECT_EXIT(
        {
          StartHeadless();
          AnswerWithSignalsInTheBox(signals);
          std::exit(0);
        },
        testing::KilledBySignal(signals.back()), "");
  }
}

TEST(MessageBoxSignalDeathTest, BeforeTheSavesAreRegisteredASignalEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const int sig : kTerminationSignals) {
    SCOPED_TRACE(testing::Message() << "signal " << sig);
    EXPECT_EXIT(
        {
          platform::EndAtOnceUntilSavesRegistered();
          StartHeadless();
          std::raise(sig);
          std::exit(0);
        },
        testing::ExitedWithCode(128 + sig), "");
    // Once they are, the same signal takes the orderly way: the box is
    // answered and the program goes on to its close.
    EXPECT_EXIT(
        {
          platform::EndAtOnceUntilSavesRegistered();
          StartHeadless();
          platform::SetShutdownSaves([] {});
          std::exit(AnswerWithSignalsInTheBox({sig}) == platform::IDCANCEL ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
  }
}

TEST(MessageBoxSignalDeathTest, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // As under nohup, or for the background job of a script.
  for (const int sig : kTerminationSignals) {
    SCOPED_TRACE(testing::Message() << "signal " << sig);
    EXPECT_EXIT(
        {
          std::signal(sig, SIG_IGN);
          platform::Init(platform::BackendKind::Headless);
          hl::Reset();
          std::exit(AnswerWithSignalsInTheBox({sig}) == platform::IDOK ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
  }
}

}  // namespace
