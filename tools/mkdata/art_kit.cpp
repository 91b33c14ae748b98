/*
 * Draws indexed-colour pictures in software and encodes them as ORD sheets. Shapes, text and
 * relief effects end in Canvas::Set, which drops pixels outside the clip, while reads through Get
 * ignore the clip. Index 0 doubles as "empty" for keyed blits, outlines and emboss masks. Smooth
 * shading picks a Ramp entry from a light value and dithers between neighbouring entries with
 * Bayer4. Noise and dither depend only on coordinates and seeds, so repeated runs draw the same
 * pixels. A finished canvas goes through SaveSheet, which checks the encoded size before writing.
 */
#include "tools/mkdata/art_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "media/ord_codec.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace mkdata {

namespace {

// Opened on the first outline-text call, so the machine running this tool needs the font at this
// path. PixelText draws from its own dot table and works without it.
constexpr const char* kFontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// info keeps a pointer into the buffer of bytes, so the vector must not grow or be replaced once
// the font has been initialised.
struct TtfFont {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

// Loads the font once, on first use, and shares it afterwards. If loading throws, the static stays
// uninitialised and the next call tries again.
const TtfFont& Font() {
  static TtfFont font = [] {
    TtfFont f;
    std::FILE* fp = std::fopen(kFontPath, "rb");
    if (fp == nullptr) throw std::runtime_error(std::string("cannot open font ") + kFontPath);
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) f.bytes.insert(f.bytes.end(), buf, buf + n);
    std::fclose(fp);
    // Index 0 selects the first font, whether the file is a single font or a collection.
    if (!stbtt_InitFont(&f.info, f.bytes.data(), stbtt_GetFontOffsetForIndex(f.bytes.data(), 0)))
      throw std::runtime_error("cannot read font");
    // Returning by move or in place keeps the heap buffer of bytes, so the pointer inside info
    // stays valid. Giving TtfFont a copy-only constructor would break that.
    return f;
  }();
  return font;
}

// The lead byte gives the sequence length and the top bits, and later bytes add six bits apiece.
// For E3 81 82: 0xE3 & 0x0F = 3, then 3 * 64 + 1 = 193, then 193 * 64 + 2 = 12354, which is
// U+3042. Sequences are not validated.
std::vector<int> DecodeUtf8(const std::string& s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int cp = c, len = 1;
    if (c >= 0xF0) cp = c & 0x07, len = 4;
    else if (c >= 0xE0) cp = c & 0x0F, len = 3;
    else if (c >= 0xC0) cp = c & 0x1F, len = 2;
    // The size test keeps a sequence cut off at the end of the string from reading past it; the
    // bits gathered so far become the code point.
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Renders text coverage; calls put(x, y, coverage 1..255) for every pixel.
template <typename Put>
int RenderText(int x, int y, const std::string& utf8, double px, Put put) {
  const TtfFont& f = Font();
  const float scale = stbtt_ScaleForPixelHeight(&f.info, static_cast<float>(px));
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
  // Callers give y as the top of the line, while glyph boxes are relative to the baseline, so the
  // scaled ascent is added once here.
  const int baseline = y + static_cast<int>(std::lround(ascent * scale));
  // The pen stays fractional and is rounded only to place a glyph. Rounding the advances
  // themselves would let the error build up along the string.
  double pen = x;
  const std::vector<int> cps = DecodeUtf8(utf8);
  for (size_t i = 0; i < cps.size(); ++i) {
    int adv, lsb;
    stbtt_GetCodepointHMetrics(&f.info, cps[i], &adv, &lsb);
    int w, h, xo, yo;
    unsigned char* bm = stbtt_GetCodepointBitmap(&f.info, scale, scale, cps[i], &w, &h, &xo, &yo);
    const int gx = static_cast<int>(std::lround(pen));
    for (int j = 0; j < h; ++j)
      for (int k = 0; k < w; ++k)
        if (bm[j * w + k] > 0) put(gx + xo + k, baseline + yo + j, bm[j * w + k]);
    // The bitmap is allocated afresh for each glyph. One without ink, such as a space, yields no
    // pixels and only moves the pen.
    stbtt_FreeBitmap(bm, nullptr);
    pen += adv * scale;
    if (i + 1 < cps.size()) pen += stbtt_GetCodepointKernAdvance(&f.info, cps[i], cps[i + 1]) * scale;
  }
  // This is the advance width including kerning, not the extent of the inked pixels, so it can be
  // used to place text that follows.
  return static_cast<int>(std::lround(pen)) - x;
}

// 5x7 dots for ASCII 32..95, one byte per row, bit 4 the leftmost dot.
constexpr uint8_t kPixelFont[64][7] = {
    {0, 0, 0, 0, 0, 0, 0},                 // ' '
    {4, 4, 4, 4, 4, 0, 4},                 // !
    {10, 10, 0, 0, 0, 0, 0},               // "
    {10, 31, 10, 10, 10, 31, 10},          // #
    {4, 15, 20, 14, 5, 30, 4},             // $
    {25, 25, 2, 4, 8, 19, 19},             // %
    {12, 18, 20, 8, 21, 18, 13},           // &
    {4, 4, 0, 0, 0, 0, 0},                 // '
    {2, 4, 8, 8, 8, 4, 2},                 // (
    {8, 4, 2, 2, 2, 4, 8},                 // )
    {0, 21, 14, 31, 14, 21, 0},            // *
    {0, 4, 4, 31, 4, 4, 0},                // +
    {0, 0, 0, 0, 12, 4, 8},                // ,
    {0, 0, 0, 31, 0, 0, 0},                // -
    {0, 0, 0, 0, 0, 12, 12},               // .
    {1, 1, 2, 4, 8, 16, 16},               // /
    {14, 17, 19, 21, 25, 17, 14},          // 0
    {4, 12, 4, 4, 4, 4, 14},               // 1
    {14, 17, 1, 2, 4, 8, 31},              // 2
    {31, 2, 4, 2, 1, 17, 14},              // 3
    {2, 6, 10, 18, 31, 2, 2},              // 4
    {31, 16, 30, 1, 1, 17, 14},            // 5
    {6, 8, 16, 30, 17, 17, 14},            // 6
    {31, 1, 2, 4, 8, 8, 8},                // 7
    {14, 17, 17, 14, 17, 17, 14},          // 8
    {14, 17, 17, 15, 1, 2, 12},            // 9
    {0, 12, 12, 0, 12, 12, 0},             // :
    {0, 12, 12, 0, 12, 4, 8},              // ;
    {2, 4, 8, 16, 8, 4, 2},                // <
    {0, 0, 31, 0, 31, 0, 0},               // =
    {8, 4, 2, 1, 2, 4, 8},                 // >
    {14, 17, 1, 2, 4, 0, 4},               // ?
    {14, 17, 1, 13, 21, 21, 14},           // @
    {14, 17, 17, 31, 17, 17, 17},          // A
    {30, 17, 17, 30, 17, 17, 30},          // B
    {14, 17, 16, 16, 16, 17, 14},          // C
    {28, 18, 17, 17, 17, 18, 28},          // D
    {31, 16, 16, 30, 16, 16, 31},          // E
    {31, 16, 16, 30, 16, 16, 16},          // F
    {14, 17, 16, 23, 17, 17, 15},          // G
    {17, 17, 17, 31, 17, 17, 17},          // H
    {14, 4, 4, 4, 4, 4, 14},               // I
    {7, 2, 2, 2, 2, 18, 12},               // J
    {17, 18, 20, 24, 20, 18, 17},          // K
    {16, 16, 16, 16, 16, 16, 31},          // L
    {17, 27, 21, 21, 17, 17, 17},          // M
    {17, 17, 25, 21, 19, 17, 17},          // N
    {14, 17, 17, 17, 17, 17, 14},          // O
    {30, 17, 17, 30, 16, 16, 16},          // P
    {14, 17, 17, 17, 21, 18, 13},          // Q
    {30, 17, 17, 30, 20, 18, 17},          // R
    {15, 16, 16, 14, 1, 1, 30},            // S
    {31, 4, 4, 4, 4, 4, 4},                // T
    {17, 17, 17, 17, 17, 17, 14},          // U
    {17, 17, 17, 17, 17, 10, 4},           // V
    {17, 17, 17, 21, 21, 21, 10},          // W
    {17, 17, 10, 4, 10, 17, 17},           // X
    {17, 17, 17, 10, 4, 4, 4},             // Y
    {31, 1, 2, 4, 8, 16, 31},              // Z
    {14, 8, 8, 8, 8, 8, 14},               // [
    {16, 16, 8, 4, 2, 1, 1},               // backslash
    {14, 2, 2, 2, 2, 2, 14},               // ]
    {4, 10, 17, 0, 0, 0, 0},               // ^
    {0, 0, 0, 0, 0, 0, 31},                // _
};

// Shade index for a lit position: lambert term dithered over lo..hi.
uint8_t ShadeAt(const Ramp& ramp, int lo, int hi, double light, int x, int y) {
  // With lo 0, hi 6 and light 0.6, t is 3.6: base 3, and 0.6 * 16 = 9.6 beats the ten cells
  // holding 0..9, so 10 of 16 pixels get shade 4 and the rest shade 3. If lo were above hi, the
  // final min would flatten everything to hi, which is why the gradients sort their limits first.
  const double t = std::clamp(light, 0.0, 1.0) * (hi - lo);
  const int base = static_cast<int>(std::floor(t));
  const double frac = t - base;
  const int s = lo + base + (frac * 16 > Bayer4(x, y) + 0.5 ? 1 : 0);
  return ramp.At(std::min(s, hi));
}

}  // namespace

// The arithmetic is unsigned, so it wraps without undefined behaviour and negative coordinates
// work too. The last shift folds high bits into the low ones, which matters because the callers
// here mask off low bits.
uint32_t Hash(int x, int y, int seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Column 0 tests bit 16 and column 4 tests bit 1. Row 1 of 'T' is 4, so only column 2 (16 >> 2) is
// lit. Positions outside the 5x7 cell count as unlit, so callers may probe around a glyph.
bool PixelFontDot(int code, int col, int row) {
  if (code >= 'a' && code <= 'z') code -= 32;
  if (code < 32 || code > 95 || col < 0 || col > 4 || row < 0 || row > 6) return false;
  return (kPixelFont[code - 32][row] & (16 >> col)) != 0;
}

// Blends hash values from the four surrounding lattice points, giving a result in 0..1. floor
// rather than truncation keeps the field continuous below zero: x = -0.25 falls in cell -1 with fx
// = 0.75.
double SmoothNoise(double x, double y, int seed) {
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  auto h = [seed](int a, int b) { return (Hash(a, b, seed) & 0xFFFF) / 65535.0; };
  // This curve has zero slope at 0 and 1, so neighbouring cells join without visible creases.
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double top = h(xi, yi) + (h(xi + 1, yi) - h(xi, yi)) * sx;
  const double bot = h(xi, yi + 1) + (h(xi + 1, yi + 1) - h(xi, yi + 1)) * sx;
  return top + (bot - top) * sy;
}

// Adds octaves of halving strength, and dividing by norm brings the sum back to 0..1; four octaves
// give a norm of 0.9375. octaves must be at least 1, or the division is 0 / 0. The separate seeds
// keep octaves from repeating the same pattern.
double FractalNoise(double x, double y, int seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * SmoothNoise(x, y, seed + i * 101);
    norm += amp;
    x *= 2.03, y *= 2.03, amp *= 0.5;
  }
  return sum / norm;
}

// Holds 0..15 once apiece in a 4x4 tile, so comparing a fraction with it lights a matching share
// of pixels. Masking with 3 also wraps negative coordinates, -1 going to 3.
int Bayer4(int x, int y) {
  static constexpr int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return m[y & 3][x & 3];
}

Canvas::Canvas() : pixels_(static_cast<size_t>(kWidth) * kHeight, 0) {}

// The clip edges are inclusive. Set has no other bounds check, so the clip must never reach beyond
// the canvas.
bool Canvas::Inside(int x, int y) const {
  return x >= clip_l_ && x <= clip_r_ && y >= clip_t_ && y <= clip_b_;
}

// Unlike Set, reads are limited by the canvas and not by the clip. Anything beyond the canvas
// reads as 0, the empty index, so neighbour tests need no border case.
uint8_t Canvas::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return 0;
  return pixels_[static_cast<size_t>(y) * kWidth + x];
}

