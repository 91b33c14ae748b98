/*
 * Builds sprites as a height field and then lights it. The primitives hand Shape a box and a
 * height function in local coordinates; Shape maps grid pixels back through the current transform,
 * and Apply merges the results into two parallel arrays, height and material index. Render takes
 * slopes from neighbouring heights, lights them and paints palette shades through DitherShade. The
 * transform has to be set before the shapes it should place, and Render comes last. The noise,
 * ramp and star functions need no relief.
 */
#include "tools/mkdata/art_kit_b.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The one light: from the upper left, in front of the picture.
struct LightDir {
  double x, y, z;
};
// Scaled to unit length so that a dot product with a unit normal is directly the cosine. Canvas y
// grows downwards, so the negative y points up.
const LightDir kLight = [] {
  const double x = -0.55, y = -0.7, z = 0.75;
  const double n = std::sqrt(x * x + y * y + z * z);
  return LightDir{x / n, y / n, z / n};
}();

double Clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : v; }

}  // namespace

// With y pointing down, a positive angle turns clockwise on screen: (1, 0) by 90 degrees becomes
// (0, 1), which is below.
Vec2 RotateDeg(Vec2 p, double deg) {
  const double a = deg * kPi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Material -1 marks an empty cell; height alone cannot, because 0 is also a valid surface height.
Relief::Relief(int w, int h)
    : w_(w), h_(h), z_(static_cast<size_t>(w) * h, 0.f), mat_(static_cast<size_t>(w) * h, -1) {}

void Relief::SetTransform(double ox, double oy, double deg, double sx, double sy) {
  ox_ = ox;
  oy_ = oy;
  const double a = deg * kPi / 180.0;
  cos_ = std::cos(a);
  sin_ = std::sin(a);
  sx_ = sx;
  sy_ = sy;
}

// Scale, then rotate, then shift. With origin (16, 16), 90 degrees and sx 2, local (3, 0) lands on
// (16, 22).
Vec2 Relief::ToWorld(double x, double y) const {
  const double lx = x * sx_, ly = y * sy_;
  return {ox_ + lx * cos_ - ly * sin_, oy_ + lx * sin_ + ly * cos_};
}

// Undoes ToWorld in reverse order. A zero scale has no inverse, so it yields 1e9, far outside any
// sprite-sized shape, instead of dividing by zero.
Vec2 Relief::ToLocal(double x, double y) const {
  const double dx = x - ox_, dy = y - oy_;
  const double lx = dx * cos_ + dy * sin_, ly = -dx * sin_ + dy * cos_;
  return {sx_ != 0 ? lx / sx_ : 1e9, sy_ != 0 ? ly / sy_ : 1e9};
}

void Relief::Apply(int x, int y, double h, int mat, Op op) {
  if (!Inside(x, y)) return;
  const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * w_;
  const bool covered = mat_[i] >= 0;
  switch (op) {
    case Op::kOver:
      z_[i] = static_cast<float>(h);
      mat_[i] = static_cast<int16_t>(mat);
      break;
    case Op::kMax:
      // The coverage test lets a surface of height 0 claim an empty cell, whose stored height is
      // also 0.
      if (!covered || h > z_[i]) {
        z_[i] = static_cast<float>(h);
        mat_[i] = static_cast<int16_t>(mat);
      }
      break;
    case Op::kAdd:
      if (covered) z_[i] = static_cast<float>(z_[i] + h);
      break;
    case Op::kCut:
      mat_[i] = -1;
      z_[i] = 0;
      break;
    case Op::kPaint:
      if (covered) mat_[i] = static_cast<int16_t>(mat);
      break;
  }
}

void Relief::Shape(double left, double top, double right, double bottom, int mat, Op op,
                   const std::function<double(double, double)>& f) {
  // The world bounding box of the transformed local box.
  const Vec2 corners[4] = {ToWorld(left, top), ToWorld(right, top), ToWorld(left, bottom),
                           ToWorld(right, bottom)};
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    y0 = std::min(y0, c.y);
    x1 = std::max(x1, c.x);
    y1 = std::max(y1, c.y);
  }
  // One spare pixel per side absorbs rounding, and clamping to the grid makes a shape wholly
  // outside it an empty loop.
  const int px0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int py0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int px1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int py1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = py0; y <= py1; ++y)
    for (int x = px0; x <= px1; ++x) {
      // Going from pixel centre back to local space visits each pixel once, so rotated or enlarged
      // shapes have no holes and kAdd never raises a cell twice for one shape.
      const Vec2 l = ToLocal(x + 0.5, y + 0.5);
      const double h = f(l.x, l.y);
      if (h >= 0) Apply(x, y, h, mat, op);
    }
}

