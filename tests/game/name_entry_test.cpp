/*
 * Tests the stage results tally and the name entry that follows a game's score into the high-score
 * table. The plain functions for rates, bonuses and texts are checked by tables of cases; the
 * screens are driven through the global play state and judged by the score, the cursor, the typed
 * name and the pixels drawn. The tally depends on the counter passed to it, which the tests step
 * by hand. The name entry needs its grid fully unfolded before it takes input, and its latches
 * released before each step, or a second press would count as the first still being held.
 */
#include "game/name_entry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/ball_prog.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "launcher/play_host.h"
#include "launcher/score_table.h"
#include "media/media_fixture.h"
#include "media/sheets.h"

namespace {

using namespace game;

// The real font on its sheet, so the screens draw visible text.
void LoadFont(const testutil::TempDir& dir) {
  // The copy comes first, because the sheet is then loaded by its bare file name.
  dir.CopyFromData("font.ord");
  media::LoadSheet(4, "font.ord", 0, 0, 640, 480, media::kSheetToSurface);
}

// ---- Stage results -------------------------------------------------------

TEST(StageResults, RateAndBonusFromTheTally) {
  // The rate is cut, not rounded: 29 / 100 is held slightly below 0.29, so times 100 it gives
  // 28.99... and then 28. The bonuses below 100 agree with (rate * rate div 100) * 200: 45 gives
  // 2025, then 20, then 4000. A rate of 100 stands apart with 50000.
  struct Case {
    int32_t destroyed, total, rate, bonus;
    const char* shown;
  } cases[] = {
      {150, 150, 100, 50000, "= 100%"},  // every brick: the full bonus
      {149, 150, 99, 19600, "= 099%"},   // Trunc(99.33)
      {0, 0, 0, 0, "= 000%"},            // no bricks at all
      {29, 100, 28, 1400, "= 028%"},    // the quotient is taken first
      {45, 100, 45, 4000, "= 045%"},
      {1, 3, 33, 2000, "= 033%"},
  };
  for (const auto& c : cases) {
    const int32_t rate = DestructionRate(c.destroyed, c.total);
    EXPECT_EQ(rate, c.rate) << c.destroyed << "/" << c.total;
    // The bonus is worked out from the cut rate, not from the brick counts.
    EXPECT_EQ(DestructionBonus(rate), c.bonus) << c.destroyed << "/" << c.total;
    EXPECT_EQ(TallyRateText(rate), c.shown);
  }
  // The amount is filled up with zeros to five digits.
  EXPECT_EQ(TallyBonusText(19600), "BONUS 19600");
  EXPECT_EQ(TallyBonusText(0), "BONUS 00000");
  EXPECT_EQ(TallyBonusText(800), "BONUS 00800");
}

TEST(StageResults, LostBallsLineAndBonus) {
  // Each lost ball takes 10000 off 50000, and from five on the bonus stays 0. The text shows the
  // last two digits only, so 123 reads 23.
  struct Case {
    int32_t lost, bonus;
    const char* shown;
  } cases[] = {
      {0, 50000, "= 00"}, {1, 40000, "= 01"}, {3, 20000, "= 03"}, {4, 10000, "= 04"},
      {5, 0, "= 05"},     {7, 0, "= 07"},     {123, 0, "= 23"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LostBallBonus(c.lost), c.bonus) << c.lost;
    EXPECT_EQ(TallyLostBallsText(c.lost), c.shown) << c.lost;
  }
}

class ResultsScreen : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    LoadFont(dir_);
    PlayCounters = {};
    PlayState = {};
    FrameClock = {};
    BallTable = {};
  }
};

