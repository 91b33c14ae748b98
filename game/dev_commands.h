// Developer commands, the developer display and the pause.
#pragma once
#include <cstdint>

namespace game {

// Developer switches that the frame loop obeys.
struct DeveloperStateTable {
  int32_t Paused = 0;
  int32_t RelaunchRequest = 0;
};
extern DeveloperStateTable DeveloperState;

void DrawDeveloperFigures();
void DrawDeveloperOverlay();
void DeveloperBlankScreenTest();
void PauseLoop();

}  // namespace game
