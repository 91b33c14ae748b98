// Stage progress and the end of a game: scrolling, row feed, clears, stage changes, end codes.
#pragma once
#include <cstdint>

namespace game {

void ScrollStage();
void UpdateChase();
void FeedMapRows();
void ResetBallsAfterStageChange();
void StartOutOfBalls();
void UpdateEndCounters();
void UpdateGameOver();
void UpdateStageClear();
void UpdateNameEntry();
void DrawNextStageCaption();

}  // namespace game
