// Expanding rings, harmless and damaging.
#pragma once
#include <cstdint>

namespace game {

constexpr int kRingSlots = 101;  // rings 1..20 in use

// Expanding rings: kind 1 harmless, 2 damaging; radius in units of 6 px.
struct RingPoolTable {
  int32_t X[kRingSlots] = {}, Y[kRingSlots] = {};
  int32_t Kind[kRingSlots] = {};
  int32_t Radius[kRingSlots] = {};
  int32_t MaxRadius[kRingSlots] = {};
  int32_t Speed[kRingSlots] = {};
  int32_t InnerColour[kRingSlots] = {};
  int32_t OutlineColour[kRingSlots] = {};
};
extern RingPoolTable RingPool;

void MarkDamagingRings();
// A ring growing from radius index r0 by speed up to max_r; kind 1 harmless,
// 2 damaging.
void SpawnRing(int32_t x, int32_t y, int32_t r0, int32_t speed, int32_t max_r, int32_t inner_colour,
               int32_t outline_colour, int32_t kind);
void UpdateRings();

}  // namespace game
