#include <gtest/gtest.h>

#include <vector>

#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "character_fixture.h"
#include "voice_spy.h"

namespace {

using namespace game;

class EnemyShots : public testutil::CharacterTest {
 protected:
  static void ShipAt(int32_t x, int32_t y) { testutil::ShipAt(x, y); }
  static void Frame(int32_t scroll = 0) { testutil::CharacterFrame(scroll); }

  static std::vector<int32_t> SlotsOf(int32_t k) { return testutil::SlotsOfKind(k); }
  static int32_t Step(bool y, int32_t angle, int32_t speed) {
    return y ? DirectionTables.DirDY[angle][speed] : DirectionTables.DirDX[angle][speed];
  }
};

// A core that leaves the bottom is freed where it was, and its six
// satellites go in the same frame by their own orbit centre.
TEST_F(EnemyShots, SatellitesFollowTheirCoreOut) {
  SpawnCharacter(kind::Core, 320, 600, 0, 1);
  const int32_t core = SlotsOf(kind::Core).at(0);
  const auto sats = SlotsOf(kind::Satellite);
  ASSERT_EQ(sats.size(), 6u);
  for (int32_t s : sats) EXPECT_GT(s, core);  // drawn over their core
  int frames = 0;
  while (CharacterPool.Kind[core] == kind::Core && frames < 100) {
    Frame(1);
    ++frames;
    if (CharacterPool.Kind[core] == kind::Core) {
      EXPECT_EQ(SlotsOf(kind::Satellite).size(), 6u) << frames;
    }
  }
  EXPECT_EQ(frames, 41);  // 2 px a frame: its own drift and the scroll
  EXPECT_EQ(CharacterPool.Y[core], 682);
  EXPECT_TRUE(SlotsOf(kind::Satellite).empty());
  for (int32_t s : sats) EXPECT_EQ(CharacterPool.Y0[s], 682);
}

// A satellite's orbit opens by 2 a frame to radius 100 once its core is
// below y 20, turning 10 degrees a frame.
TEST_F(EnemyShots, SatelliteOrbitOpens) {
  struct Case {
    int32_t core_y, radius_after_60;
  } const cases[] = {{10, 0}, {21, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.core_y);
    SetUp();
    SpawnCharacter(kind::Core, 320, c.core_y, 0, 1);
    const int32_t core = SlotsOf(kind::Core).at(0);
    const int32_t sat = SlotsOf(kind::Satellite).at(1);  // starts at 60 degrees
    for (int i = 0; i < 60; ++i) {
      CharacterPool.Y[core] = c.core_y - 1;  // hold the core where it is (it drifts 1 down)
      CharacterPool.X[core] = 321;  // it drifts 1 toward the far-off ship
      Frame();
    }
    EXPECT_EQ(CharacterPool.DX[sat], c.radius_after_60);
    EXPECT_EQ(CharacterPool.DY[sat], c.radius_after_60);
    EXPECT_EQ(CharacterPool.Angle[sat], (60 + 600) % 360);
    const int32_t prev_angle = 60 + 590 - 360;
    EXPECT_EQ(CharacterPool.X[sat], 320 + Step(false, prev_angle, c.radius_after_60));
  }
}

// A satellite that sees its core dying becomes an aimed orb in that frame
// and flies on along its orbit angle at speed 20.
TEST_F(EnemyShots, SatelliteOfADyingCoreFliesOff) {
  SpawnCharacter(kind::Core, 320, 100, 0, 1);
  const int32_t core = SlotsOf(kind::Core).at(0);
  const auto sats = SlotsOf(kind::Satellite);
  Frame();
  CharacterPool.Counter1[core] = 1;  // hit this frame
  Frame();
  for (size_t i = 0; i < sats.size(); ++i) {
    const int32_t s = sats[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(CharacterPool.Kind[s], kind::Orb);
    EXPECT_EQ(CharacterPool.Aux[s], 1);
    EXPECT_EQ(CharacterPool.Mode[s], 1);
    EXPECT_EQ(CharacterPool.DX[s], 20);
    EXPECT_EQ(CharacterPool.Angle[s], int32_t(i) * 60 + 20);
  }
  std::vector<std::pair<int32_t, int32_t>> before;
  for (int32_t s : sats) before.push_back({CharacterPool.X[s], CharacterPool.Y[s]});
  ShipAt(600, 440);  // orbs that fly straight do not re-aim
  Frame();
  EXPECT_EQ(CharacterPool.Kind[core], kind::Free);
  for (size_t i = 0; i < sats.size(); ++i) {
    const int32_t s = sats[i], a = int32_t(i) * 60 + 20;
    EXPECT_EQ(CharacterPool.X[s], before[i].first + Step(false, a, 20)) << i;
    EXPECT_EQ(CharacterPool.Y[s], before[i].second + Step(true, a, 20)) << i;
  }
}

// A core hit in the frame it leaves the bottom takes its satellites with it:
// one freed by its bound does not come back as an orb.
TEST_F(EnemyShots, SatelliteFreedWithItsCoreStaysFree) {
  SpawnCharacter(kind::Core, 320, 679, 0, 1);
  const int32_t core = SlotsOf(kind::Core).at(0);
  CharacterPool.Counter1[core] = 1;
  Frame(1);
  EXPECT_EQ(CharacterPool.Kind[core], kind::Free);
  EXPECT_TRUE(SlotsOf(kind::Satellite).empty());
  EXPECT_TRUE(SlotsOf(kind::Orb).empty());
}

// A pod's missile climbs for 10 frames, its DY reaching -10, then steers
// one step a frame toward the heading it was aimed at launch.
TEST_F(EnemyShots, MissileClimbsThenTurns) {
  ShipAt(100, 400);
  SpawnCharacter(kind::Missile, 320, 300, 0, 1);
  const int32_t s = SlotsOf(kind::Missile).at(0);
  auto& p = CharacterPool;
  const int32_t aim = p.Angle[s];
  const int32_t tx = Step(false, aim, 8), ty = Step(true, aim, 8);
  ASSERT_LT(tx, 0);
  ShipAt(600, 100);  // the heading stays the one aimed at launch
  for (int i = 1; i <= 10; ++i) {
    Frame();
    EXPECT_EQ(p.DY[s], -i);
    EXPECT_EQ(p.DX[s], 0);
  }
  for (int i = 1; i <= 20; ++i) {
    const int32_t dx = p.DX[s], dy = p.DY[s];
    Frame();
    EXPECT_EQ(p.DX[s], dx + (dx < tx ? 1 : dx > tx ? -1 : 0)) << i;
    EXPECT_EQ(p.DY[s], dy + (dy < ty ? 1 : dy > ty ? -1 : 0)) << i;
  }
  EXPECT_EQ(p.DX[s], tx);
  EXPECT_EQ(p.DY[s], ty);
  EXPECT_EQ(p.Angle[s], aim);
}

// Missiles of variants 2 and 3 veer left or right for 15 frames.
TEST_F(EnemyShots, MissileVeers) {
  for (int32_t v : {2, 3}) {
    SetUp();
    SpawnCharacter(kind::Missile, 320, 300, 0, v);
    const int32_t s = SlotsOf(kind::Missile).at(0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(CharacterPool.DX[s], v == 2 ? -10 : 10) << v;
    EXPECT_EQ(CharacterPool.DY[s], 0) << v;
  }
}

// A missile's trail holds only points it has visited: one more piece each
// frame up to four behind the head, each marking its cells.
TEST_F(EnemyShots, MissileTrailGrowsFromVisitedPoints) {
  SpawnCharacter(kind::Missile, 100, 240, 0, 1);
  const int32_t s = SlotsOf(kind::Missile).at(0);
  auto& p = CharacterPool;
  p.Mode[s] = 5;     // no launch
  p.Param[s] = 100;  // no homing
  p.DX[s] = 40;      // pieces 5 cells apart
  const int cells_per_piece = 9;
  for (int frame = 1; frame <= 6; ++frame) {
    Frame();
    int painted = 0;
    for (int32_t v : TerrainGrid.Cells) painted += v == kind::Missile;
    EXPECT_EQ(painted, cells_per_piece * std::min(frame + 1, 5)) << frame;
  }
  EXPECT_EQ(p.X[s], 100 + 6 * 40);
  EXPECT_EQ(p.PartX3[s], 100 + 2 * 40);
}

// A missile at rest is nudged away from the middle after three frames.
TEST_F(EnemyShots, MissileAtRestIsNudged) {
  for (int32_t x : {200, 400}) {
    SetUp();
    SpawnCharacter(kind::Missile, x, 240, 0, 1);
    const int32_t s = SlotsOf(kind::Missile).at(0);
    CharacterPool.Mode[s] = 5;
    CharacterPool.Param[s] = 100;
    Frame();
    Frame();
    EXPECT_EQ(CharacterPool.DX[s], 0);
    Frame();
    EXPECT_EQ(CharacterPool.DX[s], x < 320 ? -2 : 2) << x;
  }
}

// Falling orbs: y steps from their starting DY, gaining 1 a frame up to 10.
TEST_F(EnemyShots, BallisticOrbsRiseThenFall) {
  struct Case {
    int32_t kind, dy;
    std::vector<int32_t> steps;
  } const cases[] = {
      {kind::Orb, -15, {-15, -14, -13, -12, -11, -10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2}},
      {kind::OrbFastest, 12, {12, 10, 10, 10}},  // the walker's dropped orbs
      {kind::Orb, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dy);
    SetUp();
    const int32_t s = SpawnCharacter(c.kind, 320, 200, 0, 2);
    ASSERT_GT(s, 0);
    CharacterPool.DY[s] = c.dy;
    std::vector<int32_t> steps;
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const int32_t y = CharacterPool.Y[s];
      Frame();
      steps.push_back(CharacterPool.Y[s] - y);
    }
    EXPECT_EQ(steps, c.steps);
  }
}

// Aimed orbs and clusters take their heading once, on their first frame,
// and fly straight on at their speed.
TEST_F(EnemyShots, AimedShotsKeepTheirFirstHeading) {
  struct Case {
    int32_t kind, variant, speed;
  } const cases[] = {{kind::Orb, 1, 2},     {kind::OrbFast, 1, 5}, {kind::OrbFaster, 1, 8},
                     {kind::OrbFastest, 1, 12}, {kind::Cluster, 1, 5}, {kind::WideCluster, 1, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    SetUp();
    ShipAt(100, 440);
    SpawnCharacter(c.kind, 320, 100, 0, c.variant);
    const int32_t k = c.kind <= kind::OrbFastest ? kind::Orb : c.kind;
    const int32_t s = SlotsOf(k).at(0);
    const int32_t aim = AngleTo(320, 100, 100, 440);
    for (int i = 1; i <= 3; ++i) {
      const int32_t x = CharacterPool.X[s], y = CharacterPool.Y[s];
      Frame();
      EXPECT_EQ(CharacterPool.Angle[s], aim);
      EXPECT_EQ(CharacterPool.X[s] - x, Step(false, aim, c.speed)) << i;
      EXPECT_EQ(CharacterPool.Y[s] - y, Step(true, aim, c.speed)) << i;
      ShipAt(600, 0);
    }
  }
}

// Homing shots steer one step every other frame, up to 8 px a frame.
TEST_F(EnemyShots, HomingShotsSteerEveryOtherFrame) {
  ShipAt(600, 460);
  SpawnCharacter(kind::HomingShotB, 100, 100, 1, 2);  // thrown up-left (-4, -4)
  const int32_t s = SlotsOf(kind::HomingShotB).at(0);
  std::vector<int32_t> dx;
  for (int i = 0; i < 30; ++i) {
    Frame();
    dx.push_back(CharacterPool.DX[s]);
  }
  // Cycle2 runs 1, 2, 1, ...: a turn on frames 1, 3, 5, ...
  const std::vector<int32_t> first = {-3, -3, -2, -2, -1, -1, 0, 0, 1, 1};
  EXPECT_EQ(std::vector<int32_t>(dx.begin(), dx.begin() + 10), first);
  EXPECT_EQ(dx.back(), 8);
  EXPECT_EQ(CharacterPool.DY[s], 8);
}

// Straight shots move by their spawn steps and go once above y -100.
TEST_F(EnemyShots, StraightShotsLeaveAtTheTop) {
  SpawnCharacter(kind::Shot, 320, -98, 0, 0);
  const int32_t s = SlotsOf(kind::Shot).at(0);
  CharacterPool.DY[s] = -1;
  Frame();
  EXPECT_EQ(CharacterPool.Y[s], -99);
  EXPECT_EQ(CharacterPool.Kind[s], kind::Shot);
  Frame();
  Frame();
  EXPECT_EQ(CharacterPool.Kind[s], kind::Free);
}

}  // namespace
