#include "game/ship.h"

namespace game {

ShipStateTable ShipState;

void ShipRepairAndFlash() {}
void MoveShip() {}
void DrawShip() {}
void ShipContactAndCrush() {}

}  // namespace game
