// The play reaches the launcher only through game/host.h: what start-up
// connects and what the start button hands over must be the launcher's own.
#include <gtest/gtest.h>

#include "game/host.h"
#include "game/input.h"
#include "game/play.h"
#include "game/play_fixture.h"
#include "launcher/unit2.h"
#include "launcher/unit3.h"
#include "launcher_fixture.h"

namespace {

namespace hl = platform::headless;

class PlayHostTest : public testutil::LauncherTest {};

TEST_F(PlayHostTest, StartUpConnectsThePlayToTheScoreTableSpeedBoxAndMarker) {
  // Emptying the host first means that what the checks below find was connected by Start and not
  // left over from an earlier test.
  game::PlayHost = {};
  Start();
  auto& host = game::PlayHost;
  EXPECT_EQ(host.HighScoreNumber(1), 1000) << "the default table's best";
  EXPECT_EQ(host.InsertHighScore(5000, "HOST"), 1);
  EXPECT_EQ(launcher::RecordScore(1), 5000) << "the entry lands in the table that is saved";
  EXPECT_EQ(host.ScoreRecordText(1), launcher::ScoreRecordText(1));
  Form1->ComboBox2.ItemIndex = 3;
  EXPECT_EQ(host.GameSpeedEntry(), 3);
  // Changed after start-up on purpose: the host has to look the name up at the time of the call,
  // so a copy taken during Start would fail here.
  launcher::Options.DeveloperMarkerFile = "devbox.flag";
  EXPECT_EQ(host.DeveloperMarkerFile(), "devbox.flag");
  launcher::FreeForms();
  EXPECT_EQ(host.GameSpeedEntry(), -1) << "no launcher window, no speed box";
}

using StartButton = testutil::PlayTest;

// The start button's play reads both dialogs and hides the other windows.
TEST_F(StartButton, HandsTheDialogsAndWindowsToThePlay) {
  struct Case {
    bool strong_ship, twenty_balls;
    bool space_off, c_off;
  };
  // The rows are opposites, so each box is on in one play and off in the other. The second play
  // shows that a start also clears what the first one set, and a mix-up of two boxes shows as a
  // wrong value.
  const Case cases[] = {{true, false, false, true}, {false, true, true, false}};
  for (const Case& c : cases) {
    Frm_himitsu->CheckBox1.SetChecked(c.strong_ship);
    Frm_himitsu->CheckBox2.SetChecked(c.twenty_balls);
    frm_menu->CheckBox1.SetChecked(c.space_off);
    frm_menu->CheckBox2.SetChecked(c.c_off);
    Form2->ListBox1.Items = {"line"};
    Form2->Show();
    Form3->Show();
    int frames = 0;
    // Escape goes in once, at the first pump whose argument has reached 3. Because of the short
    // circuit, frames counts from that pump on, and a fresh frames per case gives the second play
    // its own Escape.
    hl::SetPumpHook([&frames](int presented) {
      if (presented >= 3 && frames++ == 0) hl::PushKey(vcl::VK_ESCAPE);
    });
    Form1->BitBtn2.Click();

    const auto& ps = game::PlaySettings;
    EXPECT_EQ(ps.StrongShipOption, c.strong_ship ? 1 : 0);
    EXPECT_EQ(ps.TwentyBallsOption, c.twenty_balls ? 1 : 0);
    EXPECT_EQ(ps.ScoreNotKept, 1) << "either option keeps the score out";
    const auto& in = game::InputState;
    EXPECT_EQ(in.DisableSpaceKey, c.space_off ? 1 : 0);
    EXPECT_EQ(in.DisableCKey, c.c_off ? 1 : 0);
    EXPECT_FALSE(Form2->Visible);
    EXPECT_TRUE(Form2->ListBox1.Items.empty());
    EXPECT_FALSE(Form3->Visible);
  }
}

}  // namespace
