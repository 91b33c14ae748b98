// Our blitter against SDL's software blitter on the same pictures: keyed
// sprite blits, the whole-screen colour fill and the 8-to-32-bit conversion
// of the presentation. Ours should take at most half of SDL's time; the run
// ends with one ratio line per pair.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "media/blit.h"
#include "media/surfaces.h"
#include "platform/sdl_present.h"
#include "platform/sdl_reference_blits.h"
#include "platform/surface.h"

namespace {

namespace ref = platform::sdl_reference;
using platform::Surface8;

constexpr int kW = 640, kH = 480;

uint32_t g_seed = 12345;
uint32_t Next() { return g_seed = g_seed * 134775813u + 1u; }

// A sprite sheet as the game's look: shaded round shapes of a few colours
// each on colour 0, about a third of every sprite transparent, with ragged
// edges.
void FillSheet(Surface8& s) {
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int cx = x % 32 - 16, cy = y % 32 - 16;
      const int d2 = cx * cx + cy * cy;
      const bool inside = d2 < 15 * 15 - static_cast<int>(Next() >> 26);
      const int base = 16 * (1 + (x / 32 + y / 32 * 20) % 15);
      s.Pixels()[y * s.Pitch() + x] = inside ? static_cast<uint8_t>(base + d2 / 16 % 16) : 0;
    }
}

// A frame as the play presents it: a dark field with sprites and text.
void FillFrame(Surface8& frame, const Surface8& sheet) {
  platform::ColourFill(frame, {0, 0, kW, kH}, 0);
  for (int i = 0; i < 400; ++i) {
    const int x = static_cast<int>(Next() >> 22) % (kW - 32), y = static_cast<int>(Next() >> 22) % (kH - 32);
    platform::BltFast(frame, x, y, sheet, {0, 0, 32, 32}, true);
  }
}

platform::Palette MakePalette() {
  platform::Palette p{};
  for (int i = 0; i < 256; ++i)
    p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
  return p;
}

struct Pictures {
  Surface8 sheet{kW, kH, kW};
  Surface8 back{kW, kH, kW};
  Surface8 frame{kW, kH, kW};
  platform::Palette palette = MakePalette();
  Pictures() {
    FillSheet(sheet);
    FillSheet(back);
    FillFrame(frame, sheet);
  }
};

Pictures& P() {
  static Pictures p;
  return p;
}

// Sprites are drawn at every place of a small grid so the cost is an
// average over alignments.
template <typename F>
void OverPlaces(F&& draw) {
  for (int i = 0; i < 16; ++i) draw(37 + i * 23, 41 + (i % 4) * 67);
}

void Keyed(benchmark::State& state, int w, int h, bool ours) {
  auto& p = P();
  const platform::Rect src{3, 7, 3 + w, 7 + h};
  if (ours) {
    Surface8 dst(kW, kH, kW);
    for (auto _ : state) {
      OverPlaces([&](int x, int y) { platform::BltFast(dst, x, y, p.sheet, src, true); });
      benchmark::ClobberMemory();
    }
  } else {
    ref::RefSurface* s = ref::Create8(p.sheet, p.palette);
    ref::RefSurface* d = ref::Create8(p.back, p.palette);
    ref::SetColourKeyZero(s);
    for (auto _ : state) {
      OverPlaces([&](int x, int y) { ref::Blit(s, src, d, x, y); });
      benchmark::ClobberMemory();
    }
    ref::Free(s);
    ref::Free(d);
  }
}

void BM_Keyed32_Ours(benchmark::State& st) { Keyed(st, 32, 32, true); }
void BM_Keyed32_Sdl(benchmark::State& st) { Keyed(st, 32, 32, false); }
void BM_Keyed130x80_Ours(benchmark::State& st) { Keyed(st, 130, 80, true); }
void BM_Keyed130x80_Sdl(benchmark::State& st) { Keyed(st, 130, 80, false); }

void BM_Fill_Ours(benchmark::State& state) {
  auto& ss = media::SpriteSurfaces;
  ss.BackBuffer = std::make_unique<Surface8>(kW, kH, kW);
  media::SetClipRect(0, 0, 639, 479);
  int32_t colour = 0;
  for (auto _ : state) {
    media::FillRectClipped(0, 0, 639, 479, colour);
    colour = (colour + 1) & 0xFF;
    benchmark::ClobberMemory();
  }
  ss.BackBuffer.reset();
}

void BM_Fill_Sdl(benchmark::State& state) {
  ref::RefSurface* d = ref::Create8(P().back, P().palette);
  uint32_t colour = 0;
  for (auto _ : state) {
    ref::Fill(d, {0, 0, kW, kH}, colour);
    colour = (colour + 1) & 0xFF;
    benchmark::ClobberMemory();
  }
  ref::Free(d);
}