void Canvas::Set(int x, int y, uint8_t c) {
  if (Inside(x, y)) pixels_[static_cast<size_t>(y) * kWidth + x] = c;
}

// Fills the whole canvas even while a clip is set.
void Canvas::Clear(uint8_t c) { std::fill(pixels_.begin(), pixels_.end(), c); }

// Replaces the previous clip instead of intersecting with it. The clamping is what keeps Set's
// indexing in range. A rectangle with left beyond right, or top beyond bottom, leaves nothing
// drawable.
void Canvas::SetClip(int left, int top, int right, int bottom) {
  clip_l_ = std::max(0, left);
  clip_t_ = std::max(0, top);
  clip_r_ = std::min(kWidth - 1, right);
  clip_b_ = std::min(kHeight - 1, bottom);
}

void Canvas::ResetClip() { SetClip(0, 0, kWidth - 1, kHeight - 1); }

// Right and bottom are included, so a block of n pixels ends at left + n - 1; reversed limits draw
// nothing.
void Canvas::FillRect(int left, int top, int right, int bottom, uint8_t c) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) Set(x, y, c);
}

void Canvas::FrameRect(int left, int top, int right, int bottom, uint8_t c) {
  for (int x = left; x <= right; ++x) Set(x, top, c), Set(x, bottom, c);
  for (int y = top; y <= bottom; ++y) Set(left, y, c), Set(right, y, c);
}

