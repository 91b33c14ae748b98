#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/ball_prog.h"
#include "game/beams.h"
#include "game/boss.h"
#include "game/boss03.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/play.h"
#include "game/play_fixture.h"
#include "game/hud.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "media/media_fixture.h"
#include "media/music.h"
#include "platform/headless.h"
#include "media/sheets.h"
#include "media/sound.h"
#include "voice_spy.h"
#include "character_fixture.h"

namespace {

using namespace game;
using testutil::TimesPlayed;

constexpr int32_t kCore = 100, kSolid = 199;

class Boss3 : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    BuildStepTables();
    Reset();
  }
  // The play's tables as the stage-3 boss comes in.
  void Reset() {
    BossState = {};
    ScrollState = {};
    ScrollState.Stage = 3;
    ScrollState.MapRow = 641;
    FrameClock = {};
    FrameClock.StageFrame = 150;
    ShipState = {};
    ShipState.ShipX = 320;
    ShipState.ShipY = 400;
    PlayCounters = {};
    CharacterPool = {};
    ParticlePool = {};
    SparkPool = {};
    RingPool = {};
    BeamTable = {};
    HudState = {};
    BallTable = {};
    ScorePopups = {};
    TerrainGrid = {};
    HitGrid = {};
    media::SoundRequest = {};
    testutil::InstallVoiceSpies();
    // As the stage-3 set-up leaves it.
    BossState.X[0] = 324;
    BossState.Y[0] = -150;
  }
  void TearDown() override {
    testutil::RemoveVoiceSpies();
    PlayFieldTest::TearDown();
  }

  // One frame of the boss on fresh grids.
  void Frame() {
    AdvanceFrameClock();
    ClearCellGrid(kTerrainGridId);
    ClearCellGrid(kHitGridId);
    BeamTable = {};
    UpdateBoss3();
  }
  // Frames until the condition holds (the frame that made it true counted);
  // -1 when it does not within the limit.
  int FramesUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int n = 1; n <= limit; ++n) {
      Frame();
      if (done()) return n;
    }
    return -1;
  }
  // A hit call with the cooldown of earlier frames run out.
  void Hit(int32_t code, int32_t ball = 1) {
    ScrollState.BossHitCooldown = 0;
    HitBoss3(code, ball);
  }
  static int CellsWith(int32_t code) {
    int n = 0;
    for (int32_t i = kGridFirstRead; i <= kGridLastWritten; ++i) n += TerrainGrid[i] == code;
    return n;
  }
  static int CharactersOf(int32_t k) { return static_cast<int>(testutil::SlotsOfKind(k).size()); }
  static int BulletsOf(int32_t k) {
    int n = 0;
    for (int s = kBulletFirst; s <= kBulletLast; ++s) n += ParticlePool.Kind[s] == k;
    return n;
  }
  static int BeamPoints() {
    int n = 0;
    for (int i = 0; i < kBeamPoints; ++i) n += BeamTable.Kind[i] != kBeamFree;
    return n;
  }
};

// ---- Phases 0 and 1: hover, jaw attack ------------------------------------

TEST_F(Boss3, HoverDescendsDropsItsJawAndFiresFansOnlyAfterTheFirstAttack) {
  auto& b = BossState;
  EXPECT_EQ(FramesUntil([&] { return b.Phase[0] == 1; }), 351) << "the jaw drops once Timer[0] passes 350";
  EXPECT_EQ(b.Y[0], 150 - 4) << "descended to 150, then lifted in the drop's first frame";
  EXPECT_EQ(BulletsOf(kBulletWallStopped), 0) << "no fan before the first jaw attack has ended";
  EXPECT_EQ(TimesPlayed(13), 0);
  EXPECT_EQ(CharactersOf(kind::HomingShotB), 3) << "three orbs every 120 frames once below y 70: frame 480 only";

  // The jaw falls to the floor line, turns with one bounce sound, rises and
  // closes: the boss hovers again with its attack 71 frames away.
  int32_t lowest = 0;
  const int back = FramesUntil([&] {
    lowest = std::max(lowest, b.Y[2]);
    return b.Phase[0] == 0;
  });
  ASSERT_GT(back, 0);
  EXPECT_GT(lowest, 389);
  EXPECT_EQ(TimesPlayed(6), 1);
  EXPECT_EQ(b.Count[2], 1);
  EXPECT_EQ(b.Timer[0], 280);
  EXPECT_EQ(b.State[0], 20);
  EXPECT_EQ(FramesUntil([&] { return b.Phase[0] == 1; }), 71);
  EXPECT_GT(BulletsOf(kBulletWallStopped), 0) << "the fans start once the boss steers";
  EXPECT_GT(TimesPlayed(13), 0);
}

