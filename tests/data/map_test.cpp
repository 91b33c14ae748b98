// The stage maps and "zubst.dat" as the data tool wrote them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "test_util.h"
#include "tools/mkdata/map_rules.h"

namespace {

using mkdata::maps::CheckMap;
using mkdata::maps::kMapBytes;
using mkdata::maps::kMapCols;
using mkdata::maps::kStages;
using mkdata::maps::StageRules;

// A file that cannot be opened gives an empty vector, so the tests assert the size before they
// index into it.
std::vector<uint8_t> ReadData(const std::string& name) {
  std::ifstream in(testutil::DataDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searches by stage number, which need not be the position in kStages; an unknown number throws
// and so fails the test that asked.
const StageRules& Rules(int stage) {
  for (const auto& s : kStages)
    if (s.stage == stage) return s;
  throw std::runtime_error("no such stage");
}

// Both row bounds are inclusive, and cells holding 0 count as empty. The caller makes sure the map
// is long enough for last_row.
std::set<int> KindsIn(const std::vector<uint8_t>& map, int first_row, int last_row) {
  std::set<int> kinds;
  for (int r = first_row; r <= last_row; ++r)
    for (int c = 0; c < kMapCols; ++c)
      if (map[r * kMapCols + c] != 0) kinds.insert(map[r * kMapCols + c]);
  return kinds;
}

TEST(StageMaps, EveryMapKeepsItsStageRules) {
  for (const auto& s : kStages) {
    const std::vector<uint8_t> map = ReadData(s.file);
    ASSERT_EQ(map.size(), static_cast<size_t>(kMapBytes)) << s.file;
    // CheckMap answers with an empty string for a good map, so comparing with "" prints the broken
    // rule on failure.
    EXPECT_EQ(CheckMap(map.data(), s), "") << s.file;
  }
}

TEST(StageMaps, ChecksumFileHoldsTheByteSumsOfTheMaps) {
  const std::vector<uint8_t> sums = ReadData("zubst.dat");
  ASSERT_EQ(sums.size(), 44u);
  for (int i = 0; i < mkdata::maps::kStageCount; ++i) {
    const std::vector<uint8_t> map = ReadData(kStages[i].file);
    ASSERT_EQ(map.size(), static_cast<size_t>(kMapBytes));
    uint32_t want = 0;
    for (uint8_t b : map) want += b;
    // Four bytes per stage, lowest first: 2C 01 00 00 reads as 300. The top byte is widened to
    // unsigned before the shift, as 128 or more shifted by 24 would not fit an int.
    const uint32_t got = sums[4 * i] | sums[4 * i + 1] << 8 | sums[4 * i + 2] << 16 |
                         static_cast<uint32_t>(sums[4 * i + 3]) << 24;
    EXPECT_EQ(got, want) << kStages[i].file;
    EXPECT_NE(got, 0u) << kStages[i].file << " is empty";
  }
  // Byte 20 is where a sixth sum would start, so a sixth stage needs this bound moved as well.
  for (int i = 20; i < 44; ++i) EXPECT_EQ(sums[i], 0) << "reserved byte " << i;
}

TEST(StageMaps, PracticeStageTeachesEveryCapsuleBeforeItsEnd) {
  const std::vector<uint8_t> map = ReadData("map_ren.map");
  ASSERT_EQ(map.size(), static_cast<size_t>(kMapBytes));
  const std::set<int> kinds = KindsIn(map, 0, 346);
  for (int k : {21, 81, 82, 83, 84, 85, 86, 91, 92, 93}) EXPECT_TRUE(kinds.count(k)) << "kind " << k;
  // The letters come in their bonus order, A first.
  int seen = 0;
  for (int r = 0; r < 347; ++r)
    for (int c = 0; c < kMapCols; ++c) {
      const int k = map[r * kMapCols + c];
      if (k >= 91 && k <= 93) {
        // The count runs on across rows, and left to right within one row, so the letters must
        // read 91, 92, 93 and then 91 again.
        EXPECT_EQ(k, 91 + seen % 3) << "row " << r;
        ++seen;
      }
    }
}

TEST(StageMaps, StagesBuildUpFromBricksToEnemies) {
  for (int stage : {1, 2, 3}) {
    const std::vector<uint8_t> map = ReadData(Rules(stage).file);
    ASSERT_EQ(map.size(), static_cast<size_t>(kMapBytes));
    // KindsIn includes its last row, hence stop - 1 below: a kind found only on the stop row
    // itself does not count.
    const int stop = Rules(stage).stop_row;
    // The opening is bricks and walls only; enemies, crates, letters and
    // weapon capsules all come before the stop row.
    for (int k : KindsIn(map, 0, 15))
      EXPECT_FALSE(mkdata::maps::IsEnemyKind(k)) << "stage " << stage << " kind " << k;
    const std::set<int> kinds = KindsIn(map, 0, stop - 1);
    for (int k : {21, 25, 81, 82, 83, 84, 91, 92, 93})
      EXPECT_TRUE(kinds.count(k)) << "stage " << stage << " lacks kind " << k;
    EXPECT_TRUE(kinds.count(11) || kinds.count(12)) << "stage " << stage << " has no walls";
    int enemies = 0;
    // This counts distinct enemy kinds, not placed enemies: ten copies of one kind add 1.
    for (int k : kinds) enemies += mkdata::maps::IsEnemyKind(k);
    EXPECT_GE(enemies, 5) << "stage " << stage;
  }
}

// Each fixture breaks one rule; CheckMap must name it.
TEST(StageMaps, CheckRefusesMapsThatBreakARule) {
  struct Case {
    const char* what;
    int stage, row, col, kind;
  };
  const Case cases[] = {
      {"orb without the orb sheet", 1, 100, 20, 51},
      {"carrier on stage 3", 3, 100, 20, 37},
      {"walker on stage 2", 2, 100, 20, 68},
      {"stage-2 ornament on stage 1", 1, 100, 20, 17},
      {"small block A on stage 2", 2, 100, 20, 15},
      {"inert kind", 1, 100, 20, 7},
      {"kind without a picture", 1, 100, 20, 44},
      {"enemy in a pre-scrolled row", 2, 10, 20, 31},
      {"diver on screen when the boss sheets come", 1, 500, 20, 31},
      {"carrier still crossing when they come", 2, 600, 20, 37},
      {"rotor in the stage-3 chase rows", 3, 650, 20, 34},
      {"row past the stop row", 1, 556, 20, 21},
      {"row past the chase rows", 3, 711, 20, 21},
      {"surface-7 kind on stage 4", 4, 100, 20, 35},
      {"lone beam emitter", 3, 100, 6, 64},
  };
  for (const auto& c : cases) {
    // A fresh, empty map for each case keeps an earlier fixture from causing the refusal.
    std::vector<uint8_t> map(kMapBytes, 0);
    map[c.row * kMapCols + c.col] = static_cast<uint8_t>(c.kind);
    EXPECT_NE(CheckMap(map.data(), Rules(c.stage)), "") << c.what;
  }
  std::vector<uint8_t> map(kMapBytes, 0);
  // The empty map passes on stage 1, which shows that the stage 1 refusals above come from the one
  // cell set and not from the emptiness around it.
  EXPECT_EQ(CheckMap(map.data(), Rules(1)), "");
  // Only the last byte differs from the map that just passed.
  map[kMapBytes - 1] = 1;
  EXPECT_NE(CheckMap(map.data(), Rules(1)), "") << "spare byte";

  // A screenful crammed with bricks would starve the pool's upper ranges.
  std::vector<uint8_t> crowded(kMapBytes, 0);
  // Twenty rows with bricks at columns 5, 10, 15, 20, 25 and 30 make 120 bricks. Kind 21 is itself
  // welcome on stage 1, where another test requires it, so it is the crowding that must be
  // refused.
  for (int r = 100; r < 120; ++r)
    for (int c = 5; c < 35; c += 5) crowded[r * kMapCols + c] = 21;
  EXPECT_NE(CheckMap(crowded.data(), Rules(1)), "");
}

}  // namespace
