// Whole games played through the real start button with an autopilot at
// the keys: the ship follows the lowest falling ball, kicks now and then and
// fires charged items. Only what holds for any correct game is asserted.
//
// Every game here is part of the suite, with its own CTest time budget
// (PlaythroughTest.* in CMakeLists.txt); each takes seconds, the whole run
// the longest. With QM_PLAYTHROUGH_SHOTS=<folder> every 250th frame is
// written there as a PPM picture, to look at what the autopilot saw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "game/ball_prog.h"
#include "game/boss.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "game/play_fixture.h"
#include "launcher/startup.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace {

namespace hl = platform::headless;
using namespace game;

// Plays with the keyboard as a patient player would.
class Autopilot {
 public:
  void Step(int frame) {
    const auto& b = BallTable;
    const auto& ship = ShipState;
    int ball = 0;
    for (int i = 1; i <= kMaxBalls; ++i) {
      if (b.Active[i] != 1 || b.State[i] != kBallFlying) continue;
      const bool falling = b.DY[i] >= 0, best_falling = ball != 0 && b.DY[ball] >= 0;
      if (ball == 0 || (falling && !best_falling) || (falling == best_falling && b.Y[i] > b.Y[ball])) ball = i;
    }
    // A ball on its way back follows the ship, so the ship waits for it in
    // the middle; a flying one is met with a slowly wandering offset, so it
    // leaves the ship at many angles.
    const int32_t aim = ball != 0 ? b.X[ball] + ((frame / 150) % 5 - 2) * 12 : 320;
    Hold(vcl::VK_LEFT, ship.ShipX > aim + 10);
    Hold(vcl::VK_RIGHT, ship.ShipX < aim - 10);
    Hold(vcl::VK_UP, ship.ShipY > 420);
    Hold(vcl::VK_DOWN, ship.ShipY < 380);
    // A short press of A; a long hold would recall the balls.
    Hold(vcl::VK_SPACE, frame % 45 == 0);
    const bool charged = WeaponItems.ItemCount > 0 && WeaponItems.ItemCharge >= kItemFullCharge;
    Hold('Z', (charged || PowerUpState.PowerBallCharges > 0) && frame % 2 == 0);
  }
  void ReleaseAll() {
    for (uint16_t vk : {vcl::VK_LEFT, vcl::VK_RIGHT, vcl::VK_UP, vcl::VK_DOWN, vcl::VK_SPACE, uint16_t{'Z'}})
      Hold(vk, false);
  }

 private:
  void Hold(uint16_t vk, bool down) {
    bool& now = held_[vk];
    if (now == down) return;
    now = down;
    if (down)
      hl::PushKeyDown(vk);
    else
      hl::PushKeyUp(vk);
  }
  std::array<bool, 256> held_{};
};

// Writes the screen just presented as a PPM picture when asked to.
void MaybeWriteShot(int frame) {
  static const char* const dir = std::getenv("QM_PLAYTHROUGH_SHOTS");
  if (dir == nullptr || frame % 250 != 0) return;
  const std::string name = std::string(dir) + "/frame" + std::to_string(frame) + ".ppm";
  FILE* out = std::fopen(name.c_str(), "wb");
  if (out == nullptr) return;
  std::fprintf(out, "P6 640 480 255\n");
  const auto& pal = hl::ScreenPalette();
  for (uint8_t c : hl::Screen()) {
    const unsigned char rgb[3] = {pal[c].red, pal[c].green, pal[c].blue};
    std::fwrite(rgb, 1, 3, out);
  }
  std::fclose(out);
}

