#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ball_prog.h"
#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/ship_damage.h"
#include "game/scenery.h"
#include "game/rings.h"
#include "game/random.h"
#include "game/particles.h"
#include "game/dev_commands.h"
#include "game/beams.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/map_edit.h"
#include "game/name_entry.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/stage.h"
#include "game/trace.h"
#include "game/weapons.h"
#include "launcher/startup.h"
#include "media/media_fixture.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/music.h"
#include "media/sheets.h"
#include "launcher/play_host.h"
#include "launcher/score_table.h"
#include "media/play_window.h"
#include "media/sound.h"
#include "character_fixture.h"

namespace {

using namespace game;

// Damage no frame can wear through, as the developer's D key gives.
constexpr int32_t kUnbreakableShipDamage = -1000000;

// Every row r holds one brick, in column r mod 40.
std::vector<uint8_t> OneBrickPerRowMap() {
  std::vector<uint8_t> m(kStageMapBytes, 0);
  for (int r = 0; r < kMapRows; ++r) m[r * kMapColumns + r % kMapColumns] = kind::Brick;
  return m;
}

class StageTest : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    for (const auto& e : std::filesystem::directory_iterator(testutil::DataDir())) {
      const auto ext = e.path().extension().string();
      if (ext == ".ord" || ext == ".mid") dir_.CopyFromData(e.path().filename().string());
    }
    CharacterPool = {};
    PlayState = {};
    PlayCounters = {};
    PlaySettings = {};
    ScrollState = {};
    ShipState = {};
    FrameClock = {};
    BossState = {};
    BallTable = {};
    PowerUpState = {};
    HudState = {};
    CaptionLines = {};
    NameEntryState = {};
    TraceState = {};
    MapEditor = {};
    InputState = {};
    ExpectedMapSums = {};
    // The rest of what a whole frame reads starts fresh as well.
    TerrainGrid = {};
    HitGrid = {};
    ParticlePool = {};
    SparkPool = {};
    RingPool = {};
    SideWalls = {};
    WeaponItems = {};
    BeamState = {};
    DeveloperState = {};
    MessageSlots = {};
    ScreenFlash = {};
    HitSoundCooldowns = {};
    RandomGenerator = {};
    media::QuitRequested = 0;
    media::SoundRequest = {};
    launcher::DeveloperLevel = 0;
    launcher::ScoreAttackEdition = 0;
    launcher::ConnectPlayHost();  // as start-up does: the play reaches the score table
    SetCaptionLine(4, "GAME OVER");
    const auto map = OneBrickPerRowMap();
    uint32_t sum = 0;
    for (uint8_t b : map) sum += b;
    const char* names[] = {"map_ren.map", "map01.map", "map02.map", "map03.map", "map04.map"};
    for (int i = 0; i < kStageMapCount; ++i) {
      FILE* f = std::fopen(names[i], "wb");
      std::fwrite(map.data(), 1, map.size(), f);
      std::fclose(f);
      ExpectedMapSums.Sums[i] = sum;
    }
    LoadStageMap(1);
    // Mid-stage: past the scroll start, the cycles running.
    FrameClock.StageFrame = 500;
    FrameClock.Cycle2 = FrameClock.Cycle3 = FrameClock.Cycle4 = FrameClock.Cycle8 = 1;
    FrameClock.FramePeriodMs = 0;  // no pacing between the frames
    PlayCounters.BallStock = 2;
    // The one-brick rows run over the ship's spot; the stage's steps are
    // watched here, not the ship's wear.
    ShipState.ShipDamage = kUnbreakableShipDamage;
  }
  void TearDown() override {
    media::MediaPlayer1.Close();
    PlayFieldTest::TearDown();
  }

  // One whole frame of play, as the game loop runs it; true when a map row
  // was fed. A row is fed when MapRow climbs, or when it starts the chase's
  // loop again.
  static bool Frame() {
    const int32_t before = ScrollState.MapRow;
    const bool chase_wraps = ScrollState.Stage == 3 && ScrollState.ChaseMode == 1 && before > kChaseLoopLastRow;
    RunOneFrame();
    return ScrollState.MapRow != (chase_wraps ? kChaseLoopFirstRow : before);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static int Live(int32_t k) { return static_cast<int>(testutil::SlotsOfKind(k).size()); }
  static bool MusicIs(const char* file) {
    const std::string& f = media::MediaPlayer1.FileName;
    return f.size() >= std::strlen(file) && f.compare(f.size() - std::strlen(file), std::string::npos, file) == 0;
  }
};

