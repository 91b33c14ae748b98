// Stage maps: a map file loaded as a stage starts (its sum made to match, so
// it is accepted), each row it holds turned into characters, and the
// characters of the first rows run for a few frames.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/reset_tables.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/step_tables.h"
#include "game/weapons.h"
#include "launcher/startup.h"
#include "media/play_window.h"
#include "media/sound.h"

namespace {

constexpr int kFramesPerRow = 8;
constexpr int kFrameBudget = 480;
constexpr int32_t kRowsPerClear = 16;
// The chase's speeds reach this, so rows come into the field within the budget.
constexpr int32_t kScrollSpeed = 8;

void ResetPlay() {
  using namespace game;
  ResetPlayTables();
  ShipState.ShipX = ShipState.ShipPrevX = 320;
  ShipState.ShipY = ShipState.ShipPrevY = 420;
  PlayState = {};
  StageMap = {};
  ExpectedMapSums = {};
  media::QuitRequested = 0;
  launcher::DeveloperLevel = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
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
  // Every row is spawned; the characters of the first rows that hold any
  // also run, within a budget of frames that keeps one input well under a
  // second. The pool is emptied now and then, as the play's characters leave
  // the field, so later rows find room.
  int frames_left = kFrameBudget;
  const int32_t rows = std::min<int32_t>(kLastSpawnedRow + 1, static_cast<int32_t>(size / kMapColumns) + 1);
  for (int32_t row = 0; row < rows; ++row) {
    if (row % kRowsPerClear == 0) ClearCharacterPool();
    bool any = false;
    for (int32_t c = 0; c < kMapColumns; ++c) any |= StageMap.Cells[row * kMapColumns + c] != 0;
    SpawnMapRow(row);
    for (int f = 0; any && f < kFramesPerRow && frames_left > 0; ++f, --frames_left) {
      AdvanceFrameClock();
      ClearCellGrid(kTerrainGridId);
      ClearCellGrid(kHitGridId);
      UpdateCharacters(0, kScrollSpeed);
    }
  }
  return 0;
}