// Integer Bresenham with both ends included; equal ends plot one pixel. From (0,0) to (4,2) it
// visits (1,1), (2,1) and (3,2) on the way. Both tests use the e2 taken before either step, which
// is what allows a diagonal move in one pass.
void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::ThickLine(int x0, int y0, int x1, int y1, int width, uint8_t c) {
  if (width <= 1) return Line(x0, y0, x1, y1, c);
  const double len = std::hypot(x1 - x0, y1 - y0);
  // At least one stamp per pixel of length leaves no gaps, and the minimum of 1 avoids dividing by
  // zero when both ends coincide.
  const int steps = std::max(1, static_cast<int>(std::ceil(len)));
  const double r = width / 2.0;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // FillEllipse widens its radii by 0.5, so that amount is taken off first. A width of 4 passes
    // 1.5 and is tested against 2.0.
    FillEllipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, r - 0.5, r - 0.5, c);
  }
}

void Canvas::FillCircle(int cx, int cy, int r, uint8_t c) { FillEllipse(cx, cy, r, r, c); }

void Canvas::Circle(int cx, int cy, int r, uint8_t c) { Ellipse(cx, cy, r, r, c); }

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t c) {
  if (rx < 0 || ry < 0) return;
  const int t = static_cast<int>(std::floor(cy - ry)), b = static_cast<int>(std::ceil(cy + ry));
  const int l = static_cast<int>(std::floor(cx - rx)), r = static_cast<int>(std::ceil(cx + rx));
  // The extra half pixel rounds out the rim and keeps the divisors above zero: a zero radius at a
  // whole-number centre still draws one pixel.
  const double ex = rx + 0.5, ey = ry + 0.5;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      const double u = (x - cx) / ex, v = (y - cy) / ey;
      if (u * u + v * v <= 1.0) Set(x, y, c);
    }
}

