#include "game/trace.h"

namespace game {

TraceStateTable TraceState;

void PrepareTrace() {}
void SaveTrace() {}
void RecordOrReplayTraceFrame() {}

}  // namespace game
