#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/ball_prog.h"
#include "game/boss.h"
#include "game/boss02.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_fixture.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/setup.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "media/media_fixture.h"
#include "media/music.h"
#include "media/surfaces.h"
#include "platform/headless.h"
#include "voice_spy.h"
#include "character_fixture.h"

namespace {

using namespace game;
using testutil::TimesPlayed;

constexpr int kPods[] = {10, 11, 12, 13, 20, 21, 22, 23};

class Boss2 : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    BuildStepTables();
    ResetBoss();
  }
  void TearDown() override {
    testutil::RemoveVoiceSpies();
    media::MediaPlayer1.Close();
    PlayFieldTest::TearDown();
  }

  // Stage 2 as its set-up leaves it, the boss above the field.
  static void ResetBoss() {
    CharacterPool = {};
    ParticlePool = {};
    SparkPool = {};
    RingPool = {};
    ScorePopups = {};
    TerrainGrid = {};
    HitGrid = {};
    BallTable = {};
    BossState = {};
    ScrollState = {};
    PlayCounters = {};
    ScreenFlash = {};
    ShipState = {};
    FrameClock = {};
    media::SoundRequest = {};
    ScrollState.Stage = 2;
    InitStage2();
    ShipState.ShipX = 320;
    ShipState.ShipY = 400;
    testutil::InstallVoiceSpies();
  }

  // One frame as the play makes it: the clock, fresh grids, the boss's
  // update, then one hit call per ball with the code it touched.
  static void Frame(std::initializer_list<int32_t> codes = {0}) {
    auto& fc = FrameClock;
    ++fc.StageFrame;
    auto step = [](int32_t& c, int32_t n) { c = c >= n ? 1 : c + 1; };
    step(fc.Cycle2, 2);
    step(fc.Cycle4, 4);
    step(fc.Cycle8, 8);
    ClearCellGrid(kTerrainGridId);
    UpdateBoss2();
    int32_t ball = 1;
    for (int32_t code : codes) HitBoss2(code, ball++);
  }

  // The fight as it stands once the pods are gone.
  static void DestroyPods() {
    for (int k : kPods) BossState.State[k] = 1;
  }
  // Phase 4: pods and turret gone, the core riding under the body.
  static void StartAttachedPhase() {
    DestroyPods();
    auto& b = BossState;
    b.State[2] = 1;
    b.Phase[0] = 4;
    b.State[0] = 0;
    b.X[0] = 320;
    b.Y[0] = 100;
    b.State[3] = 0;
  }
  static int CountKind(int32_t kind) { return static_cast<int>(testutil::SlotsOfKind(kind).size()); }
  static int CountBullets(int32_t kind) {
    int n = 0;
    for (int s = kBulletFirst; s <= kBulletLast; ++s) n += ParticlePool.Kind[s] == kind;
    return n;
  }
};

// Phase 0: the body sinks to 151, hovers, rises above -100, dives and pulls
// up above -200, and sinks again; the pods animate forward while it sinks,
// backward while it rises, and stand still otherwise.
TEST_F(Boss2, PhaseZeroSinksHoversRisesDivesAndPullsUp) {
  auto& b = BossState;
  std::vector<int32_t> states{b.State[0]};
  std::vector<int32_t> y_at_change;
  int32_t max_speed = 0;
  for (int n = 0; n < 3000 && states.size() < 6; ++n) {
    const int32_t before_state = b.State[0], before_frame = b.Frame[10];
    Frame();
    max_speed = std::max(max_speed, std::abs(b.Speed[0]));
    if (FrameClock.Cycle2 == 1) {
      const int32_t moved = (b.Frame[10] - before_frame + 15) % 15;
      const int32_t expected = before_state == 0 ? 1 : before_state == 2 ? 14 : 0;
      ASSERT_EQ(moved, expected) << "state " << before_state << " frame " << n;
    }
    if (b.State[0] != before_state) {
      states.push_back(b.State[0]);
      y_at_change.push_back(b.Y[0]);
    }
  }
  EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4, 0}));
  ASSERT_EQ(y_at_change.size(), 5u);
  EXPECT_EQ(y_at_change[0], 151);
  EXPECT_EQ(y_at_change[1], 151) << "hovering does not move";
  EXPECT_EQ(y_at_change[2], -101);
  EXPECT_GT(y_at_change[3], 250);
  EXPECT_LT(y_at_change[4], -200);
  EXPECT_EQ(max_speed, 15);
}

