/*
 * Paints pictures as floating-point red, green and blue, and converts them only at the end, to a
 * palette canvas or to a bitmap file image. The painters go through Set, Blend and Add, which
 * ignore pixels outside the picture, so shapes may hang over its edges. Calls layer in the order
 * they are made: Space overwrites the whole picture and so has to come first, while Stars and Glow
 * add light to what is already there. Channels may rise above 255 along the way, and ToBmp clamps
 * them when it writes bytes.
 */
#include "tools/mkdata/scene.h"

#include <algorithm>
#include <cmath>

namespace mkdata {

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

Colour Mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour PaletteColour(uint8_t index) {
  const Rgb& p = PaletteColours()[index];
  return {static_cast<double>(p.r), static_cast<double>(p.g), static_cast<double>(p.b)};
}

// Widening to size_t before the multiplication keeps the pixel count out of int arithmetic. The
// pixels start black through the defaults of Colour.
RgbImage::RgbImage(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

Colour RgbImage::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
  return px_[static_cast<size_t>(y) * w_ + x];
}

void RgbImage::Set(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = c;
}

void RgbImage::Blend(int x, int y, Colour c, double alpha) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Colour& p = px_[static_cast<size_t>(y) * w_ + x];
  p = Mix(p, c, std::clamp(alpha, 0.0, 1.0));
}

void RgbImage::Add(int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Colour& p = px_[static_cast<size_t>(y) * w_ + x];
  // The sum is not capped, so overlapping lights keep their full strength for later blends.
  p = {p.r + c.r, p.g + c.g, p.b + c.b};
}

void RgbImage::Space(Colour top, Colour bottom, Colour nebula, double nebula_amount, int seed) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // The max keeps a picture of one row from dividing by zero.
      Colour c = Mix(top, bottom, static_cast<double>(y) / std::max(1, h_ - 1));
      const double n = FractalNoise(x / 150.0, y / 150.0, seed, 5);
      // Noise up to 0.45 leaves the gradient bare, and the rest is stretched to start from 0. The
      // power thins the edges of the clouds: n = 0.725 gives 0.5, which becomes about 0.33 before
      // nebula_amount scales it.
      const double wisp = std::pow(std::max(0.0, n - 0.45) / 0.55, 1.6) * nebula_amount;
      c = {c.r + nebula.r * wisp, c.g + nebula.g * wisp, c.b + nebula.b * wisp};
      Set(x, y, c);
    }
}

void RgbImage::Stars(int count, int seed, double scale) {
  for (int i = 0; i < count; ++i) {
    // Each property of a star hashes its own second argument, so position, brightness and tint
    // vary separately and the same seed repeats the same sky. The modulo needs a width and height
    // above zero.
    const int x = static_cast<int>(Hash(i, 1, seed) % static_cast<uint32_t>(w_));
    const int y = static_cast<int>(Hash(i, 2, seed) % static_cast<uint32_t>(h_));
    // Cubing makes most stars dim: at scale 1 a hash fraction of 0.5 gives about 72, and the top
    // is 295. Glints need more than 150, which takes a fraction above roughly 0.76.
    const double b = std::pow((Hash(i, 3, seed) & 1023) / 1023.0, 3.0) * 255 * scale + 40;
    const double tint = (Hash(i, 4, seed) & 255) / 255.0;
    const Colour c{b * (0.8 + 0.2 * tint), b * 0.9, b * (1.0 - 0.15 * tint + 0.1)};
    Add(x, y, c);
    if (b > 150) {
      // Bright stars glint.
      const int arm = b > 220 ? 3 : 1;
      for (int k = 1; k <= arm; ++k) {
        const double f = 0.5 / k;
        const Colour g{c.r * f, c.g * f, c.b * f};
        Add(x + k, y, g), Add(x - k, y, g), Add(x, y + k, g), Add(x, y - k, g);
      }
    }
  }
}

void RgbImage::Planet(double cx, double cy, double r, Colour dark, Colour light, Colour air, int seed) {
  // Direction towards the light: left, up (y grows downwards) and out of the picture. Its length
  // is close to 1, so the dot product below serves directly as brightness.
  const double lx = -0.55, ly = -0.45, lz = 0.7;
  // The box reaches 1.1 radii because the halo outside the disc fades out at 1.08, and it is cut
  // to the picture to save work on large planets.
  const int x0 = std::max(0, static_cast<int>(cx - r * 1.1)), x1 = std::min(w_ - 1, static_cast<int>(cx + r * 1.1));
  const int y0 = std::max(0, static_cast<int>(cy - r * 1.1)), y1 = std::min(h_ - 1, static_cast<int>(cy + r * 1.1));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r;
      const double d = std::sqrt(u * u + v * v);
      if (d > 1.0) {
        // Atmosphere glow outside the rim, on the lit side.
        const double halo = std::max(0.0, 1.0 - (d - 1.0) / 0.08);
        const double side = std::max(0.0, -(u * lx + v * ly) / d);
        if (halo > 0) {
          const double a = halo * halo * (0.35 + 0.65 * side);
          Add(x, y, {air.r * a, air.g * a, air.b * a});
        }
        continue;
      }
      // Height of the sphere's surface towards the viewer, 1 at the centre and 0 at the rim; (u,
      // v, w) is therefore also the surface normal.
      const double w = std::sqrt(1 - d * d);
      const double lambert = std::max(0.0, u * lx + v * ly + w * lz);
      // Bands that follow latitude, torn by noise into clouds.
      const double lat = v + 0.25 * u;
      const double band = 0.5 + 0.5 * std::sin(lat * 9 + 3 * FractalNoise(u * 3 + 10, v * 6, seed, 4));
      // Dividing by w + 0.3 packs the clouds closer towards the rim, as on a turning surface. The
      // 0.3 keeps the divisor above zero where w reaches 0.
      const double cloud = FractalNoise(u * 5 / (w + 0.3), v * 9, seed + 5, 5);
      Colour c = Mix(dark, light, std::clamp(band * 0.6 + cloud * 0.5, 0.0, 1.0));
      // The floor of 0.06 keeps the night side just visible.
      const double shade = 0.06 + 0.94 * std::pow(lambert, 0.8);
      c = {c.r * shade, c.g * shade, c.b * shade};
      // Limb brightening by the atmosphere.
      const double rim = std::pow(1 - w, 3.0) * (0.3 + 0.7 * std::max(0.0, -(u * lx + v * ly)));
      c = Mix(c, air, std::clamp(rim * 1.2, 0.0, 0.8));
      Set(x, y, c);
    }
}

