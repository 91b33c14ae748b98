// A small flat-shaded polygon renderer for the pre-rendered sprites (the
// ship's banks, its launch frames, the intro craft, capsules). Orthographic:
// model x to the right, y to the top of the screen, z toward the viewer.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "tools/mkdata/art_kit.h"

namespace mkdata {

struct Vec3 {
  double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double Dot(Vec3 a, Vec3 b);
Vec3 Cross(Vec3 a, Vec3 b);
Vec3 Normalized(Vec3 a);

// How a face is coloured: its ramp shades lo..hi by light, a specular colour
// (0 none) and, for lamps and glass, a fixed colour that ignores the light.
struct FaceMaterial {
  Ramp ramp = kGrey;
  int lo = 2, hi = 14;
  uint8_t spec = 0;
  uint8_t fixed = 0;
};

struct Mesh {
  struct Face {
    std::vector<int> idx;  // counter-clockwise seen from outside
    int mat;
  };
  std::vector<Vec3> verts;
  std::vector<Face> faces;
  std::vector<FaceMaterial> mats;

  int AddMaterial(const FaceMaterial& m);
  int AddVertex(Vec3 v);
  void AddFace(const std::vector<int>& idx, int mat);
  // A slab over an outline in the xy plane (counter-clockwise): side walls
  // from z0 to z_edge, a bevel up to the outline shrunk by inset (pixels)
  // at z_top, a flat cap there and a bottom at z0. Bevel faces take mat_bevel.
  void AddBevelSlab(const std::vector<std::pair<double, double>>& outline, double z0,
                    double z_edge, double z_top, double inset, int mat_cap, int mat_bevel,
                    int mat_side);
  // A cylinder along y with n sides, its ends capped (cap_front at y1).
  void AddCylinderY(Vec3 centre, double radius, double y0, double y1, int n, int mat_side,
                    int mat_cap_back, int mat_cap_front, double taper = 1.0);
  // An axis-aligned box.
  void AddBox(Vec3 lo, Vec3 hi, int mat);
  // A cone-ish dome (hemisphere of n x m facets) centred at c.
  void AddDome(Vec3 c, double rx, double ry, double rz, int n, int m, int mat);
  // Mirrors every face with x > 0 vertices into x < 0 (for symmetric craft).
  void Merge(const Mesh& other);
};

// Where and how a mesh is shown.
struct Pose {
  double roll = 0;   // degrees about the model's y axis (right wing down for >0)
  double pitch = 0;  // degrees about x (negative shows the rear)
  double yaw = 0;    // degrees about z
  double scale = 1;
  double cx = 0, cy = 0;  // screen position of the model origin
};

// Transforms a model point to screen space (x, y pixels; z toward viewer).
Vec3 PoseTransform(const Pose& pose, Vec3 p);

// Draws the mesh into the canvas inside clip (inclusive), z-buffered.
void RenderMesh(Canvas& c, const Mesh& m, const Pose& pose, const LayoutRect& clip,
                Vec3 light = {-0.45, 0.55, 0.7});

// Mirrors an outline (x, y) to x -> -x, keeping counter-clockwise order.
std::vector<std::pair<double, double>> MirrorOutline(const std::vector<std::pair<double, double>>& o);

}  // namespace mkdata
