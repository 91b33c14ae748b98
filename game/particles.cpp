#include "game/particles.h"

namespace game {

void MarkBurstHits() {}
void UpdateParticles() {}
void DrawParticles(int32_t /*layer*/) {}

}  // namespace game
