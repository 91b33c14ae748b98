#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/play_fixture.h"
#include "game/ship.h"
#include "game/stage.h"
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

// Each entry of the launcher's speed list gives the game its frame period,
// taken during the game's set-up.
TEST_F(PlayTest, EachSpeedEntryGivesItsFramePeriod) {
  struct Case {
    int entry;
    int32_t period_ms;
  } cases[] = {{0, 32}, {1, 30}, {2, 25}, {3, 15}, {4, 0}};
  for (const Case& c : cases) {
    Form1->ComboBox2.ItemIndex = c.entry;
    game::FrameClock.FramePeriodMs = -1;  // whatever the last game left
    hl::SetPumpHook(EscAfter{3, nullptr});
    Form1->BitBtn2.Click();
    EXPECT_EQ(game::FrameClock.FramePeriodMs, c.period_ms) << "entry " << c.entry;
  }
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

// Esc leaves the game for the launcher; closing the play window also ends
// the program. Neither is a clear, so neither writes a stage marker.
TEST_F(PlayTest, EscOrClosingTheWindowDuringTheGameWritesNoMarkers) {
  struct Case {
    const char* name;
    bool close_window;
  };
  for (const Case c : {Case{"Esc", false}, Case{"close the window", true}}) {
    SCOPED_TRACE(c.name);
    vcl::Application.CloseRequested = false;
    bool sent = false;
    hl::SetPumpHook([&](int presented) {
      if (sent || presented < 5) return;
      sent = true;
      if (c.close_window)
        hl::PushCloseWindow(nullptr);
      else
        hl::PushKey(vcl::VK_ESCAPE);
    });
    Form1->BitBtn2.Click();
    EXPECT_TRUE(sent);
    EXPECT_FALSE(hl::DisplayOpen());
    EXPECT_TRUE(Form1->BitBtn2.Visible) << "the launcher is back";
    EXPECT_EQ(vcl::Application.CloseRequested, c.close_window);
    for (const char* marker : {"Z68UDIRI.TXT", "XVI.TXT"}) EXPECT_FALSE(platform::FileExists(marker)) << marker;
  }
}

}  // namespace

