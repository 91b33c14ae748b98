#include "game/dev_commands.h"

namespace game {

DeveloperStateTable DeveloperState;

void DrawDeveloperFigures() {}
void DrawDeveloperOverlay() {}
void DeveloperBlankScreenTest() {}
void PauseLoop() {}

}  // namespace game
