// One frame of the manual viewer drawn by the real painter, with documents
// from the shipped size to far beyond it. Left alone the viewer draws a frame
// ten times a second, so an idle frame must cost the same whatever the
// document: nothing is laid out again while the text and width stay. The
// frame after a change lays the whole document out once.
#include <benchmark/benchmark.h>

#include <string>

#include "launcher/unit3.h"
#include "platform/imgui_painter.h"

namespace {

// A paragraph like those of the manual, repeated to the size asked for.
std::string Document(size_t bytes) {
  const std::string paragraph =
      "■起動と設定（ランチャー画面）\r\n"
      "・「Quillmere　起動」 … ゲームを始めます。ゲーム中は ESC キーでこの画面に戻れます。\r\n"
      "・ＢＧＭをOFFにする … 音楽と効果音を止めます。\r\n"
      "Break the blocks and the enemies with the ball; a boss waits at the end of every stage.\r\n"
      "\r\n";
  std::string text;
  text.reserve(bytes + paragraph.size());
  while (text.size() < bytes) text += paragraph;
  return text;
}

struct Viewer {
  explicit Viewer(size_t bytes) {
    form.RichEdit1.SetText(Document(bytes));
    // Until the font has every character and the scroll bar stands.
    for (int i = 0; i < 6; ++i) view.Frame();
  }
  TForm3 form;
  platform::sdl::OffscreenForm view{form};
};

void BM_ManualViewerIdleFrame(benchmark::State& state) {
  Viewer v(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(v.view.Frame());
  state.SetLabel(std::to_string(v.form.RichEdit1.Lines.size()) + " lines");
}
BENCHMARK(BM_ManualViewerIdleFrame)->Arg(5 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMicrosecond);

// What every frame cost while the memo wrapped and measured all of its text
// each time: the same lines given again before each frame.
void BM_ManualViewerFrameAfterAChange(benchmark::State& state) {
  Viewer v(static_cast<size_t>(state.range(0)));
  const std::vector<std::string> lines = v.form.RichEdit1.Lines;
  for (auto _ : state) {
    state.PauseTiming();
    v.form.RichEdit1.Lines = lines;
    state.ResumeTiming();
    benchmark::DoNotOptimize(v.view.Frame());
  }
}
BENCHMARK(BM_ManualViewerFrameAfterAChange)->Arg(5 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

// The editable viewer (Ctrl+E) left alone.
void BM_ManualEditorIdleFrame(benchmark::State& state) {
  Viewer v(static_cast<size_t>(state.range(0)));
  v.form.RichEdit1.ReadOnly = false;
  for (int i = 0; i < 3; ++i) v.view.Frame();
  for (auto _ : state) benchmark::DoNotOptimize(v.view.Frame());
}
BENCHMARK(BM_ManualEditorIdleFrame)->Arg(5 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMicrosecond);

// One key typed in the editable viewer: the memo takes the edited text and
// the next frame joins and notes its lines once.
void BM_ManualEditorKeystroke(benchmark::State& state) {
  Viewer v(static_cast<size_t>(state.range(0)));
  v.form.RichEdit1.ReadOnly = false;
  for (int i = 0; i < 3; ++i) v.view.Frame();
  std::string edited = v.view.Memo(v.form.RichEdit1)->joined;
  for (auto _ : state) {
    edited.insert(edited.size() / 2, 1, 'a');
    v.form.RichEdit1.ApplyEdit(edited);
    benchmark::DoNotOptimize(v.view.Frame());
  }
}
BENCHMARK(BM_ManualEditorKeystroke)->Arg(5 << 10)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
