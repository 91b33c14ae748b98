/*
 * Checks where a spawn request lands in the character pool and what it leaves there. The pool is a
 * set of parallel arrays indexed by slot, so a test works out or states the slot number and then
 * reads the fields at that index. CharacterStartSlot gives the slot where a search begins, and
 * SpawnCharacter takes the first free slot from there upward. Both depend on global state, which
 * the fixture clears before each test. No frame is run here, so the values are those left by the
 * spawn itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/play_state.h"
#include "game/ship.h"

namespace {

using game::CharacterPool;
using game::SpawnCharacter;

class CharacterSpawn : public ::testing::Test {
 protected:
  void SetUp() override {
    CharacterPool = {};
    game::PlayCounters = {};
    game::ScrollState = {};
    // The stage shifts some start slots, for example kind 1 from slot 1 to slot 15 in stage 4, so
    // the fixed slot numbers below need a known stage.
    game::ScrollState.Stage = 1;
    game::ShipState = {};
  }
  // Occupies slots first..last with an inert kind.
  static void Fill(int first, int last) {
    // Both ends are included: Fill(100, 104) takes five slots. Setting Kind is enough to make a
    // slot count as taken.
    for (int s = first; s <= last; ++s) CharacterPool.Kind[s] = 7;
  }
  // The slot a spawn took: the lowest slot that holds the kind.
  static int SlotOf(int kind) {
    for (int s = 1; s <= game::kLastCharacterSlot; ++s)
      if (CharacterPool.Kind[s] == kind) return s;
    // The scan starts at 1, so 0 can stand for a kind that was not found.
    return 0;
  }
};

// One request with the stage it is made in, and the slot where its search must begin.
struct StartSlotCase {
  int32_t kind, variant, stage, slot;
};

// The draw layers: where each request starts its search.
TEST_F(CharacterSpawn, StartSlotsByKindVariantAndStage) {
  // The rows cover three influences. Kind 1 moves from 1 to 15 with the stage. Kind 62 starts at
  // 100 for variant 1 but at 160 for variants 0 and 2. A negative variant sends kind 1001 from 230
  // down to 1, yet leaves kind 21 at 100.
  const StartSlotCase cases[] = {
      {1, 1, 1, 1},       {1, 1, 4, 15},      {4, 1, 4, 15},      {5, 1, 4, 1},      {6, 1, -1, 1},
      {11, 1, 4, 50},     {12, 1, 1, 40},     {13, 1, 4, 70},     {16, 1, 1, 70},    {17, 1, 4, 1},
      {18, 1, 4, 15},     {19, 1, 2, 1},      {20, 1, 4, 15},     {21, 1, 4, 100},   {22, 1, 1, 140},
      {23, 3, 1, 140},    {24, 1, 4, 1},      {25, 1, 1, 180},    {26, 1, 1, 100},   {27, 1, 1, 100},
      {31, 1, 1, 180},    {36, 4, 1, 180},    {37, 1, 1, 130},    {38, 0, 1, 180},   {39, 1, 1, 180},
      {41, 5, 1, 160},    {44, 4, 1, 160},    {50, 1, 1, 220},    {51, 2, 1, 220},   {54, 1, 1, 220},
      {55, 1, 1, 220},    {56, 1, 1, 160},    {61, 1, 1, 160},    {62, 1, 1, 100},   {62, 2, 1, 160},
      {62, 0, 1, 160},    {63, 1, 1, 100},    {65, 1, 1, 100},    {66, 1, 1, 220},   {67, 2, 1, 250},
      {68, 1, 1, 260},    {81, 1, 1, 160},    {84, 1, 1, 160},    {86, 1, 1, 160},   {87, 1, 1, 80},
      {88, 1, 1, 160},    {93, 1, 1, 160},    {95, 2, 1, 160},    {999, 1, 1, 160},  {1001, 1, 1, 230},
      {1001, -1, 1, 1},   {1002, -1, 4, 1},   {1002, 1, 4, 230},  {5, -1, 1, 1},     {21, -1, 4, 100},
  };
  for (const auto& c : cases) {
    // The stage is read from global state, not passed in, so it has to be set before the call.
    game::ScrollState.Stage = c.stage;
    EXPECT_EQ(game::CharacterStartSlot(c.kind, c.variant), c.slot)
        << "kind " << c.kind << " variant " << c.variant << " stage " << c.stage;
  }
}

// The catalogue that the data kit reads must agree with the spawn chain.
TEST_F(CharacterSpawn, CatalogueStartSlotsAgreeWithTheSpawnChain) {
  for (const auto& e : game::kKindCatalogue) {
    // The range includes e.last. The comparison uses variant 1, so start slots that depend on
    // another variant are covered by the table above instead.
    for (int32_t k = e.first; k <= e.last; ++k) {
      game::ScrollState.Stage = 1;
      EXPECT_EQ(game::CharacterStartSlot(k, 1), e.start_slot) << e.name << " " << k;
      game::ScrollState.Stage = 4;
      EXPECT_EQ(game::CharacterStartSlot(k, 1), e.start_slot_stage4) << e.name << " " << k;
    }
  }
}

TEST_F(CharacterSpawn, SpawnTakesTheFirstFreeSlotOfItsRangeAndClearsTheCounters) {
  // With 100 to 104 taken, the brick's search has to end at 105.
  Fill(100, 104);
  // Leftovers in a free slot, as an earlier occupant could leave them. The spawn has to clear the
  // first two.
  CharacterPool.Counter1[105] = 3;
  CharacterPool.Mode[105] = 9;
  CharacterPool.Angle[105] = 77;  // left to the kind
  // A return of 0 is no failure here: the brick was placed, but its slot is not reported.
  EXPECT_EQ(SpawnCharacter(game::kind::Brick, 48, -200, 0, 1), 0);
  EXPECT_EQ(CharacterPool.Kind[105], game::kind::Brick);
  EXPECT_EQ(CharacterPool.X0[105], 48);
  EXPECT_EQ(CharacterPool.Y0[105], -200);
  EXPECT_EQ(CharacterPool.Counter1[105], 0);
  EXPECT_EQ(CharacterPool.Mode[105], 0);
  EXPECT_EQ(CharacterPool.Angle[105], 77);
  EXPECT_EQ(game::PlayCounters.BricksTotal, 1);
}

// A request and the fields it should leave. The kind is checked too, because some requests are
// stored as another one: 52 and 54 become 51, and 62 with variant 4 becomes 57.
struct SetUpCase {
  int32_t kind, variant, param;
  int32_t kind_after, mode, aux, aux2, dx, dy, param_after;
};

TEST_F(CharacterSpawn, PerKindSetUp) {
  // Param is not always kept: for kind 21 with variant 3, the -14 moves to Aux and Param ends at
  // 0, while the satellite row keeps 133 in both Mode and Param.
  const SetUpCase cases[] = {
      // kind, variant, param -> kind, Mode, Aux, Aux2, DX, DY, Param
      {21, 3, -14, 21, 1, -14, 0, 0, 0, 0},  // a burst brick's sideways push
      {21, 1, 0, 21, 0, 0, 0, 0, 0, 0},
      {23, 3, 7, 23, 1, 7, 0, 0, 0, 0},  // pushed falling bricks keep DY 0
      {23, 1, 0, 23, 1, 0, 0, 0, -2, 0},
      {23, 2, 0, 23, 2, 0, 0, 0, -2, 0},
      {23, 5, 0, 23, 0, 0, 0, 0, -2, 0},
      {33, 2, 0, 33, 0, 0, 2, 0, 0, 0},
      {35, 3, 0, 35, 3, 0, 0, 0, 0, 0},
      {35, 5, 0, 35, 0, 0, 0, 0, 0, 0},
      {36, 4, 0, 36, 1, 0, 0, 4, -3, 0},
      {36, 6, 0, 36, 1, 0, 0, 2, -3, 0},
      {36, 7, 0, 36, 0, 0, 0, 0, 0, 0},
      {38, 0, 0, 38, 0, 0, 0, 0, -10, 0},
      {38, 1, 0, 38, 0, 0, 0, -8, -8, 0},
      {38, 5, 0, 38, 0, 0, 0, 5, -9, 0},
      {38, 6, 0, 38, 0, 0, 0, 0, 0, 0},
      {41, 0, 0, 41, 0, 0, 0, 0, 2, 0},
      {41, 4, 0, 41, 0, 0, 0, 0, 2, 0},
      {41, 6, 0, 41, 0, 0, 0, -2, 8, 0},
      {41, 9, 0, 41, 0, 0, 0, 0, 2, 0},
      {42, 2, 0, 42, 0, 10, 0, -4, -4, 0},
      {42, 1, 0, 42, 0, 0, 0, 0, 0, 0},
      {43, 3, 0, 43, 0, 8, 0, 4, -4, 0},  // 43 and 44 always end with Aux 8
      {44, 1, 0, 44, 0, 8, 0, 0, 0, 0},
      {95, 2, 0, 95, 2, 0, 0, 0, 0, 0},
      {95, 3, 0, 95, 0, 0, 0, 0, 0, 0},
      {51, 1, 0, 51, 0, 1, 0, 2, 2, 0},
      {52, 1, 0, 51, 0, 1, 0, 5, 5, 0},
      {54, 2, 0, 51, 0, 2, 0, 0, 12, 0},
      {55, 1, 0, 55, 0, 0, 0, 5, 5, 0},
      {56, 1, 0, 56, 0, 0, 0, 7, 7, 0},
      {61, 1, 0, 61, 0, 0, 0, 0, 1, 0},
      {62, 4, 133, 57, 133, 0, 0, 0, 0, 133},  // a satellite knows its core
  };
  for (const auto& c : cases) {
    // An empty pool makes the start slot the slot taken. Without this, the second row of kind 38
    // would land one slot higher and the checks would read the first row's character.
    CharacterPool = {};
    // The slot follows from the requested kind, not from the kind stored afterwards.
    const int slot = game::CharacterStartSlot(c.kind, c.variant);
    SpawnCharacter(c.kind, 100, 50, c.param, c.variant);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant);
    EXPECT_EQ(CharacterPool.Kind[slot], c.kind_after);
    EXPECT_EQ(CharacterPool.Mode[slot], c.mode);
    EXPECT_EQ(CharacterPool.Aux[slot], c.aux);
    EXPECT_EQ(CharacterPool.Aux2[slot], c.aux2);
    EXPECT_EQ(CharacterPool.DX[slot], c.dx);
    EXPECT_EQ(CharacterPool.DY[slot], c.dy);
    EXPECT_EQ(CharacterPool.Param[slot], c.param_after);
  }
}

TEST_F(CharacterSpawn, AimedKindsMissilesAndWalkers) {
  // The ship must be placed first, since the angle is taken during the spawn. Here y grows
  // downward, so a ship below is at 270 degrees and one to the right is at 0.
  game::ShipState.ShipX = 300;
  game::ShipState.ShipY = 400;
  SpawnCharacter(game::kind::Diver, 300, 100, 0, 1);  // straight above the ship
  EXPECT_EQ(CharacterPool.Angle[180], 270);
  EXPECT_EQ(CharacterPool.Speed[180], 5);  // slot 180 mod 3 is 0
  EXPECT_EQ(CharacterPool.Phase[180], 3);
  // The first diver still holds 180, so this one takes 181, where the remainder by 3 is 1 and the
  // speed is 7.
  SpawnCharacter(game::kind::Diver, 300, 100, 0, 1);
  EXPECT_EQ(CharacterPool.Speed[181], 7);

  SpawnCharacter(game::kind::Missile, 100, 400, 0, 3);  // left of the ship
  EXPECT_EQ(CharacterPool.Angle[250], 0);
  EXPECT_EQ(CharacterPool.Mode[250], 3);
  // The requested 100, 400 serves for aiming but does not end up in X0 and Y0: they get -999 like
  // the trailing parts.
  for (const int32_t* f : {CharacterPool.X0, CharacterPool.Y0, CharacterPool.PartX1, CharacterPool.PartY3})
    EXPECT_EQ(f[250], -999);

  // A leftover in the slot the walker will take, to show that the spawn resets it.
  CharacterPool.VY100[260] = 12;
  SpawnCharacter(game::kind::Walker, -500, 100, 0, 1);
  EXPECT_EQ(CharacterPool.DX[260], 8);
  EXPECT_EQ(CharacterPool.PartX1[260], -30);
  EXPECT_EQ(CharacterPool.PartY2[260], -20);
  EXPECT_EQ(CharacterPool.VY100[260], 0);
}

TEST_F(CharacterSpawn, FasterOrbRequestsBecomeOrbsAndReturnTheirSlot) {
  Fill(220, 224);
  EXPECT_EQ(SpawnCharacter(game::kind::OrbFaster, 10, 20, 0, 1), 225);
  EXPECT_EQ(CharacterPool.Kind[225], game::kind::Orb);
  EXPECT_EQ(CharacterPool.DX[225], 8);
  EXPECT_EQ(CharacterPool.DY[225], 8);
  EXPECT_EQ(CharacterPool.Aux[225], 1);

  EXPECT_EQ(SpawnCharacter(game::kind::OrbFaster, 10, 20, 0, 2), 226);
  EXPECT_EQ(CharacterPool.DX[226], 0);
  EXPECT_EQ(CharacterPool.DY[226], 8);
  EXPECT_EQ(CharacterPool.Counter4[226], -10);
  EXPECT_EQ(CharacterPool.Aux[226], 2);

  // Other kinds give no slot back, and a full orb range gives 0.
  EXPECT_EQ(SpawnCharacter(game::kind::Cluster, 10, 20, 0, 1), 0);
  // This also overwrites the orbs and the cluster just placed, leaving no free slot from 220 to
  // the end.
  Fill(220, 300);
  EXPECT_EQ(SpawnCharacter(game::kind::Orb, 10, 20, 0, 1), 0);
}

TEST_F(CharacterSpawn, CoreBringsSixSatellitesAboveIt) {
  SpawnCharacter(game::kind::Core, 200, -200, 0, 1);
  EXPECT_EQ(CharacterPool.Kind[100], game::kind::Core);
  for (int i = 0; i < 6; ++i) {
    // Satellites take neighbouring slots in the order they are spawned, so the slot gives the
    // angle: slot 165 holds the one at 300 degrees.
    const int s = 160 + i;
    EXPECT_EQ(CharacterPool.Kind[s], game::kind::Satellite) << s;
    // Mode holds the slot of the core, which is how a satellite finds it.
    EXPECT_EQ(CharacterPool.Mode[s], 100);
    EXPECT_EQ(CharacterPool.Angle[s], i * 60);
    EXPECT_EQ(CharacterPool.X[s], 200);
  }
  // The next slot is still free, so there are six satellites and no seventh.
  EXPECT_EQ(CharacterPool.Kind[166], game::kind::Free);
}

TEST_F(CharacterSpawn, CoreInANearlyFullPoolLosesSomeSatellites) {
  Fill(160, 296);  // four slots left above 160
  SpawnCharacter(game::kind::Core, 200, -200, 0, 1);
  EXPECT_EQ(SlotOf(game::kind::Core), 100);
  // The four that fit get 0, 60, 120 and 180 degrees.
  for (int s = 297; s <= 300; ++s) {
    EXPECT_EQ(CharacterPool.Kind[s], game::kind::Satellite);
    EXPECT_EQ(CharacterPool.Angle[s], (s - 297) * 60);  // the last two are missing
  }
  // The two dropped satellites must not be written to slot 0.
  EXPECT_EQ(CharacterPool.Kind[0], game::kind::Free);
}

TEST_F(CharacterSpawn, AFullRangeDropsTheRequestButStillCountsBricks) {
  Fill(100, 300);
  static game::CharacterPoolTable before;
  before = CharacterPool;
  EXPECT_EQ(SpawnCharacter(game::kind::Brick, 10, 10, 0, 1), 0);
  EXPECT_EQ(game::PlayCounters.BricksTotal, 1);
  // Comparing the whole table shows that the dropped request touched no slot and no field.
  EXPECT_EQ(std::memcmp(&before, &CharacterPool, sizeof before), 0);
  // Lower layers are not searched: walls still find room below 100.
  SpawnCharacter(game::kind::WallBar, 10, 10, 0, 1);
  EXPECT_EQ(CharacterPool.Kind[40], game::kind::WallBar);
}

TEST_F(CharacterSpawn, BottomLayerExplosionsStartAtSlotOne) {
  // Variant -1 selects the bottom layer. The second explosion goes to 230 although slot 2 is free,
  // because its variant starts the search there.
  SpawnCharacter(game::kind::Explosion, 10, 10, -3, -1);
  SpawnCharacter(game::kind::Explosion, 10, 10, 2, 1);
  EXPECT_EQ(CharacterPool.Kind[1], game::kind::Explosion);
  EXPECT_EQ(CharacterPool.Param[1], -3);
  EXPECT_EQ(CharacterPool.Kind[230], game::kind::Explosion);
}

}  // namespace
