// Composed pictures (title, score view, help pages, ending, launcher
// pictures) are painted in full colour first and then put into the palette
// with ordered dithering, so their gradients stay smooth in 256 colours.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/mkdata/art_kit.h"

namespace mkdata {

struct Colour {
  double r = 0, g = 0, b = 0;
};
Colour Mix(Colour a, Colour b, double t);

class RgbImage {
 public:
  RgbImage(int w, int h);
  int Width() const { return w_; }
  int Height() const { return h_; }
  Colour Get(int x, int y) const;
  void Set(int x, int y, Colour c);
  // Blends c over the pixel by alpha 0..1.
  void Blend(int x, int y, Colour c, double alpha);
  // Adds light (for glows and stars).
  void Add(int x, int y, Colour c);

  // Space: a vertical gradient from top to bottom with nebula clouds of the
  // given colour.
  void Space(Colour top, Colour bottom, Colour nebula, double nebula_amount, int seed);
  // Stars of varied brightness, a few with cross glints.
  void Stars(int count, int seed, double scale = 1.0);
  // A lit planet with banded clouds and an atmosphere glow on its rim.
  void Planet(double cx, double cy, double r, Colour dark, Colour light, Colour air, int seed);
  // A rough, lit rock or piece of junk.
  void Rock(double cx, double cy, double r, Colour base, int seed);
  // A soft radial glow.
  void Glow(double cx, double cy, double r, Colour c, double strength);
  // Copies the non-transparent pixels of a canvas rect through the palette,
  // its top-left at (x, y).
  void Paste(const Canvas& src, const LayoutRect& r, int x, int y);
  // Darkens (amount < 1) or tints a rectangle, as a glass panel.
  void Shade(int left, int top, int right, int bottom, Colour tint, double alpha);

  // Into the palette at (x, y) of a canvas (dithered).
  void ToCanvas(Canvas& c, int x = 0, int y = 0) const;
  // A 24-bit Windows bitmap file image of the picture.
  std::vector<uint8_t> ToBmp() const;

 private:
  int w_, h_;
  std::vector<Colour> px_;
};

// Colour of a palette index.
Colour PaletteColour(uint8_t index);

}  // namespace mkdata
