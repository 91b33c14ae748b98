// The stage display: gauges, collected items, captions and the band uploads.
#pragma once
#include <cstdint>

namespace game {

// Slide and band counters of the stage display and the display mode the
// developer keys switch (0 normal, 1 developer display, -1 score hidden).
struct HudStateTable {
  int32_t HudMode = 0;
};
extern HudStateTable HudState;

void DrawStageHud(int32_t stage_frame);
void DrawCollectedItems();
void DrawStageCaptions(int32_t frame);

}  // namespace game