TEST_F(Boss3, JawOutlineIsSampledFromItsPictureAtTheViewOffset) {
  auto& b = BossState;
  b.X[0] = 300;
  b.Y[0] = 150;
  ShipState.ViewOffsetX = 16;
  // One lit sample (column 3, row 5), a lit pixel between samples, and one
  // right of the copied rectangle, which the fill must keep dark.
  Paint(2, 225 + 8 * 3 + 4, 107 + 8 * 5 + 4, 225 + 8 * 3 + 4, 107 + 8 * 5 + 4, 9);
  Paint(2, 225 + 8 * 3 + 3, 107 + 8 * 6 + 4, 225 + 8 * 3 + 3, 107 + 8 * 6 + 4, 9);
  Paint(2, 225 + 8 * 26 + 4, 107 + 4, 225 + 8 * 26 + 4, 107 + 4, 9);
  // A picture left on the work surface from before.
  platform::ColourFill(*media::SpriteSurfaces.WorkSurface, {0, 0, 640, 480}, 3);

  struct Case {
    int failed_locks;
    int solid_cells;
  } cases[] = {{0, 4}, {999, 4}, {1000, 0}};
  for (const auto& c : cases) {
    media::SpriteSurfaces.WorkSurface->FailNextLocks(c.failed_locks);
    Frame();
    EXPECT_EQ(CellsWith(kSolid), c.solid_cells) << c.failed_locks;
    EXPECT_FALSE(media::SpriteSurfaces.WorkSurface->IsLocked());
    if (c.solid_cells == 0) continue;
    // 2 by 2 cells from (X[2] + 24 - 104 + V, Y[2] + 40 - 91).
    const int32_t x = b.X[2] + 24 - 104 + 16, y = b.Y[2] + 40 - 91;
    for (int32_t dy : {0, 8})
      for (int32_t dx : {0, 8}) EXPECT_EQ(GetTerrainCell(x + dx, y + dy), kSolid) << dx << "," << dy;
    // The core keeps its 9 by 8 cells at the stored x.
    EXPECT_EQ(CellsWith(kCore), 72);
    EXPECT_EQ(GetTerrainCell(b.X[1] - 32, b.Y[1] - 32), kCore);
    EXPECT_EQ(GetTerrainCell(b.X[1] - 32 + 64, b.Y[1] - 32 + 56), kCore);
    EXPECT_EQ(GetTerrainCell(b.X[1] - 32 + 72, b.Y[1] - 32 + 56), 0);
  }
}

// ---- Hits -------------------------------------------------------------------

