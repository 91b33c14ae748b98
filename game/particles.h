// Particles, enemy bullets and sparks: the weapons' bursts and ball auras,
// the enemies' bullets, and the sparks that fly out of hits.
#pragma once
#include <cstdint>

namespace game {

constexpr int kParticleSlots = 1001;  // slots 1..700 in use

// Particle kinds.
constexpr int32_t kParticleFree = 0;
constexpr int32_t kBurstFollower = 1, kBurstHead = 2, kBallAura = 4;
// Bullets: 3 stops at walls, 5 crosses them, 11 crosses them for its first
// 30 frames after it shows, 101 is only for show.
constexpr int32_t kBulletWallStopped = 3, kBulletWallCrossing = 5, kBulletWallCrossingAWhile = 11;
constexpr int32_t kBulletHarmless = 101;

// Slot ranges of the kinds: burst heads 1..500, other burst and aura
// particles 15..500 (auras place themselves in 1..540), bullets 541..700.
constexpr int32_t kFirstParticle = 1;
constexpr int32_t kBurstHeadLast = 500;
constexpr int32_t kFollowerFirst = 15, kFollowerLast = 500;
constexpr int32_t kAuraLast = 540;
constexpr int32_t kBulletFirst = 541, kBulletLast = 700;
// A burst particle that has no turn pending.
constexpr int32_t kNoTurn = -9999;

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

constexpr int kSparkSlots = 1001;  // the table's size
constexpr int32_t kFirstSpark = 1, kLastSpark = 500;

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

// One particle in the first free slot of its kind's range; 1 when placed,
// 0 when the range is full. A negative group keeps the slot's old spin.
int32_t SpawnParticle(int32_t x, int32_t y, int32_t angle, int32_t core_colour, int32_t outline_colour,
                      int32_t delay, int32_t life, int32_t group, int32_t step0, int32_t kind);
// A line of count bullets of kind (3, 5, 11, 101) along angle at speed from
// the screen point (x, y), each a third of a frame's step behind the last.
void SpawnBulletLine(int32_t x, int32_t y, int32_t speed, int32_t angle, int32_t count, int32_t kind);
// The same with the angle first: the entry the enemies and bosses use.
void FireBullets(int32_t x, int32_t y, int32_t angle, int32_t speed, int32_t count, int32_t kind);
// The burst weapon from one ball: a small ring and four arms of 60
// particles at right angles. Level is the weapon charge.
void SpawnBurst(int32_t x, int32_t y, int32_t level, int32_t ignored);
// The aura weapon: 181 particles circling ball slot `ball`.
void SpawnBallAura(int32_t ball);
// Count sparks around (x, y); angle -1 with spread -1 throws them all round.
void SpawnSparks(int32_t x, int32_t y, int32_t angle, int32_t spread, int32_t speed_range, int32_t core_colour,
                 int32_t glow_colour, int32_t life, int32_t count);

// Marks burst heads and aura particles in the hit grid with 12.
void MarkBurstHits();
// One frame of movement of bursts, auras and bullets.
void UpdateParticles();
// Pass 1 moves and draws the sparks and draws every particle's outline;
// pass 2 draws the cores and lets the bullets hit the ship.
void DrawParticles(int32_t layer);

}  // namespace game