// What a run went through, sampled once per presented frame of play.
struct RunLog {
  int frames = 0;           // frames of play presented
  int32_t first_stage = 0;  // the stage of the first frame
  int32_t max_score = 0;    // on the first stage
  int32_t max_map_row = 0;
  int boss_frame = -1;     // first frame with the stage's boss active
  int clear_frame = -1;    // first frame of the stage clear
  int changed_frame = -1;  // first frame on the next stage, or of the run's end
  int32_t next_stage = 0;  // the stage after the change (4 once stage 3 is done)
  int32_t next_stage_max_row = 0;
  int32_t last_stage_frame = 0;
  int longest_still = 0;  // most frames in a row without StageFrame moving
  int side_losses = 0;    // balls lost off the left or right of the field once its walls stand
  int run_end_frame = -1;  // first frame with the run complete (code 11)
  int32_t run_completed = 0;  // the completion flag on that frame
  int32_t stages_seen = 0;  // bit s for each stage s from 1 to 4
  int warned_frame = -1;    // first frame the boss warning shows on the first stage
  int boss_hits = 0;        // hits landed on the first stage's boss
  int32_t bosses_beaten = 0;  // bit s: stage s's clear began while its boss had come
  std::array<int, 4> boss_came{-1, -1, -1, -1};  // by stage: the frame its boss came
  std::array<int, 4> beaten_at{-1, -1, -1, -1};  // by stage: the frame its clear began
  bool returned = false;  // the start button's handler came back
};

// Stages 2 to 4 open with their first rows still above the field; their side
// walls have reached the bottom of the screen by this stage frame.
constexpr int32_t kSideWallsDownFrame = 720;

// Counts a flying ball that left play across a side line since last frame.
class SideLossWatch {
 public:
  void Step(RunLog& log) {
    const auto& b = BallTable;
    for (int i = 1; i <= kMaxBalls; ++i) {
      const bool flying = b.Active[i] == 1 && b.State[i] == kBallFlying;
      const int32_t next_x = x_[i] + dx_[i];
      const bool walls_stand = ScrollState.Stage <= 1 || FrameClock.StageFrame >= kSideWallsDownFrame;
      if (was_flying_[i] && !flying && walls_stand && (next_x < kBallLossLeftX || next_x > kBallLossRightX))
        ++log.side_losses;
      was_flying_[i] = flying;
      x_[i] = b.X[i];
      dx_[i] = b.DX[i];
    }
  }

 private:
  std::array<bool, kMaxBalls + 1> was_flying_{};
  std::array<int32_t, kMaxBalls + 1> x_{}, dx_{};
};

// When the test steps in, in frames of play; -1 never.
struct Script {
  int warp_at = -1;        // the level-2 warp to just before the boss row
  int stop_after_boss = -1;   // Esc this long after the boss came
  int stop_after_change = 0;  // Esc this long after the change
  bool whole_run = false;     // go on through the stage changes to the run's end
  int budget = 0;             // Esc after this many frames at the latest
  std::function<void()> probe;  // called after every frame of play
};

class PlaythroughTest : public testutil::PlayTest {
 protected:
  void SetUp() override {
    // The developer panel's stage buttons and keys need level 2.
    setenv("QM_DEVELOPER_LEVEL", "2", 1);
    // Invincibility: the ship survives and the stock stays full.
    platform::WriteFileNew(launcher::kInvincibilityMarkerFile, "1", 1);
    PlayTest::SetUp();
    Form1->ComboBox2.ItemIndex = 4;  // no wait between frames
    Form1->ScrollBar1.SetPosition(8);
  }
  void TearDown() override {
    alarm(0);
    PlayTest::TearDown();
    unsetenv("QM_DEVELOPER_LEVEL");
  }

