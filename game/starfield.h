// The star field and the arriving ship of the stage intro.
#pragma once
#include <cstdint>

namespace game {

constexpr int kStarSlots = 501;
constexpr int kStarsSeeded = 301;  // stars 0..300 get a place at game start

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

void DrawStarfieldAndIntroShip(int32_t launch_counter, int32_t mode);

}  // namespace game
