#include "game/starfield.h"

namespace game {

StarFieldTable StarField;
LaunchSceneTable LaunchScene;

void DrawStarfieldAndIntroShip(int32_t /*launch_counter*/, int32_t /*mode*/) {}

}  // namespace game