TEST_F(ResultsScreen, BonusesAreAddedOnceHoweverLongTheTallyStands) {
  PlayCounters.Score = 1000;
  PlayCounters.BricksDestroyed = 149;
  PlayCounters.BricksTotal = 150;
  PlayCounters.BallsLost = 2;
  // The counter runs as it would over the frames of a tally: the rate bonus is in the score by
  // 181, the one for lost balls only after 240.
  for (int32_t t = 1; t < 350; ++t) {
    FrameClock.Cycle15 = t % 15;
    DrawStageResults(t);
    if (t == 180) {
      EXPECT_EQ(PlayCounters.Score, 1000) << "nothing before counter 181";
    }
    if (t == 181 || t == 240) {
      EXPECT_EQ(PlayCounters.Score, 1000 + 19600) << t;
    }
  }
  // 149 of 150 bricks earn 19600, and two lost balls leave 50000 - 20000 = 30000.
  EXPECT_EQ(PlayCounters.Score, 1000 + 19600 + 30000);
  // The tally drawn again at later counters adds nothing more.
  for (int32_t t = 300; t < 350; ++t) DrawStageResults(t);
  EXPECT_EQ(PlayCounters.Score, 1000 + 19600 + 30000);
}

TEST_F(ResultsScreen, NoBricksCountAsOneAndTheNameEntryHidesTheTally) {
  DrawStageResults(161);
  EXPECT_EQ(PlayCounters.BricksTotal, 1) << "a stage without bricks divides by 1";
  EXPECT_NE(Drawn(), Box{}) << "the rate line is shown";

  // The first half left BricksTotal at 1 and pixels on the back surface; both are cleared so that
  // the checks below see only what the next draws do.
  PlayCounters = {};
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  PlayState.NameEntryActive = 1;
  for (int32_t t = 1; t < 350; ++t) DrawStageResults(t);
  EXPECT_EQ(PlayCounters.Score, 0);
  EXPECT_EQ(PlayCounters.BricksTotal, 0);
  EXPECT_EQ(Drawn(), Box{}) << "nothing at all is drawn";
}

// ---- Name entry -------------------------------------------------------------

// The name entry as the frame loop runs it: the clock advances, the latches
// are released for what is no longer held, then the step.
class NameEntry : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    LoadFont(dir_);
    NameEntryState = {};
    // Both spreads start full, so the tests can type from their first frame.
    NameEntryState.GridSpread = NameEntryState.RowSpread = kNameGridSpreadFull;
    PlayCounters = {};
    PlayState = {};
    FrameClock = {};
    // Cycle2 alternates between 1 and 2; 0 is not one of its phases.
    FrameClock.Cycle2 = 1;
    RingPool = {};
    SparkPool = {};
    launcher::ConnectPlayHost();  // as start-up does: the play reaches the score table
    launcher::HighScoreTable = {};
    // Known scores must be in the table, since the ranks expected below depend on them.
    launcher::SetDefaultScores();
  }

  void Frame(int32_t dx, int32_t dy, int32_t fire) {
    ++FrameClock.StageFrame;
    FrameClock.Cycle2 = FrameClock.Cycle2 == 1 ? 2 : 1;
    // The release comes before the step, so a direction or button let go in this frame is free
    // again when it is next pressed.
    ReleaseNameEntryLatches(dx, dy, fire);
    NameEntryStep(dx, dy, fire, 0);
  }
  // The second, empty frame releases the latch; without it the next tap would count as the same
  // key held down.
  void Tap(int32_t dx, int32_t dy) {
    Frame(dx, dy, 0);
    Frame(0, 0, 0);
  }
  void Press() {
    Frame(0, 0, 1);
    Frame(0, 0, 0);
  }
  // Sets the cursor directly, past the movement rules and the latches.
  void PlaceCursor(int32_t row, int32_t column) {
    NameEntryState.CursorRow = row;
    NameEntryState.CursorColumn = column;
  }
  std::string Name() const { return NameEntryState.EnteredName; }
};

