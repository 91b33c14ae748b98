// Expanding rings, harmless and damaging.
#pragma once
#include <cstdint>

namespace game {

void MarkDamagingRings();
void UpdateRings();

}  // namespace game
