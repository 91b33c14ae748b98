// Player and enemy beams, traced and drawn every frame.
#pragma once
#include <cstdint>

namespace game {

constexpr int kBeamPoints = 500;  // slots 0..499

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

void BeamAttack(int32_t x, int32_t y, int32_t a, int32_t b);

}  // namespace game