TEST_F(NameEntry, HeldDirectionMovesAtOnceThenRepeatsEverySecondFrame) {
  // By the phase of Cycle2 at the press, the repeat starts on the sixth or
  // the seventh frame after it.
  struct Case {
    // Frame flips Cycle2 before the step, so 2 here means the press sees 1. The repeats fall on
    // frames where Cycle2 is 1: frames 6 and 8 in that case, 7 and 9 when the press sees 2.
    int32_t cycle2_before;
    std::vector<int> moves;
  } cases[] = {{2, {0, 6, 8}}, {1, {0, 7, 9}}};
  for (const auto& c : cases) {
    // Clears the latch still held from the case before and puts the cursor back at column 0.
    NameEntryState = {};
    NameEntryState.GridSpread = NameEntryState.RowSpread = kNameGridSpreadFull;
    FrameClock.Cycle2 = c.cycle2_before;
    std::vector<int> moves;
    for (int f = 0; f < 10; ++f) {
      const int32_t before = NameEntryState.CursorColumn;
      Frame(kDirRight, 0, 0);
      if (NameEntryState.CursorColumn != before) moves.push_back(f);
    }
    EXPECT_EQ(moves, c.moves) << "Cycle2 before the press " << c.cycle2_before;
  }
  // Letting go and pressing again moves at once.
  Frame(0, 0, 0);
  // The last case moved three times from column 0, so the cursor is at column 3 and has room to go
  // left.
  const int32_t before = NameEntryState.CursorColumn;
  Frame(kDirLeft, 0, 0);
  EXPECT_EQ(NameEntryState.CursorColumn, before - 1);
}

TEST_F(NameEntry, CursorSkipsTheGapsBesideDelAndStaysOnTheGrid) {
  // On the third row columns 7 and 9 are gaps around DEL at 8. A sideways move goes on past a gap,
  // so 6 leads to 8 and 10 back to 8, while a move down into either gap ends on DEL. At the edges
  // the cursor stays where it is.
  struct Case {
    int32_t row, column, dx, dy, want_row, want_column;
  } cases[] = {
      {2, 6, kDirRight, 0, 2, 8},  {2, 8, kDirRight, 0, 2, 10}, {2, 10, kDirLeft, 0, 2, 8},
      {2, 8, kDirLeft, 0, 2, 6},   {1, 7, 0, kDirDown, 2, 8},   {1, 9, 0, kDirDown, 2, 8},
      {1, 8, 0, kDirDown, 2, 8},   {2, 8, 0, kDirUp, 1, 8},     {0, 0, kDirLeft, 0, 0, 0},
      {0, 10, kDirRight, 0, 0, 10}, {0, 3, 0, kDirUp, 0, 3},    {2, 10, 0, kDirDown, 2, 10},
      {1, 6, kDirRight, kDirDown, 2, 8},  // both at once: across, then down off the gap
      {0, 7, kDirRight, 0, 0, 8},         // the gaps are only on the third row
  };
  for (const auto& c : cases) {
    PlaceCursor(c.row, c.column);
    Tap(c.dx, c.dy);
    EXPECT_EQ(NameEntryState.CursorRow, c.want_row) << c.row << "," << c.column;
    EXPECT_EQ(NameEntryState.CursorColumn, c.want_column) << c.row << "," << c.column;
  }
}

TEST_F(NameEntry, LettersBlankDelAndTheSixteenLetterLimit) {
  // Twelve frames are longer than the wait before a held direction repeats, so this shows that the
  // button has no repeat.
  PlaceCursor(0, 0);
  // Holding button A types one letter only.
  for (int f = 0; f < 12; ++f) Frame(0, 0, 1);
  Frame(0, 0, 0);
  EXPECT_EQ(Name(), "A");
  EXPECT_GT(RingPool.Kind[1] + SparkPool.Active[1], 0) << "the press throws a ring and sparks";

  // Each row has eleven columns: A to K, then L to V, so the last column of the second row is V.
  PlaceCursor(1, 10);
  Press();
  PlaceCursor(2, 3);
  Press();
  PlaceCursor(2, 5);
  Press();
  PlaceCursor(2, 6);  // the blank
  Press();
  EXPECT_EQ(Name(), "AVZ. ");
  PlaceCursor(2, 8);  // DEL
  Press();
  Press();
  // The two presses take off the blank and then the full stop.
  EXPECT_EQ(Name(), "AVZ");
  // Three presses empty the name, and the other two meet an empty one.
  for (int i = 0; i < 5; ++i) Press();
  EXPECT_EQ(Name(), "") << "DEL on an empty name changes nothing";

  PlaceCursor(1, 0);
  for (int i = 0; i < 17; ++i) Press();
  EXPECT_EQ(Name(), std::string(16, 'L')) << "a 17th letter is cut off";
  // A full name does not end the entry; that is left to END.
  EXPECT_EQ(PlayState.NameEntryDone, 0);
}

