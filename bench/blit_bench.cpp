#include <benchmark/benchmark.h>

#include "platform/surface.h"

static void BM_BltFastKeyed32(benchmark::State& state) {
  platform::Surface8 dst(640, 480), src(640, 480);
  for (auto _ : state) {
    platform::BltFast(dst, 100, 100, src, {0, 0, 32, 32}, true);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BltFastKeyed32);
BENCHMARK_MAIN();
