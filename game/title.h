// The title screen: introduction, zoom, menu, score view, help pages and
// the exit effect.
#pragma once
#include <cstdint>
#include <string>

namespace game {

// The title menu's rows.
constexpr int32_t kTitleRowPractice = 1, kTitleRowChallenge = 2, kTitleRowScoreView = 3, kTitleRowHelp = 4;
// The pages behind the menu: 1 or 2 the title picture, 3 the score view's
// picture, 4 a help page.
constexpr int32_t kTitlePageScoreView = 3, kTitlePageHelp = 4;
constexpr int kHelpPages = 3;

// The title menu's state, read by the play. TitleCursor and TitleVisits last
// from one title to the next; the rest starts afresh with each title.
struct TitleStateTable {
  int32_t TitleCursor = 1;    // the row under the cursor
  int32_t TitlePage = 1;      // the page shown behind the menu
  int32_t PracticeChosen = 0;  // the title ended with the cursor on row 1
  int32_t TitleVisits = 0;      // titles run since start-up (2 at developer level 2)
  int32_t TitleFrame = 0;     // frames since the zoom finished (200 after a skip)
  int32_t LogoOffset = 0;     // the logo's horizontal offset
  int32_t MenuRise = 0;       // pixels the menu rows have risen, 0..17
};
extern TitleStateTable TitleState;

// Timing of the title, on the millisecond tick count.
constexpr uint32_t kIntroFrameMs = 60;
constexpr uint32_t kMenuFrameMs = 20;
constexpr int kIntroFrames = 130;
constexpr int kSkipBlackFrames = 10;
// From this visit on (or at any developer level) keys skip the introduction
// and the zoom.
constexpr int32_t kTitleSkipVisits = 2;
// TitleFrame from which a game can be chosen, and the one a skip jumps to.
constexpr int32_t kGameChoiceFrame = 150;
constexpr int32_t kSkippedTitleFrame = 200;

// Runs the title until a game is chosen or the player quits; leaves the
// choice in TitleState. Loads the font sheet the play draws its text with.
void RunTitleScreen();

// The score view's name column for a high-score record: the name trimmed of
// blanks, filled with dots and cut to 16 characters.
std::string ScoreViewName(const std::string& record);

}  // namespace game
