#include "game/chr_shots.h"

namespace game {

// Until the shots get their flight they stay where they were fired, unseen
// and harmless.
void UpdateShot(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateHomingShot(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateOrb(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateCluster(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateSatellite(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}
void UpdateMissile(int32_t /*slot*/, const CharacterPassFrame& /*f*/) {}

}  // namespace game
