// Stage maps and the developer map editor.
#pragma once
#include <cstdint>

namespace game {

constexpr int32_t kMapRows = 1000;
constexpr int32_t kMapColumns = 40;
constexpr int32_t kStageMapBytes = kMapRows * kMapColumns + 1;  // and one spare byte
// Index of the map's last byte, the spare one: loaded, saved and summed,
// never turned into a character.
constexpr int32_t MapLastIndex = kStageMapBytes - 1;
// Rows above this are never spawned (row 999 stays in the map only).
constexpr int32_t kLastSpawnedRow = 998;
constexpr int32_t kMapColumnWidth = 16;  // pixels; 40 columns span the field
constexpr int32_t kStageMapCount = 5;    // practice stage, stages 1 to 4

// The map of the current stage, row r column c at r * 40 + c; each byte is
// the kind of character that comes into play there (0 for none).
struct StageMapTable {
  uint8_t Cells[kStageMapBytes] = {};
};
extern StageMapTable StageMap;

// The byte sums the maps must have, index 0 the practice map, 1 to 4 the
// stages; copied at start-up from the map-checksum file, all 0 without it.
struct ExpectedMapSumsTable {
  uint32_t Sums[kStageMapCount] = {};
};
extern ExpectedMapSumsTable ExpectedMapSums;

// The map file of a stage (-1 practice, 1 to 4); null for any other number.
const char* StageMapFileName(int32_t stage);
// Index into ExpectedMapSums of a stage, -1 for none.
int32_t StageMapIndex(int32_t stage);

// The unsigned byte sum of a whole map, wrapping at 2^32.
uint32_t MapByteSum(const StageMapTable& map);

// Loads the stage's map and compares its sum with the expected one; below
// developer level 2 a difference sets MapChecksumFailed and QuitRequested.
void LoadStageMap(int32_t stage);
// Recomputes ExpectedMapSums from the five map files (a missing file keeps
// its sum). Shut-down at developer level 2 does this before saving them.
void ComputeMapSums();
// Turns the 40 cells of a map row into characters, left to right.
void SpawnMapRow(int32_t row);

// The map editor is on (the stage stands still and the balls rest), its
// cursor cell on the screen (column 0..39, row 0..29, 16 pixels each, centre
// at col * 16, row * 16) and the kind it puts (its low byte goes into the map).
// MapEditMode survives from game to game until it is switched off.
struct MapEditorTable {
  int32_t MapEditMode = 0;
  int32_t EditCursorCol = 0;
  int32_t EditCursorRow = 0;
  int32_t EditKind = 0;
};
extern MapEditorTable MapEditor;

// Each frame while the editor is on: the map (or the boss under test),
// the cursor and the editor's figures (game/map_editor.cpp).
void DrawMapEditorView();

}  // namespace game