// Marks the inside pixels that have at least one of their four neighbours outside. The inside test
// matches FillEllipse, so with equal arguments the ring lies exactly on the rim of the filled
// shape.
void Canvas::Ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
  if (rx < 0 || ry < 0) return;
  const int t = static_cast<int>(std::floor(cy - ry)), b = static_cast<int>(std::ceil(cy + ry));
  const int l = static_cast<int>(std::floor(cx - rx)), r = static_cast<int>(std::ceil(cx + rx));
  const double ex = rx + 0.5, ey = ry + 0.5;
  auto in = [&](int x, int y) {
    const double u = (x - cx) / ex, v = (y - cy) / ey;
    return u * u + v * v <= 1.0;
  };
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x)
      if (in(x, y) && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
        Set(x, y, c);
}

// Even-odd scanline fill, so areas where the polygon overlaps itself an even number of times get
// no interior fill. Fewer than three points draw nothing, not even an outline.
void Canvas::FillPolygon(const std::vector<Point>& pts, uint8_t c) {
  if (pts.size() < 3) return;
  int t = pts[0].y, b = pts[0].y;
  for (const auto& p : pts) t = std::min(t, p.y), b = std::max(b, p.y);
  for (int y = t; y <= b; ++y) {
    // Vertices have whole coordinates, so sampling at half rows never hits one. Crossings
    // therefore come in pairs, and horizontal edges never match, which keeps the division below
    // away from zero.
    const double sy = y + 0.5;
    std::vector<double> xs;
    for (size_t i = 0; i < pts.size(); ++i) {
      const Point& a = pts[i];
      const Point& e = pts[(i + 1) % pts.size()];
      if ((a.y <= sy && e.y > sy) || (e.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (e.x - a.x) / static_cast<double>(e.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // Keeps the pixels whose centres lie between the two crossings. Crossings at 0 and 4 fill
      // columns 0..3.
      const int xa = static_cast<int>(std::ceil(xs[i] - 0.5));
      const int xb = static_cast<int>(std::floor(xs[i + 1] - 0.5));
      for (int x = xa; x <= xb; ++x) Set(x, y, c);
    }
  }
  // The outline adds the rim that the centre rule leaves out, such as column 4 and row 4 of a
  // square from (0,0) to (4,4).
  Polygon(pts, c);
}

void Canvas::Polygon(const std::vector<Point>& pts, uint8_t c) {
  for (size_t i = 0; i < pts.size(); ++i) {
    const Point& a = pts[i];
    const Point& e = pts[(i + 1) % pts.size()];
    Line(a.x, a.y, e.x, e.y, c);
  }
}

// lo belongs to the top row and hi to the bottom. When lo is the larger, the limits are swapped
// and the light is reversed: with lo 6 and hi 2 the top row has light 1.0 in the range 2..6,
// giving shade 6.
void Canvas::GradientV(int left, int top, int right, int bottom, const Ramp& ramp, int lo, int hi) {
  const int h = std::max(1, bottom - top);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      Set(x, y, ShadeAt(ramp, std::min(lo, hi), std::max(lo, hi),
                        lo <= hi ? static_cast<double>(y - top) / h : 1.0 - static_cast<double>(y - top) / h,
                        x, y));
}

void Canvas::GradientH(int left, int top, int right, int bottom, const Ramp& ramp, int lo, int hi) {
  // At least 1, so a gradient one column wide shows lo instead of dividing by zero.
  const int w = std::max(1, right - left);
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      Set(x, y, ShadeAt(ramp, std::min(lo, hi), std::max(lo, hi),
                        lo <= hi ? static_cast<double>(x - left) / w : 1.0 - static_cast<double>(x - left) / w,
                        x, y));
}

void Canvas::ShadedSphere(double cx, double cy, double r, const Ramp& ramp, int lo, int hi,
                          uint8_t spec, double lx, double ly) {
  ShadedEllipse(cx, cy, r, r, ramp, lo, hi, spec, lx, ly);
}

void Canvas::ShadedEllipse(double cx, double cy, double rx, double ry, const Ramp& ramp, int lo,
                           int hi, uint8_t spec, double lx, double ly) {
  // lx and ly are the sideways parts of a unit light direction, and lz is whatever length remains
  // towards the viewer. If they already exceed length 1, lz becomes 0.
  const double lz = std::sqrt(std::max(0.0, 1.0 - lx * lx - ly * ly));
  const int t = static_cast<int>(std::floor(cy - ry)), b = static_cast<int>(std::ceil(cy + ry));
  const int l = static_cast<int>(std::floor(cx - rx)), r = static_cast<int>(std::ceil(cx + rx));
  const double ex = rx + 0.5, ey = ry + 0.5;
  for (int y = t; y <= b; ++y)
    for (int x = l; x <= r; ++x) {
      const double u = (x - cx) / ex, v = (y - cy) / ey;
      const double d = u * u + v * v;
      if (d > 1.0) continue;
      // Together u, v and w form the unit normal of a sphere stretched to the ellipse, so the dot
      // product with the light is the Lambert term directly.
      const double w = std::sqrt(1.0 - d);
      const double lambert = std::max(0.0, u * lx + v * ly + w * lz);
      // Soft ambient so the dark side keeps its outline readable.
      const double light = 0.12 + 0.88 * lambert;
      // spec 0 turns the highlight off. Otherwise it is a flat spot set 0.55 of the way towards
      // the light, with a radius of about 0.19 of the ellipse.
      if (spec != 0) {
        const double su = u - lx * 0.55, sv = v - ly * 0.55;
        if (su * su + sv * sv < 0.035) {
          Set(x, y, spec);
          continue;
        }
      }
      Set(x, y, ShadeAt(ramp, lo, hi, light, x, y));
    }
}

void Canvas::BevelBox(int left, int top, int right, int bottom, const Ramp& ramp, int face,
                      int light, int dark, int radius) {
  // Moves the pixel to the nearest corner-circle centre and compares distances; along the straight
  // sides one offset is zero. With radius 3 and the corner at (0,0), that pixel is 9 + 9 = 18 > 9
  // and is cut, while (1,1) gives 8 and stays.
  auto corner_out = [&](int x, int y) {
    if (radius <= 0) return false;
    const int cx = x < left + radius ? left + radius : x > right - radius ? right - radius : x;
    const int cy = y < top + radius ? top + radius : y > bottom - radius ? bottom - radius : y;
    const int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy > radius * radius;
  };
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (corner_out(x, y)) continue;
      // Asking whether the neighbour was cut makes the bevel follow the rounded corners as well as
      // the straight sides.
      const bool edge_l = x == left || corner_out(x - 1, y);
      const bool edge_t = y == top || corner_out(x, y - 1);
      const bool edge_r = x == right || corner_out(x + 1, y);
      const bool edge_b = y == bottom || corner_out(x, y + 1);
      int s = face;
      if (edge_t || edge_l) s = light;
      // Tested after the light edges, so dark wins where both apply, as at the top right and
      // bottom left.
      if (edge_b || edge_r) s = dark;
      Set(x, y, ramp.At(s));
    }
}

void Canvas::OutlineSprites(int left, int top, int right, int bottom, uint8_t c) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min(right, kWidth - 1), bottom = std::min(bottom, kHeight - 1);
  // Marks are collected first and painted afterwards. Painting during the scan would turn new
  // outline pixels into neighbours and let the outline spread.
  std::vector<Point> marks;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      if (Get(x, y) != 0) continue;
      // Only the four direct neighbours inside the rectangle count, so a sprite in the next cell
      // of the sheet causes no outline here.
      const bool n = (x > left && Get(x - 1, y)) || (x < right && Get(x + 1, y)) ||
                     (y > top && Get(x, y - 1)) || (y < bottom && Get(x, y + 1));
      if (n) marks.push_back({x, y});
    }
  for (const auto& p : marks) Set(p.x, p.y, c);
}

