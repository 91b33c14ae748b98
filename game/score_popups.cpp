#include "game/score_popups.h"

#include <string>

#include "game/frame_loop.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/font.h"
#include "media/sound.h"

namespace game {

ScorePopupsTable ScorePopups;

namespace {

constexpr int32_t kPopupLastAge = 30;
constexpr int32_t kPopupMaxRise = 12;   // the small font's own width
constexpr int32_t kPopupTextShift = 12;
// Wider amounts start further left so they stay centred on the point.
constexpr int32_t kShiftNarrow = 18, kShiftWide = 24, kShiftWidest = 30;
constexpr int32_t kWideAbove = 999, kWidestAbove = 9999;
// The small font in two alternating styles.
constexpr int32_t kPopupStyleBase = 4;
constexpr int32_t kLetterBonusDropY = 30;
constexpr int kSeLetterBonus = 20;

constexpr int32_t kLetterA = 91, kLetterB = 92, kLetterC = 93;

}  // namespace

void AddScoreWithPopup(int32_t x, int32_t y, int32_t points, int32_t mode) {
  PlayCounters.Score += points;
  x += ShipState.ViewOffsetX;
  if (mode == kScoreSilent) return;
  auto& p = ScorePopups;
  for (int s = 0; s < kScorePopups; ++s) {
    if (p.Active[s] != 0) continue;
    p.Active[s] = 1;
    p.X[s] = x - (points > kWidestAbove ? kShiftWidest : points > kWideAbove ? kShiftWide : kShiftNarrow);
    p.Y[s] = y;
    const std::string text = std::to_string(points).substr(0, kPopupTextDigits);
    text.copy(p.Text[s], kPopupTextDigits);
    p.Text[s][text.size()] = '\0';
    p.Age[s] = 0;
    p.Rise[s] = 0;
    return;
  }
  // Every slot in use: the points counted, the number is not shown.
}

void UpdateScorePopups() {
  auto& p = ScorePopups;
  for (int s = 0; s < kScorePopups; ++s) {
    if (p.Active[s] <= 0) continue;
    // The digits start on top of each other and spread a pixel a frame.
    media::DrawFontText(kPopupStyleBase + FrameClock.Cycle2, p.X[s] + kPopupTextShift - p.Rise[s], p.Y[s],
                        p.Text[s], p.Rise[s]);
    --p.Y[s];
    ++p.Age[s];
    if (++p.Rise[s] > kPopupMaxRise) p.Rise[s] = kPopupMaxRise;
    if (p.Age[s] > kPopupLastAge) p.Active[s] = 0;
  }
}

bool CheckLetterSequence(int32_t kind) {
  auto& pu = PowerUpState;
  int32_t& s = pu.LetterSequence;
  // 91 always starts again; 92 and 93 out of order break the sequence.
  if (kind == kLetterA && s >= 1) s = 0;
  else if (kind == kLetterB && s == 2) s = 0;
  else if (kind == kLetterC && s == 1) s = 0;
  if (kind == kLetterA && s == 0) {
    s = 1;
  } else if (kind == kLetterB && s == 1) {
    s = 2;
  } else if (kind == kLetterC && s == 2) {
    s = 0;
    pu.LetterBonusTimer = kLetterBonusFrames;
    // Centred: the capsule's own sound has just cleared the request.
    media::PlaySe(kSeLetterBonus);
    return true;
  }
  return false;
}

void AwardLetterBonus(int32_t x, int32_t y) {
  auto& pu = PowerUpState;
  AddScoreWithPopup(x, y + kLetterBonusDropY, pu.LetterBonusNext, kScoreShown);
  pu.LetterBonusShown = pu.LetterBonusNext;
  pu.LetterBonusNext += kLetterBonusStep;
  ++PlayCounters.BallStock;
}

}  // namespace game
