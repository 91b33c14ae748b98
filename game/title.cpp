#include "game/title.h"

#include "media/sheets.h"

namespace game {

TitleStateTable TitleState;

void RunTitleScreen() {
  // The title's pictures and menu come with the title screen itself; the
  // font sheet it loads is what the play relies on afterwards.
  media::LoadSheet(4, "font.ord", 0, 0, 640, 480, media::kSheetToSurface);
}

}  // namespace game
