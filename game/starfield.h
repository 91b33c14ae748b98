// The star field and the arriving ship of the stage intro.
#pragma once
#include <cstdint>

namespace game {

void DrawStarfieldAndIntroShip(int32_t launch_counter, int32_t mode);

}  // namespace game
