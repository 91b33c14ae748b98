#include <gtest/gtest.h>

#include <vector>

#include "game/frame_loop.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/play_fixture.h"
#include "media/music.h"
#include "media/play_window.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace {

using testutil::PlayTest;
namespace hl = platform::headless;

// Presses Esc once the given number of frames has been presented, and keeps
// the tick of every presentation.
struct EscAfter {
  int frames;
  std::vector<uint32_t>* ticks;
  bool sent = false;
  int last = -1;
  void operator()(int presented) {
    if (presented != last) {
      last = presented;
      if (ticks != nullptr) ticks->push_back(platform::GetTickCount());
    }
    if (!sent && presented >= frames) {
      sent = true;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  }
};

TEST_F(PlayTest, StartRunsPacedFramesUntilEscAndGivesTheLauncherBack) {
  std::vector<uint32_t> ticks;
  hl::SetPumpHook(EscAfter{40, &ticks});
  Form1->BitBtn2.Click();

  EXPECT_FALSE(hl::DisplayOpen());
  EXPECT_TRUE(Form1->Panel1.Visible);
  EXPECT_TRUE(Form1->BitBtn2.Visible);
  EXPECT_TRUE(Form1->Timer1.Enabled);
  EXPECT_EQ(Form1->BorderStyle, vcl::TBorderStyle::bsSingle);
  EXPECT_EQ(Form1->WindowState, vcl::TWindowState::wsNormal);
  EXPECT_EQ(media::SpriteSurfaces.DirectDrawActive, 0);
  EXPECT_EQ(hl::CursorShowCount(), 0) << "the pointer is shown again";
  EXPECT_EQ(Form1->Label4.Caption, "描写速度 " + std::to_string(game::PlayState.FramesPerSecond) + "/秒");
  EXPECT_NEAR(game::PlayState.FramesPerSecond, 31, 1) << "32 ms frames";

  // Frames of play are presented 32 ms apart, never sooner.
  ASSERT_GT(ticks.size(), 30u);
  for (size_t i = 5; i + 8 < ticks.size(); ++i) {
    EXPECT_GE(ticks[i + 1] - ticks[i], 32u) << i;
    EXPECT_LE(ticks[i + 1] - ticks[i], 33u) << i;
  }
}

TEST_F(PlayTest, LoadingScreenShowsItsText) {
  std::vector<uint8_t> first;
  hl::SetPresentHook([&](int presented) {
    if (presented == 1) first = hl::Screen();
  });
  hl::SetPumpHook(EscAfter{3, nullptr});
  Form1->BitBtn2.Click();
  hl::SetPresentHook(nullptr);
  ASSERT_FALSE(first.empty());
  int lit = 0;
  for (int y = 430; y < 458; ++y)
    for (int x = 430; x < 640; ++x) lit += first[y * 640 + x] != 0;
  EXPECT_GT(lit, 50) << "NOW LOADING at (430, 430)";
}

TEST_F(PlayTest, FastestSpeedNeverWaits) {
  Form1->ComboBox2.ItemIndex = 4;
  const uint32_t before = platform::GetTickCount();
  hl::SetPumpHook(EscAfter{50, nullptr});
  Form1->BitBtn2.Click();
  EXPECT_EQ(game::FrameClock.FramePeriodMs, 0);
  EXPECT_LT(platform::GetTickCount() - before, 20u) << "no pumping before the presentation";
}

TEST_F(PlayTest, ASecondStartDuringPlayChangesNothing) {
  int inner_presents = -1;
  hl::SetPumpHook([&](int presented) {
    if (presented == 10 && inner_presents < 0) {
      Form1->BitBtn2Click();  // returns at once
      inner_presents = hl::PresentCount();
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  Form1->BitBtn2.Click();
  EXPECT_EQ(inner_presents, 10);
  EXPECT_FALSE(hl::DisplayOpen());
}

TEST_F(PlayTest, StartGateNeedsTheStageMarkers) {
  struct {
    int entry;
    const char* marker;
    const char* message;
  } cases[] = {
      {1, "Z68UDIRI.TXT", "１面をクリアしないと遊べません。"},
      {2, "XVI.TXT", "２面をクリアしないと遊べません。"},
  };
  for (const auto& c : cases) {
    Form1->ComboBox1.ItemIndex = c.entry;
    Form1->BitBtn2.Click();
    ASSERT_FALSE(hl::Messages().empty());
    EXPECT_EQ(hl::Messages().back().text, c.message);
    EXPECT_EQ(hl::PresentCount(), 0) << "the play field never opened";
  }
  // Stage 3 needs only the second marker.
  game::WriteStageMarker("XVI.TXT");
  hl::SetPumpHook(EscAfter{3, nullptr});
  Form1->BitBtn2.Click();
  EXPECT_GT(hl::PresentCount(), 0);
}

TEST_F(PlayTest, EscDuringTheGameWritesNoMarkersAndClosingTheWindowQuits) {
  hl::SetPumpHook([](int presented) {
    if (presented == 5) hl::PushCloseWindow(nullptr);
  });
  Form1->BitBtn2.Click();
  EXPECT_TRUE(vcl::Application.CloseRequested);
  EXPECT_FALSE(platform::FileExists("Z68UDIRI.TXT"));
}

}  // namespace

namespace {

// Ends the game at frame 20 with code 11, as the clear of the last stage
// does (completed 1) or as a practice game does after it (completed 0), then
// quits with Esc in the next game; returns the virtual time the play took.
uint32_t PlayEndingWith(int32_t completed) {
  const uint32_t start = platform::GetTickCount();
  bool ended = false, quit = false;
  hl::SetPumpHook([&](int presented) {
    if (!ended && presented >= 20) {
      ended = true;
      game::PlayState.LastStageCleared = 3;
      game::PlayCounters.RunCompleted = completed;
      game::PlayCounters.GameEndCode = game::kEndRunComplete;
    }
    if (ended && !quit && presented >= 40) {
      quit = true;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  Form1->BitBtn2.Click();
  return platform::GetTickCount() - start;
}

TEST_F(PlayTest, EndingPictureFollowsOnlyTheGameThatClearedTheLastStage) {
  EXPECT_GT(PlayEndingWith(1), 10000u) << "ten seconds of the ending picture";
  EXPECT_LT(PlayEndingWith(0), 5000u) << "a practice game after it shows none";
}

}  // namespace
