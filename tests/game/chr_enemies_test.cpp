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
using testutil::TimesPlayed;

// Age at which the map's flyers come to life on their next frame.
constexpr int32_t kWakeUp = 180;

class Enemies : public testutil::CharacterTest {
 protected:
  static void ShipAt(int32_t x, int32_t y) { testutil::ShipAt(x, y); }
  static void Frame(int32_t scroll = 0) { testutil::CharacterFrame(scroll); }

  static int Live(int32_t k) { return static_cast<int>(testutil::SlotsOfKind(k).size()); }
  static int Bullets(int32_t k) {
    int n = 0;
    for (int s = kBulletFirst; s <= kBulletLast; ++s) n += ParticlePool.Kind[s] == k;
    return n;
  }
  static int PaintedCells() {
    int n = 0;
    for (int32_t v : TerrainGrid.Cells) n += v != 0;
    return n;
  }
  // The first slot holding kind k.
  static int32_t SlotOf(int32_t k) {
    const auto slots = testutil::SlotsOfKind(k);
    return slots.empty() ? 0 : slots.front();
  }
};

// Map-placed flyers stay where they were put, unseen and harmless, for their
// first 180 frames, and come to life on the 181st.
TEST_F(Enemies, FlyersSleepFor180Frames) {
  for (int32_t k : {kind::Ambusher, kind::Diver, kind::Looper}) {
    SCOPED_TRACE(k);
    SetUp();
    ShipAt(100, 420);
    SpawnCharacter(k, 400, -50, 0, 1);
    const int32_t s = SlotOf(k);
    for (int i = 1; i <= 180; ++i) {
      Frame(1);
      ASSERT_EQ(CharacterPool.X[s], 400) << i;
      ASSERT_EQ(CharacterPool.Y[s], -50) << i;
      ASSERT_EQ(PaintedCells(), 0) << i;
    }
    Frame(1);
    EXPECT_EQ(CharacterPool.Kind[s], k);
    EXPECT_GT(CharacterPool.Y[s], -50);  // all three head down
    EXPECT_GT(PaintedCells(), 0);
  }
}

// An ambusher has one chance to fire: a ring or burst on its cell spoils it.
TEST_F(Enemies, AmbusherFiresAtMostOnce) {
  struct Case {
    int32_t hit_value, bullets;
  } const cases[] = {{0, 10}, {3, 10}, {10, 10}, {11, 0}, {12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hit_value);
    SetUp();
    ShipAt(380, 300);  // 200 below, 60 aside: in reach, not yet below its nose
    SpawnCharacter(kind::Ambusher, 320, 100, 0, 1);
    const int32_t s = SlotOf(kind::Ambusher);
    CharacterPool.Counter4[s] = kWakeUp;
    ClearCellGrid(kHitGridId);
    MarkHitCells(320, 100, 0, 0, c.hit_value);
    ClearCellGrid(kTerrainGridId);
    UpdateCharacters(0, 0);
    EXPECT_EQ(Bullets(kBulletWallStopped), c.bullets);
    EXPECT_EQ(CharacterPool.Aux[s], 1);
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(Bullets(kBulletWallStopped), c.bullets);  // never again
  }
}

// A diver that reaches the ship's height drops three shots and veers off
// at speed 20, banking as it goes.
TEST_F(Enemies, DiverDropsThreeShotsAndVeers) {
  ShipAt(200, 300);
  SpawnCharacter(kind::Diver, 400, 120, 0, 1);
  const int32_t s = SlotOf(kind::Diver);
  CharacterPool.Counter4[s] = kWakeUp;
  Frame();
  EXPECT_EQ(CharacterPool.Mode[s], 1);
  EXPECT_EQ(CharacterPool.Angle[s], 150);  // up and away to the left of it
  EXPECT_EQ(CharacterPool.Speed[s], 20);
  std::vector<std::pair<int32_t, int32_t>> steps;
  for (int t = kFirstCharacterSlot; t <= kLastCharacterSlot; ++t)
    if (CharacterPool.Kind[t] == kind::Shot) {
      EXPECT_EQ(CharacterPool.X[t], CharacterPool.X[s]);
      EXPECT_EQ(CharacterPool.Y[t], CharacterPool.Y[s]);
      steps.push_back({CharacterPool.DX[t], CharacterPool.DY[t]});
    }
  EXPECT_EQ(steps, (std::vector<std::pair<int32_t, int32_t>>{{0, 3}, {-1, 2}, {1, 2}}));
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(CharacterPool.Phase[s], 0);  // banked fully left
  EXPECT_EQ(Live(kind::Shot), 3);        // no more shots
}