// --- Scrolling and the row feed ---

TEST_F(StageTest, ScrollStopsAtEachStagesStopRowWhileRowsKeepComingEvery16Frames) {
  struct Case {
    int32_t stage, stop_row;
  };
  for (const Case c : {Case{1, kStopRowStage1}, Case{2, kStopRowStage2}, Case{3, kStopRowStage3}}) {
    SCOPED_TRACE(c.stage);
    ScrollState.Stage = c.stage;
    ScrollState.MapRow = c.stop_row - 2;
    std::vector<int32_t> fed_frames;
    for (int i = 0; i < 100; ++i) {
      const int32_t row = ScrollState.MapRow;
      if (Frame()) fed_frames.push_back(FrameClock.StageFrame);
      EXPECT_EQ(ScrollState.ScrollSpeed, row >= c.stop_row ? 0 : 1) << "row " << row;
    }
    ASSERT_GE(fed_frames.size(), 6u);
    for (size_t i = 1; i < fed_frames.size(); ++i) EXPECT_EQ(fed_frames[i] - fed_frames[i - 1], kRowFeedPeriod);
  }
}

TEST_F(StageTest, AfterStage1StopsAtRow556ThreeMoreRowsTakeMapRowPastTheBossRow) {
  ScrollState.Stage = 1;
  ScrollState.MapRow = kStopRowStage1 - 1;
  int32_t stop_frame = 0, feeds_after_stop = 0;
  while (ScrollState.MapRow <= 558) {
    ASSERT_LT(FrameClock.StageFrame, 1000);
    const bool fed = Frame();
    if (stop_frame == 0 && ScrollState.ScrollSpeed == 0) stop_frame = FrameClock.StageFrame;
    if (stop_frame != 0 && fed) ++feeds_after_stop;
  }
  EXPECT_EQ(ScrollState.MapRow, 559);
  EXPECT_EQ(feeds_after_stop, 3);
  EXPECT_EQ(ScrollState.ScrollSpeed, 0);
}

TEST_F(StageTest, RowsWaitForFrame118TheEditorAndTheNameEntry) {
  ScrollState.Stage = 4;
  FrameClock.StageFrame = 0;
  int fed = 0;
  for (int i = 0; i < 117; ++i) fed += Frame();
  EXPECT_EQ(fed, 0);
  EXPECT_EQ(ScrollState.ScrollSpeed, 0);  // not even set before frame 118
  for (int i = 0; i < 32; ++i) fed += Frame();
  EXPECT_EQ(fed, 2);
  EXPECT_EQ(ScrollState.ScrollSpeed, 1);  // stage 4 has no stop row

  MapEditor.MapEditMode = 1;
  for (int i = 0; i < 32; ++i) fed += Frame();
  EXPECT_EQ(fed, 2);
  MapEditor.MapEditMode = 0;
  PlayState.NameEntryActive = 1;
  for (int i = 0; i < 32; ++i) fed += Frame();
  EXPECT_EQ(fed, 2);
}

TEST_F(StageTest, MapRowStopsAt999AndRow999BringsNothing) {
  ScrollState.Stage = 4;
  ScrollState.MapRow = 998;
  Frames(16 * 5);
  EXPECT_EQ(ScrollState.MapRow, kLastMapRow);
  EXPECT_EQ(Live(kind::Brick), 1);  // row 998 only; 999 is fed again and again, spawning nothing
}

// --- The practice stage's end ---

