// Drawing one character: its picture, the terrain cells it paints and its
// contact with the ship (push-back and damage).
#pragma once
#include <cstdint>

namespace game {

// Draws the character of the given kind at (screen_x, y) with the caller's
// frame number, paints its terrain cells and resolves its contact with the
// ship. slot is the pool slot whose fields some kinds read (and that a
// homing shot frees on contact). Kinds without an entry draw nothing.
void DrawCharacter(int32_t kind, int32_t screen_x, int32_t y, int32_t frame, int32_t slot);

// Puts the ship back to (old_x, old_y) when a probe under it finds a wall
// or block; twelve probes, each taken from where the ship is at that moment.
void KeepShipOutOfBlocks(int32_t old_x, int32_t old_y);

}  // namespace game