TEST_F(Boss3, CoreHitsCountOnlyWhereThePhaseLetThem) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    int hits;
    int32_t phase, count, points;
  } cases[] = {
      {"phase 0, three hits", [] { BossState.Phase[0] = 0; }, 3, 0, 3, 0},
      {"phase 0, the core breaks", [] { BossState.Phase[0] = 0; }, 4, 2, 0, 5000},
      {"phase 1, the core breaks", [] { BossState.Phase[0] = 1; }, 4, 2, 0, 5000},
      {"phase 2 while the jaw falls", [] { BossState.Phase[0] = 2, BossState.Phase[2] = 1; }, 12, 2, 12, 0},
      {"phase 2, jaw gone: sealed", [] { BossState.Phase[0] = 2, BossState.Phase[2] = -1; }, 8, 3, 0, 10000},
      {"phase 3", [] { BossState.Phase[0] = 3; }, 5, 3, 0, 0},
      {"phase 4", [] { BossState.Phase[0] = 4; }, 5, 4, 0, 0},
      {"phase 5", [] { BossState.Phase[0] = 5; }, 5, 5, 0, 0},
      {"phase 6, ring forming", [] { BossState.Phase[0] = 6, BossState.Count[5] = 500; }, 5, 6, 0, 0},
      {"phase 6, ring 120 frames old",
       [] { BossState.Phase[0] = 6, BossState.State[11] = 1, BossState.Count[5] = 120; }, 5, 6, 0, 0},
      {"phase 6, ring 121 frames old: the chase",
       [] { BossState.Phase[0] = 6, BossState.State[11] = 1, BossState.Count[5] = 121; }, 3, 7, 0, 20000},
      {"phase 7, scroll below 16",
       [] {
         BossState.Phase[0] = 7, BossState.Y[1] = 100;
         ScrollState.ChaseMode = 1, ScrollState.ScrollSpeed = 15;
       },
       12, 7, 0, 0},
      {"phase 7, not yet back at y 100",
       [] {
         BossState.Phase[0] = 7, BossState.Y[1] = 99;
         ScrollState.ChaseMode = 1, ScrollState.ScrollSpeed = 16;
       },
       12, 7, 0, 0},
      {"phase 7, nine hits",
       [] {
         BossState.Phase[0] = 7, BossState.Y[1] = 100;
         ScrollState.ChaseMode = 1, ScrollState.ScrollSpeed = 16;
       },
       9, 7, 9, 0},
      {"phase 7, the kill",
       [] {
         BossState.Phase[0] = 7, BossState.Y[1] = 100;
         ScrollState.ChaseMode = 1, ScrollState.ScrollSpeed = 16;
       },
       10, 8, 0, 0},
  };
  for (const auto& c : cases) {
    Reset();
    BossState.X[1] = 320;
    BossState.Y[1] = 70;
    c.setup();
    const int32_t phase_before = BossState.Phase[0];
    for (int i = 0; i < c.hits; ++i) Hit(kCore);
    EXPECT_EQ(BossState.Phase[0], c.phase) << c.name;
    EXPECT_EQ(BossState.Count[1], c.count) << c.name;
    EXPECT_EQ(PlayCounters.Score, c.points) << c.name;
    EXPECT_EQ(TimesPlayed(4), c.hits + (c.phase == 3 && phase_before == 2)) << c.name << ": every hit reacts";
    if (c.phase != phase_before && c.phase != 8) {
      EXPECT_EQ(ScrollState.BossHitCooldown, c.phase == 3 ? 5 : 15) << c.name;
    }
  }
}

TEST_F(Boss3, BreakingTheCoreDropsTheJawAndSealingReactsTwice) {
  auto& b = BossState;
  b.X[1] = 320;
  b.Y[1] = 70;
  for (int i = 0; i < 4; ++i) Hit(kCore);
  EXPECT_EQ(b.Phase[2], 1) << "the jaw falls away";
  EXPECT_EQ(b.State[0], 0);
  EXPECT_EQ(CharactersOf(kind::Explosion), 4 * 3 + 3) << "three a hit, three more as it breaks";

  b.Phase[2] = -1;
  for (int i = 0; i < 7; ++i) Hit(kCore);
  CharacterPool = {};
  testutil::PlayedSounds().clear();
  Hit(kCore);
  EXPECT_EQ(b.Phase[0], 3);
  EXPECT_EQ(TimesPlayed(4), 2) << "its own reaction and the sealed head's";
  EXPECT_EQ(TimesPlayed(15), 2);
  EXPECT_EQ(CharactersOf(kind::Explosion), 3 + 3 + 3);
  EXPECT_EQ(ScrollState.BossHitCooldown, 5);
}

