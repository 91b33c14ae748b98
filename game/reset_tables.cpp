/*
 * Puts the play's shared tables back to their starting values by assigning a default-built one to
 * each, so the initialisers in the headers decide what a reset leaves.
 */
#include "game/reset_tables.h"

#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/weapons.h"
#include "media/sound.h"

namespace game {

void ResetPlayTables() {
  CharacterPool = {};
  TerrainGrid = {};
  HitGrid = {};
  ParticlePool = {};
  SparkPool = {};
  ShipState = {};
  ScrollState = {};
  ScrollState.Stage = 1;
  FrameClock = {};
  PowerUpState = {};
  PlayCounters = {};
  // Not all zero: BallCountSetting returns to 2 and TitleFramePeriodMs to 40.
  PlaySettings = {};
  MapEditor = {};
  HitSoundCooldowns = {};
  media::SoundRequest = {};
}

}  // namespace game