TEST_F(StageTest, PracticeEndsOnlyWhenNoBrickIsInsideTheScreen) {
  struct Case {
    int32_t map_row, kind, y;
    bool ends;
  };
  const Case cases[] = {
      {kPracticeEndRow, 0, 0, true},  // nothing left at all
      {kPracticeEndRow - 1, 0, 0, false},  // not yet at the end row
      {kPracticeEndRow, kind::Brick, 1, false},
      {kPracticeEndRow, kind::Brick, 479, false},
      {kPracticeEndRow, kind::FallingBrick, 240, false},
      {kPracticeEndRow, kind::Brick, 0, true},  // on the top edge: above the screen
      {kPracticeEndRow, kind::Brick, -150, true},
      {kPracticeEndRow, kind::FallingBrick, 480, true},  // below the bottom edge
      {kPracticeEndRow, kind::HardBlock, 240, true},  // no brick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.map_row << " kind " << c.kind << " y " << c.y);
    CharacterPool = {};
    ScrollState = {};
    ScrollState.Stage = kPracticeStage;
    ScrollState.MapRow = c.map_row;
    if (c.kind != 0) {
      CharacterPool.Kind[120] = c.kind;
      CharacterPool.Y[120] = c.y;
      CharacterPool.X[120] = 300;
    }
    ScrollStage();
    EXPECT_EQ(ScrollState.StageClearCounter, c.ends ? kClearTallyStart : 0);
    EXPECT_EQ(ScrollState.ScrollSpeed, c.map_row >= kPracticeEndRow ? 0 : 1);
  }
}

TEST_F(StageTest, PracticeClearEndsTheGameWithCode11After250FramesAndMarksNoStage) {
  ScrollState.Stage = kPracticeStage;
  ScrollState.MapRow = 900;
  CharacterPool = {};
  Frame();
  ASSERT_EQ(ScrollState.StageClearCounter, kClearTallyStart + 1);
  EXPECT_TRUE(MusicIs("clr.mid"));
  Frames(248);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndRunning);
  Frame();
  EXPECT_EQ(PlayCounters.GameEndCode, kEndRunComplete);
  EXPECT_EQ(ScrollState.Stage, kPracticeStage);
  EXPECT_EQ(PlayState.LastStageCleared, 0);
  EXPECT_EQ(PlayCounters.RunCompleted, 0);
}

// --- The clear and the stage change ---

TEST_F(StageTest, ClearTimelinePlaysTheMusicAt100MarksTheStageAndChangesStageAt350) {
  ScrollState.Stage = 1;
  ScrollState.MapRow = 300;  // clear of the boss rows
  ScrollState.StageClearCounter = 1;  // the boss has just died
  ScrollState.ScrollPhase = 0;
  ScrollState.BossSheetProgress = 7;
  PlayCounters.BallsLost = 4;
  PowerUpState.HelperPodSlot = 130;  // pods were docked when the stage ended
  CharacterPool.Kind[250] = kind::HardBlock;
  CharacterPool.Y[250] = 300;
  CaptionLines.Shown[2] = CaptionLines.Shown[3] = 20;
  HudState.HudSlide[5] = 9;
  media::PlayMusic(media::kMusicStage, 1);

  Frames(98);  // the counter has run 1..98
  EXPECT_TRUE(MusicIs("bgm01.mid"));
  EXPECT_EQ(PlayState.LastStageCleared, 0);
  Frame();  // counter 99
  EXPECT_EQ(PlayState.LastStageCleared, 0);
  Frame();  // counter 100: music, banner and tally begin
  EXPECT_TRUE(MusicIs("clr.mid"));
  EXPECT_EQ(PlayState.LastStageCleared, 1);
  Frames(248);  // counter 348
  EXPECT_EQ(ScrollState.Stage, 1);
  EXPECT_EQ(ScrollState.StageClearCounter, 349);
  Frame();  // counter reaches 350
  EXPECT_EQ(ScrollState.Stage, 2);
  EXPECT_EQ(ScrollState.StageClearCounter, 0);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndRunning);
  EXPECT_TRUE(MusicIs("bgm02.mid"));
  EXPECT_EQ(ScrollState.NextStageTimer, kNextStageFrames - 1);  // the caption began this frame
  EXPECT_EQ(ScrollState.MapRow, 11);
  EXPECT_EQ(ScrollState.BallResetPending, 1);
  EXPECT_EQ(ScrollState.BossSheetProgress, 0);
  EXPECT_EQ(PlayCounters.BallsLost, 0);
  EXPECT_EQ(PowerUpState.HelperPodSlot, 0);
  EXPECT_EQ(FrameClock.StageFrame, 150);
  EXPECT_EQ(FrameClock.CaptionFrameBias, -150);
  EXPECT_EQ(CaptionLines.Shown[2], 0);
  EXPECT_EQ(CaptionLines.Shown[3], 0);
  EXPECT_EQ(HudState.HudSlide[5], 0);
  EXPECT_EQ(CharacterPool.Kind[250], 0);
  EXPECT_EQ(Live(kind::Brick), 11);  // rows 0 to 10 of the new map, fed ahead
  EXPECT_EQ(Live(kind::HardBlock), 0);
  EXPECT_EQ(PlayState.LastStageCleared, 1);
}

