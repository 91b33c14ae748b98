// The character pool: bricks, walls, enemies, shots, capsules, explosions.
#pragma once
#include <cstdint>

#include "game/chr_catalogue.h"

namespace game {

constexpr int32_t kCharacterSlots = 1001;  // arrays run 0..1000
constexpr int32_t kFirstCharacterSlot = 1;
constexpr int32_t kLastCharacterSlot = 300;
// The boss is updated and drawn just before this slot, so it lies over the
// slots below it and under the rest.
constexpr int32_t kBossLayerSlot = 139;
// The horizontal beams are drawn when the pass reaches this slot; emitters
// above it are never joined.
constexpr int32_t kBeamLayerSlot = 159;

// Every character on the field, one slot per character, slots 1 to 300;
// Kind 0 marks a free slot. Index 0 is never live: a spawn that found no
// slot returns 0, and writing through it touches nothing that plays.
// Each kind searches from its own first slot upward, so the slot ranges are
// the draw layers.
struct CharacterPoolTable {
  int32_t X[kCharacterSlots] = {};         // world x of the centre
  int32_t Y[kCharacterSlots] = {};         // screen y of the centre
  int32_t X0[kCharacterSlots] = {};        // spawn point, trail point or orbit centre
  int32_t Y0[kCharacterSlots] = {};
  int32_t Counter1[kCharacterSlots] = {};  // death counter, 0 while alive
  int32_t Kind[kCharacterSlots] = {};
  int32_t Mode[kCharacterSlots] = {};
  int32_t Aux[kCharacterSlots] = {};
  int32_t Aux2[kCharacterSlots] = {};
  int32_t Phase[kCharacterSlots] = {};
  int32_t Angle[kCharacterSlots] = {};
  int32_t DX[kCharacterSlots] = {};
  int32_t DY[kCharacterSlots] = {};
  int32_t Speed[kCharacterSlots] = {};
  int32_t Param[kCharacterSlots] = {};
  int32_t Counter2[kCharacterSlots] = {};
  int32_t Counter3[kCharacterSlots] = {};
  int32_t Counter4[kCharacterSlots] = {};
  int32_t PartX1[kCharacterSlots] = {};  // missile trail points, walker legs
  int32_t PartY1[kCharacterSlots] = {};
  int32_t PartX2[kCharacterSlots] = {};
  int32_t PartY2[kCharacterSlots] = {};
  int32_t PartX3[kCharacterSlots] = {};
  int32_t PartY3[kCharacterSlots] = {};
  int32_t VY100[kCharacterSlots] = {};  // the walker's vertical draw offset
};
extern CharacterPoolTable CharacterPool;

// The first slot a request of this kind searches on the current stage.
int32_t CharacterStartSlot(int32_t kind, int32_t variant);

// Puts one character into the pool. x is a world x, y a screen y.
// Returns the new slot only for the orbs (kinds Orb to OrbFastest, 51 to
// 54), whose callers set their steps after placing them; every other kind
// returns 0 even when it was placed. 0 from an orb request means the orbs'
// range was full and the request was dropped.
int32_t SpawnCharacter(int32_t kind, int32_t x, int32_t y, int32_t param, int32_t variant);
// An orb request's variant, kept in its Aux: 1 flies straight along the
// heading it takes once, 2 is thrown and falls.
constexpr int32_t kOrbAimed = 1, kOrbBallistic = 2;

// Frees every slot 1 to 300.
void ClearCharacterPool();

// The character pass: moves, draws and paints every live character.
void UpdateCharacters(int32_t view_offset_x, int32_t scroll_speed);
// Characters react to what the balls and weapons marked in the hit grid.
void HitCharactersByBalls(int32_t view_offset_x);

}  // namespace game
