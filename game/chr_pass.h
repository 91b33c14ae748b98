// The character pass: once a frame every live character is moved by its
// kind, removed when it has left the play area, and drawn (which paints the
// terrain grid and settles its contact with the ship). The scenery kinds
// live here; the enemies are in chr_enemies, the enemy shots in chr_shots.
#pragma once
#include <cstdint>

namespace game {

// Rows the emitters can be entered at: index Y + 40 for Y strictly between
// -40 and 520.
constexpr int32_t kEmitterRowsAbove = -40, kEmitterRowsBelow = 520;
constexpr int32_t kBeamRowOffset = 40;
constexpr int32_t kBeamPairRows = 561;
constexpr int32_t kBeamRowFirstY = -20;  // rows the beams are drawn for
constexpr int32_t kBeamRowLastY = 520;

// The horizontal beam emitters seen by this frame's pass, by their row:
// the slot of the left (kind 64) and right (kind 65) emitter at Y + 40, 0
// for none, and how many emitters were entered. Rebuilt by every pass, so a
// beam exists only while both ends are live at the same Y below slot 159.
struct BeamPairRowsTable {
  int32_t Left[kBeamPairRows] = {};
  int32_t Right[kBeamPairRows] = {};
  int32_t EmitterCount = 0;
};
extern BeamPairRowsTable BeamPairRows;

// What every block of one pass is handed: the frame's view offset (added to
// every world x that is drawn, marked or given to an effect) and the scroll
// added to Y of the kinds that scroll with the stage.
struct CharacterPassFrame {
  int32_t view_offset_x;
  int32_t scroll_speed;
};

// Frees the slot (Kind 0) when its character has left the play area by the
// bounds of its kind; true when it did. Kinds without bounds stay.
bool FreeWhenOutOfBounds(int32_t slot);


// Works off one step of a sideways push: 10 px toward the sign of Aux.
// True when this step brought Aux to 0.
bool WorkOffSidewaysPush(int32_t slot);

}  // namespace game
