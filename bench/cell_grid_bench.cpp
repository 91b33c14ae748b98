// One frame's use of the collision grids: both cleared, a few hundred
// rectangles painted the way characters, boss parts and balls paint them,
// and the reads of the balls and the characters. The whole should stay well
// under a tenth of the 32 ms frame.
#include <benchmark/benchmark.h>

#include "game/cell_grid.h"
#include "game/step_tables.h"

namespace {

void BM_GridFrame(benchmark::State& state) {
  using namespace game;
  for (auto _ : state) {
    ClearCellGrid(kTerrainGridId);
    ClearCellGrid(kHitGridId);
    for (int i = 0; i < 300; ++i) {
      const int32_t x = (i * 37) % 700 - 30, y = (i * 53) % 520 - 20;
      MarkTerrainCells(x, y, 3, 2, 21 + i % 70);
      if (i % 5 == 0) MarkTerrainCellsKeep(x, y, 4, 1, 13);
    }
    for (int b = 1; b <= 5; ++b) MarkHitCells(b * 100, 300, 5, 5, b);
    int32_t sum = 0;
    for (int i = 0; i < 2000; ++i) sum += GetTerrainCell((i * 29) % 660 - 10, (i * 31) % 500) + GetHitCell(i % 640, i % 480);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_GridFrame);

void BM_BuildTables(benchmark::State& state) {
  for (auto _ : state) {
    game::BuildStepTables();
    game::BuildCircleTables();
  }
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

}  // namespace