// The pods hang in two columns, top and bottom ones 3 pixels further right;
// their sprites are drawn at x + the view offset but their codes lie at the
// stored x, where the balls look; a destroyed pod is neither.
TEST_F(Boss2, PodsPaintTheirCodesAtTheStoredXAndDrawAtTheViewX) {
  auto& b = BossState;
  b.Y[0] = 150;
  b.State[0] = 1;
  b.State[21] = 1;
  ShipState.ViewOffsetX = 24;
  Paint(2, 0, 0, 569, 249, 7);  // every pod picture solid
  Frame();
  const int32_t x0 = b.X[0], y0 = b.Y[0];
  for (int i = 0; i < 4; ++i) {
    const int32_t e = (i == 0 || i == 3) ? 3 : 0;
    for (int right = 0; right < 2; ++right) {
      const int k = (right ? 20 : 10) + i;
      SCOPED_TRACE(k);
      EXPECT_EQ(b.X[k], x0 + (right ? 50 : -70) + e);
      EXPECT_EQ(b.Y[k], y0 + 17 * i + 55);
      // X + 32 lies in the last of the ten cells wherever X falls.
      EXPECT_EQ(GetTerrainCell(b.X[k] + 32, b.Y[k] - 8), k == 21 ? 0 : 100 + k);
      if (k != 21) {
        EXPECT_EQ(GetTerrainCell(b.X[k] - 40, b.Y[k] - 8), 100 + k);
      }
    }
  }
  // The left pod's picture starts at X - 44 + V: nothing left of it.
  const int32_t left = b.X[11] - 44 + ShipState.ViewOffsetX;
  EXPECT_NE(Back().At(left, b.Y[11]), 0);
  EXPECT_EQ(Back().At(left - 1, b.Y[11]), 0);
  // Body and turret below the pods.
  EXPECT_EQ(GetTerrainCell(x0, y0 - 50), 101);
  EXPECT_EQ(GetTerrainCell(x0, y0 + 145), 102);
}

