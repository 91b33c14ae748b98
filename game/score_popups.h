// Score numbers rising where they were earned, and the letter bonus.
#pragma once
#include <cstdint>

namespace game {

void UpdateScorePopups();

}  // namespace game