// A looper that comes within 100 px of the ship loops over the top: heading
// left it turns clockwise and drifts right, heading right the other way.
TEST_F(Enemies, LooperLoopsOverTheTopTheWayItHeaded) {
  struct Case {
    int32_t ship_x;
    int32_t mode;    // clockwise 1, anticlockwise 2
    int32_t turn;    // degrees a frame
    int32_t drift;   // px a frame besides its step
  } const kCases[] = {{300, 1, -8, 2}, {340, 2, 8, -2}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.ship_x);
    SetUp();
    ShipAt(c.ship_x, 400);
    SpawnCharacter(kind::Looper, 320, 200, 0, 1);
    const int32_t s = SlotOf(kind::Looper);
    auto& p = CharacterPool;
    p.Counter4[s] = kWakeUp;
    Frame();
    ASSERT_EQ(p.Mode[s], c.mode);
    while (p.Param[s] < 25) Frame();
    for (int i = 0; i < 5; ++i) {
      const int32_t angle = p.Angle[s], x = p.X[s];
      Frame();
      EXPECT_EQ((p.Angle[s] - angle + 360) % 360, (c.turn + 360) % 360);
      EXPECT_EQ(p.X[s] - x, DirectionTables.DirDX[angle][6] + c.drift);
    }
  }
}

// After its loop a looper flees straight away from the ship, re-aiming
// every frame, unless its heading happens to be exactly 3.
TEST_F(Enemies, LooperFleesAwayFromTheShip) {
  ShipAt(100, 400);
  SpawnCharacter(kind::Looper, 320, 200, 0, 1);
  const int32_t s = SlotOf(kind::Looper);
  auto& p = CharacterPool;
  p.Counter4[s] = kWakeUp;
  p.Mode[s] = 1;  // looping clockwise
  p.Param[s] = 301;  // its loop is over; 301 keeps it from shooting
  for (int32_t ship_x : {100, 500, 320}) {
    ShipAt(ship_x, 400);
    Frame();
    EXPECT_EQ(p.Mode[s], 3);
    EXPECT_EQ(p.Speed[s], 10);
    EXPECT_EQ(p.Angle[s], AngleTo(ship_x, 400, p.X[s], p.Y[s]));
  }
  p.Angle[s] = 3;
  const int32_t x = p.X[s], y = p.Y[s];
  Frame();
  EXPECT_EQ(p.Angle[s], 3);
  EXPECT_EQ(p.X[s], x + DirectionTables.DirDX[3][10]);
  EXPECT_EQ(p.Y[s], y + DirectionTables.DirDY[3][10]);
}

