// The stage display: gauges, collected items, captions and the band uploads.
#pragma once
#include <cstdint>

namespace game {

// Slide and band counters of the stage display and the display mode the
// developer keys switch (0 normal, 1 developer display, -1 score hidden).
constexpr int kHudSlides = 21;
struct HudStateTable {
  int32_t HudMode = 0;
  int32_t HudSlide[kHudSlides] = {};
};
extern HudStateTable HudState;

constexpr int kCaptionLineSlots = 101;  // lines 1..5 in use
constexpr int kCaptionTextBytes = 64;

// Typewriter lines: the stage-start captions (1..3) and "GAME OVER" (4)
// during play, the title's own lines on the title screen.
struct CaptionLinesTable {
  char Text[kCaptionLineSlots][kCaptionTextBytes] = {};
  int32_t Len[kCaptionLineSlots] = {};
  int32_t Shown[kCaptionLineSlots] = {};  // negative delays the typing
  int32_t Slide[kCaptionLineSlots] = {};
};
extern CaptionLinesTable CaptionLines;

// Puts a text into a caption line, not yet typed.
void SetCaptionLine(int line, const char* text);

void DrawStageHud(int32_t stage_frame);
void DrawCollectedItems();
void DrawStageCaptions(int32_t frame);

}  // namespace game
