#include "game/rings.h"

namespace game {

void MarkDamagingRings() {}
void UpdateRings() {}

}  // namespace game
