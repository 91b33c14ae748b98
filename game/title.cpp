#include "game/title.h"

namespace game {

TitleStateTable TitleState;

void RunTitleScreen() {}

}  // namespace game
