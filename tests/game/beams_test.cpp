#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/beams.h"
#include "game/cell_grid.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/random.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

struct Point {
  int32_t x, y;
};

class Beams : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    BuildStepTables();
    SetRandSeed(kStartRandSeed);
    BuildRandomTables();
    BeamTable = {};
    BeamState = {};
    SparkPool = {};
    TerrainGrid = {};
    HitGrid = {};
    ShipState = {};
    PowerUpState = {};
    FrameClock = {};
    ScreenFlash = {};
    FrameClock.StageFrame = 300;
  }
  static std::vector<Point> Points(int32_t kind = -1) {
    std::vector<Point> pts;
    for (int32_t s = 0; s < kBeamPoints; ++s)
      if (BeamTable.Kind[s] != kBeamFree && (kind < 0 || BeamTable.Kind[s] == kind))
        pts.push_back({BeamTable.X[s], BeamTable.Y[s]});
    return pts;
  }
  static int32_t LiveSparks() {
    int32_t n = 0;
    for (int32_t s = kFirstSpark; s <= kLastSpark; ++s) n += SparkPool.Active[s] != 0;
    return n;
  }
  static bool OffLimits(const Point& p) { return p.x < -10 || p.x > 650 || p.y < -10 || p.y > 490; }
};

TEST_F(Beams, DockedPodsShieldStopsEnemyBeamsOnly) {
  // The shield box: x strictly within ShipX +- 48 (+ view offset), y
  // strictly within ShipY - 70 .. ShipY.
  ShipState.ShipX = 320, ShipState.ShipY = 400, ShipState.ViewOffsetX = 10;
  const auto in_box = [](const Point& p) { return 282 < p.x && p.x < 378 && 330 < p.y && p.y < 400; };
  struct Case {
    int32_t pod, kind;
    bool stopped;
  } cases[] = {{4, kBeamEnemy, true}, {4, kBeamEnemyPassing, true}, {0, kBeamEnemy, false}, {4, kBeamPlayer, false}};
  for (const auto& c : cases) {
    BeamTable = {};
    SparkPool = {};
    TerrainGrid = {};
    PowerUpState.HelperPodSlot = c.pod;
    TraceBeam(330, 270, 330, 470, c.kind);
    const auto pts = Points();
    int32_t inside = 0;
    for (const auto& p : pts) inside += in_box(p);
    ASSERT_FALSE(pts.empty());
    if (c.stopped) {
      EXPECT_EQ(inside, 0) << c.kind;
      EXPECT_GE(LiveSparks(), 30) << c.kind;
      EXPECT_GT(pts.back().y, 320) << "ends at the box's edge";
      EXPECT_EQ(GetTerrainCell(pts.back().x, 390), 0) << "no marks beyond it";
    } else {
      EXPECT_GT(inside, 0) << c.pod << " " << c.kind;
    }
  }
}

TEST_F(Beams, AShieldCellEndsTheBeam) {
  // A row of 99 at y 296..303 that every enemy beam must cross.
  for (int32_t x = 0; x < 640; x += 8) MarkHitCells(x, 296, 0, 0, kHitPodShield);
  for (int32_t kind : {kBeamEnemy, kBeamEnemyPassing}) {
    BeamTable = {};
    TraceBeam(320, 200, 320, 460, kind);
    const auto pts = Points();
    ASSERT_FALSE(pts.empty());
    for (const auto& p : pts) EXPECT_LT(p.y, 296) << kind;
    EXPECT_GE(pts.back().y, 290) << kind;
  }
  // Whatever its kind, a beam starting on a shield cell stores nothing.
  for (int32_t kind : {kBeamPlayer, kBeamEnemy, kBeamEnemyPassing}) {
    BeamTable = {};
    TraceBeam(320, 300, 320, 460, kind);
    EXPECT_TRUE(Points().empty()) << kind;
  }
}