TEST_F(Boss3, CooldownSwallowsEveryCallAndSolidPartsOnlySpark) {
  auto& b = BossState;
  b.Phase[0] = 2;
  b.Phase[2] = 1;  // counts forever: the jaw is still falling
  b.X[1] = 320;
  b.Y[1] = 70;
  b.X[2] = 320;
  b.Y[2] = 200;
  BallTable.X[2] = 100;
  BallTable.Y[2] = 200;
  std::vector<int> counted_at;
  for (int f = 0; f < 12; ++f) {
    if (f > 0) Frame();
    const int32_t before = b.Count[1];
    HitBoss3(kCore, 2);
    if (b.Count[1] > before) counted_at.push_back(f);
    HitBoss3(kSolid, 2);  // always within the cooldown of this frame's hit or an earlier one
  }
  EXPECT_EQ(counted_at, (std::vector<int>{0, 5, 10})) << "a core hit holds the next one off for 5 frames";
  EXPECT_EQ(TimesPlayed(25), 0) << "no spark or sound from solid parts during the cooldown";

  ScrollState.BossHitCooldown = 0;
  SparkPool = {};
  HitBoss3(kSolid, 2);
  EXPECT_EQ(ScrollState.BossHitCooldown, 0) << "solid parts set no cooldown";
  int sparks = 0;
  for (int s = kFirstSpark; s <= kLastSpark; ++s) sparks += SparkPool.Active[s];
  EXPECT_EQ(sparks, 10);
  EXPECT_EQ(b.Count[1], 3);
}

TEST_F(Boss3, DeathSequenceRunsOneStepPerBallCallAndPaysAtStep98) {
  auto& b = BossState;
  b.Phase[0] = 7;
  b.X[1] = 320;
  b.Y[1] = 100;
  ScrollState.ChaseMode = 1;
  ScrollState.ScrollSpeed = 16;
  for (int i = 0; i < 10; ++i) Hit(kCore);
  ASSERT_EQ(b.Phase[0], 8);
  EXPECT_EQ(b.Count[12], 1) << "the killing call makes the first step";
  EXPECT_EQ(ScrollState.StageClearCounter, 1);
  EXPECT_EQ(ScrollState.BossHitCooldown, 0);
  EXPECT_FALSE(media::MediaPlayer1.IsOpen());

  // Three balls: three steps a frame, the boss no longer drawn or painted.
  std::vector<int32_t> steps;
  for (int f = 0; f < 3; ++f) {
    Frame();
    EXPECT_EQ(CellsWith(kCore) + CellsWith(kSolid), 0);
    for (int32_t ball = 1; ball <= 3; ++ball) HitBoss3(0, ball);
    steps.push_back(b.Count[12]);
  }
  EXPECT_EQ(steps, (std::vector<int32_t>{4, 7, 10}));
  // No ball: it waits.
  Frame();
  EXPECT_EQ(b.Count[12], 10);
  while (b.Count[12] < 97) HitBoss3(0, 1);
  EXPECT_EQ(PlayCounters.Score, 0);
  HitBoss3(0, 1);
  EXPECT_EQ(PlayCounters.Score, 80000);
  for (int i = 0; i < 10; ++i) HitBoss3(0, 1);
  EXPECT_EQ(PlayCounters.Score, 80000);
}

// ---- Phases 2 to 5 ----------------------------------------------------------

