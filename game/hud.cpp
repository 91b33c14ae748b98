#include "game/hud.h"

#include <cstring>

namespace game {

HudStateTable HudState;
CaptionLinesTable CaptionLines;

void SetCaptionLine(int line, const char* text) {
  if (line < 0 || line >= kCaptionLineSlots) return;
  auto& c = CaptionLines;
  std::strncpy(c.Text[line], text, kCaptionTextBytes - 1);
  c.Text[line][kCaptionTextBytes - 1] = '\0';
  c.Len[line] = static_cast<int32_t>(std::strlen(c.Text[line]));
  c.Shown[line] = 0;
  c.Slide[line] = 0;
}

void DrawStageHud(int32_t /*stage_frame*/) {}
void DrawCollectedItems() {}
void DrawStageCaptions(int32_t /*frame*/) {}

}  // namespace game
