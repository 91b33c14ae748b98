#include "game/cell_grid.h"

#include <cstring>

namespace game {

CellGridTable TerrainGrid;
CellGridTable HitGrid;

namespace {

template <typename Rule>
void Paint(CellGridTable& grid, int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, Rule rule) {
  const int32_t c0 = x / kCellSize;
  const int32_t r0 = y / kCellSize;
  // 64-bit so far-off positions cannot overflow into the range.
  const auto index_of = [](int64_t c, int64_t r) { return c + r * kGridColumns; };
  const auto in_range = [](int64_t i) { return i >= kGridFirstIndex && i <= kGridLastWritten; };
  if (!in_range(index_of(c0, r0))) return;
  for (int64_t r = r0; r <= int64_t{r0} + extra_rows; ++r) {
    // Rows only climb from here: once a row starts past the end, all do.
    if (index_of(c0, r) > kGridLastWritten) break;
    for (int64_t c = c0; c <= int64_t{c0} + extra_cols; ++c) {
      const int64_t i = index_of(c, r);
      // Skips the rest of this row. Right only because indexes only climb:
      // along the row i grows, so it can only have run past the end, and
      // every later cell of the row lies past it too.
      if (!in_range(i)) break;
      int32_t& cell = grid[static_cast<int32_t>(i)];
      cell = rule(cell);
    }
  }
}

int32_t Read(const CellGridTable& grid, int32_t x, int32_t y) {
  const int32_t c = x / kCellSize;
  if (c < 0 || c >= kGridColumns) return 0;
  const int64_t i = CellIndex(x, y);
  if (i < kGridFirstRead || i > kGridLastWritten) return 0;
  return grid[static_cast<int32_t>(i)];
}

}  // namespace

int64_t CellIndex(int32_t x, int32_t y) { return int64_t{x / kCellSize} + int64_t{y / kCellSize} * kGridColumns; }

void ClearCellGrid(int32_t which) {
  if (which == kTerrainGridId) std::memset(TerrainGrid.Cells, 0, sizeof TerrainGrid.Cells);
  if (which == kHitGridId) std::memset(HitGrid.Cells, 0, sizeof HitGrid.Cells);
}

void MarkTerrainCells(int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, int32_t code) {
  Paint(TerrainGrid, x, y, extra_cols, extra_rows, [code](int32_t cell) {
    return (cell == 0 || cell > 20 || code == kFaceLeft || code == kFaceRight) ? code : cell;
  });
}

void MarkTerrainCellsKeep(int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, int32_t code) {
  Paint(TerrainGrid, x, y, extra_cols, extra_rows, [code](int32_t cell) {
    return (cell == 0 || (code < 20 && cell > 10)) ? code : cell;
  });
}

void MarkHitCells(int32_t x, int32_t y, int32_t extra_cols, int32_t extra_rows, int32_t value) {
  Paint(HitGrid, x, y, extra_cols, extra_rows, [value](int32_t) { return value; });
}

int32_t GetTerrainCell(int32_t x, int32_t y) { return Read(TerrainGrid, x, y); }
int32_t GetHitCell(int32_t x, int32_t y) { return Read(HitGrid, x, y); }

}  // namespace game
