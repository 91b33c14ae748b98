/*
 * Storage for the run-wide switches, each zero, meaning off, until set.
 */
#include "game/run_switches.h"

namespace game {

int32_t ScoreAttackEdition = 0;
int32_t Invincible = 0;
int32_t DeveloperLevel = 0;

}  // namespace game
