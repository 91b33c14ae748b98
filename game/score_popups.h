// Score numbers rising where they were earned, and the letter bonus.
#pragma once
#include <cstdint>

namespace game {

constexpr int kScorePopups = 100;
constexpr int kPopupTextBytes = 7;  // at most six digits
constexpr int kPopupTextDigits = kPopupTextBytes - 1;

// Modes of AddScoreWithPopup: silent, or with a rising number (callers pass 2).
constexpr int32_t kScoreSilent = 1;
constexpr int32_t kScoreShown = 2;

// The first completed letter sequence of a stage pays this, each further
// one this much more.
constexpr int32_t kLetterBonusStep = 5000;
// Frames the letter-bonus announcement shows.
constexpr int32_t kLetterBonusFrames = 80;

// Score numbers rising where they were earned, in screen coordinates; slots
// are taken first-free and freed after their 31st frame.
struct ScorePopupsTable {
  int32_t X[kScorePopups] = {}, Y[kScorePopups] = {};
  int32_t Age[kScorePopups] = {};
  int32_t Rise[kScorePopups] = {};  // gap between the digits, 0..12
  int32_t Active[kScorePopups] = {};
  char Text[kScorePopups][kPopupTextBytes] = {};
};
extern ScorePopupsTable ScorePopups;

// Adds points to the score; any mode but 1 also shows them rising from the
// world position (x, y). With every slot in use the points still count.
void AddScoreWithPopup(int32_t x, int32_t y, int32_t points, int32_t mode);
// Draws and ages every live pop-up, once per frame.
void UpdateScorePopups();
// Advances the letter sequence for a destroyed letter capsule (91, 92, 93);
// true when this capsule completed it.
bool CheckLetterSequence(int32_t kind);
// Pays a completed sequence at the capsule's position (world x, y): the
// growing bonus 30 pixels lower and one more ball in stock.
void AwardLetterBonus(int32_t x, int32_t y);

}  // namespace game