void Canvas::Recolour(int left, int top, int right, int bottom, uint8_t from, uint8_t to) {
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x)
      if (Get(x, y) == from) Set(x, y, to);
}

void Canvas::Blit(const Canvas& src, int left, int top, int right, int bottom, int x, int y,
                  bool keyed, bool flip_x) {
  for (int sy = top; sy <= bottom; ++sy)
    for (int sx = left; sx <= right; ++sx) {
      const uint8_t v = src.Get(sx, sy);
      if (keyed && v == 0) continue;
      // Mirrors within the destination box: for columns 10..13 and x = 50, column 13 lands on 50
      // and column 10 on 53. When src is this same canvas the areas must not overlap, since pixels
      // are read and written in one pass.
      const int dx = flip_x ? x + (right - sx) : x + (sx - left);
      Set(dx, y + (sy - top), v);
    }
}

void Canvas::SetRgb(int x, int y, double r, double g, double b) {
  // Ordered dither of +-12 levels keeps gradients smooth in 256 colours.
  const double d = (Bayer4(x, y) - 7.5) * 1.6;
  auto q = [d](double v) { return static_cast<int>(std::clamp(v + d, 0.0, 255.0)); };
  // Shared by all canvases and kept for the whole run, with 0 meaning "not looked up yet". Entries
  // are never dropped, so the palette must not change after the first call.
  static std::vector<uint8_t> cache(32 * 32 * 32, 0);
  const int R = q(r), G = q(g), B = q(b);
  const int key = ((R >> 3) << 10) | ((G >> 3) << 5) | (B >> 3);
  // The lookup uses the middle of the 8-level cell, not the pixel's own colour: 200..207 all
  // become 204. The cached answer thus does not depend on which pixel filled it.
  if (cache[key] == 0) cache[key] = NearestColour((R & ~7) + 4, (G & ~7) + 4, (B & ~7) + 4);
  Set(x, y, cache[key]);
}

