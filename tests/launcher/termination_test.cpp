// A termination signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) while the launcher
// asks "clear the high scores?": the box answers as Cancel would, and the
// program closes the normal way with its saves.
#include <gtest/gtest.h>

#include <csignal>

#include "launcher_fixture.h"

namespace {

using namespace launcher;
namespace hl = platform::headless;

class Termination : public testutil::LauncherTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    // The runner may have been started with it ignored (a background job of
    // a script), and the program keeps an ignore it was started with.
    struct sigaction old = {};
    if (sigaction(GetParam(), nullptr, &old) == 0 && old.sa_handler == SIG_IGN) std::signal(GetParam(), SIG_DFL);
    LauncherTest::SetUp();
  }
  void TearDown() override {
    vcl::Application.Terminated = false;
    LauncherTest::TearDown();
  }
};

TEST_P(Termination, ASignalInTheClearScoresBoxCancelsItAndClosesWithTheSaves) {
  const int sig = GetParam();
  Start();
  ASSERT_EQ(InsertHighScore(7654321, "SIGNAL"), 1);
  Form1->CheckBox5.SetChecked(true);
  // The player was about to say OK.
  hl::QueueMessageBoxAnswer(platform::IDOK);
  std::string asked;
  hl::SetMessageBoxHook([&](const hl::ShownMessage& m) {
    asked = m.text;
    std::raise(sig);
  });
  Form1->BitBtn5.Click();
  hl::SetMessageBoxHook(nullptr);
  EXPECT_EQ(asked, "ハイスコアを初期化しますか？");
  EXPECT_EQ(RecordScore(1), 7654321) << "the table was cleared";

  // The launcher's own loop sees the signal and closes the program.
  for (int i = 0; i < 100 && !vcl::Application.Terminated; ++i) Pump(1);
  ASSERT_TRUE(vcl::Application.Terminated);
  EXPECT_FALSE(Form1->Visible);
  DestroyForms();

  HighScoreTable = {};
  LoadHighScores();
  EXPECT_EQ(RecordScore(1), 7654321);
  const auto settings = testutil::ReadBytes(kSettingsFile);
  ASSERT_GT(settings.size(), static_cast<size_t>(kSetAnalogJoystick));
  EXPECT_EQ(settings[kSetAnalogJoystick], 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, Termination, testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const testing::TestParamInfo<int>& info) { return testutil::SignalName(info.param); });

}  // namespace
