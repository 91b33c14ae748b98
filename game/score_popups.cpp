#include "game/score_popups.h"

namespace game {

void UpdateScorePopups() {}

}  // namespace game