// Coverage must exceed threshold, giving hard edges in a single colour. A higher threshold makes
// thinner strokes. Returns the advance width.
int Canvas::Text(int x, int y, const std::string& utf8, double px, uint8_t c, int threshold) {
  return RenderText(x, y, utf8, px, [&](int gx, int gy, int cov) {
    if (cov > threshold) Set(gx, gy, c);
  });
}

int Canvas::TextRamp(int x, int y, const std::string& utf8, double px, const Ramp& ramp, int lo,
                     int hi) {
  return RenderText(x, y, utf8, px, [&](int gx, int gy, int cov) {
    if (cov < 40) return;
    // Spreads coverage 40..255 over lo..hi, with integer division. For lo 2 and hi 6, coverage 147
    // gives 2 + 428 / 215 = 3 and 255 gives 6.
    Set(gx, gy, ramp.At(lo + (hi - lo) * (cov - 40) / 215));
  });
}

int Canvas::TextOutlined(int x, int y, const std::string& utf8, double px, uint8_t c, uint8_t o,
                         int threshold) {
  // The body is gathered first so that the outline can go down completely before it. Drawing both
  // per pixel would let the outline of later pixels cover earlier body pixels. The outline reaches
  // one pixel beyond the body and is not part of the returned width.
  std::vector<Point> body;
  const int w = RenderText(x, y, utf8, px, [&](int gx, int gy, int cov) {
    if (cov > threshold) body.push_back({gx, gy});
  });
  for (const auto& p : body)
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) Set(p.x + dx, p.y + dy, o);
  for (const auto& p : body) Set(p.x, p.y, c);
  return w;
}

