// The enemy projectiles that are characters: their blocks of the character
// pass. None of them scrolls with the stage.
#pragma once
#include <cstdint>

#include "game/chr_pass.h"

namespace game {

void UpdateShot(int32_t slot, const CharacterPassFrame& f);        // 41
void UpdateHomingShot(int32_t slot, const CharacterPassFrame& f);  // 42, 43, 44
void UpdateOrb(int32_t slot, const CharacterPassFrame& f);         // 51
void UpdateCluster(int32_t slot, const CharacterPassFrame& f);     // 55, 56
void UpdateSatellite(int32_t slot, const CharacterPassFrame& f);   // 57
void UpdateMissile(int32_t slot, const CharacterPassFrame& f);     // 67

}  // namespace game