TEST_F(StageTest, AtCounter350OnlyOneChangeHappensAndStage3CompletesTheRunAtOnce) {
  struct Case {
    int32_t stage, score_attack;
    int32_t stage_after, code, run_completed, last_cleared;
  };
  const Case cases[] = {
      {1, 0, 2, kEndRunning, 0, 1},
      {2, 0, 3, kEndRunning, 0, 2},  // the new stage 3 is not cleared with it
      {3, 0, 4, kEndRunComplete, 1, 3},
      {4, 0, 4, kEndRunComplete, 0, 4},
      {1, 1, 1, kEndRunComplete, 0, 1},  // the score-attack edition has one stage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage " << c.stage << " edition " << c.score_attack);
    launcher::ScoreAttackEdition = c.score_attack;
    PlayState = {};
    PlayCounters = {};
    PlayCounters.RunCompleted = 1 - c.run_completed;  // a stale value is replaced
    ScrollState = {};
    ScrollState.Stage = c.stage;
    ScrollState.MapRow = 300;  // clear of the boss rows
    ScrollState.StageClearCounter = kClearChangeAt - 1;
    Frame();
    EXPECT_EQ(ScrollState.Stage, c.stage_after);
    EXPECT_EQ(PlayCounters.GameEndCode, c.code);
    EXPECT_EQ(PlayCounters.RunCompleted, c.code == kEndRunComplete ? c.run_completed : 1 - c.run_completed);
    EXPECT_EQ(PlayState.LastStageCleared, c.last_cleared);
  }
}

TEST_F(StageTest, LastStageClearedNeverGoesDownWithinAPlay) {
  PlayState.LastStageCleared = 3;  // an earlier game of this play got through
  ScrollState.Stage = 1;
  ScrollState.MapRow = 300;  // clear of the boss rows
  ScrollState.StageClearCounter = kClearTallyStart;
  Frames(10);
  EXPECT_EQ(PlayState.LastStageCleared, 3);
}

TEST_F(StageTest, ShipDestroyedDuringAClearStopsTheClearAndEndsTheGameWithCode1) {
  ScrollState.Stage = 1;
  ScrollState.MapRow = 300;  // clear of the boss rows
  ScrollState.StageClearCounter = 300;
  PlayCounters.ShipDestroyedCounter = 1;
  Frames(279);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndRunning);
  Frame();  // destroyed counter 281
  EXPECT_EQ(PlayCounters.GameEndCode, kEndShipDestroyed);
  EXPECT_EQ(ScrollState.StageClearCounter, 300);
  EXPECT_EQ(ScrollState.Stage, 1);
  EXPECT_EQ(PlayState.LastStageCleared, 0);
}

TEST_F(StageTest, AGameThatHasEndedIsNotMovedOnToTheNextStage) {
  // The balls ran out early in the clear; the name entry keeps the frames going.
  ScrollState.Stage = 1;
  ScrollState.MapRow = 300;  // clear of the boss rows
  ScrollState.StageClearCounter = 340;
  PlayCounters.GameEndCode = kEndOutOfBalls;
  PlayState.NameEntryPending = 1;
  Frames(20);
  EXPECT_EQ(ScrollState.Stage, 1);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndOutOfBalls);
}

// --- The stage-3 chase ---