// A gunner fires every 31 frames; one dropped from a hatch first slides in
// and holds its fire for 20 frames.
TEST_F(Enemies, GunnerFireCycle) {
  struct Case {
    int32_t variant;
    std::vector<int> fire_frames;
  } const cases[] = {{1, {1, 32, 63, 94}}, {2, {20, 51, 82}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    SetUp();
    ShipAt(100, 420);
    SpawnCharacter(kind::Gunner, 600, 200, 0, c.variant);
    const int32_t s = SlotOf(kind::Gunner);
    std::vector<int> fired;
    for (int i = 1; i <= 100; ++i) {
      const int before = TimesPlayed(23);
      Frame();
      if (TimesPlayed(23) > before) fired.push_back(i);
    }
    EXPECT_EQ(fired, c.fire_frames);
    EXPECT_EQ(CharacterPool.X[s], c.variant == 2 ? 300 : 600);
  }
  EXPECT_EQ(Bullets(kBulletWallCrossingAWhile), 3 * 15);
}

// The carrier's guns fire left of x 600, its shrapnel left of 550, and its
// homing shots and shrapnel come only once the map has passed row 300.
TEST_F(Enemies, CarrierSalvosAndExtras) {
  struct Case {
    int32_t x, map_row, salvos, homing, debris;
  } const cases[] = {
      {500, 300, 2, 0, 0}, {500, 301, 2, 4, 3}, {560, 301, 2, 4, 0}, {601, 301, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " row " << c.map_row);
    SetUp();
    ShipAt(300, 440);
    ScrollState.MapRow = c.map_row;
    SpawnCharacter(kind::Carrier, c.x, 250, 0, 1);
    CharacterPool.Mode[SlotOf(kind::Carrier)] = 1;  // holding its height
    Frame();                                         // every gun's cycle is at 1
    EXPECT_EQ(TimesPlayed(24), c.salvos);
    EXPECT_EQ(Bullets(kBulletWallCrossingAWhile), c.salvos * 35);
    EXPECT_EQ(Live(kind::HomingShotB), c.homing);
    EXPECT_EQ(Live(kind::Debris), c.debris);
  }
}

// A splitter's pieces slide left at 5, 10 or 15 px a frame while they open,
// then rest; a hop request lifts it 50 px over 5 frames.
TEST_F(Enemies, SplitterSlidesAndHops) {
  struct Case {
    int32_t mode, dx, dy;
  } const cases[] = {{1, 0, 0}, {2, -75, 0}, {3, -150, 0}, {4, -225, 0}, {6, 0, -50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    SetUp();
    SpawnCharacter(kind::Splitter, 400, 200, 0, 1);
    const int32_t s = SlotOf(kind::Splitter);
    CharacterPool.Mode[s] = c.mode;
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(CharacterPool.X[s] - 400, c.dx);
    EXPECT_EQ(CharacterPool.Y[s] - 200, c.dy);
    EXPECT_EQ(CharacterPool.Mode[s], 5);
  }
}

// Thrown bombs and shrapnel slow sideways to -1..1 and fall at a capped
// speed, 7 for bombs and 4 for shrapnel.
TEST_F(Enemies, ThrownThingsSettleIntoAFall) {
  SpawnCharacter(kind::Bomb, 300, 300, 0, 1);   // (-8, -8)
  SpawnCharacter(kind::Debris, 300, 300, 1, 4);  // (4, -3)
  const int32_t bomb = SlotOf(kind::Bomb), debris = SlotOf(kind::Debris);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(CharacterPool.DX[bomb], -1);
  EXPECT_EQ(CharacterPool.DY[bomb], 7);
  EXPECT_EQ(CharacterPool.DX[debris], 1);
  EXPECT_EQ(CharacterPool.DY[debris], 4);
}

// The beam pod opens, fires its beam for 16 frames of each 151-frame
// cycle; on stage 3 past map row 625 it never fires and climbs away.
TEST_F(Enemies, BeamPodFiresUnlessItWithdraws) {
  struct Case {
    int32_t stage, map_row, beams;
    bool leaves;
  } const cases[] = {{1, 700, 2, false}, {3, 625, 2, false}, {3, 626, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " row " << c.map_row);
    SetUp();
    ScrollState.Stage = c.stage;
    ScrollState.MapRow = c.map_row;
    SpawnCharacter(kind::BeamPod, 320, -50, 0, 1);
    const int32_t s = SlotOf(kind::BeamPod);
    for (int i = 0; i < 360; ++i) Frame();
    EXPECT_EQ(TimesPlayed(26), c.beams);
    EXPECT_EQ(CharacterPool.Kind[s] == kind::Free, c.leaves);
  }
}

// Hatches drop a gunner at frame 50 of their cycle while the ship is below;
// missile pods launch every 31 frames between y 50 and 400.
TEST_F(Enemies, HatchesAndMissilePodsLaunch) {
  SpawnCharacter(kind::Hatch, 200, 100, 0, 1);
  SpawnCharacter(kind::MissilePod, 450, 100, 0, 1);
  ShipAt(320, 420);
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_EQ(Live(kind::Gunner), 1);
  EXPECT_EQ(CharacterPool.Aux2[SlotOf(kind::Gunner)], 2);
  EXPECT_EQ(TimesPlayed(22), 1);  // at frame 31
  ShipAt(320, 40);
  for (int i = 0; i < 71; ++i) Frame();
  EXPECT_EQ(Live(kind::Gunner), 1);  // the ship above: no more
  EXPECT_EQ(TimesPlayed(22), 3);     // frames 62 and 93
}

// A walker walks in, brakes and drops, rises to fight, fires its fan every
// 70 frames and drops two orbs every 15 stage frames from the 20th to the
// 70th frame of each cycle; after 400 frames it fires three beams and
// leaves upward.
TEST_F(Enemies, WalkerLifeCycle) {
  ShipAt(320, 440);
  SpawnCharacter(kind::Walker, -100, 100, 0, 1);
  const int32_t s = SlotOf(kind::Walker);
  auto& p = CharacterPool;
  std::vector<int32_t> states;
  int fight_from = 0;
  std::vector<int> fans, drops;
  for (int i = 1; p.Kind[s] == kind::Walker && i < 1000; ++i) {
    const int32_t before = p.Mode[s];
    const int fan = TimesPlayed(24), drop = TimesPlayed(22);
    Frame();
    if (states.empty() || states.back() != p.Mode[s]) states.push_back(p.Mode[s]);
    // A change of state shows only from the next frame on.
    if (p.Mode[s] != before && p.Mode[s] != 4) {
      EXPECT_LE(p.Mode[s], before + 1);
    }
    if (p.Mode[s] == 3 && fight_from == 0) fight_from = i;
    if (TimesPlayed(24) > fan) fans.push_back(i - fight_from);
    if (TimesPlayed(22) > drop) drops.push_back(i - fight_from);
    if (p.Mode[s] == 3) {
      EXPECT_GE(p.PartX2[s], 30);
      EXPECT_LE(p.PartY1[s], 10);
    }
  }
  EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(TimesPlayed(8), 1);
  EXPECT_EQ(TimesPlayed(26), 1);
  ASSERT_GT(fight_from, 0);
  // The fighting state's own frames, counted from 1 on its first.
  for (size_t k = 0; k < fans.size(); ++k) EXPECT_EQ(fans[k], 70 * int(k + 1)) << k;
  EXPECT_GE(fans.size(), 3u);
  for (int d : drops) {
    const int c = (d - 1) % 70 + 1;
    EXPECT_GE(c, 20) << d;
    EXPECT_EQ((fight_from + d) % 15, 0) << d;
  }
  EXPECT_GE(drops.size(), 10u);
}

// The walker's dropped orbs leave from its feet as falling orbs.
TEST_F(Enemies, WalkerDropsOrbsFromItsFeet) {
  ShipAt(600, 440);
  SpawnCharacter(kind::Walker, 320, 140, 0, 1);
  const int32_t s = SlotOf(kind::Walker);
  auto& p = CharacterPool;
  p.Mode[s] = 3;
  p.Counter2[s] = 29;
  p.DX[s] = p.DY[s] = 0;
  p.PartX1[s] = -70, p.PartX2[s] = 70, p.PartY1[s] = p.PartY2[s] = 10;
  FrameClock.StageFrame = 29;  // the next frame is 30, a multiple of 15
  Frame();
  std::vector<std::pair<int32_t, int32_t>> orbs;
  for (int t = kFirstCharacterSlot; t <= kLastCharacterSlot; ++t)
    if (p.Kind[t] == kind::Orb) {
      EXPECT_EQ(p.Aux[t], 2);
      orbs.push_back({p.X[t], p.Y[t]});
    }
  // Legs lifted by 4 to 6, feet 65 below; spawned orbs have not moved yet.
  EXPECT_EQ(orbs, (std::vector<std::pair<int32_t, int32_t>>{{320 - 72, 140 + 71}, {320 + 73, 140 + 71}}));
}

}  // namespace
