#include <gtest/gtest.h>

#include "game/cell_grid.h"

namespace {

using namespace game;

class CellGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    TerrainGrid = {};
    HitGrid = {};
  }
  static int32_t Count(const CellGridTable& g) {
    int32_t n = 0;
    for (int32_t v : g.Cells) n += v != 0;
    return n;
  }
};

TEST_F(CellGrid, IndexTruncatesTowardZero) {
  EXPECT_EQ(CellIndex(0, 0), 0);
  EXPECT_EQ(CellIndex(-7, -7), 0);
  EXPECT_EQ(CellIndex(7, 7), 0);
  EXPECT_EQ(CellIndex(8, 0), 1);
  EXPECT_EQ(CellIndex(-8, 0), -1);
  EXPECT_EQ(CellIndex(0, 8), 80);
  EXPECT_EQ(CellIndex(639, 479), 79 + 59 * 80);
  EXPECT_EQ(CellIndex(-9, -16), -1 - 160);
}

TEST_F(CellGrid, ReadsOutsideTheirRangeGiveZero) {
  MarkTerrainCells(0, 0, 0, 0, 50);
  MarkHitCells(0, 0, 0, 0, 3);
  for (int x = -7; x <= 7; ++x) {
    EXPECT_EQ(GetTerrainCell(x, 0), 50) << x;
    EXPECT_EQ(GetHitCell(x, 3), 3) << x;
  }
  EXPECT_EQ(GetTerrainCell(-8, 0), 0);
  // Column 79 of row 0 is index 79; x 640 would be column 80 and reads 0
  // even though the index (80) holds a cell.
  MarkTerrainCells(0, 8, 0, 0, 60);
  EXPECT_EQ(GetTerrainCell(0, 8), 60);
  EXPECT_EQ(GetTerrainCell(640, 0), 0);
  MarkHitCells(0, 8, 0, 0, 4);
  EXPECT_EQ(GetHitCell(640, 0), 0);
  // Index range: -800..5000 readable.
  MarkTerrainCells(0, -80, 0, 0, 31);    // index -800
  MarkTerrainCells(0, -88, 0, 0, 32);    // index -880: written, never read
  MarkTerrainCells(0, 500, 0, 0, 33);    // index 62 * 80 = 4960
  MarkTerrainCells(40 * 8, 500, 0, 0, 34);  // index 5000
  EXPECT_EQ(GetTerrainCell(0, -80), 31);
  EXPECT_EQ(GetTerrainCell(0, -88), 0);
  EXPECT_EQ(TerrainGrid[-880], 32);
  EXPECT_EQ(GetTerrainCell(0, 500), 33);
  EXPECT_EQ(GetTerrainCell(320, 500), 34);
  EXPECT_EQ(GetTerrainCell(328, 500), 0);
  EXPECT_EQ(GetTerrainCell(100000, 100000), 0);
  EXPECT_EQ(GetTerrainCell(INT32_MIN, INT32_MAX), 0);
}

TEST_F(CellGrid, PaintsTheRectangleAndWrapsPastColumn79) {
  MarkTerrainCells(78 * 8, 16, 3, 1, 40);  // columns 78..81 of rows 2 and 3
  for (int r = 2; r <= 3; ++r) {
    EXPECT_EQ(TerrainGrid[78 + r * 80], 40);
    EXPECT_EQ(TerrainGrid[79 + r * 80], 40);
    EXPECT_EQ(TerrainGrid[0 + (r + 1) * 80], 40);  // column 80 is column 0 of the next row
    EXPECT_EQ(TerrainGrid[1 + (r + 1) * 80], 40);
  }
  EXPECT_EQ(Count(TerrainGrid), 8);
  // Column -1 is column 79 of the row above.
  MarkHitCells(-8, 80, 0, 0, 12);
  EXPECT_EQ(HitGrid[79 + 9 * 80], 12);
  // Negative extents cover nothing in that direction, the first cell included.
  HitGrid = {};
  MarkHitCells(80, 80, -1, 0, 5);
  MarkHitCells(80, 80, 0, -1, 5);
  EXPECT_EQ(Count(HitGrid), 0);
}

