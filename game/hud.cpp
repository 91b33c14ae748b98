#include "game/hud.h"

namespace game {

HudStateTable HudState;

void DrawStageHud(int32_t /*stage_frame*/) {}
void DrawCollectedItems() {}
void DrawStageCaptions(int32_t /*frame*/) {}

}  // namespace game
