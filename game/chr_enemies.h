// The enemies' blocks of the character pass: each moves its character,
// fires, and draws it (which paints its body and hurts the ship on contact).
#pragma once
#include <cstdint>

#include "game/chr_pass.h"

namespace game {

// One block per kind, run once a frame for each live slot of that kind.
void UpdateAmbusher(int32_t slot, const CharacterPassFrame& f);  // 22
void UpdateDiver(int32_t slot, const CharacterPassFrame& f);     // 31
void UpdateLooper(int32_t slot, const CharacterPassFrame& f);    // 32
void UpdateGunner(int32_t slot, const CharacterPassFrame& f);    // 33
void UpdateRotor(int32_t slot, const CharacterPassFrame& f);     // 34
void UpdateSplitter(int32_t slot, const CharacterPassFrame& f);  // 35
void UpdateDebris(int32_t slot, const CharacterPassFrame& f);    // 36
void UpdateCarrier(int32_t slot, const CharacterPassFrame& f);   // 37
void UpdateBomb(int32_t slot, const CharacterPassFrame& f);      // 38
void UpdateBeamPod(int32_t slot, const CharacterPassFrame& f);   // 61
void UpdateWalker(int32_t slot, const CharacterPassFrame& f);    // 68

// What the core, the missile pod and the hatch do beyond the block they
// share with the beam emitters (which scrolls, removes and draws them);
// called after the scroll, before the removal.
void UpdateCoreDrift(int32_t slot, const CharacterPassFrame& f);  // 62
void UpdateMissilePod(int32_t slot, const CharacterPassFrame& f);  // 63
void UpdateHatch(int32_t slot, const CharacterPassFrame& f);       // 66

}  // namespace game
