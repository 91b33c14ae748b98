/*
 * Covers the score popups and the letter bonus that pays out through them. AddScoreWithPopup adds
 * to the score and, when asked to show the amount, fills a free slot of ScorePopups;
 * UpdateScorePopups then draws, raises and finally frees that slot. CheckLetterSequence follows
 * the capsule kinds 91, 92, 93, and AwardLetterBonus is called once it reports a full sequence.
 * Both fixtures start from ResetScoring, because all of these tables are global.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/frame_loop.h"
#include "game/play_state.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/font.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

void ResetScoring() {
  ScorePopups = {};
  PlayCounters = {};
  ShipState = {};
  PowerUpState = {};
  FrameClock = {};
  FrameClock.Cycle2 = 1;
  PowerUpState.LetterBonusNext = kLetterBonusStep;
}

class ScorePopup : public ::testing::Test {
 protected:
  void SetUp() override { ResetScoring(); }
};

// The start moves left by 6 pixels a digit, half of a 12-pixel cell: 18 for three digits, 24 for
// four. It stops at 30, even for the text of six digits.
TEST_F(ScorePopup, WiderAmountsStartFurtherLeft) {
  struct Case {
    int32_t points, want_x;
    const char* text;
  } cases[] = {
      {100, 300 - 18, "100"},      {999, 300 - 18, "999"},     {1000, 300 - 24, "1000"},
      {1500, 300 - 24, "1500"},    {9999, 300 - 24, "9999"},   {20000, 300 - 30, "20000"},
      {1234567, 300 - 30, "123456"},  // more than six digits show their first six
  };
  // The popups are cleared for each case but the score is not, so it is compared with a running
  // sum. That sum takes the full 1234567, although its text is cut.
  int32_t score = 0;
  for (const auto& c : cases) {
    ScorePopups = {};
    AddScoreWithPopup(300, 77, c.points, kScoreShown);
    score += c.points;
    EXPECT_EQ(ScorePopups.Active[0], 1);
    EXPECT_EQ(ScorePopups.X[0], c.want_x) << c.points;
    EXPECT_EQ(ScorePopups.Y[0], 77);
    EXPECT_STREQ(ScorePopups.Text[0], c.text);
  }
  EXPECT_EQ(PlayCounters.Score, score);
}

TEST_F(ScorePopup, SilentModeAndAFullTableStillCount) {
  AddScoreWithPopup(300, 100, 500, kScoreSilent);
  EXPECT_EQ(PlayCounters.Score, 500);
  for (int s = 0; s < kScorePopups; ++s) EXPECT_EQ(ScorePopups.Active[s], 0);

  for (int n = 0; n < kScorePopups; ++n) AddScoreWithPopup(10 * n, 100, 100, kScoreShown);
  // A copy of the whole table shows that an amount without a free slot overwrites no popup, while
  // its points still count.
  const ScorePopupsTable before = ScorePopups;
  AddScoreWithPopup(300, 100, 800, kScoreShown);
  EXPECT_EQ(PlayCounters.Score, 500 + kScorePopups * 100 + 800);
  EXPECT_EQ(std::memcmp(&before, &ScorePopups, sizeof before), 0);

  // A freed slot is taken again first.
  ScorePopups.Active[41] = 0;
  AddScoreWithPopup(300, 100, 700, kScoreShown);
  EXPECT_STREQ(ScorePopups.Text[41], "700");
}

TEST_F(ScorePopup, LivesThirtyOneFramesRisingAPixelEach) {
  AddScoreWithPopup(300, 200, 100, kScoreShown);
  for (int frame = 1; frame <= 31; ++frame) {
    // Checked before the update, so the popup is still active going into frame 31 and is freed by
    // that very update.
    EXPECT_EQ(ScorePopups.Active[0], 1) << frame;
    UpdateScorePopups();
    EXPECT_EQ(ScorePopups.Y[0], 200 - frame);
    EXPECT_EQ(ScorePopups.Rise[0], frame < 12 ? frame : 12);
  }
  EXPECT_EQ(ScorePopups.Active[0], 0);
}

class ScorePopupDrawing : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    ResetScoring();
    // Every glyph of the small font styles is solid.
    Paint(media::kFontSurface, 0, 0, 639, 479, 9);
  }
};

TEST_F(ScorePopupDrawing, DigitsSpreadFromWhereThePointsWereEarned) {
  ShipState.ViewOffsetX = -10;
  AddScoreWithPopup(300, 100, 100, kScoreShown);
  std::vector<int> lefts;
  for (int frame = 1; frame <= 31; ++frame) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    FrameClock.Cycle2 = frame % 2 == 1 ? 1 : 2;
    UpdateScorePopups();
    lefts.push_back(Drawn().l);
    EXPECT_EQ(Drawn().t, 100 - frame + 1) << frame;
  }
  // Each frame is drawn before Rise and Y change. The left edge is therefore 284 - Rise: 284 at
  // first, 283 next, and 272 from frame 13 on, the first one drawn with Rise at 12.
  EXPECT_EQ(lefts[0], 284);  // 300 - 10 - 18 + 12
  EXPECT_EQ(lefts[1], 283);
  for (int frame = 13; frame <= 31; ++frame) EXPECT_EQ(lefts[frame - 1], 272) << frame;
  // Spread 12 apart, the three digits end where the third cell ends.
  EXPECT_EQ(Drawn().r, 272 + 2 * 12 + 11);
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  UpdateScorePopups();
  EXPECT_EQ(Drawn(), Box{});
}

TEST_F(ScorePopup, LetterSequences) {
  struct Case {
    std::vector<int32_t> kinds;
    int completed;
  } cases[] = {
      {{91, 92, 93}, 1},
      {{91, 93, 92, 93}, 0},
      {{91, 92, 91, 92, 93}, 1},
      {{92, 91, 92, 93}, 1},
      {{91, 92, 92, 93}, 0},
      {{91, 91, 92, 93}, 1},
      {{93, 92, 91}, 0},
      {{91, 92, 93, 92, 93}, 1},
  };
  // A 91 starts the sequence again from any point, while a 92 or 93 out of turn drops it. So 91,
  // 91, 92, 93 completes but 91, 92, 92, 93 does not, and after a completion a new 91 is needed.
  for (const auto& c : cases) {
    PowerUpState.LetterSequence = 0;
    int completed = 0;
    for (int32_t k : c.kinds) completed += CheckLetterSequence(k) ? 1 : 0;
    EXPECT_EQ(completed, c.completed) << c.kinds.size() << " capsules from " << c.kinds[0];
  }
  EXPECT_EQ(PowerUpState.LetterBonusTimer, 80);
}

TEST_F(ScorePopup, EachSequenceOfAStagePaysMore) {
  PlayCounters.BallStock = 2;
  ShipState.ViewOffsetX = 5;
  for (int n = 1; n <= 3; ++n) {
    for (int32_t k : {91, 92}) EXPECT_FALSE(CheckLetterSequence(k));
    ASSERT_TRUE(CheckLetterSequence(93));
    // Pays the current bonus, raises the next one by 5000 and adds one ball to the stock, which
    // goes from 2 to 5 over three rounds.
    AwardLetterBonus(200, 150);
    EXPECT_EQ(PowerUpState.LetterBonusShown, 5000 * n);
  }
  EXPECT_EQ(PlayCounters.Score, 5000 + 10000 + 15000);
  EXPECT_EQ(PlayCounters.BallStock, 5);
  EXPECT_EQ(PowerUpState.LetterBonusNext, 20000);
  // Shown 30 pixels below the capsule, at its drawn x.
  EXPECT_EQ(ScorePopups.Y[0], 180);
  EXPECT_EQ(ScorePopups.X[0], 205 - 24);  // four digits start 24 to the left
  EXPECT_STREQ(ScorePopups.Text[2], "15000");
}

}  // namespace
