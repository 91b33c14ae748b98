// The stage results tally and the name entry, both drawn over the play field
// inside the frame.
#include "game/name_entry.h"

#include <cstring>
#include <string>

#include "game/ball_prog.h"
#include "game/frame_loop.h"
#include "game/host.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/sound.h"

namespace game {

NameEntryStateTable NameEntryState;

namespace {

// Both screens animate a ball sprite with this ball-table entry, which no
// ball uses.
constexpr int kSharedAnimEntry = 11;
constexpr int32_t kSharedAnimFrames = 20;  // frames 0..19
// Ball frames on sheet 1: 12 to a row, 50 pixels square.
constexpr int32_t kBallSheet = 1;
constexpr int32_t kBallCell = 50;
constexpr int32_t kBallCellsPerRow = 12;
// The tally's animation on sheet 6: 9 cells of 70 by 40 to a row.
constexpr int32_t kRateSheet = 6;
constexpr int32_t kRateCellW = 70, kRateCellH = 40, kRateCellsPerRow = 9;

// When the tally's lines appear, by stage-clear counter.
constexpr int32_t kShowRateCaption = 130, kShowRate = 160, kShowRateBonus = 180;
constexpr int32_t kShowLostCaption = 200, kShowLost = 220, kShowLostBonus = 240;
// The bonuses are added on exactly these counter values.
constexpr int32_t kAddRateBonusAt = 181, kAddLostBonusAt = 241;
// The bonus lines blink while the counter is in these ranges.
constexpr int32_t kRateBlinkFrom = 190, kLostBlinkFrom = 250, kBlinkUntil = 340;
constexpr int32_t kBlinkOffPhases = 2;  // Cycle15 0..2: hidden

constexpr int32_t kFullRateBonus = 50000;
constexpr int32_t kRateBonusUnit = 200;
// Lost-ball bonus for 0, 1, 2, 3 and 4 balls lost; none for more.
constexpr int32_t kLostBallBonus[] = {50000, 40000, 30000, 20000, 10000};

// Cursor points: the grid's origin and its pitch.
constexpr int32_t kGridOriginX = 124, kGridOriginY = 191, kGridPitch = 40;
constexpr int32_t kCursorSpriteX = 99, kCursorSpriteY = 166;
constexpr int32_t kGridTextX = 115, kGridTextY = 180;

// The letters each grid row types, by column; columns past a row's end type
// nothing (DEL and END on the third row).
constexpr const char* kRowLetters[kNameGridRows] = {"ABCDEFGHIJK", "LMNOPQRSTUV", "WXYZ!.  "};

// Sound effects of the name entry.
constexpr int kMoveSound = 3, kTypeSound = 1, kEndSound = 8;

// The last n characters of text (all of it when it is shorter).
std::string LastChars(const std::string& text, size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

bool BonusLineBlinkedOff(int32_t T, int32_t blink_from) {
  return T >= blink_from && T <= kBlinkUntil && FrameClock.Cycle15 <= kBlinkOffPhases;
}

// Advances the shared ball animation and draws its frame at (x, y).
void DrawSpinningBall(int32_t x, int32_t y) {
  int32_t& f = BallTable.AnimFrame[kSharedAnimEntry];
  if (++f >= kSharedAnimFrames) f = 0;
  const int32_t sx = (f % kBallCellsPerRow) * kBallCell;
  const int32_t sy = (f / kBallCellsPerRow) * kBallCell;
  media::BltSprite(kBallSheet, x, y, sx, sy, sx + kBallCell - 1, sy + kBallCell - 1, media::kBlitColourKeyed);
}

// The cursor may not rest on the gaps beside DEL; this moves it off them
// the way the last step went.
void SkipGap(int32_t& column, int32_t gap, int32_t to) {
  if (NameEntryState.CursorRow == kNameGridLastRow && column == gap) column = to;
}

void AppendLetter(char c) {
  auto& ne = NameEntryState;
  const size_t len = std::strlen(ne.EnteredName);
  // A 17th letter would be cut off again in the same step.
  if (len >= static_cast<size_t>(kNameLengthMax)) return;
  ne.EnteredName[len] = c;
  ne.EnteredName[len + 1] = '\0';
}

void TypeAtCursor() {
  auto& ne = NameEntryState;
  const int32_t x = kGridOriginX + kGridPitch * ne.CursorColumn;
  const int32_t y = kGridOriginY + kGridPitch * ne.CursorRow;
  SpawnRing(x, y, 1, 1, 10, 254, 252, 1);
  SpawnSparks(x, y, -1, -1, 5, 255, 251, 20, 50);

  const char* letters = kRowLetters[ne.CursorRow];
  if (ne.CursorColumn >= 0 && static_cast<size_t>(ne.CursorColumn) < std::strlen(letters))
    AppendLetter(letters[ne.CursorColumn]);
  if (ne.CursorRow != kNameGridLastRow) return;
  if (ne.CursorColumn == kNameDelColumn) {
    const size_t len = std::strlen(ne.EnteredName);
    if (len > 0) ne.EnteredName[len - 1] = '\0';
  }
  if (ne.CursorColumn == kNameEndColumn) {
    media::PlaySe(kEndSound);
    PlayCounters.NewEntryRank = PlayHost.InsertHighScore(PlayCounters.Score, ne.EnteredName);
    PlayState.NameEntryDone = 1;
  }
}

}  // namespace

std::string TallyRateText(int32_t rate) { return "= " + LastChars("00" + std::to_string(rate), 3) + "%"; }

std::string TallyBonusText(int32_t bonus) { return "BONUS " + LastChars("0000" + std::to_string(bonus), 5); }

std::string TallyLostBallsText(int32_t balls_lost) { return "= " + LastChars("0" + std::to_string(balls_lost), 2); }

int32_t DestructionRate(int32_t destroyed, int32_t total) {
  if (total == 0) total = 1;
  // The quotient is taken before the multiplication, so 29 of 100 give 28.
  const double quotient = static_cast<double>(destroyed) / static_cast<double>(total);
  int32_t rate = static_cast<int32_t>(quotient * 100.0);
  if (rate == 100 && destroyed != total) rate = 99;
  return rate;
}

int32_t DestructionBonus(int32_t rate) {
  const int32_t bonus = (rate * rate / 100) * kRateBonusUnit;
  return bonus == 100 * kRateBonusUnit ? kFullRateBonus : bonus;
}

int32_t LostBallBonus(int32_t balls_lost) {
  constexpr int32_t kBonusSteps = static_cast<int32_t>(sizeof(kLostBallBonus) / sizeof(kLostBallBonus[0]));
  return balls_lost >= 0 && balls_lost < kBonusSteps ? kLostBallBonus[balls_lost] : 0;
}

void DrawStageResults(int32_t T) {
  auto& pc = PlayCounters;
  if (PlayState.NameEntryActive > 0) return;
  int32_t rate = 0;
  if (T > kShowRateCaption) media::DrawFontText(2, 210, 180, "DESTRUCTION RATE", -1);
  if (T > kShowRate) {
    if (pc.BricksTotal == 0) pc.BricksTotal = 1;
    rate = DestructionRate(pc.BricksDestroyed, pc.BricksTotal);
    media::DrawFontText(2, 320, 220, TallyRateText(rate), -1);
    const int32_t f = FrameClock.Cycle15;
    const int32_t sx = (f % kRateCellsPerRow) * kRateCellW;
    const int32_t sy = (f / kRateCellsPerRow) * kRateCellH;
    media::BltSprite(kRateSheet, 238, 218, sx, sy, sx + kRateCellW - 1, sy + kRateCellH - 1,
                     media::kBlitColourKeyed);
  }
  if (T > kShowRateBonus) {
    const int32_t bonus1 = DestructionBonus(rate);
    if (T == kAddRateBonusAt) pc.Score += bonus1;
    if (!BonusLineBlinkedOff(T, kRateBlinkFrom)) media::DrawFontText(3, 246, 260, TallyBonusText(bonus1), -1);
  }
  if (T > kShowLostCaption) media::DrawFontText(2, 155, 310, "NUMBER OF THE LOST BALL", -1);
  if (T > kShowLost) {
    DrawSpinningBall(260, 338);
    media::DrawFontText(2, 320, 350, TallyLostBallsText(pc.BallsLost), -1);
  }
  if (T > kShowLostBonus) {
    const int32_t bonus2 = LostBallBonus(pc.BallsLost);
    if (T == kAddLostBonusAt) pc.Score += bonus2;
    if (!BonusLineBlinkedOff(T, kLostBlinkFrom)) media::DrawFontText(3, 246, 390, TallyBonusText(bonus2), -1);
  }
}

void DrawNameEntryScreen() {
  auto& ne = NameEntryState;
  media::DrawFontText(FrameClock.StageFrame % 6 < 3 ? 2 : 3, 260, 100, "NAME ENTRY", -1);
  if (ne.GridSpread < kNameGridSpreadFull) ++ne.GridSpread;
  if (ne.RowSpread < kNameGridSpreadFull) ++ne.RowSpread;
  // Over the first 20 frames the grid unfolds from one pile of letters.
  for (int r = 0; r < kNameGridRows; ++r)
    media::DrawFontText(1, kGridTextX, kGridTextY + 2 * r * ne.RowSpread, ne.GridRows[r], ne.GridSpread);
}

void NameEntryStep(int32_t DirX, int32_t DirY, int32_t Fire, int32_t /*Ignored*/) {
  auto& ne = NameEntryState;
  if (ne.GridSpread < kNameGridSpreadFull) return;

  // A held direction counts once, then repeats every second frame.
  const bool repeat = ne.HeldFrames > kNameRepeatDelayFrames && FrameClock.Cycle2 == 1;
  if (ne.DirectionHeld == 1 && !repeat) DirX = DirY = kDirNone;
  ne.HeldFrames = ne.DirectionHeld == 1 ? ne.HeldFrames + 1 : 0;
  if (ne.FireHeld == 1) Fire = 0;

  // The cursor.
  if (DirX == kDirLeft) {
    ne.DirectionHeld = 1;
    media::PlaySe(kMoveSound);
    if (--ne.CursorColumn < 0) ne.CursorColumn = 0;
    SkipGap(ne.CursorColumn, kNameGapLeftOfDel, kNameGapLeftOfDel - 1);
    SkipGap(ne.CursorColumn, kNameGapRightOfDel, kNameDelColumn);
  }
  if (DirX == kDirRight) {
    ne.DirectionHeld = 1;
    media::PlaySe(kMoveSound);
    if (++ne.CursorColumn > kNameGridLastColumn) ne.CursorColumn = kNameGridLastColumn;
    SkipGap(ne.CursorColumn, kNameGapLeftOfDel, kNameDelColumn);
    SkipGap(ne.CursorColumn, kNameGapRightOfDel, kNameEndColumn);
  }
  if (DirY == kDirUp) {
    ne.DirectionHeld = 1;
    media::PlaySe(kMoveSound);
    if (--ne.CursorRow < 0) ne.CursorRow = 0;
  }
  if (DirY == kDirDown) {
    ne.DirectionHeld = 1;
    media::PlaySe(kMoveSound);
    if (++ne.CursorRow > kNameGridLastRow) ne.CursorRow = kNameGridLastRow;
    SkipGap(ne.CursorColumn, kNameGapLeftOfDel, kNameDelColumn);
    SkipGap(ne.CursorColumn, kNameGapRightOfDel, kNameDelColumn);
  }

  // Button A types, deletes or ends; the name stays within 16.
  if (Fire != 0) {
    media::PlaySe(kTypeSound);
    ne.FireHeld = 1;
    TypeAtCursor();
  }

  // The name line, blinking between two looks.
  const bool first_look = FrameClock.StageFrame % 10 < 5;
  media::FillRectClipped(131, 376, 529, 378, first_look ? 249 : 254);
  media::DrawFontText(first_look ? 3 : 2, 135, 350, ne.EnteredName, 25);

  // The cursor: a spinning ball over the letter.
  DrawSpinningBall(kCursorSpriteX + kGridPitch * ne.CursorColumn, kCursorSpriteY + kGridPitch * ne.CursorRow);
}

void ReleaseNameEntryLatches(int32_t DirX, int32_t DirY, int32_t Fire) {
  auto& ne = NameEntryState;
  if (DirX == kDirNone && DirY == kDirNone) ne.DirectionHeld = ne.HeldFrames = 0;
  if (Fire == 0) ne.FireHeld = 0;
}

}  // namespace game