TEST_F(NameEntry, EndEntersTheScoreUnderTheName) {
  // The table is not reset between the cases, so each rank counts the scores entered before it and
  // the order matters. Rank 0 means the score did not get in.
  struct Case {
    const char* name;
    int32_t score, want_rank;
  } cases[] = {{"", 5000, 1}, {"ZUB!", 650, 6}, {"LOW", 300, 0}};  // a tie with the tenth does not enter
  for (const auto& c : cases) {
    // The flag is still 1 from the case before, and would hide an END that did nothing.
    PlayState.NameEntryDone = 0;
    PlayCounters.Score = c.score;
    std::snprintf(NameEntryState.EnteredName, sizeof NameEntryState.EnteredName, "%s", c.name);
    PlaceCursor(2, kNameEndColumn);
    Press();
    EXPECT_EQ(PlayState.NameEntryDone, 1) << c.name;
    EXPECT_EQ(PlayCounters.NewEntryRank, c.want_rank) << c.name;
    EXPECT_EQ(Name(), c.name) << "END types nothing";
    if (c.want_rank > 0) {
      const std::string rec = launcher::ScoreRecordText(c.want_rank);
      EXPECT_EQ(launcher::RecordScore(c.want_rank), c.score);
      // The name begins at character 15 of the record and is padded with blanks to 16. For the
      // empty name find_last_not_of finds nothing and returns npos, which plus 1 wraps to 0, the
      // length wanted.
      EXPECT_EQ(rec.substr(15, 16).find_last_not_of(' ') + 1, std::string(c.name).size()) << rec;
      EXPECT_EQ(rec.substr(15, std::string(c.name).size()), c.name);
    }
  }
}

TEST_F(NameEntry, GridUnfoldsOverTwentyFramesBeforeTakingInput) {
  NameEntryState.GridSpread = NameEntryState.RowSpread = 0;
  // Each draw unfolds the grid by one step; the five draws after the twentieth show that it stops
  // at full.
  for (int f = 1; f <= 25; ++f) {
    DrawNameEntryScreen();
    EXPECT_EQ(NameEntryState.GridSpread, f < kNameGridSpreadFull ? f : kNameGridSpreadFull);
    EXPECT_EQ(NameEntryState.RowSpread, NameEntryState.GridSpread);
  }
  // One step short of full, a direction and the button together must neither move, type nor set a
  // latch.
  NameEntryState.GridSpread = kNameGridSpreadFull - 1;
  Frame(kDirRight, 0, 1);
  EXPECT_EQ(NameEntryState.CursorColumn, 0);
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(NameEntryState.DirectionHeld + NameEntryState.FireHeld, 0);

  // Unfolded, the three grid lines stand 40 pixels apart.
  NameEntryState.GridSpread = NameEntryState.RowSpread = kNameGridSpreadFull - 1;
  // The next draw takes the last step itself, from one short of full to full.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  DrawNameEntryScreen();
  const Box box = Drawn();
  EXPECT_GE(box.t, 100) << box;
  EXPECT_LT(box.t, 110) << "the heading at y 100; " << box;
  // With a full spread of 20 the third line stands at 180 + 4 * 20 = 260.
  EXPECT_GE(box.b, 180 + 4 * kNameGridSpreadFull) << "the third line at y 260; " << box;
  EXPECT_LT(box.b, 180 + 4 * kNameGridSpreadFull + 40) << box;
  // Column c stands at character 2 * c: the blank of column 6 at 12, the middle of DEL at 16 for
  // column 8 and the middle of END at 20 for column 10.
  EXPECT_EQ(std::string(NameEntryState.GridRows[2]), "W X Y Z ! .    DEL END");
}

}  // namespace
