// Stage maps: a map file loaded as a stage starts (its sum made to match, so
// it is accepted), each row it holds turned into characters, and the
// characters run for a few frames after each row.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "launcher/startup.h"
#include "media/play_window.h"
#include "media/sound.h"

namespace {

constexpr int kFramesPerRow = 2;

void ResetPlay() {
  using namespace game;
  CharacterPool = {};
  TerrainGrid = {};
  HitGrid = {};
  ParticlePool = {};
  SparkPool = {};
  ShipState = {};
  ShipState.ShipX = ShipState.ShipPrevX = 320;
  ShipState.ShipY = ShipState.ShipPrevY = 420;
  ScrollState = {};
  ScrollState.Stage = 1;
  FrameClock = {};
  PowerUpState = {};
  PlayCounters = {};
  PlaySettings = {};
  PlayState = {};
  MapEditor = {};
  HitSoundCooldowns = {};
  StageMap = {};
  ExpectedMapSums = {};
  media::SoundRequest = {};
  media::QuitRequested = 0;
  launcher::DeveloperLevel = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  game::BuildStepTables();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace game;
  ResetPlay();
  const char* name = StageMapFileName(1);
  fuzz::WriteInput(name, data, size);
  uint32_t sum = 0;
  for (size_t i = 0; i < size && i < static_cast<size_t>(kStageMapBytes); ++i) sum += data[i];
  ExpectedMapSums.Sums[StageMapIndex(1)] = sum;
  LoadStageMap(1);
  if (PlayState.MapChecksumFailed != 0) __builtin_trap();
  const int32_t rows = std::min<int32_t>(kLastSpawnedRow + 1, static_cast<int32_t>(size / kMapColumns) + 1);
  for (int32_t row = 0; row < rows; ++row) {
    SpawnMapRow(row);
    for (int f = 0; f < kFramesPerRow; ++f) {
      AdvanceFrameClock();
      ClearCellGrid(kTerrainGridId);
      ClearCellGrid(kHitGridId);
      UpdateCharacters(0, 1);
    }
  }
  return 0;
}
