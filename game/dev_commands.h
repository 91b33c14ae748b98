// Developer commands, the developer display and the pause.
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace game {

// Developer switches that the frame loop obeys. They survive from game to
// game; Paused is only ever toggled, so a game left during a pause makes the
// next one pause after its first frame. The developer level itself is the
// run's (DeveloperLevel), the display mode HudState.HudMode,
// the editor's switch and cursor MapEditor, the sheet export
// media::OrdExportMode and the palette hold SpriteSurfaces.PaletteHold.
struct DeveloperStateTable {
  int32_t Paused = 0;
  int32_t SingleStep = 0;  // the pause lets one more frame through
  int32_t RelaunchRequest = 0;
  // 1: the stage's boss runs at once, whatever the map row; 0 at each play.
  int32_t BossTest = 0;
  // 1: the colour probe and the figures of the overlay are drawn; 0 at each play.
  int32_t DebugOverlay = 0;
  int32_t DebugColour = 0;  // palette index the overlay's probe shows
  // 1: the whole picture is colour 252 just before it is shown; 0 at each play.
  int32_t BlankScreenTest = 0;
};
extern DeveloperStateTable DeveloperState;

// Developer levels: the first group of keys, then all of them.
constexpr int32_t kDeveloperKeysLevel = 1;
constexpr int32_t kAllDeveloperKeysLevel = 2;

// The developer keys of the launcher window's key handler, tested before the
// player keys and never consuming the key: every row that matches acts.
void HandleDeveloperKey(uint16_t key, vcl::TShiftState shift);

// Each frame with the display: the map row, stage frame, stage and practice choice.
void DrawDeveloperFigures();
// Each frame after the figures: the colour probe, pointer and ship position.
void DrawDeveloperOverlay();
// Each frame just before it is shown: the picture turns colour 252 while the test is on.
void DeveloperBlankScreenTest();
// After each frame is shown while Paused: pumps messages until S ends the pause, Shift+S
// lets one frame through or the player quits.
void PauseLoop();

}  // namespace game