void RgbImage::Rock(double cx, double cy, double r, Colour base, int seed) {
  const int R = static_cast<int>(r * 1.4) + 1;
  for (int y = static_cast<int>(cy) - R; y <= static_cast<int>(cy) + R; ++y)
    for (int x = static_cast<int>(cx) - R; x <= static_cast<int>(cx) + R; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double a = std::atan2(dy, dx);
      // The noise is sampled along a circle, not by the angle itself, so the outline meets itself
      // without a jump where atan2 wraps from pi to -pi.
      const double edge = r * (0.8 + 0.35 * SmoothNoise(std::cos(a) * 2 + seed, std::sin(a) * 2, seed));
      const double d = std::hypot(dx, dy);
      if (d > edge) continue;
      // Dividing by the local edge, not by r, stretches a hemisphere to the ragged outline, so the
      // shading falls off right at the border. The max absorbs rounding there, which could
      // otherwise put a negative number under the root.
      const double u = dx / edge, v = dy / edge, w = std::sqrt(std::max(0.0, 1 - u * u - v * v));
      const double bump = FractalNoise(x / 4.0, y / 4.0, seed + 3, 3) - 0.5;
      const double lambert = std::max(0.0, -0.55 * u - 0.45 * v + 0.7 * w + bump * 0.6);
      const double s = 0.12 + 0.95 * lambert;
      Set(x, y, {base.r * s, base.g * s, base.b * s});
    }
}

void RgbImage::Glow(double cx, double cy, double r, Colour c, double strength) {
  const int R = static_cast<int>(r);
  for (int y = static_cast<int>(cy) - R; y <= static_cast<int>(cy) + R; ++y)
    for (int x = static_cast<int>(cx) - R; x <= static_cast<int>(cx) + R; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      // Leaving here also keeps the base of the power below positive. Halfway out, 0.5 to the
      // power 2.2 leaves about 22% of the strength.
      if (d >= 1) continue;
      const double a = std::pow(1 - d, 2.2) * strength;
      Add(x, y, {c.r * a, c.g * a, c.b * a});
    }
}

void RgbImage::Paste(const Canvas& src, const LayoutRect& r, int x, int y) {
  // The rectangle includes its right and bottom edges, so left 0 and right 9 copy ten columns.
  for (int sy = r.top; sy <= r.bottom; ++sy)
    for (int sx = r.left; sx <= r.right; ++sx) {
      const uint8_t v = src.Get(sx, sy);
      if (v != 0) Set(x + sx - r.left, y + sy - r.top, PaletteColour(v));
    }
}

void RgbImage::Shade(int left, int top, int right, int bottom, Colour tint, double alpha) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Blend(x, y, tint, alpha);
}

void RgbImage::ToCanvas(Canvas& c, int x, int y) const {
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) {
      const Colour p = px_[static_cast<size_t>(j) * w_ + i];
      c.SetRgb(x + i, y + j, p.r, p.g, p.b);
    }
}

std::vector<uint8_t> RgbImage::ToBmp() const {
  // Bitmap rows are padded to a multiple of four bytes: five pixels take 15 bytes and occupy 16.
  // The padding stays zero from the vector's fill, as do the header fields not set below.
  const int row = (w_ * 3 + 3) & ~3;
  const uint32_t data = static_cast<uint32_t>(row) * h_;
  const uint32_t size = 54 + data;
  std::vector<uint8_t> out(size, 0);
  auto put16 = [&](int at, uint32_t v) { out[at] = v & 255, out[at + 1] = (v >> 8) & 255; };
  auto put32 = [&](int at, uint32_t v) { put16(at, v & 0xFFFF), put16(at + 2, v >> 16); };
  out[0] = 'B', out[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(w_));
  // A positive height declares the rows as bottom-up, which the loop below relies on when it puts
  // picture row 0 last.
  put32(22, static_cast<uint32_t>(h_));
  put16(26, 1);
  put16(28, 24);
  put32(34, data);
  put32(38, 2835);
  put32(42, 2835);
  for (int y = 0; y < h_; ++y) {
    // Rows bottom-up, each pixel blue, green, red.
    uint8_t* p = &out[54 + static_cast<size_t>(h_ - 1 - y) * row];
    for (int x = 0; x < w_; ++x) {
      const Colour c = Get(x, y);
      // Clamping has to come before the cast, since converting a double outside the byte's range
      // is undefined. Fractions are cut off, not rounded.
      p[3 * x] = static_cast<uint8_t>(std::clamp(c.b, 0.0, 255.0));
      p[3 * x + 1] = static_cast<uint8_t>(std::clamp(c.g, 0.0, 255.0));
      p[3 * x + 2] = static_cast<uint8_t>(std::clamp(c.r, 0.0, 255.0));
    }
  }
  (void)kPi;
  return out;
}

}  // namespace mkdata