TEST_F(Beams, EndsAtItsTargetUnlessItPassesIt) {
  struct Case {
    int32_t x, y, tx, ty, frame;
  } cases[] = {{320, 100, 320, 200, 300}, {100, 240, 180, 240, 17}, {500, 400, 440, 330, 255},
                {320, 400, 320, 300, 40}};
  int reached = 0;
  for (const auto& c : cases) {
    FrameClock.StageFrame = c.frame;
    BeamTable = {};
    BeamState.BeamPhase = 0;
    TraceBeam(c.x, c.y, c.tx, c.ty, kBeamEnemy);
    auto pts = Points();
    ASSERT_FALSE(pts.empty());
    // The wobble is no aim: a beam that drifts past its target runs on to
    // the edge; one that comes within 10 pixels ends at that point.
    size_t first_near = pts.size();
    for (size_t i = 0; i < pts.size() && first_near == pts.size(); ++i)
      if (std::abs(pts[i].x - c.tx) <= 10 && std::abs(pts[i].y - c.ty) <= 10) first_near = i;
    if (first_near < pts.size()) {
      ++reached;
      EXPECT_EQ(first_near, pts.size() - 1) << c.frame;
    } else {
      EXPECT_TRUE(OffLimits(pts.back())) << c.frame;
    }
    BeamTable = {};
    BeamState.BeamPhase = 0;
    TraceBeam(c.x, c.y, c.tx, c.ty, kBeamEnemyPassing);
    pts = Points();
    ASSERT_FALSE(pts.empty());
    EXPECT_TRUE(OffLimits(pts.back())) << "runs on to the screen's edge " << pts.back().x << "," << pts.back().y;
  }
  EXPECT_GE(reached, 2);
}

TEST_F(Beams, PassingBeamRunsStraightNearItsTargetsHeight) {
  // Straight down from (320, 100) toward y 200: every turn from the 5th
  // point on lies within y 100..210, so the beam keeps the base direction
  // (straight down) until it leaves that band.
  TraceBeam(320, 100, 320, 200, kBeamEnemyPassing);
  const auto pts = Points();
  ASSERT_GT(pts.size(), 20u);
  for (size_t i = 5; i < pts.size() && pts[i].y <= 210; ++i) EXPECT_EQ(pts[i].x, pts[4].x) << i;
  bool wobbles_after = false;
  for (size_t i = 5; i < pts.size(); ++i) wobbles_after |= pts[i].x != pts[4].x;
  EXPECT_TRUE(wobbles_after);
}

TEST_F(Beams, EachTraceWobblesDifferently) {
  TraceBeam(320, 50, 320, 470, kBeamEnemy);
  const auto first = Points();
  EXPECT_EQ(BeamState.BeamPhase, 53);
  BeamTable = {};
  TraceBeam(320, 50, 320, 470, kBeamEnemy);
  EXPECT_EQ(BeamState.BeamPhase, 106);
  const auto second = Points();
  bool differ = first.size() != second.size();
  for (size_t i = 0; !differ && i < first.size(); ++i) differ = first[i].x != second[i].x;
  EXPECT_TRUE(differ);
  // The same phase and frame give the same beam: the wobble is fixed.
  BeamTable = {};
  BeamState.BeamPhase = 53;
  TraceBeam(320, 50, 320, 470, kBeamEnemy);
  const auto again = Points();
  ASSERT_EQ(again.size(), second.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].x, second[i].x) << i;
}

TEST_F(Beams, AStartOffTheLimitsStoresOnePoint) {
  for (const Point& start : {Point{700, 100}, Point{-11, 240}, Point{320, 491}, Point{320, -11}}) {
    BeamTable = {};
    TraceBeam(start.x, start.y, 320, 240, kBeamEnemy);
    const auto pts = Points();
    ASSERT_EQ(pts.size(), 1u) << start.x << "," << start.y;
    EXPECT_EQ(pts[0].x, start.x);
    EXPECT_EQ(pts[0].y, start.y);
  }
}

TEST_F(Beams, PlayerBeamsMarkHitsEnemyBeamsMarkTerrain) {
  TraceBeam(100, 100, 100, 400, kBeamPlayer);
  EXPECT_EQ(GetHitCell(100, 100), kHitBurst);
  EXPECT_EQ(GetHitCell(84, 84), kHitBurst);  // 4 by 4 cells from 16 up and left
  EXPECT_EQ(GetTerrainCell(100, 100), 0);
  TraceBeam(500, 100, 500, 400, kBeamEnemy);
  EXPECT_EQ(GetTerrainCell(500, 100), kTerrainEnemyBeam);
  EXPECT_EQ(GetHitCell(500, 100), 0);
  // Terrain marks keep walls: a wall cell is not overwritten by the beam.
  TerrainGrid = {};
  BeamTable = {};
  MarkTerrainCells(300, 100, 0, 0, 15);
  TraceBeam(300, 100, 300, 400, kBeamEnemyPassing);
  EXPECT_EQ(GetTerrainCell(300, 100), 15);
  EXPECT_EQ(GetTerrainCell(300, 108), kTerrainEnemyBeam);
}