TEST_F(CellGrid, WrittenRangeLimits) {
  // First cell below -4000: nothing, though later rows would be in range.
  MarkTerrainCells(0, -8 * 51, 0, 10, 70);  // index -4080
  EXPECT_EQ(Count(TerrainGrid), 0);
  MarkHitCells(0, -8 * 51, 0, 10, 70);
  EXPECT_EQ(Count(HitGrid), 0);
  // First cell inside: rows run up to index 5000 and stop there.
  MarkTerrainCells(0, 8 * 62, 79, 5, 70);  // rows 62..67; 62 * 80 = 4960
  for (int i = 4960; i <= 5000; ++i) EXPECT_EQ(TerrainGrid[i], 70) << i;
  EXPECT_EQ(TerrainGrid[5001], 0);
  EXPECT_EQ(Count(TerrainGrid), 41);
  // A first cell past 5000 paints nothing.
  HitGrid = {};
  MarkHitCells(41 * 8, 8 * 62, 0, 0, 9);  // index 5001
  EXPECT_EQ(Count(HitGrid), 0);
  // The lowest writable index, and a row cut short at the range's end only.
  MarkHitCells(0, -8 * 50, 2, 0, 9);  // index -4000
  EXPECT_EQ(HitGrid[-4000], 9);
  EXPECT_EQ(HitGrid[-3998], 9);
  // Huge extents neither hang nor write past the range.
  MarkHitCells(0, 0, INT32_MAX - 1, INT32_MAX - 1, 7);
  EXPECT_EQ(HitGrid[5000], 7);
  EXPECT_EQ(HitGrid[5001], 0);
}

TEST_F(CellGrid, OverwriteRules) {
  struct Case {
    const char* what;
    void (*mark)(int32_t, int32_t, int32_t, int32_t, int32_t);
    int32_t before, code, after;
  } cases[] = {
      {"A over empty", MarkTerrainCells, 0, 30, 30},
      {"A body over wall", MarkTerrainCells, 12, 30, 12},
      {"A side face over wall", MarkTerrainCells, 12, 4, 4},
      {"A right face over face", MarkTerrainCells, 8, 6, 6},
      {"A top face over wall", MarkTerrainCells, 12, 8, 12},
      {"A body over boss", MarkTerrainCells, 150, 30, 30},
      {"A wall over body", MarkTerrainCells, 30, 11, 11},
      {"A over 20", MarkTerrainCells, 20, 30, 20},
      {"A over 21", MarkTerrainCells, 21, 30, 30},
      {"B over empty", MarkTerrainCellsKeep, 0, 150, 150},
      {"B wall over boss", MarkTerrainCellsKeep, 150, 13, 13},
      {"B wall over face", MarkTerrainCellsKeep, 8, 13, 8},
      {"B wall over wall", MarkTerrainCellsKeep, 11, 13, 13},
      {"B boss over body", MarkTerrainCellsKeep, 30, 150, 30},
      {"B 20 over body", MarkTerrainCellsKeep, 30, 20, 30},
      {"B 19 over body", MarkTerrainCellsKeep, 30, 19, 19},
      {"B over 10", MarkTerrainCellsKeep, 10, 13, 10},
      {"hit overwrites", MarkHitCells, 99, 3, 3},
      {"hit writes zero", MarkHitCells, 12, 0, 0},
  };
  for (const auto& c : cases) {
    TerrainGrid = {};
    HitGrid = {};
    CellGridTable& g = c.mark == MarkHitCells ? HitGrid : TerrainGrid;
    g[CellIndex(100, 100)] = c.before;
    c.mark(100, 100, 0, 0, c.code);
    EXPECT_EQ(g[CellIndex(100, 100)], c.after) << c.what;
  }
}

TEST_F(CellGrid, ClearEmptiesOnlyTheNamedGrid) {
  MarkTerrainCells(0, 0, 79, 59, 30);
  MarkHitCells(0, 0, 79, 59, 1);
  ClearCellGrid(0);
  ClearCellGrid(3);
  EXPECT_EQ(Count(TerrainGrid), 4800);
  ClearCellGrid(2);
  EXPECT_EQ(Count(HitGrid), 0);
  EXPECT_EQ(Count(TerrainGrid), 4800);
  ClearCellGrid(1);
  EXPECT_EQ(Count(TerrainGrid), 0);
}

}  // namespace
