// The sprite sheets' drawing, shared with the help pages and the launcher
// pictures, which show the ship, the balls and the capsules as the player
// meets them.
#pragma once
#include "tools/mkdata/art_kit.h"

namespace mkdata {

// What sets one stage's sheet apart: the metal of its walls and blocks, an
// accent and a glow colour, and whether it carries the stage-2 ornament.
struct KeikiTheme {
  const char* file;
  Ramp metal, accent, glow;
  bool ornament;
};
// keiki, keiki_r, keiki2, keiki3, keiki4.
extern const KeikiTheme kKeikiThemes[5];

// Draws a whole stage display sheet into c.
void DrawKeikiSheet(Canvas& c, const KeikiTheme& t);
// Draws "ball.ord" and "my_main.ord" into c.
void DrawBallSheet(Canvas& c);
void DrawMyMainSheet(Canvas& c);
// The game's logo fitted into r (the title's and the launcher's).
void DrawGameLogo(Canvas& c, const LayoutRect& r);

}  // namespace mkdata
