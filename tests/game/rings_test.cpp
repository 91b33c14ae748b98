#include <gtest/gtest.h>

#include <vector>

#include "game/cell_grid.h"
#include "game/rings.h"
#include "game/step_tables.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

class Rings : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    BuildCircleTables();
    BuildDotStencils();
    RingPool = {};
    HitGrid = {};
  }
  void ClearBack() { platform::ColourFill(Back(), {0, 0, 640, 480}, 0); }

  // The radius each frame's drawing used, read from the core of the point
  // straight below the centre (320, 20); -1 for a frame that drew nothing.
  std::vector<int32_t> DrawnRadii(int frames) {
    std::vector<int32_t> radii;
    for (int f = 0; f < frames; ++f) {
      ClearBack();
      UpdateRings();
      int32_t r = Drawn() == Box{} ? -1 : -2;
      for (int32_t k = 0; 20 + 6 * k <= kRingDrawMaxY; ++k)
        if (Back().At(320, 20 + 6 * k) == 200) r = k;
      radii.push_back(r);
    }
    return radii;
  }
};

TEST_F(Rings, GrowDrawAndRetire) {
  struct Case {
    int32_t r0, speed, max_r;
    std::vector<int32_t> radii;
  } cases[] = {
      // drawn with radii 2 to 16, one a frame, then gone
      {1, 1, 15, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, -1, -1}},
      // passes its maximum at once: drawn once at 7
      {4, 3, 5, {7, -1, -1}},
      // reaches the table's end before its maximum: never drawn at 100
      {80, 20, 200, {-1, -1}},
      {1, 3, 64, {4, 7, 10}},
  };
  for (const auto& c : cases) {
    RingPool = {};
    SpawnRing(320, 20, c.r0, c.speed, c.max_r, 200, 201, kRingHarmless);
    EXPECT_EQ(DrawnRadii(static_cast<int>(c.radii.size())), c.radii) << c.r0 << "/" << c.max_r;
    if (c.radii.back() == -1) {
      EXPECT_EQ(RingPool.Kind[kFirstRing], kRingFree);
    }
  }
}

TEST_F(Rings, RadiusZeroIsOneStencilOutlineUnderCore) {
  DrawRing(1, 100, 100, 0, 200, 201, 1);
  DrawRing(1, 100, 100, 0, 200, 201, 2);
  EXPECT_EQ(Drawn(), (Box{97, 97, 102, 102}));
  EXPECT_EQ(Back().At(97, 97), 0);    // the stencil's corner leaves the pixel
  EXPECT_EQ(Back().At(98, 97), 201);  // outline
  EXPECT_EQ(Back().At(97, 98), 201);
  EXPECT_EQ(Back().At(98, 98), 200);  // core
  EXPECT_EQ(Back().At(101, 101), 200);
  // Pass 1 alone leaves the core cells untouched.
  ClearBack();
  DrawRing(1, 100, 100, 0, 200, 201, 1);
  EXPECT_EQ(Back().At(98, 98), 0);
}

TEST_F(Rings, PointsNearTheEdgeAreNotStamped) {
  // Centre near the top-left corner, radius 60 pixels: only points with x
  // 6..633 and y 6..473 are stamped, each reaching 3 left/up, 2 right/down.
  DrawRing(1, 20, 20, 10, 200, 201, 1);
  DrawRing(1, 20, 20, 10, 200, 201, 2);
  const Box b = Drawn();
  EXPECT_GE(b.l, 3);
  EXPECT_GE(b.t, 3);
  EXPECT_EQ(b.r, 20 + 59 + 2);  // CircleDX[180][10] is 59
  EXPECT_EQ(b.b, 20 + 60 + 2);
  ClearBack();
  DrawRing(1, 630, 470, 10, 200, 201, 2);
  EXPECT_LE(Drawn().r, 635);
  EXPECT_LE(Drawn().b, 475);
}

