// Recording and replaying a game's input, one byte per frame.
#pragma once
#include <cstdint>

namespace game {

// Requests from the trace dialog (0 idle, 1 requested, 2 running).
struct TraceStateTable {
  int32_t TraceRecord = 0;
  int32_t TraceReplay = 0;
};
extern TraceStateTable TraceState;

// Before a game's set-up, and after the game.
void PrepareTrace();
void SaveTrace();
// Each frame right after the input is reduced: a recorded game stores the
// directions and buttons, a replayed one replaces them.
void RecordOrReplayTraceFrame();

}  // namespace game
