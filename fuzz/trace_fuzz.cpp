// Traces: a file requested for replay from the trace dialog, then played
// back frame by frame until it ends, as the replayed game reads it.
#include "fuzz/fuzz_support.h"
#include "game/input.h"
#include "game/trace.h"
#include "media/play_window.h"

namespace {
// More frames than any trace holds: the replay must end before.
constexpr int kFrameLimit = game::kTraceMaxLength + 2;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace game;
  TraceState = {};
  InputState = {};
  media::QuitRequested = 0;
  fuzz::WriteInput("0000001a.trs", data, size);
  RequestTraceReplay("0000001a.trs");
  TraceState.TraceReplay = kTraceStateRunning;
  PrepareTrace();
  int frames = 0;
  while (media::QuitRequested == 0) {
    RecordOrReplayTraceFrame();
    if (++frames > kFrameLimit) __builtin_trap();
  }
  return 0;
}
