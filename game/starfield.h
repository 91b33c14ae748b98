// The star field and the arriving ship of the stage intro.
#pragma once
#include <cstdint>

namespace game {

constexpr int kStarSlots = 501;
constexpr int kStarsSeeded = 301;  // stars 0..300 get a place at game start
constexpr int32_t kStarsDrawn = 151;  // stars 0..150 move and are drawn
// Depth layers by star index; the still stars move only with the warp and
// the drift.
constexpr int32_t kNearStarsLast = 40, kMiddleStarsLast = 80, kFarStarsLast = 130;

// The launch scene's phases by launch counter: the drift before the warp,
// the warp, the pull-out, then play.
constexpr int32_t kWarpFirst = 0, kWarpLast = 30, kPullOutLast = 43;
// The launch animation's last frame (row 2, column 13 of 16 a row).
constexpr int32_t kLaunchLastFrame = 45;

// The stars behind the stage: positions and where each was last frame.
struct StarFieldTable {
  int32_t X[kStarSlots] = {}, Y[kStarSlots] = {};
  int32_t PrevX[kStarSlots] = {}, PrevY[kStarSlots] = {};
};
extern StarFieldTable StarField;

constexpr int kLaunchShipEntries = 3;

// The stage intro: the launching ship, the two crafts, the stars' drift.
struct LaunchSceneTable {
  int32_t StarDriftX = 0, StarDriftY = 0;
  int32_t LaunchShipX[kLaunchShipEntries] = {}, LaunchShipY[kLaunchShipEntries] = {};
  int32_t LaunchVelX = 0, LaunchVelY = 0;
  int32_t LaunchZoom = 0;
  int32_t IntroCraftAX = 0, IntroCraftAY = 0;
  int32_t IntroCraftAScaleX = 0, IntroCraftAScaleY = 0;
  int32_t IntroCraftBX = 0, IntroCraftBY = 0;
};
extern LaunchSceneTable LaunchScene;

// One frame of the star field and, while the launch counter is below 57,
// the launch scene: the two crafts and the launching ship (entry `ship` of
// the scene), whose place it writes into ShipX and ShipY.
void DrawStarfieldAndIntroShip(int32_t launch_counter, int32_t ship);

}  // namespace game