// Runs the full renderer with a callback that draws nothing, so kerning and rounding match Text
// exactly, at the cost of rasterising the glyphs.
int Canvas::TextWidth(const std::string& utf8, double px) {
  return RenderText(0, 0, utf8, px, [](int, int, int) {});
}

int Canvas::PixelText(int x, int y, const std::string& text, uint8_t c, int scale) {
  int pen = x;
  for (char ch : text) {
    int code = static_cast<unsigned char>(ch);
    if (code >= 'a' && code <= 'z') code -= 32;
    if (code >= 32 && code <= 95) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (kPixelFont[code - 32][row] & (16 >> col))
            FillRect(pen + col * scale, y + row * scale, pen + col * scale + scale - 1,
                     y + row * scale + scale - 1, c);
    }
    // Advances for bytes without a glyph too, so they leave a blank cell and the result agrees
    // with PixelTextWidth. The width includes the gap after the last character: "AB" at scale 2 is
    // 24.
    pen += 6 * scale;
  }
  return pen - x;
}

int Canvas::PixelTextWidth(const std::string& text, int scale) {
  return static_cast<int>(text.size()) * 6 * scale;
}

// Shades the non-zero pixels of mask inside r as a raised shape. Distances to the edge become
// heights, height differences become normals, and shade turns the resulting light into a colour.
// bevel must be above zero because heights divide by it. The mask is read for all distances before
// anything is painted, so c and mask may be the same canvas.
void EmbossWith(Canvas& c, const Canvas& mask, const LayoutRect& r, double bevel,
                const std::function<uint8_t(int, int, double)>& shade) {
  const int w = r.Width(), h = r.Height();
  const int b = static_cast<int>(std::ceil(bevel)) + 1;
  // Distance to the nearest outside pixel, up to the bevel width.
  std::vector<double> dist(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mask.Get(r.left + x, r.top + y) == 0) continue;
      // b lies beyond the bevel width, so a pixel with no outside neighbour in reach ends up on
      // the flat top.
      double best = b;
      for (int j = -b; j <= b; ++j)
        for (int i = -b; i <= b; ++i) {
          const int mx = r.left + x + i, my = r.top + y + j;
          // Leaving r counts as outside, so a shape cut off by the rectangle gets a bevel along
          // the cut.
          const bool out = mx < r.left || mx > r.right || my < r.top || my > r.bottom ||
                           mask.Get(mx, my) == 0;
          if (out) best = std::min(best, std::sqrt(static_cast<double>(i * i + j * j)) - 0.5);
        }
      dist[static_cast<size_t>(y) * w + x] = best;
    }
  auto height = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0.0;
    // The bevel follows a quarter circle. With bevel 4, a pixel beside the edge has distance 0.5,
    // so d = 0.125 and the height is about 0.48; from distance 4 inwards the height is 1.
    const double d = std::min(dist[static_cast<size_t>(y) * w + x], bevel) / bevel;
    return std::sqrt(std::max(0.0, 1.0 - (1.0 - d) * (1.0 - d)));
  };
  const double lx = -0.5, ly = -0.62, lz = 0.6;  // upper left, screen y down
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (mask.Get(r.left + x, r.top + y) == 0) continue;
      const double gx = (height(x + 1, y) - height(x - 1, y)) * 0.5 * bevel * 0.9;
      const double gy = (height(x, y + 1) - height(x, y - 1)) * 0.5 * bevel * 0.9;
      double nx = -gx, ny = -gy, nz = 1.0;
      const double l = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= l, ny /= l, nz /= l;
      // The light vector is not quite unit length, so its length is divided out here.
      const double lambert = std::max(0.0, nx * lx + ny * ly + nz * lz) / std::sqrt(lx * lx + ly * ly + lz * lz);
      c.Set(r.left + x, r.top + y, shade(r.left + x, r.top + y, lambert));
    }
}

