/*
 * Tests how a stage map comes into play: one half turns a map row into live characters, the other
 * reads a map file and compares the sum of its bytes with an expected one. Pool, map, sums and
 * flags are globals, so both fixtures start from the same reset. The row tests write cells
 * straight into StageMap, feed a row and look at the character pool. The sum tests write map
 * files, load a stage and read the verdict from MapChecksumFailed and QuitRequested; a refusal
 * leaves QuitRequested set, so a test clears it before expecting a later load to be accepted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <vector>

#include "game/chr_catalogue.h"
#include "game/chr_prog.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "launcher/settings_files.h"
#include "launcher/startup.h"
#include "media/play_window.h"
#include "test_util.h"

namespace {

using game::CharacterPool;
using game::StageMap;

// Level 0 is the strict setting: a map with a wrong sum is refused at levels 0 and 1 and plays at
// level 2.
void ResetPlay() {
  CharacterPool = {};
  StageMap = {};
  game::ExpectedMapSums = {};
  game::PlayState = {};
  game::PlayCounters = {};
  game::ScrollState = {};
  game::ScrollState.Stage = 1;
  media::QuitRequested = 0;
  launcher::DeveloperLevel = 0;
}

// A slot whose Kind is 0 is free; counting starts at slot 1.
int LiveSlots() {
  int n = 0;
  for (int s = 1; s <= game::kLastCharacterSlot; ++s) n += CharacterPool.Kind[s] != 0;
  return n;
}

class MapRowFeed : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlay(); }
  // Cells lie row after row, so row 7, column 39 is index 7 * 40 + 39 = 319. Neither row nor
  // column is checked.
  static void Put(int row, int col, int kind) { StageMap.Cells[row * game::kMapColumns + col] = uint8_t(kind); }
};

// Where each map kind comes into play, from the map feed's own list.
TEST_F(MapRowFeed, EveryByteValueOfACell) {
  std::set<int> ground, flyer;
  for (int k = 1; k <= 19; ++k) ground.insert(k);
  for (int k : {21, 23, 24, 25, 26, 33, 34, 35, 36, 62, 63, 64, 65, 66, 81, 82, 83, 84, 85, 86, 91, 92, 93, 94})
    ground.insert(k);
  for (int k : {22, 31, 32, 41, 42, 43, 51, 52, 53, 54, 55, 56, 61}) flyer.insert(k);

  // Column 39 is the last one, and its left edge is 39 * 16 = 624.
  constexpr int kRow = 7, kCol = 39, kX = kCol * 16;
  for (int k = 0; k < 256; ++k) {
    ResetPlay();
    Put(kRow, kCol, k);
    game::SpawnMapRow(kRow);
    SCOPED_TRACE(testing::Message() << "map kind " << k);
    int x = 0, y = 0;
    // Kinds 51 to 54 are all stored as 51, yet the start slot below is still looked up by the
    // map's own kind.
    int stored = k >= 51 && k <= 54 ? 51 : k;
    if (ground.count(k)) {
      x = kX, y = -200;
    } else if (flyer.count(k)) {
      x = kX, y = -50;
    } else if (k == 37) {
      x = kX + 500, y = -250;  // 1124: far right of the field
    } else if (k == 38) {
      x = kX, y = -200;
    } else if (k == 68) {
      x = kX - 500, y = 100;
    } else {
      // Every other value, 0 included, must leave the pool empty, so there is no slot to examine.
      EXPECT_EQ(LiveSlots(), 0);
      continue;
    }
    // The pool was just cleared, so the new character must stand in the first slot for its kind.
    const int slot = game::CharacterStartSlot(k, 1);
    EXPECT_EQ(CharacterPool.Kind[slot], stored);
    EXPECT_EQ(CharacterPool.X[slot], x);
    EXPECT_EQ(CharacterPool.Y[slot], y);
    EXPECT_EQ(LiveSlots(), k == 62 ? 7 : 1);  // a core brings its six satellites
    if (k == 38) {
      // Bombs alone are fed with variant 0: thrown straight up.
      EXPECT_EQ(CharacterPool.DX[slot], 0);
      EXPECT_EQ(CharacterPool.DY[slot], -10);
    }
    if (k == 23) {
      EXPECT_EQ(CharacterPool.Mode[slot], 1);  // variant 1
    }
  }
}

// Empty cells use up no slot: columns 0, 5 and 39 fill slots 100, 101 and 102 without holes, at x
// = column * 16.
TEST_F(MapRowFeed, ColumnsTakeSlotsLeftToRight) {
  Put(3, 0, game::kind::Brick);
  Put(3, 5, game::kind::Brick);
  Put(3, 39, game::kind::Brick);
  game::SpawnMapRow(3);
  EXPECT_EQ(CharacterPool.X[100], 0);
  EXPECT_EQ(CharacterPool.X[101], 80);
  EXPECT_EQ(CharacterPool.X[102], 624);
  EXPECT_EQ(game::PlayCounters.BricksTotal, 3);
}

TEST_F(MapRowFeed, RowsOutsideZeroTo998SpawnNothing) {
  // The edge rows and the spare byte are filled, so that a bad row number clamped to an edge or
  // read past the end would show up as live bricks.
  for (int c = 0; c < game::kMapColumns; ++c) {
    Put(0, c, game::kind::Brick);
    Put(998, c, game::kind::Brick);
    Put(999, c, game::kind::Brick);
  }
  StageMap.Cells[game::MapLastIndex] = game::kind::Brick;
  // A developer key can drive the row below 0; row 999 and the spare byte
  // are never fed.
  for (int row : {999, 1000, 5000, -1, -2, -1000}) {
    game::SpawnMapRow(row);
    EXPECT_EQ(LiveSlots(), 0) << row;
  }
  game::SpawnMapRow(998);
  // The pool is not cleared after this, so the row of zeros must leave the same 40 bricks.
  EXPECT_EQ(LiveSlots(), 40);
  game::SpawnMapRow(500);  // a row of zeros
  EXPECT_EQ(LiveSlots(), 40);
}

class MapSums : public ::testing::Test {
 protected:
  void SetUp() override { ResetPlay(); }

  // A map whose bytes are a fixed pattern; written to the file of a stage.
  static std::vector<uint8_t> Pattern(size_t n = game::kStageMapBytes) {
    std::vector<uint8_t> v(n);
    // Values stay below 97, so adding 1 to a byte never wraps. A shorter pattern is the beginning
    // of a longer one.
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t((i * 7 + i / 40) % 97);
    return v;
  }
  static void Write(const char* name, const std::vector<uint8_t>& bytes) {
    // Opening with "wb" empties an existing file, so a short map can replace a long one under the
    // same name.
    FILE* f = std::fopen(name, "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static uint32_t Sum(const std::vector<uint8_t>& bytes) {
    uint32_t s = 0;
    for (uint8_t b : bytes) s += b;
    return s;
  }
  // A refusal takes both signs together: the failure flag and the request to quit.
  static bool Refused() { return game::PlayState.MapChecksumFailed == 1 && media::QuitRequested == 1; }
  static bool Accepted() { return game::PlayState.MapChecksumFailed == 0 && media::QuitRequested == 0; }

  testutil::TempDir dir_;
};

TEST_F(MapSums, AnAlteredByteIsRefusedBelowDeveloperLevelTwo) {
  const auto good = Pattern();
  game::ExpectedMapSums.Sums[2] = Sum(good);
  Write("map02.map", good);
  game::LoadStageMap(2);
  EXPECT_TRUE(Accepted());
  EXPECT_EQ(std::vector<uint8_t>(StageMap.Cells, StageMap.Cells + game::kStageMapBytes), good);

  // The first byte, one in the middle of row 500, the last cell of row 999 and the spare byte: the
  // sum has to cover all of them.
  for (int offset : {0, 40 * 500 + 17, 39999, game::MapLastIndex}) {
    auto bad = good;
    bad[offset] = uint8_t(bad[offset] + 1);
    Write("map02.map", bad);
    for (int level = 0; level <= 2; ++level) {
      launcher::DeveloperLevel = level;
      // 7 is neither verdict, so the load has to write the flag whether it accepts or refuses.
      game::PlayState.MapChecksumFailed = 7;
      media::QuitRequested = 0;
      game::LoadStageMap(2);
      SCOPED_TRACE(testing::Message() << "byte " << offset << " level " << level);
      if (level < 2)
        EXPECT_TRUE(Refused());
      else
        EXPECT_TRUE(Accepted());  // the altered map plays
    }
  }
}

TEST_F(MapSums, EachStageIsComparedWithItsOwnSum) {
  const auto map = Pattern();
  const char* names[] = {"map_ren.map", "map01.map", "map02.map", "map03.map", "map04.map"};
  for (int i = 0; i < 5; ++i) {
    Write(names[i], map);
    game::ExpectedMapSums.Sums[i] = Sum(map);
  }
  // Stage -1 is the practice map and uses sum 0; stages 1 to 4 use the sum of their own number.
  const int stages[] = {-1, 1, 2, 3, 4};
  for (int i = 0; i < 5; ++i) {
    // With one sum off by one, only its own stage may fail; the sum is put back before the next is
    // tried.
    game::ExpectedMapSums.Sums[i] += 1;
    for (int stage : stages) {
      media::QuitRequested = 0;
      game::LoadStageMap(stage);
      EXPECT_EQ(game::PlayState.MapChecksumFailed, stage == stages[i] ? 1 : 0) << stage;
    }
    game::ExpectedMapSums.Sums[i] -= 1;
  }
}

TEST_F(MapSums, AShortFileLeavesTheRestOfTheMapZero) {
  const auto full = Pattern();
  Write("map01.map", full);
  // The expected sum is still 0 here, so this load asks to quit; it is the reason QuitRequested is
  // cleared before the second load.
  game::LoadStageMap(1);
  game::ComputeMapSums();
  const auto head = Pattern(1000);
  Write("map01.map", head);
  // The zeros after the 1000 bytes add nothing, so the sum of the short file is also the sum of
  // the whole map.
  game::ExpectedMapSums.Sums[1] = Sum(head);
  media::QuitRequested = 0;
  game::LoadStageMap(1);
  EXPECT_TRUE(Accepted());  // the earlier map leaves nothing behind
  for (int i = 1000; i < game::kStageMapBytes; ++i) ASSERT_EQ(StageMap.Cells[i], 0) << i;

  // Recomputing the sums from the files does not depend on what was loaded.
  game::ExpectedMapSums.Sums[1] = 12345;
  game::ComputeMapSums();
  EXPECT_EQ(game::ExpectedMapSums.Sums[1], Sum(head));
}

TEST_F(MapSums, MissingMapAndMissingSumsGiveAnEmptyStage) {
  // No map file and no map-checksum file: an empty map, summing to the 0
  // that stands for the missing sum, plays.
  Write("map02.map", Pattern());
  game::LoadStageMap(2);  // an earlier stage's map in the buffer
  media::QuitRequested = 0;
  game::LoadStageMap(3);
  EXPECT_TRUE(Accepted());
  for (uint8_t b : StageMap.Cells) ASSERT_EQ(b, 0);

  // A map whose sum is not 0 is refused when the sums are missing.
  game::LoadStageMap(2);
  // Sums[2] is still 0 from the reset, while the pattern adds up to more.
  EXPECT_TRUE(Refused());
}

TEST_F(MapSums, TheSumsComeFromTheMapChecksumFile) {
  const auto map = Pattern();
  Write("map01.map", map);
  const uint32_t sum = Sum(map);
  std::vector<uint8_t> file(44, 0);
  // The sum for stage 1 takes bytes 4 to 7, lowest byte first: 0x00012345 is written as 45 23 01
  // 00.
  for (int i = 0; i < 4; ++i) file[4 + i] = uint8_t(sum >> (8 * i));  // stage 1, little-endian
  Write("zubst.dat", file);
  launcher::MapChecksums = {};
  launcher::ReadMapChecksumFile();
  game::LoadStageMap(1);
  EXPECT_TRUE(Accepted());

  // Without the file every sum is 0, and the map is refused.
  std::remove("zubst.dat");
  launcher::MapChecksums = {};
  launcher::ReadMapChecksumFile();
  // QuitRequested is still 0 after the accepted load, so the refusal must come from this one.
  game::LoadStageMap(1);
  EXPECT_TRUE(Refused());
}

TEST_F(MapSums, ComputeMapSumsKeepsTheSumOfAMissingFile) {
  const auto map = Pattern();
  Write("map_ren.map", map);
  Write("map04.map", Pattern(40));
  // 99 marks the entries: one whose file is missing must keep it, and not fall to 0.
  for (auto& s : game::ExpectedMapSums.Sums) s = 99;
  game::ComputeMapSums();
  EXPECT_EQ(game::ExpectedMapSums.Sums[0], Sum(map));
  EXPECT_EQ(game::ExpectedMapSums.Sums[1], 99u);
  EXPECT_EQ(game::ExpectedMapSums.Sums[2], 99u);
  EXPECT_EQ(game::ExpectedMapSums.Sums[3], 99u);
  EXPECT_EQ(game::ExpectedMapSums.Sums[4], Sum(Pattern(40)));
}

}  // namespace