TEST_F(Boss3, HeadDashesOnlySidewaysUntilTheJawHasFallenOut) {
  auto& b = BossState;
  b.Phase[0] = 2;
  b.Phase[2] = 1;
  b.X[1] = 120;
  b.Y[1] = 70;
  b.X[2] = 120;
  b.Y[2] = 200;
  ShipState.ShipX = 500;
  ShipState.ShipY = 420;
  bool dashed = false;
  const int gone = FramesUntil([&] {
    EXPECT_EQ(b.Y[1], 70) << "the falling jaw keeps the head level";
    dashed |= b.State[1] == 31;
    return b.Phase[2] == -1;
  });
  ASSERT_GT(gone, 0);
  EXPECT_TRUE(dashed);
  EXPECT_GT(TimesPlayed(6), 3) << "the jaw bounced on a sinking line";
  EXPECT_GT(BulletsOf(kBulletWallCrossing), 0) << "crescents of bullets";
  EXPECT_GT(CharactersOf(kind::Missile), 0);

  int32_t lowest = b.Y[1];
  FramesUntil([&] {
    lowest = std::max(lowest, b.Y[1]);
    return lowest > 200;
  }, 400);
  EXPECT_GT(lowest, 200) << "with the jaw gone the head dashes down at the ship";
  EXPECT_EQ(CellsWith(kCore), 72);
}

TEST_F(Boss3, SealedHeadSwapsItsSheetBandByBandAndWaitsForTheBox) {
  struct Case {
    int32_t x, y;
    int frames;
  } cases[] = {{320, 100, 10}, {320, 60, 31}, {200, 100, 111}};
  for (const auto& c : cases) {
    Reset();
    auto& buffer = media::ImageBuffers.ImageBuffer[1];
    for (int i = 0; i < media::kSheetPixels; ++i) buffer[i] = static_cast<uint8_t>(i % 251 + 1);
    BossState.Phase[0] = 3;
    BossState.X[1] = c.x;
    BossState.Y[1] = c.y;
    EXPECT_EQ(FramesUntil([] { return BossState.Phase[0] == 4; }), c.frames) << c.x << "," << c.y;
    EXPECT_EQ(HudState.HudSlide[kHudBossSwapBands], 10);
    EXPECT_EQ(BossState.State[1], 1) << "the beam phase ran its first frame at once";
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) wrong += Sheet(2).At(x, y) != buffer[y * 640 + x];
    EXPECT_EQ(wrong, 0) << "surface 2 holds the new sheet";
  }
}

TEST_F(Boss3, TripleBeamThenTransformationIntoTheFinalForm) {
  auto& b = BossState;
  b.Phase[0] = 4;
  b.X[1] = 320;
  b.Y[1] = 100;
  std::vector<int> beam_frames;
  for (int f = 1; b.Phase[0] == 4 && f < 100; ++f) {
    Frame();
    if (BeamPoints() > 0) beam_frames.push_back(f);
    if (f < 36) {  // the beams then take over some of its cells
      EXPECT_EQ(CellsWith(kCore), 63) << "9 by 7 cells";
    }
  }
  ASSERT_EQ(beam_frames.size(), 16u);
  EXPECT_EQ(beam_frames.front(), 36);
  EXPECT_EQ(beam_frames.back(), 51);
  EXPECT_EQ(TimesPlayed(26), 1);
  EXPECT_EQ(b.Phase[0], 5);

  // The transformation began in the beams' last frame: 50 frames to go.
  EXPECT_EQ(FramesUntil([&] {
              if (b.Phase[0] == 5) {
                EXPECT_EQ(CellsWith(kCore), 14 * 15);
              }
              return b.Phase[0] == 6;
            }),
            50);
  EXPECT_EQ(b.Y[1], 142) << "the final form lands 42 pixels lower";
  EXPECT_EQ(TimesPlayed(8), 1);
  EXPECT_EQ(TimesPlayed(7), 1);
  // The pylons start at the final form and took their first step down.
  EXPECT_EQ(b.X[20], 320);
  EXPECT_EQ(b.Y[20], 142 + 2);
  EXPECT_EQ(b.X[21], 320);
  EXPECT_EQ(b.Y[21], 142 - 80 + 3);
}

// ---- Phases 6 and 7 -------------------------------------------------------

