// The two collision grids of 8 by 8 pixel cells, rebuilt every frame: what
// occupies a cell (terrain) and who hits there (hit). All contact between
// things on the play field goes through them.
#pragma once
#include <cstdint>

namespace game {

constexpr int32_t kCellSize = 8;
constexpr int32_t kGridColumns = 80;       // a row is x 0..639
constexpr int32_t kGridFirstIndex = -4000;  // lowest index held
constexpr int32_t kGridLastIndex = 8000;    // highest index held
constexpr int32_t kGridLastWritten = 5000;  // painting stops here
constexpr int32_t kGridFirstRead = -800;    // reads below give 0
constexpr int32_t kGridCells = kGridLastIndex - kGridFirstIndex + 1;

// Which grid ClearCellGrid clears.
constexpr int32_t kTerrainGridId = 1;
constexpr int32_t kHitGridId = 2;

// Terrain codes the readers tell apart.
constexpr int32_t kTerrainPodBar = 1;
constexpr int32_t kFaceDown = 2, kFaceLeft = 4, kFaceRight = 6, kFaceUp = 8;
constexpr int32_t kTerrainBossFirst = 100;
constexpr int32_t kTerrainSolidBoss = 199;
constexpr int32_t kTerrainEnemyBeam = 201;
// Hit values other than a ball's index.
constexpr int32_t kHitRingOrPod = 11;
constexpr int32_t kHitBurst = 12;
constexpr int32_t kHitPodShield = 99;

// One grid: cell index (x div 8) + (y div 8) * 80, indexes -4000..8000.
struct CellGridTable {
  int32_t Cells[kGridCells] = {};
  int32_t& operator[](int32_t index) { return Cells[index - kGridFirstIndex]; }
  int32_t operator[](int32_t index) const { return Cells[index - kGridFirstIndex]; }
};

// What occupies each cell: walls and faces, bodies, boss parts, enemy beams.
extern CellGridTable TerrainGrid;
// Who hits in each cell: balls 1..5, rings and pods, bursts, the shield.
extern CellGridTable HitGrid;

// The cell index of a pixel, both divisions truncating toward zero.
int64_t CellIndex(int32_t x, int32_t y);

// 1 the terrain grid, 2 the hit grid; any other value does nothing.
void ClearCellGrid(int32_t which);

// The three painters cover the cell of (x, y) and extra_cols columns to the
// right, extra_rows rows down. Nothing is painted when the first cell is
// outside the written range; a row stops at its first cell outside it.
// Columns are not guarded: past column 79 a row runs on into the next.

// Code wins over empty cells and bodies (above 20); walls and faces (1..20)
// keep theirs, except against the side faces 4 and 6.
void MarkTerrainCells(int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, int32_t code);
// Code takes empty cells; over an occupied one only a wall code (below 20)
// displaces something above 10.
void MarkTerrainCellsKeep(int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, int32_t code);
// Value overwrites every cell.
void MarkHitCells(int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, int32_t value);

// The cell under the pixel, or 0 outside columns 0..79 and indexes -800..5000.
int32_t GetTerrainCell(int32_t x, int32_t y);
int32_t GetHitCell(int32_t x, int32_t y);

}  // namespace game
