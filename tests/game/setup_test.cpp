/*
 * Checks what SetupGame leaves in the game's global state for the practice stage (-1) and stages 1
 * to 4. The fixture zeroes that state and writes five small map files with their matching
 * checksums, so a setup can load a map and pass the checksum test. Each test then plants leftover
 * values, runs a setup through SetUpStage and looks at which leftovers were replaced and which
 * survived. The state is shared, so a second setup within a test starts from what the first one
 * left.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/ball_prog.h"
#include "game/boss.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/scenery.h"
#include "game/setup.h"
#include "game/ship.h"
#include "game/starfield.h"
#include "launcher/play_host.h"
#include "launcher/score_table.h"
#include "launcher/startup.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

// A map with one brick in the first column of rows 0 to 20.
std::vector<uint8_t> BrickColumnMap() {
  // With one brick per row, the number of live characters equals the number of rows fed: rows 0 to
  // 10 give 11.
  std::vector<uint8_t> m(kStageMapBytes, 0);
  for (int r = 0; r <= 20; ++r) m[r * kMapColumns] = kind::Brick;
  return m;
}

class GameSetup : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    launcher::ConnectPlayHost();  // as start-up does: the play reaches the score table
    CharacterPool = {};
    ExpectedMapSums = {};
    PlayState = {};
    PlayCounters = {};
    PlaySettings = {};
    ScrollState = {};
    ShipState = {};
    FrameClock = {};
    BossState = {};
    media::QuitRequested = 0;
    launcher::DeveloperLevel = 0;
    const char* names[] = {"map_ren.map", "map01.map", "map02.map", "map03.map", "map04.map"};
    const auto map = BrickColumnMap();
    // The checksum is the plain sum of the map's bytes. The five files hold the same bytes, so one
    // sum serves them all; an entry left at zero would make the map count as refused.
    uint32_t sum = 0;
    for (uint8_t b : map) sum += b;
    for (int i = 0; i < kStageMapCount; ++i) {
      FILE* f = std::fopen(names[i], "wb");
      std::fwrite(map.data(), 1, map.size(), f);
      std::fclose(f);
      ExpectedMapSums.Sums[i] = sum;
    }
  }
  // Sets nothing but the stage, so other leftovers reach SetupGame as the test planted them.
  static void SetUpStage(int32_t stage) {
    ScrollState.Stage = stage;
    SetupGame();
  }
  static int LiveSlots() {
    int n = 0;
    for (int s = 1; s <= kLastCharacterSlot; ++s) n += CharacterPool.Kind[s] != 0;
    return n;
  }
};

// The cases fill this by position, so the order of the fields must match the columns of the table
// below.
struct StageStart {
  int32_t stage, stage_frame, caption_bias, launch_counter, map_row, damage, ship_x, ship_y, scroll_phase;
  int32_t live_characters;
};

TEST_F(GameSetup, EachStageStartsFromItsFixedValues) {
  const StageStart cases[] = {
      // Practice: no intro, the launch jump comes in the first frame.
      {-1, 89, 0, 57, 0, 164, 254, 300, 10, 0},
      // Stage 1 plays the intro scene first.
      {1, 0, 0, -50, 0, 164, 415, 240, 0, 0},
      // Later stages open with the ship out and rows 0 to 10 on the field.
      {2, 150, -150, 150, 11, 0, 320, 350, 0, 11},
      {3, 150, -150, 150, 11, 0, 320, 350, 0, 11},
      {4, 150, -150, 150, 11, 0, 320, 350, 0, 11},
  };
  for (const auto& c : cases) {
    CharacterPool = {};
    // Neither 1234 nor 77 is an expected value, so a setup that skipped one of these fields would
    // fail.
    FrameClock.StageFrame = 1234;
    ScrollState.MapRow = 77;
    SetUpStage(c.stage);
    SCOPED_TRACE(testing::Message() << "stage " << c.stage);
    EXPECT_EQ(FrameClock.StageFrame, c.stage_frame);
    EXPECT_EQ(FrameClock.CaptionFrameBias, c.caption_bias);
    EXPECT_EQ(ShipState.LaunchCounter, c.launch_counter);
    EXPECT_EQ(ScrollState.MapRow, c.map_row);
    EXPECT_EQ(ShipState.ShipDamage, c.damage);
    EXPECT_EQ(ShipState.ShipX, c.ship_x);
    EXPECT_EQ(ShipState.ShipY, c.ship_y);
    EXPECT_EQ(ScrollState.ScrollPhase, c.scroll_phase);
    EXPECT_EQ(LiveSlots(), c.live_characters);
    EXPECT_EQ(PlayCounters.BricksTotal, c.live_characters);  // counted after the stage routine's reset
    EXPECT_EQ(PlayState.MapChecksumFailed, 0);
    EXPECT_EQ(media::QuitRequested, 0);
  }
}

// 301 stars with two numbers each make 602 draws.
TEST_F(GameSetup, StarFieldDrawsSixHundredTwoNumbersBeforeAnyRow) {
  SetRandSeed(kStartRandSeed);
  SetUpStage(2);
  const int32_t after_setup = RandomGenerator.RandSeed;

  // Replays the generator from the same seed, so the stars must have taken its very first numbers.
  SetRandSeed(kStartRandSeed);
  for (int i = 0; i <= 300; ++i) {
    const int32_t x = Random(840) - 100;  // x before y, star by star
    const int32_t y = Random(680) - 100;
    ASSERT_EQ(StarField.X[i], x) << i;
    ASSERT_EQ(StarField.Y[i], y) << i;
  }
  // Stage 2 also feeds 11 rows, so equal seeds show that those rows drew nothing.
  EXPECT_EQ(RandomGenerator.RandSeed, after_setup);
  EXPECT_EQ(StarField.X[301], 0);
}

TEST_F(GameSetup, StageRoutinesPlaceTheBossAndTheBackdrop) {
  // Entry 5 carries a marker through the setups below, which run without a reset between them;
  // each check depends on the stages before it.
  BossState.Frame[5] = BossState.Aux[5] = BossState.VelX[5] = BossState.VelY[5] = 9;
  BossState.Count[12] = 4;
  SetUpStage(1);
  // A stage-1 start keeps Frame, Aux and the velocities of the last game.
  EXPECT_EQ(BossState.Frame[5], 9);
  EXPECT_EQ(BossState.Aux[5], 9);
  EXPECT_EQ(BossState.VelX[5], 9);
  EXPECT_EQ(BossState.Count[12], 0);
  EXPECT_EQ(BossState.X[3], 345);
  EXPECT_EQ(BossState.Y[3], -250);
  EXPECT_EQ(BossState.Aux[2], 1);
  EXPECT_EQ(BackdropPanels.X[1], 50);
  EXPECT_EQ(BackdropPanels.Y[1], -1800);
  EXPECT_EQ(BackdropPanels.Active[2], 0);

  SetUpStage(2);
  EXPECT_EQ(BossState.Frame[5], 0);
  EXPECT_EQ(BossState.VelX[5], 9);  // stage 2 clears Frame but not the velocities
  EXPECT_EQ(BossState.X[0], 324);
  EXPECT_EQ(BossState.Y[0], -250);
  // The same four start frames, three apart, go to entries 10 to 13 and 20 to 23.
  const int32_t pod_frames[] = {0, 3, 6, 9};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(BossState.Frame[10 + i], pod_frames[i]);
    EXPECT_EQ(BossState.Frame[20 + i], pod_frames[i]);
  }
  EXPECT_EQ(BackdropPanels.Y[2], -3500);
  EXPECT_EQ(BackdropPanels.Kind[2], 1);
  EXPECT_EQ(LaunchScene.StarDriftX, 1);

  SetUpStage(3);
  EXPECT_EQ(BossState.VelX[5], 0);
  EXPECT_EQ(BossState.Aux[5], 9);  // stages 3 and 4 keep only Aux
  // Stage 2 left 3 here, so the zero comes from stage 3's own clearing.
  EXPECT_EQ(BossState.Frame[11], 0);
  EXPECT_EQ(BossState.Y[0], -150);

  SetUpStage(-1);
  EXPECT_EQ(BackdropPanels.Kind[0], 2);
  EXPECT_EQ(BackdropPanels.Y[1], -1500);
  EXPECT_EQ(BackdropPanels.Active[2], 0);  // all ten were freed first
  EXPECT_EQ(LaunchScene.StarDriftY, 16);
}

TEST_F(GameSetup, BallsStockAndMessages) {
  PlaySettings.BallCountSetting = 4;
  MessageSlots.MsgTimer[0] = 40;  // a boss warning still running
  MessageSlots.MsgTimer[3] = 40;
  // Ball 4 is left in play to show that setup frees it. Its State ends at -1 just like ball 1's,
  // so Active is what tells the two apart.
  BallTable.Active[4] = 1;
  BallTable.State[4] = 1;
  SetUpStage(1);
  EXPECT_EQ(PlayCounters.BallStock, 4);
  EXPECT_EQ(MessageSlots.MsgTimer[0], 40);
  EXPECT_EQ(MessageSlots.MsgTimer[3], 0);
  EXPECT_EQ(BallTable.Active[1], 1);
  EXPECT_EQ(BallTable.State[1], -1);
  EXPECT_EQ(BallTable.X[1], 300);
  EXPECT_EQ(BallTable.Y[1], -40);
  EXPECT_EQ(BallTable.Active[4], 0);
  EXPECT_EQ(BallTable.State[4], -1);
  EXPECT_STREQ(CaptionLines.Text[4], "GAME OVER");
  EXPECT_EQ(CaptionLines.Len[1], 33);

  // BallCountSetting is still 4, so the option must override it.
  PlaySettings.TwentyBallsOption = 1;
  SetUpStage(1);
  EXPECT_EQ(PlayCounters.BallStock, 20);
}

TEST_F(GameSetup, HighScoreComesFromTheBestEntry) {
  // The score is the first eight digits, 00012345; the digits after them must not run into it.
  launcher::SetScoreRecord(1, "00012345123456 ZUB SOFT");
  PlayCounters.HiScore = 99;
  SetUpStage(1);
  EXPECT_EQ(PlayCounters.HiScore, 12345);
}

TEST_F(GameSetup, ARefusedMapStillRunsTheWholeReset) {
  // One off the true sum of map02.map is enough for a refusal. Setup still runs to its end, with
  // the rows counted to 11 and the HUD mode cleared, although a quit is already requested.
  ExpectedMapSums.Sums[2] += 1;
  HudState.HudMode = 1;
  SetUpStage(2);
  EXPECT_EQ(PlayState.MapChecksumFailed, 1);
  EXPECT_EQ(media::QuitRequested, 1);
  EXPECT_EQ(ScrollState.MapRow, 11);
  EXPECT_EQ(HudState.HudMode, 0);
  EXPECT_EQ(FrameClock.CaptionFrameBias, -150);
}

}  // namespace
