// The stage results and the name entry for the high-score table.
#pragma once
#include <cstdint>
#include <string>

namespace game {

constexpr int kNameLengthMax = 16;

// The letter grid: 11 columns by 3 rows; the third row holds DEL and END.
constexpr int32_t kNameGridColumns = 11;
constexpr int32_t kNameGridRows = 3;
constexpr int32_t kNameGridLastColumn = kNameGridColumns - 1;
constexpr int32_t kNameGridLastRow = kNameGridRows - 1;
constexpr int32_t kNameDelColumn = 8;
constexpr int32_t kNameEndColumn = 10;
// The gaps beside DEL on the third row; the cursor never rests on them.
constexpr int32_t kNameGapLeftOfDel = 7;
constexpr int32_t kNameGapRightOfDel = 9;
// The grid unfolds over this many frames; only then does it take input.
constexpr int32_t kNameGridSpreadFull = 20;
// A held direction repeats after this many frames, on every second frame.
constexpr int32_t kNameRepeatDelayFrames = 4;
constexpr int kNameGridLineBytes = 24;

// The name being entered and the cursor on the letter grid, with the grid's
// unfolding, the key-repeat latches and the three grid lines as shown.
struct NameEntryStateTable {
  char EnteredName[kNameLengthMax + 1] = {};
  int32_t CursorColumn = 0, CursorRow = 0;
  int32_t GridSpread = 0, RowSpread = 0;
  int32_t DirectionHeld = 0, FireHeld = 0, HeldFrames = 0;
  char GridRows[kNameGridRows][kNameGridLineBytes] = {
      "A B C D E F G H I J K",
      "L M N O P Q R S T U V",
      "W X Y Z ! .    DEL END",
  };
};
extern NameEntryStateTable NameEntryState;

// The tally over the play field while the stage-clear counter T runs on
// stages 1 to 4; adds both bonuses to the score once.
void DrawStageResults(int32_t T);
// The name-entry heading and its unfolding letter grid.
void DrawNameEntryScreen();
// One frame of the name entry: cursor, letters, DEL and END (which enters
// the score into the table). The frame loop passes 0 for Ignored.
void NameEntryStep(int32_t DirX, int32_t DirY, int32_t Fire, int32_t Ignored);
// The frame loop's part of the key repeat: with no direction the repeat
// starts over, with button A up the next press types again.
void ReleaseNameEntryLatches(int32_t DirX, int32_t DirY, int32_t Fire);

// The destruction rate in percent (99 unless every brick fell) and the two
// bonuses the tally adds; BricksTotal 0 counts as 1.
int32_t DestructionRate(int32_t destroyed, int32_t total);
int32_t DestructionBonus(int32_t rate);
int32_t LostBallBonus(int32_t balls_lost);
// The tally's figures as shown: "= 045%", "BONUS 19600", "= 03".
std::string TallyRateText(int32_t rate);
std::string TallyBonusText(int32_t bonus);
std::string TallyLostBallsText(int32_t balls_lost);

}  // namespace game
