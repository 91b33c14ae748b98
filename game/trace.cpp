#include "game/trace.h"

namespace game {

TraceStateTable TraceState;

void PrepareTrace() {}
void SaveTrace() {}

}  // namespace game
