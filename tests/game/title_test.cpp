#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/play_fixture.h"
#include "game/play_state.h"
#include "game/title.h"
#include "launcher/play_host.h"
#include "launcher/score_table.h"
#include "launcher/startup.h"
#include "media/media_fixture.h"
#include "media/sheets.h"
#include "platform/clock.h"
#include "platform/headless.h"

namespace {

using namespace game;
namespace hl = platform::headless;

// A scripted player: each step waits for its condition (checked at every
// message pump) and for two frames after the step before, then acts. Keys
// are set as the key handlers would set them.
class Script {
 public:
  using Cond = std::function<bool()>;
  void Then(Cond when, std::function<void()> act) { steps_.push_back({std::move(when), std::move(act)}); }
  // Holds a key for two frames once the condition holds, then lets it go.
  void Press(int key, Cond when = [] { return true; }) {
    Then(when, [key] { InputState.KeyState[key] = 1; });
    Then([] { return true; }, [key] { InputState.KeyState[key] = 0; });
  }
  void Pump() {
    while (next_ < steps_.size() && hl::PresentCount() >= last_ + 2 && steps_[next_].when()) {
      last_ = hl::PresentCount();
      steps_[next_++].act();
    }
  }
  bool Done() const { return next_ == steps_.size(); }

 private:
  struct Step {
    Cond when;
    std::function<void()> act;
  };
  std::vector<Step> steps_;
  size_t next_ = 0;
  int last_ = -2;
};

// A checksum of a whole sheet, to tell pictures apart.
uint32_t SheetSum(const platform::Surface8& s) {
  uint32_t sum = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) sum = sum * 31 + s.At(x, y);
  return sum;
}

class TitleScreen : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    for (const char* f : {"pal256a.pal", "title.ord", "title2.ord", "font.ord", "help1j.ord", "help2j.ord",
                          "help3j.ord"})
      dir_.CopyFromData(f);
    TitleState = {};
    InputState = {};
    InputState.JoystickEnabled = 1;
    CaptionLines = {};
    PlayCounters = {};
    DeveloperState = {};
    media::QuitRequested = 0;
    launcher::DeveloperLevel = 0;
    launcher::ConnectPlayHost();  // as start-up does: the play reaches the score table
    launcher::SetDefaultScores();
    hl::SetPumpHook([this](int presented) {
      script_.Pump();
      if (presented > kFrameLimit) media::QuitRequested = 1;  // a stuck script must not hang the test
    });
    hl::SetPresentHook([this](int) { ticks_.push_back(platform::GetTickCount()); });
  }
  void TearDown() override {
    hl::SetPumpHook(nullptr);
    hl::SetPresentHook(nullptr);
    PlayFieldTest::TearDown();
  }
  void Run() {
    RunTitleScreen();
    EXPECT_TRUE(script_.Done()) << "the title ended before the script did";
    EXPECT_LT(hl::PresentCount(), kFrameLimit) << "the title did not end";
  }
  // Intervals between consecutive presentations.
  std::vector<uint32_t> Gaps() const {
    std::vector<uint32_t> g;
    for (size_t i = 1; i < ticks_.size(); ++i) g.push_back(ticks_[i] - ticks_[i - 1]);
    return g;
  }

  static constexpr int kFrameLimit = 2000;
  Script script_;
  std::vector<uint32_t> ticks_;
};

bool Frame(int32_t f) { return TitleState.TitleFrame >= f; }

TEST_F(TitleScreen, FirstTitleRunsItsWholeIntroductionAndWaitsForFrame150) {
  // Space held through the introduction skips nothing on the first title.
  script_.Then([] { return true; }, [] { InputState.KeyState[kKeySpace] = 1; });
  script_.Then([] { return Frame(100); }, [] { InputState.KeyState[kKeySpace] = 0; });
  script_.Press(kKeySpace, [] { return Frame(120); });  // too early: nothing
  script_.Then([] { return Frame(150); }, [] { InputState.KeyState[kKeyEnter] = 1; });
  Run();

  EXPECT_EQ(TitleState.TitleFrame, 150) << "the first press from frame 150 starts the game";
  EXPECT_EQ(TitleState.TitlePage, 1);
  EXPECT_EQ(TitleState.PracticeChosen, 1);
  EXPECT_EQ(TitleState.TitleVisits, 1);
  // 130 introduction frames, 203 menu frames (54 of zoom), then the flash,
  // 40 of squeeze and 10 of the line.
  ASSERT_EQ(ticks_.size(), 130u + 203u + 1u + 40u + 10u);
  const auto gaps = Gaps();
  for (size_t i = 0; i < 129; ++i) ASSERT_EQ(gaps[i], 60u) << i;
  for (size_t i = 129; i < 129 + 203; ++i) ASSERT_EQ(gaps[i], 20u) << i;
  EXPECT_EQ(gaps[129 + 203 + 1], 60u) << "the flash is held for 60 ms";
  EXPECT_EQ(hl::Screen()[100 * 640 + 320], 0) << "the last frame is black";
}

