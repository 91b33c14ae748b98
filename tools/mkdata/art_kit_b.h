// Relief sprites: a small height field built from shapes (domes, bevelled
// boxes and polygons, tubes, rings) and shaded through palette ramps with
// one light from the upper left, so every character, brick and boss shares
// the same lighting. Shapes may be placed through a transform (rotation and
// scale about a centre), which is how the spinning, rolling and banking
// frames are made. Everything is deterministic.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/mkdata/art_kit.h"

namespace mkdata {

struct Vec2 {
  double x, y;
};
Vec2 RotateDeg(Vec2 p, double deg);

// How a surface is coloured: lit through ramp shades lo..hi, or self-lit
// (glow: brightest where the surface faces the viewer).
struct Material {
  Ramp ramp;
  int lo, hi;
  bool glow = false;
};

// How a shape combines with what is already there.
enum class Op {
  kOver,   // replaces height and material
  kMax,    // keeps the higher surface
  kAdd,    // raises what is there (bumps), keeps its material
  kCut,    // removes (holes)
  kPaint,  // changes the material only, where something is
};

class Relief {
 public:
  Relief(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }

  // Later shapes are placed in local coordinates: world = origin +
  // rotate(deg) * (sx * x, sy * y).
  void SetTransform(double ox, double oy, double deg = 0, double sx = 1, double sy = 1);
  void ResetTransform() { SetTransform(0, 0); }

  // Dome over an ellipse; flat (0..1) is the share of the radius that is a
  // plateau.
  void Ellipse(double cx, double cy, double rx, double ry, double h, int mat, Op op = Op::kOver,
               double flat = 0);
  // Box of half sizes hw, hh with a bevel of the given width and rounded
  // corners of radius corner.
  void Box(double cx, double cy, double hw, double hh, double h, double bevel, int mat,
           Op op = Op::kOver, double corner = 0);
  // Convex or concave polygon with a bevel along its edges.
  void Poly(const std::vector<Vec2>& pts, double h, double bevel, int mat, Op op = Op::kOver);
  // Tube of radius r from a to b with rounded ends.
  void Capsule(Vec2 a, Vec2 b, double r, double h, int mat, Op op = Op::kOver);
  // Torus seen from above: centre line radius rmid, half width hw.
  void Ring(double cx, double cy, double rmid, double hw, double h, int mat, Op op = Op::kOver);
  // Any shape: f(local x, local y) returns the height there, or a negative
  // value outside. bounds are in local coordinates.
  void Shape(double left, double top, double right, double bottom, int mat, Op op,
             const std::function<double(double, double)>& f);

  bool Covered(int x, int y) const { return Inside(x, y) && mat_[x + y * w_] >= 0; }
  float Z(int x, int y) const { return Inside(x, y) && mat_[x + y * w_] >= 0 ? z_[x + y * w_] : 0; }
  int Mat(int x, int y) const { return Inside(x, y) ? mat_[x + y * w_] : -1; }

  // Shades the relief onto the canvas with its top-left at (x, y). Steps in
  // height larger than edge are drawn one shade darker (panel seams); a
  // non-zero outline rings the silhouette inside the sprite's rectangle.
  void Render(Canvas& canvas, int x, int y, const std::vector<Material>& mats,
              uint8_t outline = kInkBlack, double edge = 3.0) const;

 private:
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  void Apply(int x, int y, double h, int mat, Op op);
  Vec2 ToWorld(double x, double y) const;
  Vec2 ToLocal(double x, double y) const;

  int w_, h_;
  std::vector<float> z_;
  std::vector<int16_t> mat_;
  double ox_ = 0, oy_ = 0, cos_ = 1, sin_ = 0, sx_ = 1, sy_ = 1;
};

// Smooth value noise in 0..1 with features of about one unit; fbm sums
// octaves of it.
double ValueNoise(double x, double y, int seed);
double Fbm(double x, double y, int seed, int octaves = 4);

// Shade of a ramp for a value 0..1, dithered by position between two
// neighbouring shades.
uint8_t DitherShade(const Ramp& ramp, int lo, int hi, double v, int x, int y);

// The ramp a palette index belongs to (a one-colour ramp for the fixed
// effect colours).
Ramp RampOf(uint8_t colour);
// Moves every coloured pixel of the rect for which keep(x, y) holds by
// amount shades within its own ramp (positive: lighter).
void ShiftShades(Canvas& c, int left, int top, int right, int bottom, int amount,
                 const std::function<bool(int, int)>& keep);

// Scatters stars of the star colours over the transparent pixels of a rect.
void Starfield(Canvas& c, int left, int top, int right, int bottom, int seed, int per_mille);

}  // namespace mkdata