void Relief::Ellipse(double cx, double cy, double rx, double ry, double h, int mat, Op op,
                     double flat) {
  Shape(cx - rx, cy - ry, cx + rx, cy + ry, mat, op, [=](double x, double y) {
    const double dx = (x - cx) / rx, dy = (y - cy) / ry;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r >= 1) return -1.0;
    if (r <= flat) return h;
    // t runs from 0 at the plateau's edge to 1 at the rim. With h 10 and flat 0.5, a point at r
    // 0.8 has t 0.6 and height 8. A flat of 1 never gets here, so the divisor is not 0.
    const double t = (r - flat) / (1 - flat);
    return h * std::sqrt(1 - t * t);
  });
}

void Relief::Box(double cx, double cy, double hw, double hh, double h, double bevel, int mat,
                 Op op, double corner) {
  Shape(cx - hw, cy - hh, cx + hw, cy + hh, mat, op, [=](double x, double y) {
    // Signed distance to a rounded box, negative inside. With hw 10, corner 0, bevel 4 and h 8, a
    // point 2 pixels in from one side gives t 0.5 and height 6.
    const double qx = std::abs(x - cx) - hw + corner, qy = std::abs(y - cy) - hh + corner;
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    const double dist = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - corner;
    if (dist >= 0) return -1.0;
    if (bevel <= 0) return h;
    const double t = Clamp01(-dist / bevel);
    return h * (1 - (1 - t) * (1 - t));
  });
}

void Relief::Poly(const std::vector<Vec2>& pts, double h, double bevel, int mat, Op op) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const Vec2& p : pts) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  // Capturing pts by reference works because Shape finishes calling the function before it
  // returns.
  Shape(x0, y0, x1, y1, mat, op, [&pts, h, bevel](double x, double y) {
    bool inside = false;
    double best = 1e18;
    const size_t n = pts.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vec2& a = pts[i];
      const Vec2& b = pts[j];
      // Even-odd crossing test. Comparing with > on both ends counts a shared vertex once and
      // skips horizontal edges, so b.y - a.y is not 0 in the division.
      if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x))
        inside = !inside;
      const double ex = b.x - a.x, ey = b.y - a.y;
      const double len2 = ex * ex + ey * ey;
      // A repeated point makes a zero-length edge, which is measured as a single point.
      double t = len2 > 0 ? ((x - a.x) * ex + (y - a.y) * ey) / len2 : 0;
      t = Clamp01(t);
      const double dx = x - (a.x + t * ex), dy = y - (a.y + t * ey);
      best = std::min(best, dx * dx + dy * dy);
    }
    if (!inside) return -1.0;
    if (bevel <= 0) return h;
    const double e = Clamp01(std::sqrt(best) / bevel);
    return h * (1 - (1 - e) * (1 - e));
  });
}

void Relief::Capsule(Vec2 a, Vec2 b, double r, double h, int mat, Op op) {
  Shape(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
        std::max(a.y, b.y) + r, mat, op, [=](double x, double y) {
          const double ex = b.x - a.x, ey = b.y - a.y;
          const double len2 = ex * ex + ey * ey;
          // When a and b coincide, t stays 0 and the tube becomes a round dome.
          const double t = len2 > 0 ? Clamp01(((x - a.x) * ex + (y - a.y) * ey) / len2) : 0;
          const double dx = x - (a.x + t * ex), dy = y - (a.y + t * ey);
          const double d = std::sqrt(dx * dx + dy * dy) / r;
          return d >= 1 ? -1.0 : h * std::sqrt(1 - d * d);
        });
}

void Relief::Ring(double cx, double cy, double rmid, double hw, double h, int mat, Op op) {
  const double R = rmid + hw;
  Shape(cx - R, cy - R, cx + R, cy + R, mat, op, [=](double x, double y) {
    const double d = std::abs(std::hypot(x - cx, y - cy) - rmid) / hw;
    return d >= 1 ? -1.0 : h * std::sqrt(1 - d * d);
  });
}