TEST_F(Rings, NothingIsDrawnWithoutTheLock) {
  Back().FailNextLocks(media::kLockRetries);
  DrawRing(1, 320, 240, 5, 200, 201, 1);
  EXPECT_EQ(Drawn(), Box{});
  Back().FailNextLocks(media::kLockRetries - 1);  // the last try succeeds
  DrawRing(1, 320, 240, 5, 200, 201, 1);
  EXPECT_NE(Drawn(), Box{});
  EXPECT_FALSE(Back().IsLocked());
}

TEST_F(Rings, DamagingRingsMarkTheRadiusDrawnLastFrame) {
  SpawnRing(320, 240, 17, 3, 50, 254, 252, kRingDamaging);
  SpawnRing(100, 100, 17, 3, 50, 254, 252, kRingHarmless);
  UpdateRings();  // drawn at radius 20: 120 pixels
  MarkDamagingRings();
  // Each of the 90 points marks 6 by 6 cells from 16 pixels up and left.
  struct Probe { int32_t x, y, value; } probes[] = {
      {320, 360, 11}, {320, 120, 11}, {200, 240, 11}, {440, 240, 11},
      {320 + 85, 240 + 85, 11},  // 45 degrees: 120 / sqrt 2
      {320, 240, 0}, {320, 300, 0}, {320, 400, 0},
      {100, 100, 0}, {100, 220, 0},  // the harmless ring marks nothing
  };
  for (const auto& p : probes) EXPECT_EQ(GetHitCell(p.x, p.y), p.value) << p.x << "," << p.y;
}

TEST_F(Rings, MarksOnlyRowsOnTheScreenAndNeverPastTheTable) {
  // Radius 30 pixels around (320, 10): points above y 0 mark nothing. Cell
  // rows -4 and -3 could be reached only from those points.
  MarkRingHits(2, 320, 10, 5);
  EXPECT_EQ(GetHitCell(320 + 30, 10), 11);
  EXPECT_EQ(GetHitCell(320, 40), 11);
  for (int32_t x = 0; x < 640; x += 8) {
    EXPECT_EQ(GetHitCell(x, -32), 0) << x;
    EXPECT_EQ(GetHitCell(x, -24), 0) << x;
  }
  HitGrid = {};
  RingPool.Kind[1] = kRingDamaging;
  RingPool.Radius[1] = kRingRadiusLimit;  // at the limit: freed, never marked
  RingPool.X[1] = 320, RingPool.Y[1] = 240;
  MarkDamagingRings();
  MarkRingHits(2, 320, 240, -1);
  for (int32_t i = kGridFirstRead; i <= kGridLastWritten; ++i) ASSERT_EQ(HitGrid[i], 0) << i;
}

TEST_F(Rings, TwentyRingsAtMostAndFreedSlotsAreReused) {
  for (int i = 1; i <= 21; ++i) SpawnRing(i, 0, 1, 1, 10, 1, 2, kRingHarmless);
  int live = 0;
  for (int i = 1; i < kRingSlots; ++i) live += RingPool.Kind[i] != kRingFree;
  EXPECT_EQ(live, 20);
  EXPECT_EQ(RingPool.X[20], 20);
  EXPECT_EQ(RingPool.Kind[21], kRingFree);
  RingPool.Kind[7] = kRingFree;
  SpawnRing(99, 98, 3, 2, 40, 5, 6, kRingDamaging);
  EXPECT_EQ(RingPool.X[7], 99);
  EXPECT_EQ(RingPool.Y[7], 98);
  EXPECT_EQ(RingPool.Radius[7], 3);
  EXPECT_EQ(RingPool.Speed[7], 2);
  EXPECT_EQ(RingPool.MaxRadius[7], 40);
  EXPECT_EQ(RingPool.InnerColour[7], 5);
  EXPECT_EQ(RingPool.OutlineColour[7], 6);
  EXPECT_EQ(RingPool.Kind[7], kRingDamaging);
}

}  // namespace
