// Player and enemy beams, traced and drawn every frame.
#pragma once
#include <cstdint>

namespace game {

constexpr int kBeamPoints = 500;  // slots 0..499

// Beam kinds: the power ball's beam, an enemy beam that ends at its
// target, and an enemy beam that runs past its target to the screen edge.
constexpr int32_t kBeamFree = 0, kBeamPlayer = 1, kBeamEnemy = 2, kBeamEnemyPassing = 3;

// The beam points traced this frame: kind 1 the player's beam, 2 an enemy
// beam, 3 an enemy beam that passes its target; 0 a free slot.
struct BeamTableTable {
  int32_t X[kBeamPoints] = {};
  int32_t Y[kBeamPoints] = {};
  int32_t Kind[kBeamPoints] = {};
};
extern BeamTableTable BeamTable;

// The tracer's counters: BeamPhase staggers the wobble of beams traced in
// one frame (0 at game start, +53 a trace); the last target computed.
struct BeamStateTable {
  int32_t BeamPhase = 0;
  int32_t BeamTargetX = 0, BeamTargetY = 0;
};
extern BeamStateTable BeamState;

// Traces one jagged beam from (x, y) toward the target into the free slots
// of the table, marking the grids as it goes (screen pixels).
void TraceBeam(int32_t x, int32_t y, int32_t target_x, int32_t target_y, int32_t kind);
// Draws every traced point and empties the table.
void DrawBeams();
// Op 1: four beams of kind from (x, y) at right angles, turning 10 degrees
// a frame; op 2: DrawBeams.
void BeamAttack(int32_t x, int32_t y, int32_t kind, int32_t op);

}  // namespace game
