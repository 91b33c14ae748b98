// Backdrop panels, the closing side walls of stage 1 and the ship's flames.
#pragma once
#include <cstdint>

namespace game {

void DrawBackdropPanels();
void UpdateSideWalls(int32_t stage_frame, int32_t view_offset_x);
void DrawExhaust(int32_t x, int32_t y, int32_t frame);
void DrawSideJet(int32_t x, int32_t y, int32_t frame, int32_t side);

}  // namespace game