  RunLog Play(int32_t stage, const Script& script) {
    if (stage == 1) Form1->RadioButton1.SetChecked(true);
    if (stage == 2) Form1->RadioButton2.SetChecked(true);
    if (stage == 3) Form1->RadioButton3.SetChecked(true);
    if (stage == -1) Form1->RadioButton5.SetChecked(true);
    // A frame that never ends kills the test instead of the machine; a
    // sanitizer build plays some 400 frames a second.
    alarm(kWatchdogSeconds + script.budget / 100);
    RunLog log;
    Autopilot pilot;
    SideLossWatch sides;
    int last_presented = -1, still = 0, last_cooldown = 0;
    bool quit = false;
    hl::SetPumpHook([&](int presented) {
      if (presented == last_presented) return;
      last_presented = presented;
      // The ending picture forgets an Esc of the game before it, so Esc
      // goes on being pressed until the play is over.
      if (quit) {
        hl::PushKey(vcl::VK_ESCAPE);
        return;
      }
      const int f = ++log.frames;
      MaybeWriteShot(f);
      if (f == 1) log.first_stage = ScrollState.Stage;
      still = FrameClock.StageFrame == log.last_stage_frame ? still + 1 : 0;
      log.longest_still = std::max(log.longest_still, still);
      log.last_stage_frame = FrameClock.StageFrame;
      sides.Step(log);
      if (ScrollState.Stage >= 1 && ScrollState.Stage <= 4) log.stages_seen |= 1 << ScrollState.Stage;
      if (log.run_end_frame < 0 && PlayCounters.GameEndCode == kEndRunComplete) {
        log.run_end_frame = f;
        log.run_completed = PlayCounters.RunCompleted;
      }
      if (script.probe) script.probe();
      const int32_t stage = ScrollState.Stage;
      if (stage >= 1 && stage <= 3 && PlayCounters.GameEndCode == 0) {
        if (log.boss_came[stage] < 0 && BossActive()) log.boss_came[stage] = f;
        if (log.beaten_at[stage] < 0 && log.boss_came[stage] >= 0 && ScrollState.StageClearCounter > 0) {
          log.beaten_at[stage] = f;
          log.bosses_beaten |= 1 << stage;
        }
      }
      const bool first_stage = stage == log.first_stage && PlayCounters.GameEndCode == 0;
      if (first_stage) {
        log.max_score = std::max(log.max_score, PlayCounters.Score);
        log.max_map_row = std::max(log.max_map_row, ScrollState.MapRow);
        if (log.boss_frame < 0 && BossActive()) log.boss_frame = f;
        if (log.clear_frame < 0 && ScrollState.StageClearCounter > 0) log.clear_frame = f;
        const auto& m = MessageSlots;
        if (log.boss_frame >= 0 && log.warned_frame < 0 && m.MsgTimer[kBossWarningSlot] > 0 &&
            std::strcmp(m.MsgText[kBossWarningSlot], kBossWarningText) == 0)
          log.warned_frame = f;
        // The stages 2 and 3 bosses hold off further hits for a while after each one.
        if (BossActive() && ScrollState.BossHitCooldown > last_cooldown) ++log.boss_hits;
        last_cooldown = ScrollState.BossHitCooldown;
      } else {
        if (log.changed_frame < 0) log.changed_frame = f, log.next_stage = ScrollState.Stage;
        log.next_stage_max_row = std::max(log.next_stage_max_row, ScrollState.MapRow);
      }
      if (f == script.warp_at) hl::PushKey('T');
      const int end = script.whole_run ? log.run_end_frame : log.changed_frame;
      const bool boss_seen = script.stop_after_boss >= 0 && log.boss_frame >= 0;
      const bool done = (end >= 0 && f >= end + script.stop_after_change) ||
                        (boss_seen && f >= log.boss_frame + script.stop_after_boss);
      if (done || f >= script.budget) {
        quit = true;
        pilot.ReleaseAll();
        hl::PushKey(vcl::VK_ESCAPE);
        return;
      }
      pilot.Step(f);
    });
    Form1->BitBtn2.Click();
    log.returned = true;
    return log;
  }

  // What must hold after any run: the play ended on Esc and gave the
  // launcher back, and frames kept coming with the clock running.
  void ExpectCleanEnd(const RunLog& log, int min_frames) {
    EXPECT_TRUE(log.returned);
    EXPECT_FALSE(hl::DisplayOpen());
    EXPECT_TRUE(Form1->BitBtn2.Visible);
    EXPECT_TRUE(Form1->Timer1.Enabled);
    EXPECT_EQ(media::SpriteSurfaces.DirectDrawActive, 0);
    EXPECT_GE(log.frames, min_frames) << "frames kept being presented";
    EXPECT_LT(log.longest_still, 3) << "the stage clock never stood still";
    EXPECT_EQ(log.side_losses, 0) << "side walls keep the balls in the field";
  }