TEST_F(StageTest, ChaseSpeedsUpTo16LoopsRows640To710AndSlowsToAStopAfterTheBoss) {
  ScrollState.Stage = 3;
  ScrollState.MapRow = 690;
  ScrollState.ChaseMode = 1;
  ScrollState.ScrollSpeed = 0;
  int64_t pixels = 0;
  int fed = 0;
  int32_t last_speed = 0;
  for (int i = 0; i < 8 * 20; ++i) {
    fed += Frame();
    const int32_t speed = ScrollState.ScrollSpeed;
    EXPECT_TRUE(speed == last_speed || (speed == last_speed + 1 && FrameClock.Cycle8 == 1)) << i;
    EXPECT_LE(speed, kChaseTopSpeed);
    EXPECT_GE(ScrollState.MapRow, kChaseLoopFirstRow);
    EXPECT_LE(ScrollState.MapRow, kChaseLoopLastRow + 1);
    pixels += speed;
    last_speed = speed;
  }
  EXPECT_EQ(last_speed, kChaseTopSpeed);
  // One row per 16 pixels scrolled, none lost at these speeds.
  EXPECT_EQ(fed, pixels / kChaseRowPixels);
  EXPECT_EQ(ScrollState.ChaseAccumulator, pixels % kChaseRowPixels);

  ScrollState.StageClearCounter = 1;  // the boss dies
  int steps = 0;
  while (ScrollState.ChaseMode == 1) {
    ASSERT_LT(steps, 8 * 20);
    Frame();
    ++steps;
    if (ScrollState.ChaseMode == 1) {
      EXPECT_GE(ScrollState.ScrollSpeed, 1);
    }
  }
  // 16 slow-downs, one every 8 frames.
  EXPECT_GT(steps, 8 * 15);
  EXPECT_LE(steps, 8 * 16);
  EXPECT_EQ(ScrollState.ScrollSpeed, 0);
  Frame();  // plain stage 3 again: held at its stop row
  EXPECT_EQ(ScrollState.ScrollSpeed, 0);
}

TEST_F(StageTest, ChaseFeedsAtMostOneRowAFrame) {
  ScrollState.Stage = 3;
  ScrollState.MapRow = 650;
  ScrollState.ChaseMode = 1;
  ScrollState.ChaseAccumulator = 40;
  FeedMapRows();
  EXPECT_EQ(ScrollState.MapRow, 651);
  EXPECT_EQ(ScrollState.ChaseAccumulator, 8);
}

// --- Balls after a stage change, the end sequences ---

TEST_F(StageTest, BallResetWaitsForFrame201AndLeavesBall1AloneReturningToTheShip) {
  ScrollState.Stage = 2;
  ScrollState.BallResetPending = 1;
  FrameClock.StageFrame = 150;
  for (int i = 1; i <= kMaxBalls; ++i) BallTable.Active[i] = 1, BallTable.State[i] = kBallFlying;
  Frames(50);  // frame 200
  EXPECT_EQ(ScrollState.BallResetPending, 1);
  EXPECT_EQ(BallTable.Active[3], 1);
  Frame();
  EXPECT_EQ(ScrollState.BallResetPending, 0);
  EXPECT_EQ(BallTable.Active[1], 1);
  EXPECT_EQ(BallTable.State[1], kBallReturning);
  for (int i = 2; i <= kMaxBalls; ++i) EXPECT_EQ(BallTable.Active[i], 0);
}

