#include "game/chr_enemies.h"

namespace game {

// Until the enemies get their behaviours they stand where the map put them,
// unseen and harmless.
void UpdateAmbusher(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateDiver(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateLooper(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateGunner(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateRotor(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateSplitter(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateDebris(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateCarrier(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateBomb(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateBeamPod(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateWalker(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}

void UpdateCoreDrift(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateMissilePod(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateHatch(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}

}  // namespace game
