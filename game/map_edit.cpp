#include "game/map_edit.h"

#include "game/chr_prog.h"
#include "game/play.h"
#include "game/run_switches.h"
#include "media/play_window.h"
#include "platform/files.h"

namespace game {

StageMapTable StageMap;
ExpectedMapSumsTable ExpectedMapSums;
MapEditorTable MapEditor;

namespace {

// Below this developer level an altered map is refused.
constexpr int32_t kLevelIgnoringMapSums = 2;

// Where the cells of a row come into play (y above the top edge).
constexpr int32_t kRowSpawnY = -200;
constexpr int32_t kFlyerSpawnY = -50;
constexpr int32_t kCarrierOffsetX = 500, kCarrierSpawnY = -250;
constexpr int32_t kWalkerOffsetX = -500, kWalkerSpawnY = 100;

// The run's developer level.
int32_t MapCheckDeveloperLevel() { return DeveloperLevel; }

// Reads a map file into a map, zero past its end: what a short or missing
// file leaves never depends on the map loaded before it. False when the file
// cannot be opened.
bool ReadMapFile(const char* name, StageMapTable& map) {
  map = {};
  size_t got = 0;
  return platform::ReadFileBounded(name, map.Cells, sizeof map.Cells, got);
}

enum class RowSpawn { None, Ground, Flyer, Carrier, Bomb, Walker };

// How a map cell of kind k comes into play.
constexpr RowSpawn RowSpawnOf(int32_t k) {
  if (k >= 1 && k <= 19) return RowSpawn::Ground;
  switch (k) {
    case kind::Brick: case kind::FallingBrick: case kind::HardBlock: case kind::BrickCrate:
    case kind::FallingBrickCrate: case kind::Gunner: case kind::Rotor: case kind::Splitter:
    case kind::Debris:
      return RowSpawn::Ground;
    case kind::Ambusher: case kind::Diver: case kind::Looper: case kind::Shot:
    case kind::HomingShot: case kind::HomingShotB: case kind::BeamPod:
      return RowSpawn::Flyer;
    case kind::Carrier:
      return RowSpawn::Carrier;
    case kind::Bomb:
      return RowSpawn::Bomb;
    case kind::Walker:
      return RowSpawn::Walker;
    default:
      break;
  }
  if (k >= kind::Orb && k <= kind::WideCluster) return RowSpawn::Flyer;
  if (k >= kind::Core && k <= kind::Hatch) return RowSpawn::Ground;
  if (k >= kind::RingCapsule && k <= kind::PowerBallCapsule) return RowSpawn::Ground;
  if (k >= kind::LetterA && k <= kind::MapCapsuleLike) return RowSpawn::Ground;
  return RowSpawn::None;
}

}  // namespace

const char* StageMapFileName(int32_t stage) {
  switch (stage) {
    case -1: return "map_ren.map";
    case 1: return "map01.map";
    case 2: return "map02.map";
    case 3: return "map03.map";
    case 4: return "map04.map";
    default: return nullptr;
  }
}

int32_t StageMapIndex(int32_t stage) {
  if (stage == -1) return 0;
  if (stage >= 1 && stage <= 4) return stage;
  return -1;
}

uint32_t MapByteSum(const StageMapTable& map) {
  uint32_t sum = 0;
  for (uint8_t b : map.Cells) sum += b;
  return sum;
}

void LoadStageMap(int32_t stage) {
  const char* name = StageMapFileName(stage);
  if (name) {
    ReadMapFile(name, StageMap);
  } else {
    StageMap = {};
  }
  PlayState.MapChecksumFailed = 0;
  const int32_t index = StageMapIndex(stage);
  const uint32_t expected = index >= 0 ? ExpectedMapSums.Sums[index] : 0;
  if (MapByteSum(StageMap) != expected && MapCheckDeveloperLevel() < kLevelIgnoringMapSums) {
    PlayState.MapChecksumFailed = 1;
    media::QuitRequested = 1;
  }
}

void ComputeMapSums() {
  static StageMapTable scratch;
  for (int32_t stage : {-1, 1, 2, 3, 4})
    if (ReadMapFile(StageMapFileName(stage), scratch))
      ExpectedMapSums.Sums[StageMapIndex(stage)] = MapByteSum(scratch);
}

void SpawnMapRow(int32_t row) {
  // A developer key can drive the row below 0; such rows hold nothing.
  if (row < 0 || row > kLastSpawnedRow) return;
  for (int32_t c = 0; c < kMapColumns; ++c) {
    const int32_t k = StageMap.Cells[row * kMapColumns + c];
    const int32_t x = c * kMapColumnWidth;
    switch (RowSpawnOf(k)) {
      case RowSpawn::None: break;
      case RowSpawn::Ground: SpawnCharacter(k, x, kRowSpawnY, 0, 1); break;
      case RowSpawn::Flyer: SpawnCharacter(k, x, kFlyerSpawnY, 0, 1); break;
      case RowSpawn::Carrier: SpawnCharacter(k, x + kCarrierOffsetX, kCarrierSpawnY, 0, 1); break;
      case RowSpawn::Bomb: SpawnCharacter(k, x, kRowSpawnY, 0, 0); break;
      case RowSpawn::Walker: SpawnCharacter(k, x + kWalkerOffsetX, kWalkerSpawnY, 0, 1); break;
    }
  }
}

}  // namespace game
