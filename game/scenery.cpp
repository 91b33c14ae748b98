#include "game/scenery.h"

namespace game {

SideWallsTable SideWalls;
BackdropPanelsTable BackdropPanels;

void DrawBackdropPanels() {}
void UpdateSideWalls(int32_t /*stage_frame*/, int32_t /*view_offset_x*/) {}
void DrawExhaust(int32_t /*x*/, int32_t /*y*/, int32_t /*frame*/) {}
void DrawSideJet(int32_t /*x*/, int32_t /*y*/, int32_t /*frame*/, int32_t /*side*/) {}

}  // namespace game
