// SIGTERM while the launcher asks "clear the high scores?": the box answers
// as Cancel would, and the program closes the normal way with its saves.
#include <gtest/gtest.h>

#include <csignal>

#include "launcher_fixture.h"

namespace {

using namespace launcher;
namespace hl = platform::headless;

class Termination : public testutil::LauncherTest {
 protected:
  void TearDown() override {
    vcl::Application.Terminated = false;
    LauncherTest::TearDown();
  }
};

TEST_F(Termination, ASignalInTheClearScoresBoxCancelsItAndClosesWithTheSaves) {
  Start();
  ASSERT_EQ(InsertHighScore(7654321, "SIGNAL"), 1);
  Form1->CheckBox5.SetChecked(true);
  // The player was about to say OK.
  hl::QueueMessageBoxAnswer(platform::IDOK);
  std::string asked;
  hl::SetMessageBoxHook([&](const hl::ShownMessage& m) {
    asked = m.text;
    std::raise(SIGTERM);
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

}  // namespace