TEST_F(Boss3, OrbRingFormsFlattensAndGuardsTheFinalForm) {
  auto& b = BossState;
  b.Phase[0] = 6;
  b.X[1] = 320;
  b.Y[1] = 142;
  b.X[20] = b.X[21] = 320;
  b.Y[20] = 142;
  b.Y[21] = 62;
  EXPECT_EQ(FramesUntil([&] {
              if (b.State[11] == 0) {
                EXPECT_EQ(b.Timer[20], 0) << "no attack while the ring forms";
              }
              return b.State[11] == 1;
            }),
            80);
  EXPECT_EQ(b.Count[5], 1);
  EXPECT_EQ(b.Timer[20], 1);
  EXPECT_EQ(b.VelY[11], 80);
  for (int f = 0; f < 35; ++f) Frame();
  EXPECT_EQ(b.VelY[11], 45) << "the ring flattens over 35 frames";
  Frame();
  EXPECT_EQ(b.VelY[11], 45);
  EXPECT_EQ(b.Count[5], 37);
  // Orbs are solid over 6 by 6 cells and, being painted first, keep the
  // cells of the final form they cover.
  for (int i = 11; i <= 16; ++i) EXPECT_EQ(GetTerrainCell(b.X[i], b.Y[i]), kSolid) << i;
  EXPECT_EQ(GetTerrainCell(b.X[1], b.Y[1]), kCore);
  // The pylons come down 2 and 3 pixels a frame; the second, 80 higher,
  // passed its depth of 300 in frame 80 and sweeps 3 pixels a frame.
  EXPECT_EQ(b.State[20], 0);
  EXPECT_EQ(b.Y[20], 142 + 2 * 116);
  EXPECT_EQ(b.State[21], 1);
  EXPECT_EQ(b.X[21], 320 - 3 * 36);
  EXPECT_GT(BulletsOf(kBulletWallStopped), 0) << "aimed lines at Timer[20] 20, 40 and 60";

  // The pylon beams: Timer[20] 100 to 110.
  testutil::PlayedSounds().clear();
  int beams = 0;
  for (int f = 0; f < 120; ++f) {
    Frame();
    beams += BeamPoints() > 0;
  }
  EXPECT_EQ(beams, 11);
  EXPECT_EQ(TimesPlayed(26), 1);
  EXPECT_LE(b.Timer[20], 110);
}

TEST_F(Boss3, ChaseCentresClimbsOffTheTopAndComesBackDown) {
  auto& b = BossState;
  b.Phase[0] = 7;
  b.X[1] = 300;
  b.Y[1] = 142;
  b.Y[20] = 450;
  ScrollState.ScrollSpeed = 0;
  // 35 frames sideways (the last one climbing too), then 2 pixels a frame
  // from 142 to below -200.
  EXPECT_EQ(FramesUntil([&] { return ScrollState.ChaseMode == 1; }), 34 + 172);
  EXPECT_EQ(b.X[1], 335);
  EXPECT_GE(CharactersOf(kind::FallingBrick), 5) << "bricks rain while it climbs over the screen";
  EXPECT_GT(b.Y[20], 600) << "the pylons fell behind";
  const int32_t top = b.Y[1];
  EXPECT_EQ(FramesUntil([&] { return b.Y[1] == 100; }), 100 - top);
  Frame();
  EXPECT_EQ(b.Y[1], 100);
  EXPECT_EQ(b.Timer[20], 0) << "no attacks until the scroll runs at 16";
  ScrollState.ScrollSpeed = 16;
  Frame();
  EXPECT_EQ(b.Timer[20], 1);
}

}  // namespace
// ---- The whole fight in a real game ---------------------------------------