  // A stage played from its start scrolled and scored; the warp at warp_at
  // brought its boss soon after.
  void ExpectTheWarpBroughtTheBoss(const RunLog& log, int32_t stage, int32_t warp_row, int warp_at) {
    EXPECT_EQ(log.first_stage, stage);
    EXPECT_GT(log.max_score, 0) << "points were scored";
    EXPECT_GE(log.max_map_row, warp_row) << "the map scrolled in";
    EXPECT_GT(log.boss_frame, warp_at) << "the boss came after the warp";
    EXPECT_LT(log.boss_frame, warp_at + 400);
  }

  // A stage from its start: it scrolls and points come; the warp brings the
  // boss, which is beaten by play; the clear leads to the next stage, which
  // plays on.
  void PlayStageOneThroughItsBoss() {
    Script script;
    script.warp_at = 1200;
    script.stop_after_change = 600;
    script.budget = 20000;
    const RunLog log = Play(1, script);
    ExpectCleanEnd(log, 3000);
    ExpectTheWarpBroughtTheBoss(log, 1, 540, script.warp_at);
    EXPECT_GT(log.clear_frame, log.boss_frame) << "the boss was beaten";
    EXPECT_GT(log.changed_frame, log.clear_frame) << "the clear led on";
    EXPECT_EQ(log.next_stage, 2);
    EXPECT_GT(log.next_stage_max_row, 11) << "the next stage scrolls in after its pre-scroll";
  }

  // A later stage from its start: it scrolls and points come; the warp
  // brings the boss, announced by the warning, and the autopilot's balls
  // land hits on it. Whether it falls is the whole run's to show.
  void PlayStageToItsBoss(int32_t stage, int32_t warp_row) {
    Script script;
    script.warp_at = 1200;
    // The stage 3 boss takes its first hit some 1600 frames after it came.
    script.stop_after_boss = 3000;
    script.budget = 6000;
    const RunLog log = Play(stage, script);
    ExpectCleanEnd(log, 2500);
    ExpectTheWarpBroughtTheBoss(log, stage, warp_row, script.warp_at);
    EXPECT_GE(log.warned_frame, log.boss_frame) << "the warning came with the boss";
    EXPECT_LT(log.warned_frame, log.boss_frame + kBossWarningFrames);
    EXPECT_GE(log.boss_hits, 2) << "the boss was fought";
  }

  static constexpr unsigned kWatchdogSeconds = 60;
};

TEST_F(PlaythroughTest, StageOneBossIsBeatenByPlayAndStageTwoFollows) { PlayStageOneThroughItsBoss(); }
TEST_F(PlaythroughTest, StageTwoScrollsScoresReachesWarnsOfAndFightsItsBoss) { PlayStageToItsBoss(2, 730); }
TEST_F(PlaythroughTest, StageThreeScrollsScoresReachesWarnsOfAndFightsItsBoss) { PlayStageToItsBoss(3, 633); }

// Where the opening walls of stage 1 and the practice stage stop at frame
// 850, the map's own wall pieces already stand on their spot, in step with
// them, from the top of the field to the bottom.
TEST_F(PlaythroughTest, MapWallsTakeOverFromTheOpeningWallsWhereTheyStand) {
  for (int32_t stage : {1, -1}) {
    SCOPED_TRACE(stage);
    bool probed = false;
    Script script;
    script.budget = 900;
    script.probe = [&] {
      if (probed || FrameClock.StageFrame != kSideWallsEndFrame - 1) return;
      probed = true;
      const auto& w = SideWalls;
      const int32_t phase = ((w.WallScroll - w.WallScrollSpeed) % 128 - 65 + 128) % 128;
      for (const auto& [k, x] : {std::pair{kind::SideWallLeft, w.LeftWall}, std::pair{kind::SideWallRight, w.RightWall}}) {
        std::vector<int32_t> ys;
        for (int slot = kFirstCharacterSlot; slot <= kLastCharacterSlot; ++slot) {
          if (CharacterPool.Kind[slot] != k) continue;
          EXPECT_EQ(CharacterPool.X[slot], x) << "kind " << k;
          EXPECT_EQ(((CharacterPool.Y[slot] % 128) + 128) % 128, phase) << "kind " << k << " at y " << CharacterPool.Y[slot];
          if (CharacterPool.Y[slot] > -128 && CharacterPool.Y[slot] < 608) ys.push_back(CharacterPool.Y[slot]);
        }
        std::sort(ys.begin(), ys.end());
        ASSERT_FALSE(ys.empty()) << "kind " << k;
        EXPECT_LE(ys.front(), 64) << "the top of the field";
        EXPECT_GE(ys.back(), 416) << "the bottom of the field";
        for (size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i] - ys[i - 1], 128) << "no gap";
      }
    };
    script.stop_after_change = 0;
    Play(stage, script);
    EXPECT_TRUE(probed);
  }
}

