// Run-wide switches the play obeys. The launcher sets them at start-up (from
// marker files and the options) and they hold for the whole run.
#pragma once
#include <cstdint>

namespace game {

// 1 for the whole run when the edition marker is present: the score-attack
// edition (its caption, four balls at most, no difficulty dialog, no effects
// 24 to 26, its own trace extension and marker rules, one stage a game).
extern int32_t ScoreAttackEdition;
// 1 when the invincibility marker is present: the frame loop keeps the ship
// undamaged and the stock full; the first trace game clears it.
extern int32_t Invincible;
// 0 for players; 1 a few developer keys and the title skip; 2 every
// developer key, the developer display, the map editor, the hidden launcher
// controls and the map sums rewritten at shut-down. From the options.
extern int32_t DeveloperLevel;

}  // namespace game
