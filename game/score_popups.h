// Score numbers rising where they were earned, and the letter bonus.
#pragma once
#include <cstdint>

namespace game {

constexpr int kScorePopups = 100;
constexpr int kPopupTextBytes = 7;  // at most six digits

// Score numbers rising where they were earned.
struct ScorePopupsTable {
  int32_t X[kScorePopups] = {}, Y[kScorePopups] = {};
  int32_t Age[kScorePopups] = {};
  int32_t Rise[kScorePopups] = {};
  int32_t Active[kScorePopups] = {};
  char Text[kScorePopups][kPopupTextBytes] = {};
};
extern ScorePopupsTable ScorePopups;

void UpdateScorePopups();

}  // namespace game