TEST_F(Beams, SparksEveryFifthPointAndFreeSlotsOnly) {
  struct Case {
    int32_t phase, kind, per_spark;
  } cases[] = {{0, kBeamEnemy, 3}, {3, kBeamEnemy, 3}, {0, kBeamPlayer, 5}};
  for (const auto& c : cases) {
    BeamTable = {};
    SparkPool = {};
    BeamState.BeamPhase = c.phase;
    TraceBeam(320, 20, 320, 470, c.kind);
    const auto n = static_cast<int32_t>(Points().size());
    EXPECT_EQ(LiveSparks(), (n + c.phase % 5) / 5 * c.per_spark) << c.phase << " " << c.kind << " " << n;
  }
  // Occupied slots are passed over; with the table full the beam stops.
  BeamTable = {};
  for (int32_t s = 0; s < kBeamPoints - 2; ++s) BeamTable.Kind[s] = kBeamEnemy;
  BeamTable.Kind[kBeamPoints - 2] = kBeamFree;
  TraceBeam(320, 20, 320, 470, kBeamPlayer);
  EXPECT_EQ(Points(kBeamPlayer).size(), 2u);
  EXPECT_EQ(BeamTable.X[kBeamPoints - 2], 320);
  EXPECT_EQ(BeamTable.Y[kBeamPoints - 2], 20);
}

TEST_F(Beams, AttackTracesFourTurningBeamsAndDrawingEmptiesTheTable) {
  FrameClock.StageFrame = 9;  // a = 90: up, then right, down, left
  SetRandSeed(1234);
  const bool flash = Random(3) == 0;
  SetRandSeed(1234);
  BeamAttack(320, 240, kBeamPlayer, 1);
  EXPECT_EQ(ScreenFlash.FlashTimer252, flash ? 1 : 0);
  EXPECT_EQ(BeamState.BeamPhase, 4 * 53);
  EXPECT_EQ(BeamState.BeamTargetX, 320 - 7000);
  EXPECT_EQ(BeamState.BeamTargetY, 240);
  bool up = false, right = false, down = false, left = false;
  for (const auto& p : Points(kBeamPlayer)) {
    up |= p.y < 20;
    right |= p.x > 620;
    down |= p.y > 460;
    left |= p.x < 20;
  }
  EXPECT_TRUE(up && right && down && left);
  EXPECT_EQ(GetHitCell(320, 240), kHitBurst);

  // Sheet 0: the cores fill only the top-left 12 by 12 of their 24 by 24
  // frames, the glows all of it, so a glow shows beside its core.
  for (int32_t f = 0; f < 8; ++f) {
    Paint(0, 387 + 25 * f, 57, 387 + 25 * f + 11, 57 + 11, 7);
    Paint(0, 387 + 25 * f, 82, 387 + 25 * f + 23, 82 + 23, 9);
  }
  BeamTable = {};
  for (int32_t s = 0; s < 5; ++s) {
    BeamTable.Kind[s] = s == 4 ? kBeamEnemy : kBeamPlayer;
    BeamTable.X[s] = 100 + 60 * s;
    BeamTable.Y[s] = 200;
  }
  BeamAttack(-1, -1, 1, 2);
  for (int32_t s = 0; s < 5; ++s) {
    const int32_t x = 100 + 60 * s;
    EXPECT_EQ(Back().At(x - 12, 188), 7) << s;                    // the core's corner
    EXPECT_EQ(Back().At(x + 11, 211), s == 3 ? 9 : 0) << s;       // only slot 3 glows
    EXPECT_EQ(Back().At(x - 13, 188), 0) << s;
  }
  EXPECT_TRUE(Points().empty());
}

}  // namespace
