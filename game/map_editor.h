// The developer map editor: a cursor over the current stage's map, kinds put
// and erased, rows inserted and deleted, and the map saved back in place.
// Its state is MapEditor (game/map_edit.h).
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace game {

// The editor's screen: 40 columns by 30 rows of 16-pixel cells; screen row
// s shows map row MapRow + 29 - s, so the bottom row shows MapRow.
constexpr int32_t kEditCellPixels = 16;
constexpr int32_t kEditScreenRows = 30;
constexpr int32_t kEditLastScreenRow = kEditScreenRows - 1;
// Where the cursor starts when the editor is switched on.
constexpr int32_t kEditStartCol = 20, kEditStartRow = 15;
// The view draws these screen rows; those off the screen are clipped.
constexpr int32_t kEditViewTopRow = -3, kEditViewBottomRow = 31;

// Ctrl+Shift+M: on (view at the map's first rows, kind 0, cursor in the
// middle) or off (the stage goes on from the row last shown).
void SwitchMapEditor();

// Every key while the editor is on, after the key's other developer rows.
void MapEditorKey(uint16_t key, vcl::TShiftState shift);

// Draws the map around row (MapRow for the bottom screen row) with the
// animation frame: each kind's sprite, which also paints the terrain grid,
// the terrain code above it and the kind number.
void DrawMapEditorView(int32_t row, int32_t frame);

// The index in StageMap of the cell under the cursor; may lie outside it.
int64_t EditCursorCellIndex();

}  // namespace game
