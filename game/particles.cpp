#include "game/particles.h"

namespace game {

ParticlePoolTable ParticlePool;
BurstStateTable BurstState;
SparkPoolTable SparkPool;

void MarkBurstHits() {}
void SpawnSparks(int32_t /*x*/, int32_t /*y*/, int32_t /*angle*/, int32_t /*spread*/, int32_t /*speed_range*/,
                 int32_t /*core_colour*/, int32_t /*glow_colour*/, int32_t /*life*/, int32_t /*count*/) {}
void UpdateParticles() {}
void DrawParticles(int32_t /*layer*/) {}

}  // namespace game