void BM_Convert_Ours(benchmark::State& state) {
  std::vector<uint32_t> out(static_cast<size_t>(kW) * kH);
  for (auto _ : state) {
    platform::ConvertToArgb(P().frame, P().palette, out.data(), kW * 4);
    benchmark::ClobberMemory();
  }
}

void BM_Convert_Sdl(benchmark::State& state) {
  ref::RefSurface* s = ref::Create8(P().frame, P().palette);
  ref::RefSurface* d = ref::Create32(kW, kH);
  for (auto _ : state) {
    ref::Blit(s, {0, 0, kW, kH}, d, 0, 0);
    benchmark::ClobberMemory();
  }
  ref::Free(s);
  ref::Free(d);
}

// A full-screen frame with the software renderer, the field at view in a
// window of win_w x win_h: before, the conversion into the 640x480
// texture, the clear for the bars and SDL's scaled copy; now the
// conversion straight into the window's pixels at the window's scale.
void WindowFrame(benchmark::State& state, int win_w, int win_h, platform::ViewRect view, bool ours) {
  if (ours) {
    std::vector<uint32_t> window(static_cast<size_t>(win_w) * win_h);
    uint32_t* at = window.data() + static_cast<ptrdiff_t>(view.y) * win_w + view.x;
    const int k = platform::WholeScale(view);
    for (auto _ : state) {
      if (k > 0)
        platform::ConvertRowsToArgbScaled(P().frame, P().palette, 0, kH, k, at, win_w * 4);
      else
        platform::ConvertRowsToArgbStretched(P().frame, P().palette, 0, kH, view.w, view.h, at, win_w * 4);
      benchmark::ClobberMemory();
    }
    return;
  }
  ref::RefSurface* t = ref::Create32(kW, kH);
  ref::RefSurface* window = ref::Create32(win_w, win_h);
  for (auto _ : state) {
    platform::ConvertToArgb(P().frame, P().palette, reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(ref::Pixels(t))),
                            ref::Pitch(t));
    ref::Fill(window, {0, 0, win_w, win_h}, 0xFF000000u);
    ref::BlitScaled(t, window, {view.x, view.y, view.x + view.w, view.y + view.h});
    benchmark::ClobberMemory();
  }
  ref::Free(t);
  ref::Free(window);
}

// 1280x1024: the field at twice its size; 1920x1080: stretched to 1440x1080.
void BM_FullScreen_Ours(benchmark::State& st) { WindowFrame(st, 1280, 1024, platform::LetterboxRect(1280, 1024), true); }
void BM_FullScreen_Sdl(benchmark::State& st) { WindowFrame(st, 1280, 1024, platform::LetterboxRect(1280, 1024), false); }
void BM_Stretched_Ours(benchmark::State& st) { WindowFrame(st, 1920, 1080, platform::LetterboxRect(1920, 1080), true); }
void BM_Stretched_Sdl(benchmark::State& st) { WindowFrame(st, 1920, 1080, platform::LetterboxRect(1920, 1080), false); }

BENCHMARK(BM_Keyed32_Ours);
BENCHMARK(BM_Keyed32_Sdl);
BENCHMARK(BM_Keyed130x80_Ours);
BENCHMARK(BM_Keyed130x80_Sdl);
BENCHMARK(BM_Fill_Ours);
BENCHMARK(BM_Fill_Sdl);
BENCHMARK(BM_Convert_Ours);
BENCHMARK(BM_Convert_Sdl);
BENCHMARK(BM_FullScreen_Ours);
BENCHMARK(BM_FullScreen_Sdl);
BENCHMARK(BM_Stretched_Ours);
BENCHMARK(BM_Stretched_Sdl);

// Keeps each benchmark's time per iteration so the pairs can be compared.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> times;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* pair : {"Keyed32", "Keyed130x80", "Fill", "Convert", "FullScreen", "Stretched"}) {
    const std::string ours = std::string("BM_") + pair + "_Ours", sdl = std::string("BM_") + pair + "_Sdl";
    if (!reporter.times.count(ours) || !reporter.times.count(sdl) || reporter.times[sdl] <= 0) continue;
    const double ratio = reporter.times[ours] / reporter.times[sdl];
    std::printf("ratio %-12s ours/SDL = %.3f  (goal <= 0.5: %s)\n", pair, ratio, ratio <= 0.5 ? "met" : "MISSED");
  }
  benchmark::Shutdown();
  return 0;
}
