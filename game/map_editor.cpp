#include "game/map_editor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_draw.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/play_state.h"
#include "media/blit.h"
#include "media/font.h"
#include "platform/files.h"
#include "platform/msgbox.h"

namespace game {

namespace {

// The map the editor's Ctrl+L brings in, whatever the stage.
const char* const kEditLoadFile = "map01.map";

// Ctrl with Page Up/Down and keypad +/- moves by this many.
constexpr int32_t kCtrlStep = 10;
// The cursor: a square of colour 255, its quarters over occupied terrain
// blinking in 253 on frames whose StageFrame mod 6 is at least 2.
constexpr int32_t kCursorHalf = 8;
constexpr int32_t kCursorColour = 255, kCursorBusyColour = 253;
constexpr int32_t kCursorBlinkPeriod = 6, kCursorBlinkFrom = 2;
// The character under the cursor and in the view reads pool slot 1.
constexpr int32_t kEditSlot = 1;

// The four orb speeds are one picture.
int32_t ShownKind(int32_t k) { return k >= kind::Orb && k <= kind::OrbFastest ? kind::Orb : k; }

bool InMap(int64_t index) { return index >= 0 && index <= MapLastIndex; }

uint8_t LowByte(int32_t v) { return static_cast<uint8_t>(v & 0xFF); }

void Text(int32_t style, int32_t x, int32_t y, const std::string& text) {
  media::DrawFontText(style, x, y, text, -1);
}

// Ctrl+S: the whole buffer into the stage's file, written in place (a longer
// file keeps its tail); a file that cannot be written is reported.
void SaveEditedMap() {
  platform::MessageBeep();
  const char* name = StageMapFileName(ScrollState.Stage);
  if (name == nullptr) return;
  platform::SaveFile(name, StageMap.Cells, sizeof StageMap.Cells, platform::WriteMode::KeepTail);
}

// Ctrl+L: the first stage's map into the buffer; without the file nothing
// changes. A short file leaves zeros past its end, as a stage load does.
void LoadFirstStageMapIntoEditor() {
  static StageMapTable loaded;
  loaded = {};
  size_t got = 0;
  if (platform::ReadFileBounded(kEditLoadFile, loaded.Cells, sizeof loaded.Cells, got)) StageMap = loaded;
}

// F11: an empty row before the first; the last row is dropped.
void InsertFirstRow() {
  platform::MessageBeep();
  uint8_t* cells = StageMap.Cells;
  std::memmove(cells + kMapColumns, cells, static_cast<size_t>((kMapRows - 1) * kMapColumns));
  std::memset(cells, 0, kMapColumns);
}

// F12: the first row goes; the last row stays and so stands twice.
void DeleteFirstRow() {
  platform::MessageBeep();
  uint8_t* cells = StageMap.Cells;
  std::memmove(cells, cells + kMapColumns, static_cast<size_t>((kMapRows - 1) * kMapColumns));
}

void PutUnderCursor(uint8_t value) {
  const int64_t index = EditCursorCellIndex();
  if (!InMap(index)) return;
  StageMap.Cells[index] = value;
  platform::MessageBeep();
}

// The cursor square, and its quarters over occupied cells on blink frames.
void DrawCursor(int32_t cx, int32_t cy) {
  media::FillRectClipped(cx - kCursorHalf, cy - kCursorHalf, cx + kCursorHalf, cy + kCursorHalf, kCursorColour);
  if (FrameClock.StageFrame % kCursorBlinkPeriod < kCursorBlinkFrom) return;
  const int32_t h = kCursorHalf;
  struct Quarter {
    int32_t probe_x, probe_y;
  };
  for (const Quarter q : {Quarter{cx - h, cy - h}, Quarter{cx, cy - h}, Quarter{cx - h, cy}, Quarter{cx, cy}})
    if (GetTerrainCell(q.probe_x, q.probe_y) != 0)
      media::FillRectClipped(q.probe_x, q.probe_y, q.probe_x + h, q.probe_y + h, kCursorBusyColour);
}

}  // namespace

int64_t EditCursorCellIndex() {
  const auto& ed = MapEditor;
  return (static_cast<int64_t>(kEditLastScreenRow) - ed.EditCursorRow + ScrollState.MapRow) * kMapColumns +
         ed.EditCursorCol;
}

void SwitchMapEditor() {
  auto& ed = MapEditor;
  if (ed.MapEditMode == 0) {
    ScrollState.MapRow = 0;
    ed.EditKind = 0;
    ed.MapEditMode = 1;
    ed.EditCursorCol = kEditStartCol;
    ed.EditCursorRow = kEditStartRow;
  } else {
    ed.MapEditMode = 0;
  }
}

void MapEditorKey(uint16_t key, vcl::TShiftState shift) {
  auto& ed = MapEditor;
  auto& ss = ScrollState;
  const bool ctrl = shift == vcl::ssCtrl;

  if (key == 'S' && ctrl) SaveEditedMap();
  if (key == 'L' && ctrl) LoadFirstStageMapIntoEditor();
  if (key == vcl::VK_LEFT) --ed.EditCursorCol;
  if (key == vcl::VK_RIGHT) ++ed.EditCursorCol;
  if (key == vcl::VK_UP) --ed.EditCursorRow;
  if (key == vcl::VK_DOWN) ++ed.EditCursorRow;
  ed.EditCursorCol = std::clamp(ed.EditCursorCol, 0, kMapColumns - 1);
  ed.EditCursorRow = std::clamp(ed.EditCursorRow, 0, kEditLastScreenRow);
  if (key == vcl::VK_PRIOR) ss.MapRow += ctrl ? kCtrlStep : 1;
  if (key == vcl::VK_NEXT) ss.MapRow -= ctrl ? kCtrlStep : 1;
  if (key == vcl::VK_F11) InsertFirstRow();
  if (key == vcl::VK_F12) DeleteFirstRow();
  if (key == vcl::VK_NUMPAD0) ed.EditKind = 0;
  if (ss.MapRow < 0) ss.MapRow = 0;
  if (key == vcl::VK_RETURN) PutUnderCursor(LowByte(ed.EditKind));
  if (key == vcl::VK_DELETE) PutUnderCursor(0);
  if (key == vcl::VK_ADD) ed.EditKind += ctrl ? kCtrlStep : 1;
  if (key == vcl::VK_SUBTRACT) ed.EditKind -= ctrl ? kCtrlStep : 1;
  if (key == 'C' && ctrl) {
    const uint8_t k = LowByte(ed.EditKind);
    for (uint8_t& cell : StageMap.Cells)
      if (cell == k) cell = 0;
  }
}

void DrawMapEditorView(int32_t row, int32_t frame) {
  for (int32_t s = kEditViewBottomRow; s >= kEditViewTopRow; --s) {
    const int64_t m = static_cast<int64_t>(row) + kEditLastScreenRow - s;
    const int32_t y = s * kEditCellPixels;
    for (int32_t c = 0; c < kMapColumns; ++c) {
      const int64_t index = m * kMapColumns + c;
      if (!InMap(index)) continue;
      const int32_t k = StageMap.Cells[index];
      if (k == 0) continue;
      const int32_t x = c * kEditCellPixels;
      DrawCharacter(ShownKind(k), x, y, frame, kEditSlot);
      Text(6, x, y - kEditCellPixels, std::to_string(GetTerrainCell(x, y)));
      Text(4, x, y, std::to_string(k));
    }
  }
}

void DrawMapEditorView() {
  const auto& ed = MapEditor;
  if (ed.MapEditMode != 1) return;
  const int32_t cx = ed.EditCursorCol * kEditCellPixels, cy = ed.EditCursorRow * kEditCellPixels;
  // With the boss test on, the boss is watched instead of the map.
  if (DeveloperState.BossTest == 0) {
    DrawMapEditorView(ScrollState.MapRow, FrameClock.Cycle15);
  } else {
    UpdateBoss();
    DrawBossTop();
  }
  Text(4, 0, 0, std::to_string(ed.EditCursorCol));
  Text(4, 40, 0, std::to_string(ed.EditCursorRow));
  Text(5, 0, 20, "CHR       " + std::to_string(ed.EditKind));
  Text(6, 0, 40, "MAP COUNT " + std::to_string(ScrollState.MapRow));
  Text(6, 0, 60, "SCRN CHR  " + std::to_string(GetTerrainCell(cx - kCursorHalf, cy - kCursorHalf)));
  DrawCharacter(ShownKind(ed.EditKind), cx, cy, 0, kEditSlot);
  DrawCursor(cx, cy);
  Text(6, cx, cy, std::to_string(ed.EditKind));
}

}  // namespace game