namespace {

// Starts the stage clear on the 20th frame of the game on `stage`, as a
// beaten boss or the practice stage's last brick does, and lets the clear
// run its course to the end of the game. Esc then leaves the name entry the
// points earned and the next game (a single one is dropped while a game
// loads, so it is pressed on every frame of play); a clear that never ends
// the game is given up the same way. Returns the virtual time the play took
// and the completion flag the clear left.
struct EndingRun {
  uint32_t ms = 0;
  int32_t run_completed = -1;
  bool ended = false;
};
EndingRun PlayClearingTheStage(int32_t stage) {
  constexpr int kGiveUpFrames = 1000;
  EndingRun run;
  const uint32_t start = platform::GetTickCount();
  int end_at = -1, cleared_at = -1, last_presented = -1;
  int32_t last_frame = -1, running = 0;
  hl::SetPumpHook([&](int presented) {
    if (presented == last_presented) return;
    last_presented = presented;
    auto& ss = game::ScrollState;
    // The game's clock moves a frame at a time; the title's does not.
    const int32_t frame = game::FrameClock.StageFrame;
    running = frame == last_frame + 1 ? running + 1 : 0;
    last_frame = frame;
    if (cleared_at < 0 && ss.Stage == stage && running == 20 && game::PlayCounters.GameEndCode == game::kEndRunning) {
      cleared_at = presented;
      ss.StageClearCounter = 1;
    }
    if (end_at < 0 && game::PlayCounters.GameEndCode == game::kEndRunComplete) {
      end_at = presented;
      run.ended = true;
      run.run_completed = game::PlayCounters.RunCompleted;
    }
    // After the end, Esc goes to frames of play only (the name entry, the
    // next game), never to the ending picture, whose clock stands still.
    const bool in_play_after_end = end_at >= 0 && running >= 3;
    const bool give_up = end_at < 0 && presented > (cleared_at < 0 ? 0 : cleared_at) + kGiveUpFrames;
    if (in_play_after_end || give_up) hl::PushKey(vcl::VK_ESCAPE);
  });
  Form1->BitBtn2.Click();
  run.ms = platform::GetTickCount() - start;
  return run;
}

// A play that starts on stage 2, clears it and loses on stage 3 has stage 2
// as the last one cleared: it leaves the markers of stages 1 and 2 and not
// that of stage 3.
TEST_F(PlayTest, ClearingStage2AndLosingOnStage3LeavesTheMarkersOfStages1And2) {
  constexpr int kGiveUpFrames = 3000;
  Form1->ComboBox2.ItemIndex = 4;  // no wait between frames
  game::WriteStageMarker("Z68UDIRI.TXT");  // the gate to stage 2
  Form1->ComboBox1.ItemIndex = 1;
  bool gate_passed = false, destroyed = false, ended = false;
  int32_t end_stage = 0, end_code = -1, last_frame = -1, running = 0;
  int last_presented = -1, cleared_at = -1;
  hl::SetPumpHook([&](int presented) {
    if (presented == last_presented) return;
    last_presented = presented;
    if (!gate_passed) {
      // Past the gate: the first marker is written again only by the end.
      gate_passed = true;
      std::remove("Z68UDIRI.TXT");
    }
    auto& ss = game::ScrollState;
    auto& pc = game::PlayCounters;
    const int32_t frame = game::FrameClock.StageFrame;
    running = frame == last_frame + 1 ? running + 1 : 0;
    last_frame = frame;
    if (!ended && pc.GameEndCode != game::kEndRunning) {
      ended = true;
      end_stage = ss.Stage;
      end_code = pc.GameEndCode;
    }
    if (!ended && ss.Stage == 2) {
      // Nothing wears the ship out on stage 2 or cuts its clear short.
      game::ShipState.ShipDamage = -1000000;
      if (cleared_at < 0 && running == 20) {
        cleared_at = presented;
        ss.StageClearCounter = 1;
      }
    }
    if (!ended && !destroyed && ss.Stage == 3 && running >= 5) {
      destroyed = true;
      game::ShipState.SelfDestruct = 1;
    }
    // After the end, Esc leaves the name entry and the next game.
    if ((ended && running >= 3) || presented > kGiveUpFrames) hl::PushKey(vcl::VK_ESCAPE);
  });
  Form1->BitBtn2.Click();
  ASSERT_TRUE(ended);
  EXPECT_EQ(end_stage, 3);
  EXPECT_EQ(end_code, game::kEndShipDestroyed);
  EXPECT_EQ(game::PlayState.LastStageCleared, 2);
  for (const char* marker : {"Z68UDIRI.TXT", "XVI.TXT"}) {
    EXPECT_TRUE(platform::FileExists(marker)) << marker;
    bool ok = false;
    const auto bytes = platform::ReadFileAll(marker, 100, ok);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ZUB") << marker;
  }
  EXPECT_FALSE(platform::FileExists("060.TXT"));
}

TEST_F(PlayTest, EndingPictureFollowsOnlyTheGameThatClearedTheLastStage) {
  // No wait between frames: the time left is the ending picture's.
  Form1->ComboBox2.ItemIndex = 4;
  // Stage 3 from the launcher's stage list: its clear completes the run.
  game::WriteStageMarker("XVI.TXT");
  Form1->ComboBox1.ItemIndex = 2;
  const EndingRun last_stage = PlayClearingTheStage(3);
  ASSERT_TRUE(last_stage.ended);
  EXPECT_EQ(last_stage.run_completed, 1);
  EXPECT_GE(last_stage.ms, 10000u) << "ten seconds of the ending picture";
  // The practice stage after it: its clear ends the game without the ending.
  Form1->ComboBox1.ItemIndex = 0;
  Form1->RadioButton5.SetChecked(true);
  const EndingRun practice = PlayClearingTheStage(game::kPracticeStage);
  ASSERT_TRUE(practice.ended);
  EXPECT_EQ(practice.run_completed, 0);
  EXPECT_LT(practice.ms, 5000u) << "a practice game after it shows none";
}

}  // namespace
