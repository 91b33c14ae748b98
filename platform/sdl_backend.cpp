// The real back end on SDL2 and Dear ImGui.
#include "platform/backend.h"

namespace platform::detail {

Backend* MakeSdlBackend() { return nullptr; }

}  // namespace platform::detail
