// Backdrop panels, the closing side walls of stage 1 and the ship's flames.
#pragma once
#include <cstdint>

namespace game {

// The two side walls of stage 1 and the practice stage: their x, and the
// vertical scroll of their pieces. They close in on the ship and the balls.
struct SideWallsTable {
  int32_t LeftWall = -70;
  int32_t RightWall = 710;
  int32_t WallScroll = 0;
  int32_t WallScrollSpeed = 22;
};
extern SideWallsTable SideWalls;

constexpr int kBackdropPanels = 10;

// Backdrop pictures placed by each stage's set-up, drifting down while the
// stage scrolls: kind 1 or 2, top-left corner in screen pixels.
struct BackdropPanelsTable {
  int32_t X[kBackdropPanels] = {}, Y[kBackdropPanels] = {};
  int32_t Active[kBackdropPanels] = {};
  int32_t Kind[kBackdropPanels] = {};
};
extern BackdropPanelsTable BackdropPanels;

// Blits the active panels opaque, first thing after the back buffer is
// cleared; on every second frame of a scrolling stage they drift down a
// pixel, and a panel below y 480 is freed.
void DrawBackdropPanels();

// Stage 1 and practice, before stage frame 850: draws the six pieces of each
// side wall as characters (which mark their faces and push the ship), then
// slows their scroll and closes them in. Nothing during the name entry or in
// the map editor.
void UpdateSideWalls(int32_t stage_frame, int32_t view_offset_x);

// The ship's flames, centred at (x, y) and lifted by twice its recoil.
// DrawExhaust burns big at the launch, in a kick and in the stage-3 chase.
void DrawExhaust(int32_t x, int32_t y, int32_t frame);
void DrawBigExhaust(int32_t x, int32_t y, int32_t frame);
// frame 1 to 3; side 1 or 2 (any other side draws nothing).
void DrawSideJet(int32_t x, int32_t y, int32_t frame, int32_t side);

}  // namespace game