TEST_F(StageTest, EndSequencesLast280FramesAndButtonACutsThemShortOnlyAfter100) {
  struct Case {
    bool ship;                   // ship destroyed, else out of balls
    int32_t press_from, press_to;  // frames in which A is held, 0 none
    int32_t frames_to_code;
  };
  const Case cases[] = {
      {true, 0, 0, 280},    {false, 0, 0, 280},     // 280 frames in all
      {true, 1, 99, 280},   {false, 1, 99, 280},    // A in the first 100 frames does nothing
      {true, 100, 100, 101}, {false, 100, 100, 101},  // from counter 101 it jumps to the end
      {true, 200, 400, 201},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.ship ? "ship" : "balls") << " press " << c.press_from);
    PlayCounters = {};
    PlayCounters.BallStock = c.ship ? 2 : -1;
    PlayCounters.ShipDestroyedCounter = c.ship ? 1 : 0;
    InputState = {};
    int frames = 0;
    while (PlayCounters.GameEndCode == kEndRunning && frames < 400) {
      ++frames;
      InputState.KeyState[kKeySpace] = frames >= c.press_from && frames <= c.press_to ? 1 : 0;  // A
      Frame();
    }
    EXPECT_EQ(frames, c.frames_to_code);
    EXPECT_EQ(PlayCounters.GameEndCode, c.ship ? kEndShipDestroyed : kEndOutOfBalls);
  }
}

TEST_F(StageTest, RunningOutOfBallsStopsTheMusicUnlessTheShipIsDestroyed) {
  media::PlayMusic(media::kMusicStage, 1);
  PlayCounters.BallStock = -1;
  PlayCounters.ShipDestroyedCounter = 1;  // the destruction left the music to the game over
  StartOutOfBalls();
  EXPECT_EQ(PlayCounters.OutOfBallsCounter, 1);
  EXPECT_TRUE(media::MediaPlayer1.IsOpen());
  PlayCounters.OutOfBallsCounter = 0;
  PlayCounters.ShipDestroyedCounter = 0;
  StartOutOfBalls();
  EXPECT_EQ(PlayCounters.OutOfBallsCounter, 1);
  EXPECT_FALSE(media::MediaPlayer1.IsOpen());
}

TEST_F(StageTest, GameOverMusicStartsOnceAndTheCaptionTypesALetterEvery4Frames) {
  struct Case {
    bool ship;
    int32_t music_after;  // frames after the start
  };
  for (const Case c : {Case{true, 69}, Case{false, 20}}) {
    SCOPED_TRACE(c.ship ? "ship" : "balls");
    PlayCounters = {};
    PlayCounters.BallStock = c.ship ? 2 : -1;
    PlayCounters.ShipDestroyedCounter = c.ship ? 1 : 0;
    CaptionLines.Shown[4] = 0;
    media::MediaPlayer1.Close();
    media::MediaPlayer1.FileName.clear();
    Frames(c.music_after - 1);
    EXPECT_TRUE(media::MediaPlayer1.FileName.empty());
    Frame();
    EXPECT_TRUE(MusicIs("end.mid"));
    EXPECT_EQ(PlayCounters.GameOverMusicLatch, 1);
    // Whatever plays next is not replaced by the game-over music again.
    media::MediaPlayer1.Close();
    media::MediaPlayer1.FileName.clear();
    const int32_t shown = CaptionLines.Shown[4];
    EXPECT_LE(shown, 1);
    Frames(20);
    EXPECT_TRUE(media::MediaPlayer1.FileName.empty());
    EXPECT_EQ(CaptionLines.Shown[4], shown + 5);
    Frames(40);
    EXPECT_EQ(CaptionLines.Shown[4], 9);  // "GAME OVER" in full, then no further
  }
}

// --- Name entry ---

TEST_F(StageTest, OnlyAKeptScoreOnAStageQualifiesForTheNameEntry) {
  struct Case {
    int32_t score, stage, replay, not_kept;
    int32_t pending;
  };
  const Case cases[] = {
      {5001, 1, 0, 0, 1}, {5001, 4, 0, 0, 1}, {5000, 1, 0, 0, 0},  // must pass the tenth place
      {5001, kPracticeStage, 0, 0, 0}, {5001, 1, 2, 0, 0}, {5001, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.score << " " << c.stage << " " << c.replay << " " << c.not_kept);
    PlayState = {};
    PlayState.TenthPlaceScore = 5000;
    PlayCounters.Score = c.score;
    ScrollState.Stage = c.stage;
    TraceState.TraceReplay = c.replay;
    PlaySettings.ScoreNotKept = c.not_kept;
    UpdateNameEntry();
    EXPECT_EQ(PlayState.NameEntryPending, c.pending);
    EXPECT_EQ(PlayState.NameEntryActive, 0);  // the game has not ended
  }
}

