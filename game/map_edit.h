// Stage maps and the developer map editor.
#pragma once
#include <cstdint>

namespace game {

// The map editor is on (the stage stands still and the balls rest).
struct MapEditorTable {
  int32_t MapEditMode = 0;
};
extern MapEditorTable MapEditor;

void DrawMapEditorView();

}  // namespace game
