// Particles, enemy bullets and sparks.
#pragma once
#include <cstdint>

namespace game {

void MarkBurstHits();
void UpdateParticles();
void DrawParticles(int32_t layer);

}  // namespace game
