/*
 * Defines the one shared copy of the game's counters and scroll state.
 */
#include "game/play_state.h"

namespace game {

PlayCountersTable PlayCounters;
ScrollStateTable ScrollState;

}  // namespace game
