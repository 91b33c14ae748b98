/*
 * Drives the boss code directly through its shared global state, then once through a whole
 * headless play. Most tests set that state by hand, advance it with Frame or with bare hit calls,
 * and read back positions, phases, counters, terrain cells, score and recorded sounds. A frame
 * moves and paints the boss first and then makes one hit call per ball, so many of the boss's
 * timers count calls rather than frames. The last test starts stage 1 from its button and steers
 * it from a hook that runs as frames are presented.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/boss.h"
#include "game/ball_prog.h"
#include "game/boss01.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/play_fixture.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "launcher/startup.h"
#include "media/media_fixture.h"
#include "media/music.h"
#include "media/sound.h"
#include "media/surfaces.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "voice_spy.h"
#include "character_fixture.h"

namespace {

using namespace game;
using testutil::TimesPlayed;

// Entries of the stage-1 boss.
constexpr int kFrame = 1, kShell = 2, kCore = 3, kHatch = 4, kArmed = 5;

// Fixture for the boss tests. The play's state lives in globals that outlast a single test, so
// every piece the boss reads or changes is put back to a known start before each one.
class BossTest : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    // The tables are built before any boss code runs, and the pools are emptied so that later
    // counts of rings, bullets and explosions start from zero.
    BuildStepTables();
    CharacterPool = {};
    ParticlePool = {};
    SparkPool = {};
    RingPool = {};
    ScorePopups = {};
    TerrainGrid = {};
    HitGrid = {};
    BossState = {};
    ScrollState = {};
    PlayCounters = {};
    ScreenFlash = {};
    ShipState = {};
    FrameClock = {};
    MessageSlots = {};
    DeveloperState = {};
    media::SoundRequest = {};
    // Stage 1 as its set-up leaves the boss: above the field, shell closed.
    ScrollState.Stage = 1;
    // The core starts 250 pixels above the field. The other parts keep zero positions until an
    // update places them on the core, so tests that hit a part before any frame set its position
    // themselves.
    BossState.X[kCore] = 345;
    BossState.Y[kCore] = -250;
    BossState.Aux[kShell] = 1;
    ShipState.ShipX = 345;
    ShipState.ShipY = 400;
    testutil::InstallVoiceSpies();
  }
  void TearDown() override {
    testutil::RemoveVoiceSpies();
    // Several tests leave the boss music open, so the player is closed before the base fixture is
    // taken down.
    media::MediaPlayer1.Close();
    PlayFieldTest::TearDown();
  }

  // Advances the stage clock and the three cyclic counters. Each cycle runs from 1 to n and wraps
  // to 1, so Cycle4 goes 1, 2, 3, 4, 1; zero occurs only before the first tick or when a test sets
  // it.
  static void Tick() {
    auto& fc = FrameClock;
    ++fc.StageFrame;
    auto step = [](int32_t& c, int32_t n) { c = c >= n ? 1 : c + 1; };
    step(fc.Cycle2, 2);
    step(fc.Cycle4, 4);
    step(fc.Cycle8, 8);
  }
  // One frame as the play makes it: the clock, a fresh terrain grid, the
  // boss at its layer and over the characters, one hit call per ball.
  static void Frame(std::initializer_list<int32_t> codes = {0}) {
    // The order matters: the grid is emptied before the update paints the solid parts, and the
    // hits come last, so they see this frame's positions. The default list holds a single code 0,
    // a ball that touches no part but still makes its call.
    Tick();
    ClearCellGrid(kTerrainGridId);
    UpdateBoss();
    DrawBossTop();
    int32_t ball = 1;
    for (int32_t code : codes) HitBoss(code, ball++);
  }
  // Calls the stage-1 handler directly, past the dispatcher, so it works whatever the map row is.
  // Neither the clock nor the boss moves between the calls, which isolates the timers that count
  // calls.
  static void Hits(int n, int32_t code = 0) {
    for (int i = 0; i < n; ++i) HitBoss1(code, 1);
  }
  // The boss in its fight, the core at (320, 100), the parts on it.
  static void StartFight(int32_t phase, int32_t hatch) {
    auto& b = BossState;
    b.Phase[0] = phase;
    // State 2 is the fight itself. Shell state 4 with shell frame 8 means held wide open, and the
    // armed flag is set so that a hatch hit takes effect.
    b.State[0] = 2;
    b.State[kShell] = 4;
    b.Aux[kShell] = 8;
    b.State[kArmed] = 1;
    // The hatch value is 0 while attached, 1 once knocked loose and 2 when it is gone.
    b.State[kHatch] = hatch;
    for (int p : {kFrame, kShell, kCore, kHatch}) {
      b.X[p] = 320;
      b.Y[p] = 100;
    }
  }
  static int CountKind(int32_t k) { return static_cast<int>(testutil::SlotsOfKind(k).size()); }
  // Scans only the bullet part of the particle pool, so particles in later slots do not count even
  // if they share the kind.
  static int CountBullets(int32_t k) {
    int n = 0;
    for (int s = kFirstParticle; s <= kBulletLast; ++s) n += ParticlePool.Kind[s] == k;
    return n;
  }
  static int CountRings() {
    int n = 0;
    for (int s = kFirstRing; s <= kLastRing; ++s) n += RingPool.Kind[s] != kRingFree;
    return n;
  }
  // Counts grid cells rather than pixels. A cell holds one code, so where parts overlap only the
  // code that kept the cell is counted.
  static int CountCells(int32_t code) {
    int n = 0;
    for (int32_t i = kGridFirstIndex; i <= kGridLastIndex; ++i) n += TerrainGrid[i] == code;
    return n;
  }
};

// --- The dispatcher ---

TEST_F(BossTest, EachStagesBossComesInPastItsRowOrAtOnceUnderTheBossTest) {
  struct Case {
    int32_t stage, row, test;
    bool active;
  } cases[] = {
      {1, 558, 0, false}, {1, 559, 0, true},  {2, 740, 0, false}, {2, 741, 0, true},
      {3, 640, 0, false}, {3, 641, 0, true},  {1, 0, 1, true},    {2, 0, 1, true},
      {3, 0, 1, true},    {-1, 999, 1, false}, {4, 999, 1, false},
  };
  // Each case starts from fresh scroll and boss state, because a warning or phase left by the case
  // before would look like activity. The pairs sit on either side of each limit: stage 1 is
  // inactive at row 558 and active at 559. The boss test flag lifts the row limit, but not for
  // stages -1 and 4.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " row " << c.row << " test " << c.test);
    ScrollState = {};
    ScrollState.Stage = c.stage;
    ScrollState.MapRow = c.row;
    DeveloperState.BossTest = c.test;
    BossState = {};
    EXPECT_EQ(BossActive(), c.active);
    UpdateBoss();
    // The warning check follows every boss update, so it shows activity.
    EXPECT_EQ(ScrollState.BossWarned, c.active ? 1 : 0);
    if (c.stage == 1) {
      // The first update moves the phase from 0 to 1, so a phase still at 0 shows that the stage-1
      // code was not reached.
      EXPECT_EQ(BossState.Phase[0], c.active ? 1 : 0) << "the stage-1 boss ran";
    }
  }
}

TEST_F(BossTest, HitCallsReachTheStage1BossOnlyWhileItIsActive) {
  BossState.State[kHatch] = 1;  // loose: every call counts
  BossState.X[kHatch] = 320;
  BossState.Y[kHatch] = 100;
  // One row short of the limit the dispatcher must drop the call, so the loose hatch's call
  // counter stays at zero.
  ScrollState.MapRow = 558;
  HitBoss(0, 1);
  EXPECT_EQ(BossState.Count[7], 0);
  ScrollState.MapRow = 559;
  for (int ball = 1; ball <= 3; ++ball) HitBoss(0, ball);
  EXPECT_EQ(BossState.Count[7], 3) << "once per active ball";
  // The hatch over every character comes only from the stage-1 boss.
  ClearCellGrid(kTerrainGridId);
  DrawBossTop();
  EXPECT_GT(CountCells(kBoss1HatchCode), 0);
  ScrollState.Stage = 2;
  // Cleared again so that the hatch cells painted for stage 1 cannot be mistaken for cells painted
  // under stage 2.
  ClearCellGrid(kTerrainGridId);
  DrawBossTop();
  EXPECT_EQ(CountCells(kBoss1HatchCode), 0);
}

TEST_F(BossTest, WarningWaitsForMusicAndBothEndCountersThenComesOnce) {
  dir_.CopyFromData("boss.mid");
  ScrollState.MapRow = 559;
  struct Hold {
    int32_t bgm_off, destroyed, out_of_balls;
  };
  // Each case sets one hold and leaves the other two at zero, which proves that any one of them is
  // enough to keep back the message, the sound and the music.
  for (const Hold h : {Hold{1, 0, 0}, Hold{0, 5, 0}, Hold{0, 0, 3}}) {
    media::SoundRequest.BgmOff = h.bgm_off;
    PlayCounters.ShipDestroyedCounter = h.destroyed;
    PlayCounters.OutOfBallsCounter = h.out_of_balls;
    Frame();
    EXPECT_EQ(ScrollState.BossWarned, 0);
    EXPECT_EQ(MessageSlots.MsgTimer[0], 0);
    EXPECT_EQ(TimesPlayed(12), 0);
    EXPECT_FALSE(media::MediaPlayer1.IsOpen());
  }
  // The three held frames still moved the core down, a pixel each, from -250 to -247.
  EXPECT_GT(BossState.Y[kCore], -250) << "the boss fights all the same";
  media::SoundRequest.BgmOff = 0;
  PlayCounters.ShipDestroyedCounter = PlayCounters.OutOfBallsCounter = 0;
  Frame();
  EXPECT_EQ(ScrollState.BossWarned, 1);
  EXPECT_STREQ(MessageSlots.MsgText[0], "PRECAUTION!!");
  EXPECT_EQ(MessageSlots.MsgLength[0], 12);
  EXPECT_EQ(MessageSlots.MsgTimer[0], 100);
  EXPECT_EQ(MessageSlots.MsgX[0], 230);
  EXPECT_EQ(MessageSlots.MsgY[0], 225);
  EXPECT_EQ(MessageSlots.MsgShown[0], 0);
  ASSERT_EQ(TimesPlayed(12), 1);
  // The warning is panned for x 320, the middle of the 640-pixel width: 3200 - 3000 gives 200.
  EXPECT_EQ(testutil::PlayedSounds().back().pan, 320 * 10 - 3000);
  const std::string& file = media::MediaPlayer1.FileName;
  EXPECT_EQ(file.substr(file.size() - 8), "boss.mid");
  Frame();
  EXPECT_EQ(TimesPlayed(12), 1) << "once per stage";
}

// --- The death sequence ---

TEST_F(BossTest, DeathSequenceMakesEachStepOncePerCall) {
  const int32_t x = 300, y = 200;
  // With both cycles at zero the periodic blasts stay silent, so the sounds and rings counted
  // below belong to the numbered steps alone.
  FrameClock.Cycle2 = FrameClock.Cycle8 = 0;  // the per-frame blasts are apart
  // Two characters within kinds 1 to 99 and one trail puff outside that range, to show which of
  // them the clearing step converts.
  CharacterPool.Kind[5] = kind::Brick;
  CharacterPool.X[5] = 100;
  CharacterPool.Y[5] = 50;
  CharacterPool.Kind[6] = kind::WallPillar;
  CharacterPool.Kind[250] = kind::TrailPuff;
  struct Step {
    int32_t s;
    int rings, blasts;  // new rings and bse14 plays at this step
    int32_t points;
    int bullets;  // new harmless bullets
  };
  const Step steps[] = {{1, 0, 0, 0, 0},      {15, 2, 0, 0, 0},  {45, 0, 0, 0, 120}, {89, 0, 0, 0, 0},
                        {90, 4, 2, 0, 0},     {98, 2, 0, 50000, 0}, {100, 0, 0, 0, 0}};
  int32_t s = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.s);
    // Runs up to just before the step under test without measuring. The counts are then taken
    // around a single call, so each row of the table describes that call only and not the steps
    // skipped over.
    while (s < st.s - 1) {
      BossDeathStep(x, y, 50000);
      ++s;
    }
    const int rings = CountRings(), blasts = TimesPlayed(14), bullets = CountBullets(kBulletHarmless);
    const int32_t score = PlayCounters.Score;
    BossDeathStep(x, y, 50000);
    ++s;
    EXPECT_EQ(BossState.Count[12], st.s);
    EXPECT_EQ(CountRings() - rings, st.rings);
    EXPECT_EQ(TimesPlayed(14) - blasts, st.blasts);
    EXPECT_EQ(PlayCounters.Score - score, st.points);
    EXPECT_EQ(CountBullets(kBulletHarmless) - bullets, st.bullets);
  }
  // Step 99 turned every character of kinds 1..99 into three explosions.
  EXPECT_EQ(CountKind(kind::Brick) + CountKind(kind::WallPillar), 0);
  // Two converted characters at three explosions each make 6; the trail puff is left alone.
  EXPECT_EQ(CountKind(kind::Explosion), 6);
  EXPECT_EQ(CountKind(kind::TrailPuff), 1);
  // Later calls only count on.
  const int rings = CountRings();
  const int32_t score = PlayCounters.Score;
  // The cycles now stand where periodic blasts could fire, so the unchanged rings and explosions
  // show that the sequence has ended and is not merely between beats.
  FrameClock.Cycle2 = FrameClock.Cycle8 = 1;
  for (int i = 0; i < 20; ++i) BossDeathStep(x, y, 50000);
  EXPECT_EQ(BossState.Count[12], 120);
  EXPECT_EQ(CountRings(), rings);
  EXPECT_EQ(PlayCounters.Score, score);
  EXPECT_EQ(CountKind(kind::Explosion), 6);
}

TEST_F(BossTest, DeathBandsThinAndCloseInOnTheCentre) {
  const int32_t y = 200;
  // A row counts as lit only if both its first and last pixel have the band colour, which shows
  // that the band spans the full width.
  auto lit = [&](int32_t row) { return Back().At(0, row) == 251 && Back().At(639, row) == 251; };
  FrameClock.Cycle2 = FrameClock.Cycle8 = 0;
  BossDeathStep(300, y, 0);  // step 1: middle 19 rows each side, outer bands 76 away
  EXPECT_TRUE(lit(y - 19) && lit(y + 19));
  EXPECT_FALSE(lit(y - 20) || lit(y + 20));
  EXPECT_TRUE(lit(y - 76 - 19) && lit(y - 76) && lit(y + 76) && lit(y + 76 + 19));
  EXPECT_FALSE(lit(y - 76 - 20) || lit(y - 56 - 1) || lit(y + 76 + 20));
  // The surface is wiped before every step, so after the loop it holds the bands of step 19 alone.
  // Half-height is 20 minus the step and the outer distance four times that: 19 and 76 at step 1,
  // 1 and 4 at step 19, nothing at step 20.
  for (int s = 2; s <= 19; ++s) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    BossDeathStep(300, y, 0);
  }
  EXPECT_TRUE(lit(y - 1) && lit(y + 1) && lit(y + 4 + 1));  // step 19
  EXPECT_FALSE(lit(y - 2) || lit(y + 2 + 4));
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  BossDeathStep(300, y, 0);  // step 20: no bands
  EXPECT_EQ(Drawn(), testutil::DrawnBox{});
}

// --- The stage-1 boss's hits ---

TEST_F(BossTest, HatchHitDuringTheDescentOpensTheBossAtOnceFor5000) {
  BossState.Y[kCore] = BossState.Y[kHatch] = -200;
  BossState.X[kHatch] = 345;
  // The direct call needs no map row. The hit skips the rest of the descent and arms the boss, but
  // does not knock the hatch loose, since that takes another hit once armed.
  HitBoss1(kBoss1HatchCode, 1);
  EXPECT_EQ(BossState.State[0], 1);
  EXPECT_EQ(BossState.State[kArmed], 1);
  EXPECT_EQ(BossState.State[kHatch], 0) << "still attached";
  EXPECT_EQ(PlayCounters.Score, 5000);
  EXPECT_EQ(ScreenFlash.FlashTimer252, 5);
  EXPECT_EQ(CountKind(kind::Explosion), 3);
  EXPECT_EQ(TimesPlayed(15), 1);
  // Opening from high up turns into the fight at once and swings down.
  ShipState.ShipX = 345;
  // From here on the frames go through the dispatcher, which would ignore the boss below this row.
  ScrollState.MapRow = 559;
  Frame();
  EXPECT_EQ(BossState.State[0], 2);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_GT(BossState.Y[kCore], -199);
}

TEST_F(BossTest, HatchIsKnockedLooseOnlyWhenArmedAndDestroyedOnlyMoreThan20CallsLater) {
  StartFight(1, 0);
  BossState.State[kArmed] = 0;
  // Unarmed, the same hit must leave the hatch attached; only the armed flag differs in the next
  // call.
  HitBoss1(kBoss1HatchCode, 1);
  EXPECT_EQ(BossState.State[kHatch], 0) << "not armed";
  BossState.State[kArmed] = 1;
  HitBoss1(kBoss1HatchCode, 1);
  ASSERT_EQ(BossState.State[kHatch], 1);
  EXPECT_EQ(PlayCounters.Score, 0) << "no points for knocking it loose";
  EXPECT_EQ(ScreenFlash.FlashTimer252, 5);
  struct Case {
    int calls_between;
    bool destroyed;
  };
  // The hatch hit itself is counted too. After 19 calls it is call 20, which is not more than 20,
  // so the hatch survives; after 20 calls it is call 21 and destroys it for 5000 points.
  for (const Case c : {Case{19, false}, Case{20, true}}) {
    SCOPED_TRACE(c.calls_between);
    BossState.State[kHatch] = 1;
    BossState.Count[7] = 0;
    PlayCounters.Score = 0;
    Hits(c.calls_between);
    HitBoss1(kBoss1HatchCode, 1);
    EXPECT_EQ(BossState.State[kHatch], c.destroyed ? 2 : 1);
    EXPECT_EQ(PlayCounters.Score, c.destroyed ? 5000 : 0);
  }
}

TEST_F(BossTest, PhaseGatesCountHitCallsAndNeedTheirPart) {
  // The frame takes no hits while the hatch is attached.
  StartFight(1, 0);
  Hits(200, kBoss1FrameCode);
  EXPECT_EQ(BossState.Phase[0], 1);
  EXPECT_EQ(BossState.Count[8], 0);

  StartFight(1, 2);
  BossState.Count[8] = 0;
  // Reaching the count is not enough, and neither is the right part alone. These 100 calls and the
  // 10 that follow on the core and shell leave the phase at 1; call 111, on the frame, finds both
  // conditions met.
  Hits(100, kBoss1FrameCode);
  EXPECT_EQ(BossState.Phase[0], 1) << "100 calls are not enough";
  Hits(5, kBoss1CoreCode);
  Hits(5, kBoss1ShellCode);
  EXPECT_EQ(BossState.Phase[0], 1) << "only the frame drops the shell";
  HitBoss1(kBoss1FrameCode, 1);
  ASSERT_EQ(BossState.Phase[0], 2);
  EXPECT_EQ(ScreenFlash.FlashTimer252, 5);
  EXPECT_EQ(BossState.Count[8], 1) << "reset, then counted by the phase-2 gate of the same call";

  // In phase 2 the frame or the core drops the frame after 100 more calls.
  Hits(99, 0);
  EXPECT_EQ(BossState.Count[8], 100);
  HitBoss1(kBoss1CoreCode, 1);
  EXPECT_EQ(BossState.Phase[0], 3);
  EXPECT_EQ(BossState.Count[8], 0);
}

TEST_F(BossTest, FallingShellClosesOneFrameEverySecondCall) {
  StartFight(2, 2);
  // Two calls per picture: 2 calls take the shell from 8 to 7, and 12 more take the remaining six
  // steps to 1.
  Hits(2);
  EXPECT_EQ(BossState.Aux[kShell], 7);
  Hits(12);
  EXPECT_EQ(BossState.Aux[kShell], 1);
  Hits(10);
  EXPECT_EQ(BossState.Aux[kShell], 1) << "closed, and no further";
}

TEST_F(BossTest, FifthCoreHitKillsClearsTheBulletsAndStartsTheDeathSequence) {
  dir_.CopyFromData("boss.mid");
  media::PlayMusic(media::kMusicBoss);
  ASSERT_TRUE(media::MediaPlayer1.IsOpen());
  StartFight(3, 2);
  // One bullet and one burst head in far apart slots, to show that the kill clears both.
  ParticlePool.Kind[600] = kBulletWallCrossing;
  ParticlePool.Kind[3] = kBurstHead;
  Hits(4, kBoss1CoreCode);
  // Hits on the frame must not add to the core's count, which stays at 4.
  Hits(10, kBoss1FrameCode);
  EXPECT_EQ(BossState.Phase[0], 3);
  EXPECT_EQ(BossState.Count[12], 4);
  EXPECT_EQ(TimesPlayed(15), 4) << "a burst for every core hit";
  HitBoss1(kBoss1CoreCode, 1);
  EXPECT_EQ(BossState.Phase[0], 4);
  // The counter that held the core hits is reused for the death steps, so the fifth hit resets it
  // and the same call advances it to 1.
  EXPECT_EQ(BossState.Count[12], 1) << "the killing call makes step 1";
  EXPECT_EQ(ScrollState.StageClearCounter, 1);
  EXPECT_EQ(ParticlePool.Kind[600], 0);
  EXPECT_EQ(ParticlePool.Kind[3], 0);
  EXPECT_FALSE(media::MediaPlayer1.IsOpen()) << "the music stops";
  EXPECT_EQ(TimesPlayed(14), 1);
  EXPECT_EQ(CountRings(), 2);
  // Calls with code 0 run the sequence; 50000 points at step 98.
  const int32_t score = PlayCounters.Score;
  // These calls bring the sequence from step 1 to step 97, one short of the step that pays.
  Hits(96);
  EXPECT_EQ(PlayCounters.Score, score);
  HitBoss1(0, 1);
  EXPECT_EQ(BossState.Count[12], 98);
  EXPECT_EQ(PlayCounters.Score, score + 50000);
}

TEST_F(BossTest, NothingCountsWhileTheShipIsBeingDestroyed) {
  // Both things that normally count on every call are set up, a death sequence at step 10 and a
  // loose hatch, so a single leaking call would show.
  StartFight(4, 1);
  BossState.Count[12] = 10;
  PlayCounters.ShipDestroyedCounter = 1;
  Hits(50, kBoss1HatchCode);
  EXPECT_EQ(BossState.Count[12], 10);
  EXPECT_EQ(BossState.Count[7], 0);
  EXPECT_EQ(BossState.State[kHatch], 1);
  PlayCounters.ShipDestroyedCounter = 0;
  Hits(1);
  EXPECT_EQ(BossState.Count[12], 11);
}

TEST_F(BossTest, SeveralBallsRunTheGatesFaster) {
  ScrollState.MapRow = 559;
  StartFight(1, 2);
  // Three calls a frame give 34 x 3 = 102, already past the limit of 100, yet the phase waits
  // because no ball touched the frame. The first call of the next frame does.
  for (int f = 0; f < 34; ++f) Frame({0, 0, 0});
  EXPECT_EQ(BossState.Count[8], 102);
  Frame({kBoss1FrameCode, 0, 0});
  EXPECT_EQ(BossState.Phase[0], 2) << "35 frames with three balls";
}

// --- The stage-1 boss's movement ---

TEST_F(BossTest, BossDescendsOpensAndSettlesIntoItsFight) {
  ScrollState.MapRow = 559;
  int frames = 0;
  // The cap keeps a boss that never changes state from hanging the test; the exact frame count is
  // checked afterwards.
  while (BossState.State[0] == 0 && frames < 1000) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 400) << "one pixel a frame from -250 to 150";
  EXPECT_EQ(BossState.Y[kCore], 150);
  EXPECT_EQ(BossState.State[kArmed], 0);
  while (BossState.State[0] == 1 && frames < 1000) {
    Frame();
    ++frames;
  }
  // The 40 frames after the descent raise the core from 150 to 110, a pixel each.
  EXPECT_EQ(frames, 440) << "up to y 110 while opening";
  EXPECT_EQ(BossState.Aux[kShell], 8);
  EXPECT_EQ(BossState.State[kArmed], 1);
  EXPECT_EQ(TimesPlayed(8), 1);
  EXPECT_EQ(BossState.State[kShell], 1) << "closing first";
  // The hatch, the frame and the shell ride with the core.
  for (int p : {kFrame, kShell, kHatch}) {
    EXPECT_EQ(BossState.X[p], BossState.X[kCore]);
    EXPECT_EQ(BossState.Y[p], BossState.Y[kCore]);
  }
}

TEST_F(BossTest, ShellClosesStaysClosedOpensAndStaysOpenWhileTheHatchHolds) {
  StartFight(1, 0);
  ScrollState.MapRow = 559;
  BossState.State[kShell] = 1;
  BossState.Count[2] = 0;
  // Runs of equal shell frames over 300 frames.
  std::vector<std::pair<int32_t, int>> runs;
  for (int f = 0; f < 300; ++f) {
    Frame();
    const int32_t a = BossState.Aux[kShell];
    // Collapses the shell's picture per frame into pairs of picture and length, so that order and
    // timing are compared together.
    if (runs.empty() || runs.back().first != a) runs.push_back({a, 0});
    ++runs.back().second;
  }
  // 8 -> 1 a frame every second frame, held closed for 31 frames past the
  // step that finds it shut, 1 -> 8 likewise, held open for 101 frames past
  // the step that finds it wide, and again.
  const std::vector<std::pair<int32_t, int>> expected = {
      {8, 1}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 33}, {2, 2}, {3, 2}, {4, 2}, {5, 2},
      {6, 2}, {7, 2}, {8, 104}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}, {2, 2}, {1, 33}, {2, 2}, {3, 2}};
  // The expected runs add up to 211 frames. The 300 frames driven therefore go well past the last
  // of them, and none is cut short by the end of the loop.
  ASSERT_GE(runs.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(runs[i], expected[i]) << i;
}

TEST_F(BossTest, LooseHatchKeepsTheShellOpenAndFallsOutWithoutPoints) {
  StartFight(1, 1);
  ScrollState.MapRow = 559;
  // The shell is told to close, but with the hatch loose it has to stay at picture 8 throughout.
  BossState.State[kShell] = 1;
  for (int f = 0; f < 300 && BossState.State[kHatch] == 1; ++f) {
    Frame();
    EXPECT_EQ(BossState.Aux[kShell], 8) << f;
  }
  EXPECT_EQ(BossState.State[kHatch], 2);
  // The hatch drops from 100 until it is gone at 550. Each frame makes a hit call with code 0,
  // which never touches the hatch, so no points are given.
  EXPECT_EQ(BossState.Y[kHatch], 550);
  EXPECT_EQ(PlayCounters.Score, 0);
}

TEST_F(BossTest, BareCoreFiresAnAimedFanEvery50Frames) {
  StartFight(3, 2);
  ScrollState.MapRow = 559;
  BossState.Y[kCore] = 200;
  // The fan waits for the fiftieth frame: nothing after 49 frames, then 5 x 20 = 100 bullets and
  // one sound in the next.
  for (int f = 0; f < 49; ++f) Frame();
  EXPECT_EQ(CountBullets(kBulletWallCrossing), 0);
  Frame();
  EXPECT_EQ(CountBullets(kBulletWallCrossing), 100) << "five lines of twenty";
  EXPECT_EQ(TimesPlayed(13), 1);
}

TEST_F(BossTest, DeveloperViewPinsTheBossAndFreezesItsShell) {
  // The flag alone makes the boss active here, since the map row stays at 0.
  DeveloperState.BossTest = 1;
  BossState.State[kShell] = 1;
  BossState.Aux[kShell] = 5;
  for (int f = 0; f < 200; ++f) Frame();
  const auto& b = BossState;
  EXPECT_EQ(b.State[0], -1);
  EXPECT_EQ(b.X[kCore], 320);
  EXPECT_EQ(b.Y[kCore], 50);
  // The parts are spread out below the core at 50: the frame 50 lower, the hatch 200 and the shell
  // 300.
  EXPECT_EQ(b.Y[kFrame], 100);
  EXPECT_EQ(b.Y[kShell], 350);
  EXPECT_EQ(b.Y[kHatch], 250);
  EXPECT_EQ(b.Aux[kShell], 5);
}

// --- Drawing and the terrain codes ---

TEST_F(BossTest, ShellOutlineIsSampledFromTheShellPictureThroughThePitch) {
  // On a surface whose pitch equals its width, code that stepped by 640 instead of the pitch would
  // pass unnoticed.
  ASSERT_GT(media::SpriteSurfaces.WorkSurface->Pitch(), 640) << "the pitch is proven only when wider";
  BossState.X[kCore] = 320;
  BossState.Y[kCore] = 0;
  ScrollState.MapRow = 559;
  ShipState.ShipX = 320;
  ShipState.ViewOffsetX = 4;
  // Frame 1 of the shell is the top-left quarter of surface 3: one lit
  // sample at column 16, row 24, and pixels between samples that are skipped.
  Paint(3, 16, 24, 16, 24, 9);
  // Fills the pixels between sample points, 17 to 23 across and 25 to 31 down. If any of them were
  // read as a sample, more than the four expected cells would be set.
  Paint(3, 17, 25, 23, 31, 9);
  Frame();
  ASSERT_EQ(BossState.Y[kShell], 1);
  // Sample (2, 3): a 2 by 2 block at (320 + 16 - 155 + 4, 1 + 24 - 18).
  EXPECT_EQ(GetTerrainCell(185, 7), kBoss1ShellCode);
  EXPECT_EQ(GetTerrainCell(185 + 8, 7 + 8), kBoss1ShellCode);
  EXPECT_EQ(CountCells(kBoss1ShellCode), 4);
  EXPECT_EQ(CountCells(kBoss1FrameCode), 0) << "the frame is not solid while the hatch holds";
  EXPECT_GT(CountCells(kBoss1CoreCode), 0);
  EXPECT_GT(CountCells(kBoss1HatchCode), 0);

  // A work surface that cannot be locked gives no outline this frame.
  media::SpriteSurfaces.WorkSurface->FailNextLocks(media::kLockRetries);
  Frame();
  EXPECT_EQ(CountCells(kBoss1ShellCode), 0);
  EXPECT_GT(CountCells(kBoss1CoreCode), 0);
  EXPECT_FALSE(media::SpriteSurfaces.WorkSurface->IsLocked());
  Frame();
  EXPECT_EQ(CountCells(kBoss1ShellCode), 4);
  EXPECT_FALSE(media::SpriteSurfaces.WorkSurface->IsLocked());
}

TEST_F(BossTest, OpenShellFramesComeFromTheSecondSheetsQuarters) {
  StartFight(1, 0);
  ScrollState.MapRow = 559;
  // Held open with its timer at zero, so the shell still shows picture 8 in the one frame drawn
  // here.
  BossState.State[kShell] = 4;
  BossState.Count[2] = 0;
  // Frame 8 is the bottom-right quarter of surface 7.
  Paint(7, 320 + 40, 240 + 80, 320 + 40, 240 + 80, 9);
  Frame();
  // Sample (5, 10) at (320 + 40 - 155, 99 + 80 - 18): the core rose a pixel.
  EXPECT_EQ(GetTerrainCell(205, 161), kBoss1ShellCode);
  EXPECT_EQ(CountCells(kBoss1ShellCode), 4);
}

TEST_F(BossTest, PartPaintedFirstKeepsTheCellAndPartsStopBeingSolidAsTheyFall) {
  StartFight(1, 2);
  ScrollState.MapRow = 559;
  ShipState.ShipX = 320;
  Frame();
  // The frame (from y 103) covers the core's lower rows (core from y 67).
  EXPECT_EQ(GetTerrainCell(300, 70), kBoss1CoreCode);
  // Both parts are solid on this row, so the code found here shows that the frame is painted
  // before the core and that a taken cell is not overwritten.
  EXPECT_EQ(GetTerrainCell(300, 98), kBoss1FrameCode) << "a row both cover";
  EXPECT_EQ(GetTerrainCell(300, 105), kBoss1FrameCode);
  EXPECT_EQ(CountCells(kBoss1HatchCode), 0) << "the hatch is gone";

  StartFight(3, 2);
  Frame();
  EXPECT_EQ(CountCells(kBoss1FrameCode), 0);
  EXPECT_EQ(CountCells(kBoss1ShellCode), 0);
  EXPECT_GT(CountCells(kBoss1CoreCode), 0);
  EXPECT_EQ(GetTerrainCell(300, 105), 0) << "the core alone";

  // In phase 4 the core is dying, and balls pass through it.
  StartFight(4, 2);
  Frame();
  EXPECT_EQ(CountCells(kBoss1CoreCode), 0);
}

}  // namespace

// --- The whole play: stage 1 from the start button to its boss ---

class Boss1PlayTest : public testutil::PlayTest {
 protected:
  void SetUp() override {
    // The ship survives whatever the stage throws at it.
    platform::WriteFileNew(launcher::kInvincibilityMarkerFile, "1", 1);
    PlayTest::SetUp();
    alarm(120);  // a frame that never ends fails the test, not the machine
    Form1->ComboBox2.ItemIndex = 4;  // no wait between frames
  }
  void TearDown() override {
    // Cancels the pending alarm, which would otherwise end the process during a later test.
    alarm(0);
    PlayTest::TearDown();
  }
};

TEST_F(Boss1PlayTest, BossComesInPastItsRowWarnsAndABallOnItsHatchOpensItAtOnce) {
  namespace hl = platform::headless;
  int frames = 0, last = -1, boss_frame = -1, hit_frame = -1, ball_frame = -1;
  int32_t score_before_hit = 0, shell_cells = 0;
  bool warned_on_boss_frame = false, sheets_in = false;
  std::string warning;
  // The click below does not return until the play ends, so this hook is where the test watches
  // and steers it. What it records goes into the locals above and is checked after the click.
  hl::SetPumpHook([&](int presented) {
    // The hook can run more than once for the same presented frame; repeats are skipped so that
    // frames counts each picture once.
    if (presented == last) return;
    last = presented;
    ++frames;
    const auto& b = BossState;
    // Straight to the boss once the balls move: six rows before its row,
    // where the boss sheets begin to come in.
    if (ScrollState.MapRow < 552 && FrameClock.StageFrame >= kBallStartFrame) ScrollState.MapRow = 552;
    if (boss_frame < 0 && BossActive()) boss_frame = frames;
    // The row that activates it comes in after the character pass, so the
    // boss's first frame is the next one.
    if (boss_frame > 0 && frames == boss_frame + 1) {
      EXPECT_EQ(BossState.Y[kCore], -249) << "one frame of descent";
      warned_on_boss_frame = ScrollState.BossWarned == 1;
      warning = MessageSlots.MsgText[0];
      // The core and the shell's frames are on their surfaces by now.
      sheets_in = media::SpriteSurfaces.ImageSurfaces[2]->At(50, 40) != 0 ||
                  media::SpriteSurfaces.ImageSurfaces[3]->At(160, 120) != 0;
    }
    // While it comes down, a ball flying up under the hatch.
    if (boss_frame > 0 && ball_frame < 0 && b.Y[kCore] >= -40) {
      ball_frame = frames;
      auto& ball = BallTable;
      ball.Active[1] = 1;
      ball.State[1] = kBallFlying;
      // The ball takes the hatch's x plus the view offset and starts 133 pixels below it, clear of
      // the boss. Moving up 8 at a time it covers that distance in about 17 steps, which is why
      // fewer than 20 frames are allowed.
      ball.X[1] = b.X[kHatch] + ShipState.ViewOffsetX;
      ball.Y[1] = b.Y[kHatch] + 63 + 40 + 30;
      ball.DX[1] = 0;
      ball.DY[1] = -8;
      score_before_hit = PlayCounters.Score;
    }
    // Left alone, the boss would not leave its descent before y 150, about 190 frames after the
    // ball is placed, so a change this early comes from the hit.
    if (ball_frame > 0 && hit_frame < 0 && b.State[0] != 0) hit_frame = frames;
    if (hit_frame > 0 && frames == hit_frame + 60) {
      // Counted 60 frames after the hit, when the shell has had time to open and has been painted
      // from the uploaded picture.
      for (int32_t i = kGridFirstIndex; i <= kGridLastIndex; ++i) shell_cells += TerrainGrid[i] == kBoss1ShellCode;
    }
    // Escape ends the play once everything is recorded, or after 1500 frames if the boss or the
    // hit never came.
    if (frames > 1500 || (hit_frame > 0 && frames > hit_frame + 60)) hl::PushKey(vcl::VK_ESCAPE);
  });
  Form1->BitBtn2.Click();

  ASSERT_GT(boss_frame, 0) << "the boss came";
  // The warning is held back while the music is off, so the warning checks below depend on this.
  ASSERT_EQ(media::SoundRequest.BgmOff, 0);
  EXPECT_GE(ScrollState.MapRow, 559);
  EXPECT_TRUE(warned_on_boss_frame);
  EXPECT_EQ(warning, "PRECAUTION!!");
  EXPECT_TRUE(sheets_in) << "the boss sheets were uploaded before it came";
  ASSERT_GT(hit_frame, 0) << "the ball reached the hatch";
  EXPECT_LT(hit_frame - ball_frame, 20);
  EXPECT_EQ(BossState.State[kArmed], 1);
  // At least 5000 rather than exactly, because other things in the running stage may score as
  // well.
  EXPECT_GE(PlayCounters.Score - score_before_hit, 5000) << "5000 for the hatch hit";
  EXPECT_GT(shell_cells, 20) << "the shell's outline, from its real picture";
  EXPECT_FALSE(hl::DisplayOpen());
}
