// Stage progress and the end of a game: scrolling, row feed, the stage-3
// chase, clears, stage changes, end codes, game over and the name entry.
// Each routine is one step of the frame, called in the frame loop's order.
#pragma once
#include <cstdint>

namespace game {

// Nothing scrolls or is fed before this stage frame.
constexpr int32_t kScrollStartFrame = 118;
// Map rows come in one every 16 frames, shifted by ScrollPhase and this.
constexpr int32_t kRowFeedPeriod = 16;
constexpr int32_t kRowFeedShift = 9;
// MapRow stops here; this row is fed again and again and holds nothing.
constexpr int32_t kLastMapRow = 999;
// Rows at which the scrolling stops (rows still come in every 16 frames,
// which is how MapRow passes the boss rows). Stage 4 has none.
constexpr int32_t kStopRowStage1 = 556;
constexpr int32_t kStopRowStage2 = 740;
constexpr int32_t kStopRowStage3 = 640;
// From this row on the practice stage ends once no brick is on the screen.
constexpr int32_t kPracticeEndRow = 347;
constexpr int32_t kPracticeStage = -1;
constexpr int32_t kLastStageOfRun = 3;
constexpr int32_t kFourthStage = 4;
// The stage-3 chase: up to 16 pixels a frame over rows 640 to 710.
constexpr int32_t kChaseTopSpeed = 16;
constexpr int32_t kChaseLoopFirstRow = 640;
constexpr int32_t kChaseLoopLastRow = 710;
constexpr int32_t kChaseRowPixels = 16;
// After a stage change ball 1 comes back once the stage frame passes this.
constexpr int32_t kBallResetFrame = 200;
// The ship-destroyed and out-of-balls sequences: 280 frames, cut short by
// button A after their first 100.
constexpr int32_t kEndSequenceFrames = 280;
constexpr int32_t kEndSequenceSkipFrom = 101;
// Game-over music and caption: at destroyed-counter 70, out-of-balls 21.
constexpr int32_t kGameOverShipFrame = 70;
constexpr int32_t kGameOverBallsFrame = 20;
constexpr int kGameOverCaptionLine = 4;
constexpr int32_t kGameOverCaptionX = 250, kGameOverCaptionY = 170;
// The stage clear: a boss's death starts the counter at 1, the practice
// stage at 100; music, banner and tally start at 100, the change at 350.
constexpr int32_t kClearTallyStart = 100;
constexpr int32_t kClearBannerSteadyAfter = 340;
constexpr int32_t kClearChangeAt = 350;
// "NEXT STAGE": 150 frames, letters spreading to a pitch of 17.
constexpr int32_t kNextStageFrames = 150;
constexpr int32_t kNextStageMaxSpacing = 17;
// Frames of the top ten after the name is entered (the entry ends at 150).
constexpr int32_t kTopTenFrames = 150;

// Parts of each frame, in the frame loop's order.
void ScrollStage();                 // scroll speed, practice end, stop rows, character pass
void UpdateChase();                 // the stage-3 chase speeds up, loops, slows down
void FeedMapRows();                 // one map row every 16 frames, or per 16 pixels chased
void ResetBallsAfterStageChange();  // ball 1 alone on the ship after a stage change
void StartOutOfBalls();             // the out-of-balls count starts when the stock is used up
void UpdateEndCounters();           // destroyed and out-of-balls counters, codes 1 and 2
void UpdateGameOver();              // game-over music and "GAME OVER"
void UpdateStageClear();            // clear music, banner, tally, stage change, code 11
void UpdateNameEntry();             // qualification, the name entry and the top ten
void DrawNextStageCaption();        // "NEXT STAGE"

// The top ten as shown after a name entry, the new entry blinking.
void DrawTopTen();

}  // namespace game