TEST_F(TitleScreen, LaterTitlesSkipTheIntroductionAndTheZoom) {
  TitleState.TitleVisits = 1;
  TitleState.TitleCursor = 2;  // kept from the title before
  script_.Then([] { return true; }, [] { InputState.KeyState[kKeySpace] = 1; });
  script_.Then([] { return hl::PresentCount() >= 12; }, [] { InputState.KeyState[kKeySpace] = 0; });
  script_.Press(kKeySpace);  // while the picture still zooms
  script_.Then([] { return true; }, [] {
    EXPECT_GE(TitleState.TitleFrame, kSkippedTitleFrame);
    EXPECT_EQ(TitleState.LogoOffset, 0);
  });
  script_.Press(kKeyZ);
  Run();

  ASSERT_GE(ticks_.size(), 10u);
  EXPECT_EQ(ticks_[9], ticks_[0]) << "ten black frames without waiting";
  EXPECT_EQ(TitleState.TitleVisits, 2);
  EXPECT_EQ(TitleState.TitleCursor, 2);
  EXPECT_EQ(TitleState.TitlePage, 2);
  EXPECT_EQ(TitleState.PracticeChosen, 0);
  EXPECT_LT(ticks_.size(), 100u);
}

TEST_F(TitleScreen, HelpPagesCycleAndTheScoreViewLeadsToAGame) {
  TitleState.TitleVisits = 1;
  script_.Press(kKeySpace);  // skip the introduction
  script_.Press(kKeySpace, [] { return hl::PresentCount() > 11; });  // and the zoom
  script_.Then([] { return true; }, [] { EXPECT_GE(TitleState.TitleFrame, kSkippedTitleFrame); });
  for (int i = 0; i < 3; ++i) script_.Press(kKeyDown);
  std::vector<int32_t> pages;
  std::vector<uint32_t> sheets;
  for (int i = 0; i < 4; ++i) {
    script_.Press(kKeyC);
    script_.Then([] { return true; }, [&] {
      pages.push_back(TitleState.TitlePage);
      sheets.push_back(SheetSum(Sheet(3)));
    });
    script_.Press(kKeyUp);  // the cursor stays while a help page shows
    script_.Then([] { return true; }, [] { EXPECT_EQ(TitleState.TitleCursor, TitleState.TitlePage == 4 ? 4 : 3); });
  }
  script_.Then([] { return true; }, [] { EXPECT_EQ(TitleState.TitleCursor, 3); });
  script_.Press(kKeyEnter);
  script_.Then([] { return true; }, [] { EXPECT_EQ(TitleState.TitlePage, kTitlePageScoreView); });
  script_.Press(kKeyUp);
  script_.Press(kKeyUp);
  script_.Then([] { return true; }, [] {
    EXPECT_EQ(TitleState.TitleCursor, 1);
    EXPECT_EQ(TitleState.TitlePage, kTitlePageScoreView) << "stays on until a game";
  });
  script_.Press(kKeySpace);
  Run();

  EXPECT_EQ(pages, (std::vector<int32_t>{4, 4, 4, 1}));
  ASSERT_EQ(sheets.size(), 4u);
  for (int p = 0; p < 3; ++p) {
    media::LoadSheet(3, "help" + std::to_string(p + 1) + "j.ord", 0, 0, 639, 479, media::kSheetToSurface);
    EXPECT_EQ(sheets[p], SheetSum(Sheet(3))) << "help page " << p + 1;
  }
  EXPECT_NE(sheets[0], sheets[1]);
  EXPECT_EQ(TitleState.PracticeChosen, 1);
  EXPECT_EQ(TitleState.TitlePage, 1);
}

TEST_F(TitleScreen, EscDuringTheIntroductionFlashesAndDrawsTheLineOnly) {
  std::vector<uint8_t> flash, line;
  script_.Then([] { return hl::PresentCount() >= 5; }, [] { media::QuitRequested = 1; });
  hl::SetPresentHook([&](int n) {
    if (n == 7) flash = hl::Screen();
    if (n == 8) line = hl::Screen();
  });
  Run();
  EXPECT_EQ(hl::PresentCount(), 6 + 1 + 10) << "the frame in progress, the flash, the line; no squeeze";
  ASSERT_FALSE(flash.empty());
  EXPECT_EQ(flash[5 * 640 + 5], 255);
  EXPECT_EQ(line[100 * 640 + 318], 255);
  EXPECT_EQ(line[100 * 640 + 317], 0);
  EXPECT_EQ(hl::Screen()[100 * 640 + 320], 0);
  EXPECT_EQ(media::QuitRequested, 1) << "left for the play to read";
}

