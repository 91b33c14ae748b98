#include "game/rings.h"

namespace game {

RingPoolTable RingPool;

void MarkDamagingRings() {}
void SpawnRing(int32_t /*x*/, int32_t /*y*/, int32_t /*r0*/, int32_t /*speed*/, int32_t /*max_r*/,
               int32_t /*inner_colour*/, int32_t /*outline_colour*/, int32_t /*kind*/) {}
void UpdateRings() {}

}  // namespace game
