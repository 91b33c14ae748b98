// The stage display: gauges, collected items, captions and the band uploads.
#pragma once
#include <cstdint>

namespace game {

// Slide and band counters of the stage display and the display mode the
// developer keys switch (0 normal, 1 developer display, -1 score hidden).
// HudSlide[0] counts the bands into surface 0 (frames 90..99) and then
// slides both side panels in (-120 up to 0); [2] and [3] count the bands
// into surfaces 1 and 2; [4], [5], [6] the boss sheets into 2, 3 and 7; [1]
// the stage-3 boss's own sheet swap.
constexpr int kHudSlides = 21;
constexpr int kHudPanelSlide = 0;
constexpr int kHudBossSwapBands = 1;
constexpr int kHudBallSheetBands = 2;
constexpr int kHudCharSheetBands = 3;
constexpr int kHudBossSheetBands = 4;  // 4, 5, 6: one per boss sheet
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

// The stage-1 and practice start: the first sheets come in one band a frame.
constexpr int32_t kDisplaySheetFirstFrame = 90;   // buffer 1 into surface 0
constexpr int32_t kBallSheetFirstFrame = 100;     // buffer 2 into surface 1
constexpr int32_t kCharSheetFirstFrame = 110;     // buffer 3 into surface 2
constexpr int32_t kPanelFirstFrame = 120;
constexpr int32_t kPanelHiddenSlide = -120;
constexpr int32_t kPanelSlideStep = 2;
// Map rows from which the boss sheets are brought in (six rows before each
// boss), and the frames the three sheets take together.
constexpr int32_t kBossSheetRowStage1 = 552;
constexpr int32_t kBossSheetRowStage2 = 734;
constexpr int32_t kBossSheetRowStage3 = 634;
// The damage gauge shows at most this much damage; below the floor (the
// invincibility switch) it reads as undamaged.
constexpr int32_t kGaugeMaxDamage = 164;
constexpr int32_t kGaugeDamageFloor = -1000;
// The start-of-stage charge drains the damage over frames 161..250.
constexpr int32_t kChargeFirstFrame = 161;
constexpr int32_t kChargeLastFrame = 250;
constexpr int32_t kChargeStep = 3;
// Recall bars, letter icons and the letter bonus show from this frame.
constexpr int32_t kHudIconsFirstFrame = 181;
// Collected weapon items: three icons, each sinking into its resting height.
constexpr int kShownItems = 3;

// Called by the frame loop once a frame with StageFrame.
void DrawStageHud(int32_t stage_frame);
// Called with the ball-stock icons, under their blink condition.
void DrawCollectedItems();
// Called once a frame with StageFrame + CaptionFrameBias.
void DrawStageCaptions(int32_t frame);

}  // namespace game