// spec 0 disables the highlight; otherwise it replaces the ramp colour where the surface faces the
// light almost squarely.
void Emboss(Canvas& c, const Canvas& mask, const LayoutRect& r, const Ramp& ramp, int lo, int hi,
            double bevel, uint8_t spec) {
  EmbossWith(c, mask, r, bevel, [&](int x, int y, double light) -> uint8_t {
    if (spec != 0 && light > 0.97) return spec;
    // The flat top of the relief faces the viewer: lambert is about 0.6
    // there, which maps to a little above the middle of the range.
    const double t = std::clamp((light - 0.1) / 0.9, 0.0, 1.0) * (hi - lo);
    // On the flat top with lo 0 and hi 8, t is about 4.46, so 7 of 16 pixels take shade 5 and the
    // others shade 4.
    const int base = static_cast<int>(std::floor(t));
    const int s = lo + base + ((t - base) * 16 > Bayer4(x, y) + 0.5 ? 1 : 0);
    return ramp.At(std::min(s, hi));
  });
}

void DrawFireball(Canvas& c, double cx, double cy, double r, double t, int seed) {
  // Heat falls off from the centre and with age; billows come from noise.
  const uint8_t smoke[4] = {kGrey.At(2), kGrey.At(4), kBrown.At(3), kGrey.At(6)};
  const int R = static_cast<int>(std::ceil(r)) + 1;
  for (int y = static_cast<int>(cy) - R; y <= static_cast<int>(cy) + R; ++y)
    for (int x = static_cast<int>(cx) - R; x <= static_cast<int>(cx) + R; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double d = std::sqrt(dx * dx + dy * dy) / r;
      const double n = FractalNoise(dx / r * 3.2 + seed * 7.1, dy / r * 3.2, seed, 4);
      // The noise moves the rim between 0.72 and 1.17 of r, which gives a ragged outline. Pixels
      // beyond it keep what the canvas already held.
      const double edge = 0.72 + 0.45 * n;
      if (d > edge) continue;
      // At the centre the first term falls from 1.25 at t = 0 to 0.10 at t = 1, so an old blast is
      // mostly below the smoke limit.
      const double heat = (1.0 - d / edge) * (1.25 - t * 1.15) + (n - 0.5) * 0.5;
      const double dither = (Bayer4(x, y) - 7.5) / 40.0;
      // After t = 0.35 cold pixels turn to smoke and some are left undrawn: at t = 0.6 ten of the
      // 16 hash values pass, at t = 1 six. Halving x and y for the tone makes the smoke grain two
      // pixels wide.
      if (heat + dither < 0.12) {
        // Outer smoke, thinning out as the blast ages.
        if (t > 0.35 && ((Hash(x, y, seed) & 15) < 16 - t * 10)) c.Set(x, y, smoke[(Hash(x / 2, y / 2, seed) >> 3) & 3]);
        else if (t <= 0.35) c.Set(x, y, kFire.At(0));
        continue;
      }
      // Heat 0.5 selects fire shade 3, and anything from 1.0 up becomes white.
      const int k = std::clamp(static_cast<int>((heat + dither) * 6.0), 0, 6);
      c.Set(x, y, k >= 6 ? kWhite : kFire.At(k));
    }
}

// colours runs from the centre outwards and needs at least one entry. A 0 entry leaves the canvas
// showing through.
void DrawGlow(Canvas& c, double cx, double cy, double r, const std::vector<uint8_t>& colours) {
  const int R = static_cast<int>(std::ceil(r));
  const int n = static_cast<int>(colours.size());
  for (int y = static_cast<int>(cy) - R; y <= static_cast<int>(cy) + R; ++y)
    for (int x = static_cast<int>(cx) - R; x <= static_cast<int>(cx) + R; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      if (d > 1) continue;
      // The dither shifts the band by just under half, blending adjacent colours. With four
      // colours and d = 0.6 the position is 2.4, so 2 of 16 pixels take band 1 and the rest band
      // 2.
      const int k = std::clamp(static_cast<int>(d * n + (Bayer4(x, y) - 7.5) / 16.0), 0, n - 1);
      if (colours[k] != 0) c.Set(x, y, colours[k]);
    }
}

// The length is checked before WriteOut, so an overlong sheet throws with its name and is not
// written; a stream exactly at the limit passes.
void SaveSheet(const Context& ctx, const std::string& name, const Canvas& canvas) {
  std::vector<uint8_t> stream = media::EncodeOrd(canvas.Data());
  if (stream.size() > static_cast<size_t>(media::kOrdReadLimit))
    throw std::runtime_error(name + ": ORD stream of " + std::to_string(stream.size()) +
                             " bytes is longer than the 307200 the game reads");
  WriteOut(ctx, name, stream);
}

}  // namespace mkdata