// A hit blocks every further hit call, the other balls' calls of the same
// frame included, until the hit calls of the 5th (pod, turret) or 15th
// (core) frame after it.
TEST_F(Boss2, AHitBlocksFurtherHitsForItsCooldown) {
  struct Case {
    const char* part;
    bool attached;
    int32_t code;
    int entry;
    int32_t cooldown;
  } cases[] = {
      {"pod", false, 112, 12, 5},
      {"turret", false, 102, 2, 5},
      {"core", true, 103, 3, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    ResetBoss();
    if (c.attached) StartAttachedPhase();
    Frame({c.code, c.code, c.code});
    EXPECT_EQ(BossState.Count[c.entry], 1) << "the second and third balls are ignored";
    for (int n = 1; n < c.cooldown; ++n) Frame({c.code});
    EXPECT_EQ(BossState.Count[c.entry], 1);
    Frame({c.code});
    EXPECT_EQ(BossState.Count[c.entry], 2) << "taken in the " << c.cooldown << "th frame after";
  }
}

// Two hits destroy a pod for 5000 points; the phase changes on the first
// hit call after the last pod fell, not while the body dives, and the
// turret has at most five hits left then.
TEST_F(Boss2, LastPodOpensPhaseOneOnALaterCallOutsideADive) {
  struct Case {
    int32_t movement;
    int32_t turret_hits;
    int32_t phase_after;
    int32_t turret_hits_after;
  } cases[] = {
      {1, 0, 1, 10},   // hovering
      {2, 12, 1, 12},  // rising; more hits than 10 are kept
      {3, 0, 0, 0},    // diving
      {4, 0, 0, 0},    // pulling up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movement);
    ResetBoss();
    auto& b = BossState;
    for (int k : kPods) b.State[k] = k == 23 ? 0 : 1;
    b.State[0] = c.movement;
    b.Count[2] = c.turret_hits;
    const int32_t score = PlayCounters.Score;
    HitBoss2(123, 1);
    ScrollState.BossHitCooldown = 0;
    HitBoss2(123, 1);
    EXPECT_EQ(b.State[23], 1);
    EXPECT_EQ(PlayCounters.Score - score, 5000);
    EXPECT_EQ(b.Phase[0], 0) << "the destroying call still counted the pod";
    ScrollState.BossHitCooldown = 0;
    HitBoss2(0, 1);
    EXPECT_EQ(b.Phase[0], c.phase_after);
    EXPECT_EQ(b.Count[2], c.turret_hits_after);
  }
}

// The turret takes 15 hits, from the start on; its destruction gives 20000
// and starts phase 2 on the next call, or in the same call that starts
// phase 1 when it fell already in phase 0.
TEST_F(Boss2, TurretFallsToFifteenHitsAndTheCoreComesUp) {
  auto& b = BossState;
  for (int n = 0; n < 14; ++n) {
    HitBoss2(102, 1);
    ScrollState.BossHitCooldown = 0;
  }
  EXPECT_EQ(b.State[2], 0);
  HitBoss2(102, 1);
  EXPECT_EQ(b.State[2], 1);
  EXPECT_EQ(PlayCounters.Score, 20000);
  EXPECT_EQ(b.Phase[0], 0) << "pods still stand";
  ScrollState.BossHitCooldown = 0;
  DestroyPods();
  b.State[0] = 1;
  HitBoss2(0, 1);
  EXPECT_EQ(b.Phase[0], 2) << "phase 1 and 2 in one call";
  EXPECT_EQ(b.X[3], 320);
  EXPECT_EQ(b.Y[3], 600);
  EXPECT_EQ(b.State[3], 0);
}

TEST_F(Boss2, InPhaseOneFiveMoreTurretHitsStartPhaseTwo) {
  auto& b = BossState;
  DestroyPods();
  b.State[0] = 1;
  HitBoss2(0, 1);
  ASSERT_EQ(b.Phase[0], 1);
  for (int n = 0; n < 5; ++n) {
    EXPECT_EQ(b.State[2], 0);
    ScrollState.BossHitCooldown = 0;
    HitBoss2(102, 1);
  }
  EXPECT_EQ(b.State[2], 1);
  EXPECT_EQ(b.Phase[0], 1);
  ScrollState.BossHitCooldown = 0;
  HitBoss2(0, 1);
  EXPECT_EQ(b.Phase[0], 2);
}

// Phase 2 centres the body and opens it while the core rises 2 pixels a
// frame; phase 3 settles the core to 190; then it rides 40 pixels under the
// body. Only from phase 3 does a core hit count; body and upper core never.
TEST_F(Boss2, CoreRisesSettlesAndOnlyThenTakesHits) {
  auto& b = BossState;
  DestroyPods();
  b.State[2] = 1;
  b.State[0] = 1;
  b.X[0] = 300;
  b.Y[0] = 170;
  HitBoss2(0, 1);
  ASSERT_EQ(b.Phase[0], 2);
  int frames = 0, last_core_y = b.Y[3];
  while (b.Phase[0] == 2 && frames < 1000) {
    Frame({101, 150});
    if (b.Phase[0] == 2) HitBoss2(103, 1);
    ++frames;
    if (b.X[0] != 320 || b.Y[0] != 150) {
      EXPECT_EQ(b.Y[3], 600) << "the core waits for the body";
    } else if (b.Phase[0] == 2) {
      EXPECT_EQ(last_core_y - b.Y[3], 2);
    }
    last_core_y = b.Y[3];
    if (b.Phase[0] == 2 && b.Y[3] > 300 && b.Y[3] < 460) {  // below the body's cells
      EXPECT_EQ(GetTerrainCell(b.X[3], b.Y[3] + 8), 103);
      EXPECT_EQ(GetTerrainCell(b.X[3], b.Y[3] - 40), 150);
    }
  }
  EXPECT_EQ(b.Count[3], 0) << "no core hit before phase 3";
  EXPECT_EQ(PlayCounters.Score, 0);
  EXPECT_EQ(TimesPlayed(8), 1) << "the centring sound comes once";
  EXPECT_EQ(b.Frame[1], 7) << "the body has opened";
  EXPECT_EQ(b.Phase[0], 3);
  EXPECT_EQ(b.Y[3], 151) << "at 150 the settling starts, in the same frame";
  int32_t settled_from = 0;
  while (b.Phase[0] == 3 && frames < 2000) {
    settled_from = b.Y[3];
    Frame({101, 150});
    ++frames;
  }
  EXPECT_EQ(b.Phase[0], 4);
  EXPECT_EQ(settled_from, 189);
  EXPECT_EQ(b.Y[3], b.Y[0] + 40) << "from then on it rides under the body";
  EXPECT_EQ(TimesPlayed(7), 1);
  Frame({103});
  EXPECT_EQ(b.Count[3], 1);
  EXPECT_EQ(b.X[3], b.X[0]);
  EXPECT_EQ(ScrollState.BossHitCooldown, 15);
}

// Five core hits kill: everything flying is removed, the music stops and
// the death sequence starts, one step a call whatever the cooldown, with
// 60000 points at step 98.
TEST_F(Boss2, FifthCoreHitKillsAndTheDeathRunsOneStepPerCall) {
  auto& b = BossState;
  StartAttachedPhase();
  for (int n = 0; n < 4; ++n) {
    Frame({103});
    for (int w = 1; w < 15; ++w) Frame();
  }
  ASSERT_EQ(b.Count[3], 4);
  FireBullets(320, 200, 270, 5, 5, kBulletWallCrossing);
  ASSERT_GT(CountBullets(kBulletWallCrossing), 0);
  const int32_t score = PlayCounters.Score;
  const int flashes_before = TimesPlayed(14);
  Frame({103, 0});
  EXPECT_EQ(b.Phase[0], 5);
  EXPECT_EQ(ScrollState.StageClearCounter, 1);
  EXPECT_EQ(CountBullets(kBulletWallCrossing), 0);
  EXPECT_FALSE(media::MediaPlayer1.IsOpen());
  EXPECT_EQ(b.Count[12], 2) << "the kill call and the second ball's call made steps 1 and 2";
  EXPECT_GE(TimesPlayed(14) - flashes_before, 1);
  EXPECT_EQ(ScreenFlash.FlashTimer255, 5);
  EXPECT_EQ(PlayCounters.Score, score);
  // Body and core are gone from the grid.
  ClearCellGrid(kTerrainGridId);
  UpdateBoss2();
  EXPECT_EQ(GetTerrainCell(b.X[0], b.Y[0] - 50), 0);
  EXPECT_EQ(GetTerrainCell(b.X[3], b.Y[3] + 8), 0);
  while (b.Count[12] < 97) Frame({0, 0});
  EXPECT_EQ(b.Count[12], 98) << "two steps a frame with two balls";
  EXPECT_EQ(PlayCounters.Score - score, 60000);
}

// Codes the stage-2 boss knows only as obstacles (101, 150), an unknown
// code and a charge hit take nothing from it; the charge answers with a
// sound only.
TEST_F(Boss2, BodyUpperCoreAndChargeTakeNoDamage) {
  StartAttachedPhase();
  Frame();
  const BossStateTable before = BossState;
  for (int32_t code : {101, 150, 105, 199}) HitBoss2(code, 1);
  EXPECT_EQ(ScrollState.BossHitCooldown, 0);
  EXPECT_EQ(PlayCounters.Score, 0);
  EXPECT_EQ(TimesPlayed(25), 1);
  EXPECT_EQ(std::vector<int32_t>(BossState.Count, BossState.Count + kBossEntries),
            std::vector<int32_t>(before.Count, before.Count + kBossEntries));
  EXPECT_EQ(std::vector<int32_t>(BossState.State, BossState.State + kBossEntries),
            std::vector<int32_t>(before.State, before.State + kBossEntries));
}

// The charge hangs under the core for ten frames, bursts into two bullet
// lines at the eleventh, falls faster each frame up to 25 pixels and is
// armed again the frame after it passes y 550.
TEST_F(Boss2, ChargeHangsBurstsFallsAndRearms) {
  auto& b = BossState;
  StartAttachedPhase();
  ShipState.ShipY = 80;  // the body stays high, so the charge falls far
  std::vector<int32_t> drops;
  int32_t hang_frames = 0, last_y = 0;
  bool burst_seen = false;
  for (int n = 0; n < 200; ++n) {
    const int32_t f = b.Frame[5];
    const int32_t was_active = b.State[5];
    Frame();
    if (was_active == 1 && b.State[5] == 0) break;
    if (f < 10) {
      ++hang_frames;
      EXPECT_EQ(b.Y[5], b.Y[3] + 60);
      EXPECT_EQ(CountBullets(kBulletWallCrossing), 0);
    } else if (f == 10) {
      burst_seen = true;
      EXPECT_EQ(CountBullets(kBulletWallCrossing), 20);
      EXPECT_EQ(TimesPlayed(13), 1);
    } else {
      drops.push_back(b.Y[5] - last_y);
    }
    last_y = b.Y[5];
    if (f > 10 && b.Y[5] > b.Y[3] + 100 && b.Y[5] < 440) {
      EXPECT_EQ(GetTerrainCell(b.X[5], b.Y[5]), 105);
    }
  }
  EXPECT_EQ(hang_frames, 10);
  EXPECT_TRUE(burst_seen);
  ASSERT_GE(drops.size(), 8u);
  // At the sixteenth picture both fall steps run.
  EXPECT_EQ(std::vector<int32_t>(drops.begin(), drops.begin() + 7), (std::vector<int32_t>{6, 7, 8, 9, 21, 12, 13}));
  EXPECT_EQ(*std::max_element(drops.begin(), drops.end()), 25);
  EXPECT_GT(last_y, 550 - 25);
  EXPECT_EQ(b.State[5], 0);
  Frame();
  EXPECT_EQ(b.State[5], 1);
  EXPECT_EQ(b.Frame[5], 1);
  EXPECT_EQ(b.Y[5], b.Y[3] + 60);
}

// Phase 0's turret sends three missiles every 100 frames; phase 1's sweeps
// a fan that fires nine steps of twelve and throws five volleys of five
// bombs, and no more.
TEST_F(Boss2, TurretMissilesFansAndOnlyFiveBombVolleys) {
  auto& b = BossState;
  b.Y[0] = 150;
  b.State[0] = 1;
  b.Count[0] = -1000;  // hover throughout
  for (int n = 0; n < 300; ++n) Frame();
  EXPECT_EQ(CountKind(kind::HomingShotB), 9);
  EXPECT_EQ(CountKind(kind::Bomb), 0);

  CharacterPool = {};
  testutil::PlayedSounds().clear();
  DestroyPods();
  HitBoss2(0, 1);
  ASSERT_EQ(b.Phase[0], 1);
  b.Count[7] = 0;
  b.Count[8] = 0;
  for (int n = 0; n < 120; ++n) {
    Frame();
    b.Y[0] = std::max(b.Y[0], 0);  // keep the turret in view
  }
  EXPECT_EQ(TimesPlayed(24), 9);
  for (int n = 0; n < 2000; ++n) {
    Frame();
    b.Y[0] = std::max(b.Y[0], 0);
  }
  EXPECT_EQ(CountKind(kind::Bomb), 25);
  EXPECT_EQ(CountKind(kind::HomingShotB), 0);
}

// Roaming runs at the ship and turns back once too low: below y 200 in
// phase 1 (speed index 2 out, 3 back), below 150 with the core attached
// (index 8 across, 5 up and down).
TEST_F(Boss2, RoamingChasesTheShipAndTurnsBackWhenLow) {
  struct Case {
    int32_t phase;
    int32_t lowest;
    int32_t step_x, step_y;  // the largest steps of its speed indexes
  } cases[] = {{1, 200, 3, 3}, {4, 150, 8, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    ResetBoss();
    StartAttachedPhase();
    auto& b = BossState;
    b.Phase[0] = c.phase;
    b.State[2] = c.phase == 1 ? 0 : 1;  // phase 1 keeps its turret
    b.State[3] = c.phase == 4 ? 0 : 1;
    ShipState.ShipX = 480;
    ShipState.ShipY = 440;
    int32_t max_y = -1000, max_x = -1000, max_dx = 0, max_dy = 0;
    for (int n = 0; n < 1500; ++n) {
      const int32_t x = b.X[0], y = b.Y[0];
      Frame();
      ASSERT_EQ(b.Phase[0], c.phase);
      max_y = std::max(max_y, b.Y[0]);
      max_x = std::max(max_x, b.X[0]);
      max_dx = std::max(max_dx, std::abs(b.X[0] - x));
      max_dy = std::max(max_dy, std::abs(b.Y[0] - y));
      ASSERT_GE(b.X[0], 100 - c.step_x);
      ASSERT_LE(b.X[0], 540 + c.step_x);
    }
    EXPECT_GT(max_y, c.lowest);
    EXPECT_LE(max_y, c.lowest + c.step_y) << "it turns back at once";
    EXPECT_GT(max_x, 360) << "it goes after the ship, right of its start";
    EXPECT_LE(max_dx, c.step_x);
    EXPECT_EQ(max_dy, c.step_y);
  }
}

// A whole game started at stage 2 in the real frame loop: the map is moved
// on to just before the boss, the boss sheets come in, the boss sinks in
// with its warning, and a ball put onto one part after the other each frame
// takes it apart, until the death sequence and the change to stage 3.
class Boss2Play : public testutil::PlayTest {};

// Where the ball goes this frame to touch the next part that takes hits;
// false when nothing can be hit now.
bool NextTarget(int32_t& x, int32_t& y) {
  const auto& b = BossState;
  auto on_field = [](int32_t ty) { return ty > 20 && ty < 420; };
  if (b.Phase[0] == 0) {
    for (int k : kPods) {
      if (b.State[k] == 0 && on_field(b.Y[k])) {
        x = b.X[k];
        y = b.Y[k] - 6;
        return true;
      }
    }
  }
  if (b.State[2] == 0 && on_field(b.Y[2])) {
    x = b.X[2];
    y = b.Y[2];
    return true;
  }
  if (b.Phase[0] >= 3 && b.Phase[0] < 5 && b.State[3] == 0) {
    x = b.X[3] + (b.Phase[0] == 4 ? b.DirX[0] : 0);
    y = b.Y[3] + 30 + (b.Phase[0] == 4 ? b.DirY[0] : 0);
    return on_field(y);
  }
  return false;
}

TEST_F(Boss2Play, StageTwoBossIsTakenApartInTheFrameLoop) {
  namespace hl = platform::headless;
  WriteStageMarker("Z68UDIRI.TXT");
  Form1->ComboBox1.ItemIndex = 1;  // start at stage 2
  Form1->ComboBox2.ItemIndex = 4;  // no frame wait
  int last = -1;
  bool moved_on = false, sent = false, warned = false, reached_stage3 = false;
  int32_t score_at_boss = -1, top_y_seen = 0, phase_seen = 0, body_sheet_pixels = 0;
  hl::SetPumpHook([&](int presented) {
    if (presented == last) return;
    last = presented;
    auto& ss = ScrollState;
    ShipState.ShipDamage = -1000000;  // the ship must outlive the fight
    PlayCounters.BallStock = 5;
    if (ss.Stage == 2 && !moved_on && FrameClock.StageFrame > 160) {
      moved_on = true;
      ss.MapRow = 730;
    }
    if (ss.Stage == 2 && ss.MapRow > 740) {
      if (score_at_boss < 0) {
        score_at_boss = PlayCounters.Score;
        // The body's sheet is on surface 3 by now.
        auto& sheet = *media::SpriteSurfaces.ImageSurfaces[3];
        for (int y = 0; y < 460; y += 5)
          for (int x = 0; x < 640; x += 5) body_sheet_pixels += sheet.At(x, y) != 0;
      }
      top_y_seen = std::max(top_y_seen, BossState.Y[0]);
      phase_seen = std::max(phase_seen, BossState.Phase[0]);
      warned = warned || (ss.BossWarned == 1 && std::string(MessageSlots.MsgText[0]) == "PRECAUTION!!");
      int32_t x, y;
      if (BossState.Phase[0] < 5 && NextTarget(x, y)) {
        BallTable.Active[1] = 1;
        BallTable.State[1] = 1;
        BallTable.X[1] = x;
        BallTable.Y[1] = y;
        BallTable.DX[1] = 0;
        BallTable.DY[1] = -1;
      }
    }
    if (ss.Stage == 3) reached_stage3 = true;
    if (!sent && (reached_stage3 || presented > 8000)) {
      sent = true;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  Form1->BitBtn2.Click();
  hl::SetPumpHook(nullptr);

  EXPECT_TRUE(moved_on);
  ASSERT_GE(score_at_boss, 0) << "the boss row was reached";
  EXPECT_GT(body_sheet_pixels, 100) << "the boss sheets were uploaded before it came";
  EXPECT_GE(top_y_seen, 151) << "the body sank into view";
  EXPECT_TRUE(warned);
  EXPECT_EQ(phase_seen, 5);
  EXPECT_TRUE(reached_stage3);
  // Eight pods, the turret and the death: 120000, more from the map's
  // characters and the stage tally.
  EXPECT_GE(PlayCounters.Score - score_at_boss, 120000);
}

}  // namespace