namespace {

namespace hl = platform::headless;

class Boss3Game : public testutil::PlayTest {};

// A stage-3 game from the launcher with the map brought up to the boss's
// sheet row. Between frames a ball is put on the part that takes hits, the
// ship is kept from harm, and the fight is followed phase by phase through
// the real stage, chase and clear.
TEST_F(Boss3Game, TheWholeFightFromTheLauncherToTheEndOfTheRun) {
  game::WriteStageMarker("XVI.TXT");
  Form1->ComboBox1.ItemIndex = 2;  // stage 3
  Form1->ComboBox2.ItemIndex = 4;  // no waiting between frames
  std::vector<int> first_frame_of_phase(9, -1);
  int last = -1, frames = 0;
  bool jumped = false, quit = false, swapped = false, warned = false;
  int jaw_cells = 0;
  int32_t top_chase_speed = 0;
  hl::SetPumpHook([&](int presented) {
    if (presented == last) return;
    last = presented;
    auto& b = BossState;
    if (ScrollState.Stage == 3 && !jumped) {
      jumped = true;
      ScrollState.MapRow = 634;  // the boss sheets come in from this row
    }
    // Esc until play returns: the ending picture of a completed run may
    // take the first one.
    if (quit) hl::PushKey(vcl::VK_ESCAPE);
    if (!jumped || quit) return;
    ++frames;
    ShipState.ShipDamage = -1000000;  // the invincibility switch's value
    PlayCounters.BallStock = 5;       // balls lost before the fight do not end it
    if (ScrollState.Stage == 3 && ScrollState.MapRow > 640) {
      const int32_t phase = b.Phase[0];
      if (phase >= 0 && phase <= 8 && first_frame_of_phase[phase] < 0) first_frame_of_phase[phase] = frames;
      if (phase == 4 && !swapped) {
        int same = 0;
        for (int y = 0; y < 480; y += 7)
          for (int x = 0; x < 640; x += 5)
            same += media::SpriteSurfaces.ImageSurfaces[2]->At(x, y) ==
                    media::ImageBuffers.ImageBuffer[1][y * 640 + x];
        swapped = same == ((480 + 6) / 7) * ((640 + 4) / 5);
      }
      warned |= ScrollState.BossWarned == 1;
      if (phase <= 1) {
        int n = 0;
        for (int32_t i = kGridFirstRead; i <= kGridLastWritten; ++i) n += TerrainGrid[i] == kTerrainSolidBoss;
        jaw_cells = std::max(jaw_cells, n);
      }
      top_chase_speed = std::max(top_chase_speed, ScrollState.ChaseMode == 1 ? ScrollState.ScrollSpeed : 0);
      // Once the jaw has dropped and closed again, the next frame's ball sits
      // on the head (its stored x is where the terrain is probed), flying up.
      if (first_frame_of_phase[1] > 0 && phase != 1 && phase < 8) {
        BallTable.Active[1] = 1;
        BallTable.State[1] = 1;
        BallTable.X[1] = b.X[1];
        BallTable.Y[1] = b.Y[1];
        BallTable.DX[1] = 0;
        BallTable.DY[1] = -4;
      }
    }
    if (ScrollState.Stage == 4 || PlayCounters.GameEndCode != 0 || frames > 20000) quit = true;
  });
  Form1->BitBtn2.Click();

  for (int phase = 0; phase <= 8; ++phase) EXPECT_GT(first_frame_of_phase[phase], 0) << "phase " << phase;
  for (int phase = 1; phase <= 8; ++phase)
    EXPECT_GT(first_frame_of_phase[phase], first_frame_of_phase[phase - 1]) << "phase " << phase;
  EXPECT_TRUE(warned);
  EXPECT_GT(jaw_cells, 100) << "the jaw's outline from its picture on the boss sheet";
  EXPECT_TRUE(swapped) << "surface 2 holds boss3d once the beams begin";
  EXPECT_EQ(top_chase_speed, 16);
  EXPECT_EQ(ScrollState.Stage, 4) << "the clear of stage 3 completes the run";
  EXPECT_EQ(PlayState.LastStageCleared, 3);
  EXPECT_GE(PlayCounters.Score, 5000 + 10000 + 20000 + 80000);
  EXPECT_LT(frames, 20000);
}

}  // namespace