TEST_F(TitleScreen, JoystickSkipsMovesOnePlacePerPushAndChooses) {
  TitleState.TitleVisits = 1;
  auto stick = [](uint32_t y, uint32_t buttons) {
    platform::JoyInfo info;
    info.wXpos = 32000;
    info.wYpos = y;
    info.wButtons = buttons;
    hl::SetJoystick(0, true, info);
  };
  stick(32000, 1);  // a button held from the start skips the introduction
  script_.Then([] { return hl::PresentCount() >= 12; }, [&] { stick(60000, 0); });
  script_.Then([] { return hl::PresentCount() >= 20; }, [&] {
    EXPECT_EQ(TitleState.TitleCursor, 2) << "one place however long the stick is held";
    stick(32000, 0);
  });
  script_.Then([] { return hl::PresentCount() >= 22; }, [&] { stick(32000, 1); });  // skips the zoom
  script_.Then([] { return hl::PresentCount() >= 24; }, [&] { stick(32000, 0); });
  script_.Then([] { return hl::PresentCount() >= 26; }, [&] { stick(32000, 1); });  // chooses
  Run();
  EXPECT_EQ(TitleState.TitleCursor, 2);
  EXPECT_EQ(TitleState.PracticeChosen, 0);
  EXPECT_LT(ticks_.size(), 90u);
}

// On the game rows a held stick button keeps the select keys from counting
// or latching: a key pressed meanwhile does nothing, and a key still down
// when the button is let go chooses the game.
TEST_F(TitleScreen, HeldStickButtonHoldsTheKeysBackOnTheGameRows) {
  TitleState.TitleVisits = 1;
  auto stick_button = [](uint32_t buttons) {
    platform::JoyInfo info;
    info.wXpos = info.wYpos = 32000;
    info.wButtons = buttons;
    hl::SetJoystick(0, true, info);
  };
  stick_button(1);  // skips the introduction, then stays down
  script_.Press(kKeySpace, [] { return Frame(kGameChoiceFrame + 10); });
  script_.Press(kKeyEnter);
  int32_t frame = 0;
  script_.Then([] { return true; }, [&] { frame = TitleState.TitleFrame; });
  script_.Then([] { return true; }, [&] {
    EXPECT_GT(TitleState.TitleFrame, frame) << "the menu still runs";
    InputState.KeyState[kKeySpace] = 1;
  });
  script_.Then([] { return true; }, [&] { stick_button(0); });
  Run();
  EXPECT_EQ(TitleState.PracticeChosen, 1);
  EXPECT_EQ(TitleState.TitlePage, kTitleRowPractice);
}

TEST(ScoreViewName, TrimsFillsWithDotsAndCuts) {
  struct Case {
    std::string record, want;
  } cases[] = {
      {"00001000000000 ZUB SOFT         ", "ZUB SOFT........"},
      {"00123456123456   AB  " + std::string(60, ' '), "AB.............."},
      {"00123456123456 ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP"},
      {std::string("ERROR!!") + std::string(22, ' '), "................"},
      {"", "................"},
  };
  for (const Case& c : cases) EXPECT_EQ(ScoreViewName(c.record), c.want) << c.record;
}

// The title inside the play: Enter works there, and a practice game follows.
using testutil::PlayTest;

TEST_F(PlayTest, TitleChoiceByEnterStartsThePracticeGame) {
  Form1->CheckBox6.SetChecked(false);
  TitleState.TitleFrame = 0;
  bool entered = false, left = false, quit = false;
  int32_t stage_seen = 0;
  hl::SetPumpHook([&](int presented) {
    if (presented > 3000) media::QuitRequested = 1;  // never hang
    if (!entered && TitleState.TitleFrame >= 150) {
      entered = true;
      hl::PushKeyDown(vcl::VK_RETURN);
    }
    if (entered && !left && TitleState.PracticeChosen == 1) {
      left = true;
      hl::PushKeyUp(vcl::VK_RETURN);
    }
    if (!quit && FrameClock.StageFrame > 120 && PlayCounters.GameEndCode == 0 && left) {
      quit = true;
      stage_seen = ScrollState.Stage;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  Form1->BitBtn2.Click();
  EXPECT_TRUE(entered);
  EXPECT_TRUE(quit);
  EXPECT_EQ(stage_seen, -1);
  EXPECT_EQ(TitleState.TitleVisits, 1);
}

}  // namespace
