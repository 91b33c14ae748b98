/*
 * Draws the side panel, damage gauge, recall bars, letter icons, collected items and captions, and
 * copies picture sheets into their surfaces band by band. Drawing also moves the state on: each
 * call advances slides, band counts, typed letters or timers kept in shared tables, so a second
 * call in a frame would double their speed. DrawStageHud uploads before it draws, and the panel
 * and gauge share one slide value so that they enter together. Captions depend on SetCaptionLine
 * having reset a line before TypeLine reveals it.
 */
#include "game/hud.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "game/ball_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/stage.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/sheets.h"

namespace game {

HudStateTable HudState;
CaptionLinesTable CaptionLines;

namespace {

// Every display sprite lives on the stage's display sheet.
constexpr int32_t kDisplaySurface = 0;

struct SheetRect {
  int32_t l, t, r, b;
};
void Blt(int32_t x, int32_t y, const SheetRect& s) {
  media::BltSprite(kDisplaySurface, x, y, s.l, s.t, s.r, s.b, media::kBlitColourKeyed);
}

constexpr SheetRect kLeftPanel = {0, 13, 92, 460};
constexpr int32_t kPanelY = 20;
constexpr SheetRect kGaugeFrame = {95, 402, 192, 461};
constexpr SheetRect kGaugeScale = {167, 236, 186, 399};
// The bar's picture is cut from its top by the damage (top row g + 236).
constexpr int32_t kGaugeBarLeft = 120, kGaugeBarFlashLeft = 193, kGaugeBarWidth = 43;
constexpr int32_t kGaugeBarTop = 236, kGaugeBarBottom = 399;
constexpr int32_t kGaugeBarY = 227, kGaugeScaleY = 220, kGaugeFrameY = 400;
// Gauge x on stages 2 to 4; on stage 1 and in practice they stand ten
// pixels further right and enter with the panel slide.
constexpr int32_t kGaugeFrameX = 541, kGaugeBarX = 551, kGaugeScaleX = 599;
constexpr int32_t kSlidingGaugeShift = 10;

constexpr SheetRect kLetterIconA = {309, 413, 330, 438};
constexpr SheetRect kLetterIconB = {333, 413, 354, 438};
constexpr SheetRect kLetterIconC = {357, 413, 378, 438};

struct ItemIcon {
  int32_t kind;
  SheetRect rect;
};
constexpr ItemIcon kItemIcons[] = {
    {81, {398, 239, 420, 261}},
    {82, {398, 264, 420, 286}},
    {84, {398, 289, 420, 311}},
};
// Resting heights of item places 1 to 3.
constexpr int32_t kItemRestY[kShownItems + 1] = {0, 337, 312, 287};

// Recall bars: one 4 by 11 bar per recall left, blinking between two colours.
constexpr int32_t kRecallBarY1 = 105, kRecallBarY2 = 115;
constexpr int32_t kRecallColourBright = 249, kRecallColourDim = 251;

struct BossSheetUpload {
  int32_t surface, buffer;
};
// BossSheetProgress 0..9, 10..19 and 20..29 bring in one sheet each.
constexpr BossSheetUpload kBossSheets[3] = {{2, 4}, {3, 5}, {7, 6}};

// The -1 for practice and stage 4 tells UploadBossSheets that the stage has no boss sheets to
// bring in.
int32_t BossSheetRow(int32_t stage) {
  switch (stage) {
    case 1: return kBossSheetRowStage1;
    case 2: return kBossSheetRowStage2;
    case 3: return kBossSheetRowStage3;
    default: return -1;
  }
}

bool Even(int32_t v) { return v % 2 == 0; }

// The band uploads of the first frames of stage 1 and of the practice stage.
void UploadStartSheets(int32_t frame) {
  auto& s = HudState.HudSlide;
  // The band number is the slot's own count, not derived from the frame, so the slot must be 0 at
  // frame 90 and no frame of the range may be skipped.
  if (frame >= kDisplaySheetFirstFrame && frame < kDisplaySheetFirstFrame + media::kBandCount) {
    media::CopyImageBand(0, s[kHudPanelSlide], 1);
    ++s[kHudPanelSlide];
    // With the last band in, the slot changes meaning from band count to slide offset. Left at 10,
    // it would fail the s < 0 test and the panel would never slide in.
    if (frame == kDisplaySheetFirstFrame + media::kBandCount - 1) s[kHudPanelSlide] = kPanelHiddenSlide;
  }
  if (frame >= kBallSheetFirstFrame && frame < kBallSheetFirstFrame + media::kBandCount) {
    media::CopyImageBand(1, s[kHudBallSheetBands], 2);
    ++s[kHudBallSheetBands];
  }
  if (frame >= kCharSheetFirstFrame && frame < kCharSheetFirstFrame + media::kBandCount) {
    media::CopyImageBand(2, s[kHudCharSheetBands], 3);
    ++s[kHudCharSheetBands];
  }
}

void UploadBossSheets() {
  auto& ss = ScrollState;
  const int32_t row = BossSheetRow(ss.Stage);
  // MapRow only opens the gate; from then on progress counts frames, one band each, however fast
  // the map scrolls.
  if (row < 0 || MapEditor.MapEditMode != 0 || ss.MapRow < row) return;
  const int32_t sheet = ss.BossSheetProgress / media::kBandCount;
  // The sign test is needed because division truncates toward zero: a progress of -5 would also
  // give sheet 0. A progress of 13 gives sheet 1, buffer 5 into surface 3.
  if (ss.BossSheetProgress >= 0 && sheet < 3) {
    int32_t& band = HudState.HudSlide[kHudBossSheetBands + sheet];
    media::CopyImageBand(kBossSheets[sheet].surface, band, kBossSheets[sheet].buffer);
    ++band;
  }
  ++ss.BossSheetProgress;  // goes on counting past the last sheet
}

// Source top and screen y both move down by g, so the bar's foot stays put while its top sinks.
// With g = 100, rows 336 to 399 are drawn at y 327; with g = 0, rows 236 to 399 at y 227. Cycle4
// value 1 picks the flash picture, 2 to 4 the normal one.
void DrawGaugeBar(int32_t x, int32_t g) {
  const int32_t c4 = FrameClock.Cycle4;
  int32_t left = -1;
  if (c4 >= 2 && c4 <= 4) left = kGaugeBarLeft;
  if (c4 == 1) left = kGaugeBarFlashLeft;
  if (left < 0) return;
  Blt(x, g + kGaugeBarY, {left, g + kGaugeBarTop, left + kGaugeBarWidth, kGaugeBarBottom});
}

void DrawDamageGauge(int32_t frame) {
  auto& ship = ShipState;
  // g is a limited copy for drawing; the charge further down changes ShipDamage itself, after the
  // bar is drawn, so its effect shows one frame later. From 164 at 3 a frame the damage reaches 0
  // in 55 frames, the last step being cut from 2 to 0.
  int32_t g = ship.ShipDamage;
  if (g < kGaugeDamageFloor) g = 0;
  if (g > kGaugeMaxDamage) g = kGaugeMaxDamage;
  if (ScrollState.Stage > 1) {
    Blt(kGaugeFrameX, kGaugeFrameY, kGaugeFrame);
    DrawGaugeBar(kGaugeBarX, g);
    Blt(kGaugeScaleX, kGaugeScaleY, kGaugeScale);
    return;
  }
  // Before this frame the slide slot still counts bands and the display sheet is incomplete.
  if (frame < kBallSheetFirstFrame) return;
  // The slide is negative while the panels enter, so subtracting it puts the gauge to the right:
  // at -120 the frame stands at x 661, at 0 it rests at 541.
  const int32_t s = HudState.HudSlide[kHudPanelSlide];
  Blt(kGaugeFrameX - s, kGaugeFrameY, kGaugeFrame);
  DrawGaugeBar(kGaugeBarX + kSlidingGaugeShift - s, g);
  // The start-of-stage charge: this is how the gauge fills when play begins.
  if (ship.ShipDamage > 0 && frame <= kChargeLastFrame && frame >= kChargeFirstFrame)
    ship.ShipDamage = std::max(0, ship.ShipDamage - kChargeStep);
  Blt(kGaugeScaleX + kSlidingGaugeShift - s, kGaugeScaleY, kGaugeScale);
}

void DrawRecallsAndLetters() {
  auto& pu = PowerUpState;
  const auto& fc = FrameClock;
  const int32_t colour = fc.Cycle8 >= 5 && fc.Cycle8 <= 8 ? kRecallColourBright
                         : fc.Cycle8 >= 1 && fc.Cycle8 <= 4 ? kRecallColourDim
                                                            : -1;
  if (colour >= 0)
    for (int32_t i = 1; i <= pu.RecallStock; ++i)
      media::FillRectClipped(5 * i + 20, kRecallBarY1, 5 * i + 23, kRecallBarY2, colour);
  // The announcement blinks off for 4 frames in 15, and its timer pauses.
  if (pu.LetterBonusTimer > 0 && fc.Cycle15 <= 3) return;
  // During the bonus all three letters show, whatever LetterSequence holds by then.
  const bool bonus = pu.LetterBonusTimer > 0;
  if (pu.LetterSequence >= 1 || bonus) Blt(28, 45, kLetterIconA);
  if (pu.LetterSequence >= 2 || bonus) Blt(52, 45, kLetterIconB);
  if (!bonus) return;
  Blt(40, 65, kLetterIconC);
  // Reached only on frames where the announcement is visible, so 15 frames take 11 off the timer
  // and a value of 110 lasts about 150 frames.
  --pu.LetterBonusTimer;
  media::DrawFontText(3, 255, 320, "ABC BONUS!!", -1);
  // A fifth digit moves the number 8 pixels left to keep it centred under the heading.
  media::DrawFontText(3, pu.LetterBonusShown > 9999 ? 295 : 303, 350, std::to_string(pu.LetterBonusShown), -1);
}

// Advances a typewriter line by one letter and draws what is typed.
void TypeLine(int line, int32_t style, int32_t x, int32_t y) {
  auto& c = CaptionLines;
  // A negative start delays the line: from -5, five calls bring it to 0 and the sixth shows the
  // first letter.
  if (c.Shown[line] < c.Len[line]) ++c.Shown[line];
  // Capping by the stored text keeps the view inside it even if Len is larger. Counts of 0 or less
  // must not reach the view, whose length is unsigned.
  const int32_t shown = std::min<int32_t>(c.Shown[line], static_cast<int32_t>(std::strlen(c.Text[line])));
  if (shown > 0)
    media::DrawFontText(style, x + c.Slide[line], y, std::string_view(c.Text[line], shown), -1);
}

bool BallComesBack() {
  const auto& b = BallTable;
  for (int i = 1; i <= kMaxBalls; ++i)
    if (b.Active[i] == 1 && b.State[i] == 0 && b.Y[i] > 30) return true;
  return false;
}

}  // namespace

void SetCaptionLine(int line, const char* text) {
  if (line < 0 || line >= kCaptionLineSlots) return;
  auto& c = CaptionLines;
  // Longer texts are cut to 63 characters. strncpy writes no terminator when it fills its limit,
  // hence the explicit one; Len is measured after the cut so that typing can reach it.
  std::strncpy(c.Text[line], text, kCaptionTextBytes - 1);
  c.Text[line][kCaptionTextBytes - 1] = '\0';
  c.Len[line] = static_cast<int32_t>(std::strlen(c.Text[line]));
  c.Shown[line] = 0;
  c.Slide[line] = 0;
}

void DrawStageHud(int32_t frame) {
  auto& s = HudState.HudSlide[kHudPanelSlide];
  const int32_t stage = ScrollState.Stage;
  if (stage <= 1) {
    UploadStartSheets(frame);
    if (frame >= kPanelFirstFrame) {
      Blt(s, kPanelY, kLeftPanel);
      // Stepping after drawing shows the panel at -120 on frame 120 and at 0 from frame 180. The
      // step must divide 120, or the slide would overshoot 0 and stay there.
      if (s < 0) s += kPanelSlideStep;
    }
  } else {
    Blt(0, kPanelY, kLeftPanel);
  }
  UploadBossSheets();
  DrawDamageGauge(frame);
  if (frame >= kHudIconsFirstFrame && PlayCounters.BallStock >= 0) DrawRecallsAndLetters();
}

void DrawCollectedItems() {
  auto& wi = WeaponItems;
  for (int i = 1; i <= kShownItems && i <= wi.ItemCount; ++i) {
    // Items sink one pixel per call, so frames in which the icons are blinked off also hold the
    // fall.
    if (wi.ItemY[i] < kItemRestY[i]) ++wi.ItemY[i];
    for (const ItemIcon& icon : kItemIcons)
      if (icon.kind == wi.ItemKind[i]) Blt(wi.ItemX[i], wi.ItemY[i], icon.rect);
  }
}

void DrawStageCaptions(int32_t t) {
  const auto& pc = PlayCounters;
  const int32_t stage = ScrollState.Stage;
  // Suppressed once either end counter runs. Otherwise the notice has a fixed window, frames 181
  // to 219, on stage 1 and in practice, and on every stage follows a returning ball.
  if (pc.ShipDestroyedCounter == 0 && pc.OutOfBallsCounter == 0 &&
      ((stage <= 1 && t > 180 && t < 220) || BallComesBack()))
    media::DrawFontText(Even(t) ? 2 : 3, 220, 200, "A BALL COMES!", -1);
  if (stage == kPracticeStage && t < 350)
    media::DrawFontText(FrameClock.Cycle15 < 7 ? 2 : 3, 223, 420, "PRACTICE GAME", 15);
  if (stage < 0 || t > 220) return;
  auto& c = CaptionLines;
  if (t > 10) {
    if (t < 130) media::DrawFontText(Even(t) ? 2 : 3, 260, 60, "CAUTION!", -1);
    TypeLine(1, 4, 130, 120);
  }
  if (t > 40) {
    TypeLine(2, 6, 120, 400);
    if (c.Shown[2] == c.Len[2]) {
      TypeLine(3, 6, 110, 430);
      if (t > 130) c.Slide[1] += 20;
      if (t > 140) c.Slide[2] += 20;
      if (t > 150) c.Slide[3] += 20;
    }
  }
}

}  // namespace game
