// Drawing kit for the sprite sheets: a 640x480 picture of palette indexes and
// the primitives the sheets are drawn with. Rectangles are inclusive on all
// edges, like the game's blits. Everything here is deterministic.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/mkdata/layout.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/palette.h"

namespace mkdata {

struct Point {
  int x, y;
};

// A deterministic hash of a position and a seed, for texture and scatter.
uint32_t Hash(int x, int y, int seed);
// 4x4 ordered-dither threshold in 0..15.
int Bayer4(int x, int y);
// Smooth value noise in 0..1 (lattice spacing 1) and its fractal sum over
// octaves (each half the size), for clouds, fire and rock.
double SmoothNoise(double x, double y, int seed);
double FractalNoise(double x, double y, int seed, int octaves = 4);
// A dot of the built-in 5x7 pixel font (col 0..4, row 0..6) for ASCII 32..95.
bool PixelFontDot(int code, int col, int row);

class Canvas {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  Canvas();
  uint8_t* Data() { return pixels_.data(); }
  const uint8_t* Data() const { return pixels_.data(); }

  uint8_t Get(int x, int y) const;
  // Writes one pixel inside the canvas and the clip; elsewhere nothing.
  void Set(int x, int y, uint8_t c);
  void Clear(uint8_t c = 0);

  // Drawing is limited to this rectangle (inclusive) until ResetClip.
  void SetClip(int left, int top, int right, int bottom);
  void SetClip(const LayoutRect& r) { SetClip(r.left, r.top, r.right, r.bottom); }
  void ResetClip();

  void FillRect(int left, int top, int right, int bottom, uint8_t c);
  void FrameRect(int left, int top, int right, int bottom, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  void ThickLine(int x0, int y0, int x1, int y1, int width, uint8_t c);
  void FillCircle(int cx, int cy, int r, uint8_t c);
  void Circle(int cx, int cy, int r, uint8_t c);
  // Ellipse with radii rx, ry; the half-pixel centre variants cover even sizes.
  void FillEllipse(double cx, double cy, double rx, double ry, uint8_t c);
  void Ellipse(double cx, double cy, double rx, double ry, uint8_t c);
  void FillPolygon(const std::vector<Point>& pts, uint8_t c);
  void Polygon(const std::vector<Point>& pts, uint8_t c);

  // Vertical / horizontal gradient through shades lo..hi of a ramp, dithered.
  void GradientV(int left, int top, int right, int bottom, const Ramp& ramp, int lo, int hi);
  void GradientH(int left, int top, int right, int bottom, const Ramp& ramp, int lo, int hi);
  // A sphere lit from the upper left (light at lx, ly in -1..1), dithered
  // through the ramp's shades lo..hi, with a specular spot of colour spec
  // (0 for none).
  void ShadedSphere(double cx, double cy, double r, const Ramp& ramp, int lo, int hi,
                    uint8_t spec = 0, double lx = -0.5, double ly = -0.6);
  // The same shading over an ellipse.
  void ShadedEllipse(double cx, double cy, double rx, double ry, const Ramp& ramp, int lo,
                     int hi, uint8_t spec = 0, double lx = -0.5, double ly = -0.6);
  // A rounded box with a bevel: light top-left edge, dark bottom-right.
  void BevelBox(int left, int top, int right, int bottom, const Ramp& ramp, int face, int light,
                int dark, int radius = 0);

  // Rings every non-zero pixel of the rectangle with colour c on its
  // transparent neighbours (4-neighbourhood), staying inside the rectangle.
  void OutlineSprites(int left, int top, int right, int bottom, uint8_t c);
  void OutlineSprites(const LayoutRect& r, uint8_t c) {
    OutlineSprites(r.left, r.top, r.right, r.bottom, c);
  }
  // Replaces colour from by colour to inside the rectangle.
  void Recolour(int left, int top, int right, int bottom, uint8_t from, uint8_t to);

  // Copies a rectangle of src to (x, y); keyed skips colour 0. flip_x mirrors.
  void Blit(const Canvas& src, int left, int top, int right, int bottom, int x, int y,
            bool keyed = true, bool flip_x = false);
  void Blit(const Canvas& src, const LayoutRect& r, int x, int y, bool keyed = true,
            bool flip_x = false) {
    Blit(src, r.left, r.top, r.right, r.bottom, x, y, keyed, flip_x);
  }

  // Plots an RGB colour through the palette with ordered dithering.
  void SetRgb(int x, int y, double r, double g, double b);

  // TrueType text (IPA Gothic) with its top-left at (x, y) and pixel height
  // px. Coverage above the threshold (0..255) paints colour c; returns the
  // advance width.
  int Text(int x, int y, const std::string& utf8, double px, uint8_t c, int threshold = 110);
  // TrueType text shaded by coverage through ramp shades lo..hi (smooth).
  int TextRamp(int x, int y, const std::string& utf8, double px, const Ramp& ramp, int lo,
               int hi);
  // Text in colour c with an outline of colour o (one pixel all round).
  int TextOutlined(int x, int y, const std::string& utf8, double px, uint8_t c, uint8_t o,
                   int threshold = 110);
  // Width in pixels that Text would advance.
  static int TextWidth(const std::string& utf8, double px);

  // Built-in 5x7 pixel font (ASCII 32..95, lower case folds to upper),
  // each dot scale by scale pixels, one dot column between letters.
  int PixelText(int x, int y, const std::string& text, uint8_t c, int scale = 1);
  static int PixelTextWidth(const std::string& text, int scale = 1);

 private:
  bool Inside(int x, int y) const;
  std::vector<uint8_t> pixels_;
  int clip_l_ = 0, clip_t_ = 0, clip_r_ = kWidth - 1, clip_b_ = kHeight - 1;
};

// Shades every pixel of r whose mask pixel is non-zero as raised relief: a
// rounded bevel of `bevel` pixels rising from the mask's edge, lit from the
// upper left through ramp shades lo..hi; facets facing the light squarely
// take spec when it is not 0.
void Emboss(Canvas& c, const Canvas& mask, const LayoutRect& r, const Ramp& ramp, int lo, int hi,
            double bevel, uint8_t spec = 0);
// The same, colour chosen by a function of (x, y, light 0..1).
void EmbossWith(Canvas& c, const Canvas& mask, const LayoutRect& r, double bevel,
                const std::function<uint8_t(int, int, double)>& shade);

// A ball of fire of radius r at stage t (0 a white flash, 0.5 the full
// fireball, 1 fading smoke); seed varies its billows.
void DrawFireball(Canvas& c, double cx, double cy, double r, double t, int seed);
// A soft round glow: shades of the given colours from the centre (first) to
// the rim (last), dithered; colours with 0 leave the pixel alone.
void DrawGlow(Canvas& c, double cx, double cy, double r, const std::vector<uint8_t>& colours);

// Encodes the canvas as an ORD stream and writes ctx.out/name. Throws when the
// stream would be longer than the game reads (307200 bytes).
void SaveSheet(const Context& ctx, const std::string& name, const Canvas& canvas);

}  // namespace mkdata
