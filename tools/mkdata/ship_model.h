// The player's ship as a polygon model, and the flame shapes of its engines.
// Shared by the bank pictures ("my_main.ord") and the launch frames
// ("my1.ord" to "my3.ord").
#pragma once
#include "tools/mkdata/model3d.h"

namespace mkdata {

// Model units are pixels of the level bank picture: x from -62 to 62, y from
// -26 (engine nozzles) to 36 (nose); the picture's centre is the origin.
const Mesh& ShipMesh();

// Model positions of the three nozzles (left, right, centre) and the two
// side-thruster ports (right, left).
inline constexpr Vec3 kShipNozzles[3] = {{-15, -27, 5}, {15, -27, 5}, {0, -29, 6}};

// A flame whose root is at (x, y), pointing along (dx, dy) (unit vector),
// length len and half-width wid pixels; frame flickers its edge.
void DrawFlame(Canvas& c, double x, double y, double dx, double dy, double len, double wid,
               int frame, bool hot = true);

}  // namespace mkdata