// The later bosses beaten by play alone, in a generous budget, on a game
// started at their stage (the whole run meets them coming from stage 1).
TEST_F(PlaythroughTest, LaterBossesAreBeatenByPlay) {
  for (int32_t stage : {2, 3}) {
    SCOPED_TRACE(stage);
    Script script;
    script.warp_at = 1200;
    script.stop_after_change = 100;
    script.budget = 40000;
    const RunLog log = Play(stage, script);
    ExpectCleanEnd(log, 1300);
    EXPECT_GT(log.boss_frame, 0);
    EXPECT_GT(log.clear_frame, log.boss_frame) << "the boss was beaten";
    EXPECT_GT(log.changed_frame, log.clear_frame);
  }
}

// A whole run from the launch of stage 1 to the end of stage 3, without
// warps or developer keys: every boss is beaten by play.
TEST_F(PlaythroughTest, WholeRunFromTheLaunchToTheEnd) {
  Script script;
  script.whole_run = true;
  script.stop_after_change = 50;
  script.budget = 150000;
  const RunLog log = Play(1, script);
  ExpectCleanEnd(log, 20000);
  EXPECT_EQ(log.stages_seen, 0b11110) << "stages 1, 2, 3 and the mark of the completed run";
  EXPECT_EQ(log.bosses_beaten, 0b1110) << "each stage's clear began after its boss came";
  for (int32_t stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    EXPECT_GT(log.beaten_at[stage], log.boss_came[stage]);
    std::printf("stage %d: boss at frame %d, beaten at frame %d\n", stage, log.boss_came[stage], log.beaten_at[stage]);
  }
  EXPECT_GT(log.run_end_frame, log.beaten_at[3]);
  EXPECT_EQ(log.run_completed, 1) << "the run counts as completed, for the ending picture";
  std::printf("run complete at frame %d of %d\n", log.run_end_frame, log.frames);
}

// Stage 1 without warps, from the launch to its boss: the map feeds row by
// row after the scroll stops until the boss comes, and not before (the
// whole run sees only that it came).
TEST_F(PlaythroughTest, StageOneFromLaunchToItsBoss) {
  Script script;
  script.budget = 10000;
  const RunLog log = Play(1, script);
  ExpectCleanEnd(log, 9500);
  EXPECT_GT(log.max_score, 0);
  EXPECT_GT(log.max_map_row, kBossRowStage1);
  EXPECT_GT(log.boss_frame, 8900) << "row 559 comes after about 9000 frames";
}

// The practice stage played to its end: once its map has come in and no
// brick is left on the field, the clear comes and the game ends.
TEST_F(PlaythroughTest, PracticeStageEndsOnceItsBricksAreGone) {
  Script script;
  script.stop_after_change = 50;
  script.budget = 30000;
  const RunLog log = Play(-1, script);
  ExpectCleanEnd(log, 5500);
  EXPECT_GT(log.max_score, 0);
  EXPECT_GE(log.max_map_row, 347);
  EXPECT_GT(log.clear_frame, 5000);
  EXPECT_GT(log.changed_frame, log.clear_frame);
}

}  // namespace
