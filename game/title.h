// The title screen: menu, score view, help pages.
#pragma once
#include <cstdint>

namespace game {

// The title menu's state, read by the play.
struct TitleStateTable {
  int32_t TitleCursor = 1;
  int32_t TitlePage = 1;
  int32_t PracticeChosen = 0;
  int32_t TitlesRun = 0;
};
extern TitleStateTable TitleState;

// Runs the title until a game is chosen or the player quits.
void RunTitleScreen();

}  // namespace game
