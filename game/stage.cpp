#include "game/stage.h"

namespace game {

void ScrollStage() {}
void UpdateChase() {}
void FeedMapRows() {}
void ResetBallsAfterStageChange() {}
void StartOutOfBalls() {}
void UpdateEndCounters() {}
void UpdateGameOver() {}
void UpdateStageClear() {}
void UpdateNameEntry() {}
void DrawNextStageCaption() {}

}  // namespace game
