// Particles, enemy bullets and sparks.
#pragma once
#include <cstdint>

namespace game {

constexpr int kParticleSlots = 1001;  // slots 1..700 in use

// Burst heads and followers, ball auras and enemy bullets.
struct ParticlePoolTable {
  int32_t X[kParticleSlots] = {}, Y[kParticleSlots] = {};
  int32_t Kind[kParticleSlots] = {};
  int32_t Angle[kParticleSlots] = {};
  int32_t AuraU[kParticleSlots] = {}, AuraV[kParticleSlots] = {}, AuraW[kParticleSlots] = {};
  int32_t Spin[kParticleSlots] = {};
  int32_t CoreColour[kParticleSlots] = {}, OutlineColour[kParticleSlots] = {};
  int32_t Delay[kParticleSlots] = {};
  int32_t Group[kParticleSlots] = {};
  int32_t Life[kParticleSlots] = {};
  int32_t BounceCooldown[kParticleSlots] = {};
  int32_t TurnTick[kParticleSlots] = {};
  int32_t Step[kParticleSlots] = {};
};
extern ParticlePoolTable ParticlePool;

// The burst arms' last group number and whether bursts or auras exist.
struct BurstStateTable {
  int32_t BurstGroupCounter = 0;
  int32_t BurstActive = 0;
};
extern BurstStateTable BurstState;

constexpr int kSparkSlots = 1001;  // sparks 1..500

// Short-lived sparks with a core and a glow colour.
struct SparkPoolTable {
  int32_t X[kSparkSlots] = {}, Y[kSparkSlots] = {};
  int32_t Active[kSparkSlots] = {};
  int32_t CoreColour[kSparkSlots] = {}, GlowColour[kSparkSlots] = {};
  int32_t Speed[kSparkSlots] = {};
  int32_t Angle[kSparkSlots] = {};
  int32_t Age[kSparkSlots] = {};
  int32_t Life[kSparkSlots] = {};
};
extern SparkPoolTable SparkPool;

void MarkBurstHits();
// Count sparks around (x, y); angle -1 with spread -1 throws them all round.
void SpawnSparks(int32_t x, int32_t y, int32_t angle, int32_t spread, int32_t speed_range, int32_t core_colour,
                 int32_t glow_colour, int32_t life, int32_t count);
void UpdateParticles();
void DrawParticles(int32_t layer);

}  // namespace game
