#include "game/map_edit.h"

namespace game {

MapEditorTable MapEditor;

void DrawMapEditorView() {}

}  // namespace game