void Relief::Render(Canvas& canvas, int x, int y, const std::vector<Material>& mats,
                    uint8_t outline, double edge) const {
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const int m = Mat(i, j);
      if (m < 0 || m >= static_cast<int>(mats.size())) continue;
      const Material& mat = mats[m];
      const double zc = Z(i, j);
      const double zl = Z(i - 1, j), zr = Z(i + 1, j), zu = Z(i, j - 1), zd = Z(i, j + 1);
      // The neighbours are two pixels apart, hence the halving. Empty neighbours read as height 0,
      // so the silhouette slopes away steeply. Heights 0 on the left and 6 on the right give a
      // slope of 3 and nx of about -0.95, facing the light.
      const double dzdx = (zr - zl) / 2, dzdy = (zd - zu) / 2;
      const double len = std::sqrt(dzdx * dzdx + dzdy * dzdy + 1);
      const double nx = -dzdx / len, ny = -dzdy / len, nz = 1 / len;
      double v;
      if (mat.glow) {
        // A flat surface gets 1.0; a slope of 1 has nz to the fourth of 0.25 and gets 0.475.
        v = 0.3 + 0.7 * nz * nz * nz * nz;
      } else {
        const double diffuse = std::max(0.0, nx * kLight.x + ny * kLight.y + nz * kLight.z);
        // Half vector between the light and the viewer (0, 0, 1).
        double hx = kLight.x, hy = kLight.y, hz = kLight.z + 1;
        const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
        hx /= hl, hy /= hl, hz /= hl;
        const double spec = std::pow(std::max(0.0, nx * hx + ny * hy + nz * hz), 28);
        // A level surface comes out near 0.71, which leaves room for slopes to be both lighter and
        // darker.
        v = 0.12 + 0.88 * diffuse + 0.35 * spec;
      }
      // Seams: the foot of a step is shaded darker.
      const bool seam = (Covered(i - 1, j) && zl - zc > edge) || (Covered(i + 1, j) && zr - zc > edge) ||
                        (Covered(i, j - 1) && zu - zc > edge) || (Covered(i, j + 1) && zd - zc > edge);
      if (seam) v *= 0.5;
      uint8_t colour;
      if (v > 1.0) {
        // Highlights run past the material's top into the ramp's pale end.
        const int extra = static_cast<int>(std::lround((v - 1.0) * 10));
        colour = mat.ramp.At(mat.hi + std::min(extra, 3));
      } else {
        colour = DitherShade(mat.ramp, mat.lo, mat.hi, v, x + i, y + j);
      }
      canvas.Set(x + i, y + j, colour);
    }
  // Runs after all pixels are set, and also rings whatever else was already drawn in this
  // rectangle.
  if (outline != 0) canvas.OutlineSprites(x, y, x + w_ - 1, y + h_ - 1, outline);
}

uint8_t DitherShade(const Ramp& ramp, int lo, int hi, double v, int x, int y) {
  const double s = lo + Clamp01(v) * (hi - lo);
  int base = static_cast<int>(std::floor(s));
  const double frac = s - base;
  // With lo 4, hi 14 and v 0.33, s is 7.3 and 4.8 beats thresholds 0 to 4, so those positions take
  // shade 8 and the others 7.
  if (frac * 16 > Bayer4(x, y) + 0.5) ++base;
  return ramp.At(std::clamp(base, std::min(lo, hi), std::max(lo, hi)));
}

double ValueNoise(double x, double y, int seed) {
  // floor rather than a plain cast keeps the fraction in 0..1 left of zero: -0.25 gives cell -1
  // and fraction 0.75.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  auto at = [&](int a, int b) { return (Hash(a, b, seed) & 0xFFFF) / 65535.0; };
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = at(xi, yi) + (at(xi + 1, yi) - at(xi, yi)) * sx;
  const double bottom = at(xi, yi + 1) + (at(xi + 1, yi + 1) - at(xi, yi + 1)) * sx;
  return top + (bottom - top) * sy;
}

double Fbm(double x, double y, int seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * ValueNoise(x, y, seed + 101 * o);
    norm += amp;
    x *= 2.03;
    y *= 2.03;
    amp *= 0.5;
  }
  // Dividing by the summed weights (0.9375 for four octaves) keeps the result in 0..1. At least
  // one octave is needed, or this is 0 / 0.
  return sum / norm;
}

Ramp RampOf(uint8_t colour) {
  if (colour == 0) return {0, 1};
  if (colour < 16) return kGrey;
  // These ramps start at multiples of 16, so masking the low bits finds the first shade: 0x5A
  // belongs to the ramp at 0x50.
  if (colour < 224) return {static_cast<uint8_t>(colour & 0xF0), 16};
  if (colour < 230) return kFire;
  if (colour >= 231 && colour < 240) return kIce;
  if (colour >= 241 && colour < 245) return kLime;
  return {colour, 1};
}

void ShiftShades(Canvas& c, int left, int top, int right, int bottom, int amount,
                 const std::function<bool(int, int)>& keep) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      const uint8_t v = c.Get(x, y);
      // Transparent and ink pixels keep their colour, so outlines survive the shift; keep is not
      // asked about them.
      if (v == 0 || v == kInkBlack || v == kInkNavy || v == kInkBrown || !keep(x, y)) continue;
      const Ramp r = RampOf(v);
      c.Set(x, y, r.At(v - r.first + amount));
    }
}

void Starfield(Canvas& c, int left, int top, int right, int bottom, int seed, int per_mille) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (c.Get(x, y) != 0) continue;
      const uint32_t h = Hash(x, y, seed);
      if (static_cast<int>(h % 1000) >= per_mille) continue;
      // Using h % 10 here would tie the kind to the density test: with per_mille 5 it could only
      // be 0 to 4, all far stars. The shifted bits give roughly six far, three middle and one near
      // in ten.
      const int kind = (h >> 12) % 10;
      c.Set(x, y, kind < 6 ? kStarFar : kind < 9 ? kStarMid : kStarNear);
    }
}

}  // namespace mkdata