TEST_F(StageTest, NameEntryStartsAtTheEndShowsTheTopTenFor148FramesThenLetsTheGameEnd) {
  PlayState.TenthPlaceScore = 100;
  PlayCounters.Score = 9000;
  ScrollState.Stage = 2;
  ScrollState.MapRow = 100;
  UpdateNameEntry();
  ASSERT_EQ(PlayState.NameEntryPending, 1);
  PlayCounters.GameEndCode = kEndShipDestroyed;
  UpdateNameEntry();
  EXPECT_EQ(PlayState.NameEntryActive, 1);
  EXPECT_TRUE(MusicIs("name.mid"));
  media::MediaPlayer1.FileName.clear();

  // While it runs nothing comes in and nothing scrolls.
  const int32_t row = ScrollState.MapRow;
  Frames(40);
  EXPECT_EQ(ScrollState.MapRow, row);
  EXPECT_TRUE(media::MediaPlayer1.FileName.empty());  // the music started once

  // The name is ended (END sets NameEntryDone).
  InputState.KeyState[kKeyLeft] = 1;
  NameEntryState.DirectionHeld = NameEntryState.HeldFrames = 3;
  PlayState.NameEntryDone = 1;
  int frames = 0;
  while (PlayState.NameEntryPending == 1 && frames < 300) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 149);
  EXPECT_EQ(PlayState.NameEntryDone, kTopTenFrames);
  EXPECT_EQ(NameEntryState.DirectionHeld, 3);  // a direction still held keeps its repeat
  // The entry's copy of the stick is no longer taken once it has ended.
  InputState.KeyState[kKeyLeft] = 0;
  InputState.NameDirH = 0;
  Frame();
  EXPECT_EQ(NameEntryState.DirectionHeld, 0);
  EXPECT_EQ(NameEntryState.HeldFrames, 0);
}

TEST_F(StageTest, ARunCompletedKeepsItsCodeWhenTheBallsRunOutDuringItsNameEntry) {
  PlayCounters.GameEndCode = kEndRunComplete;
  PlayCounters.RunCompleted = 1;
  PlayState.NameEntryPending = 1;
  PlayCounters.OutOfBallsCounter = 1;
  Frames(300);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndRunComplete);
}

TEST_F(StageTest, TopTenBlinksOnlyTheNewEntrysLine) {
  media::LoadSheet(media::kFontSurface, "font.ord", 0, 0, 640, 480, media::kSheetToSurface);
  launcher::SetDefaultScores();
  PlayCounters.NewEntryRank = 3;
  auto picture = [&](int32_t cycle8) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    FrameClock.Cycle8 = cycle8;
    DrawTopTen();
    std::vector<uint8_t> px(640 * 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) px[y * 640 + x] = Back().At(x, y);
    return px;
  };
  const auto plain = picture(1);
  const auto lit = picture(5);
  // Place k stands on the line y = 30k + 50; only lines of place 3 differ.
  int first = -1, last = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (plain[y * 640 + x] != lit[y * 640 + x]) {
        if (first < 0) first = y;
        last = y;
      }
  ASSERT_GE(first, 0);
  EXPECT_GE(first, 30 * 3 + 50);
  EXPECT_LT(last, 30 * 4 + 50);
}

// --- "NEXT STAGE" ---

TEST_F(StageTest, NextStageCaptionSpreadsToPitch17AndEndsAfter150Frames) {
  ScrollState.Stage = 4;
  ScrollState.NextStageTimer = kNextStageFrames;
  int32_t widest = 0;
  for (int i = 0; i < kNextStageFrames; ++i) {
    Frame();
    widest = std::max(widest, ScrollState.NextStageSpacing);
    if (ScrollState.NextStageTimer > 139) {
      EXPECT_EQ(ScrollState.NextStageSpacing, 0);
    }
  }
  EXPECT_EQ(ScrollState.NextStageTimer, 0);
  EXPECT_EQ(widest, kNextStageMaxSpacing + 1);  // cut back to 17 before each use
  Frame();
  EXPECT_EQ(ScrollState.NextStageTimer, 0);
}

}  // namespace
