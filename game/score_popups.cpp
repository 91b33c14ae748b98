#include "game/score_popups.h"

namespace game {

ScorePopupsTable ScorePopups;

void UpdateScorePopups() {}

}  // namespace game
