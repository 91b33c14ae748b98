/*
 * Builds the 256-colour table once, hands it out by reference and turns it into the bytes of the
 * palette file. MakePalette interpolates the long ramps from three key colours each, then copies
 * hand-picked colours into the short ramps and single indexes between them. PaletteColours keeps
 * the result, and both NearestColour and PaletteFileBytes read that one table, so the indexes
 * chosen for drawing match the colours written to disk.
 */
#include "tools/mkdata/palette.h"

#include <cmath>

namespace mkdata {

namespace {

struct RampKeys {
  Ramp ramp;
  Rgb dark, base, light;  // shade 0, the shade at two thirds, the last shade
};

// Each ramp climbs from a tinted near-black through its base colour to a
// pale highlight, so one ramp shades a whole sprite.
constexpr RampKeys kRampKeys[] = {
    {kGrey, {10, 10, 14}, {150, 150, 158}, {255, 255, 255}},
    {kRed, {36, 4, 8}, {214, 36, 36}, {255, 200, 190}},
    {kOrange, {44, 14, 4}, {240, 120, 24}, {255, 226, 170}},
    {kYellow, {40, 26, 4}, {236, 196, 40}, {255, 252, 210}},
    {kGreen, {4, 28, 8}, {48, 186, 60}, {210, 255, 200}},
    {kCyan, {2, 26, 34}, {30, 186, 200}, {210, 255, 255}},
    {kBlue, {6, 10, 44}, {48, 96, 232}, {200, 220, 255}},
    {kPurple, {22, 6, 40}, {140, 64, 220}, {232, 210, 255}},
    {kPink, {40, 4, 26}, {230, 70, 160}, {255, 214, 236}},
    {kBrown, {26, 12, 6}, {150, 90, 44}, {246, 214, 170}},
    {kSteel, {14, 18, 26}, {112, 128, 156}, {232, 240, 255}},
    {kMoss, {6, 18, 10}, {70, 120, 60}, {200, 230, 160}},
    {kNavy, {2, 2, 10}, {26, 36, 96}, {110, 140, 210}},
    {kSand, {30, 22, 14}, {196, 160, 112}, {255, 244, 222}},
};

std::array<Rgb, 256> MakePalette() {
  std::array<Rgb, 256> p{};
  for (const auto& k : kRampKeys) {
    const int n = k.ramp.count;
    // The base colour lands on this shade, rounded down: 16 shades give 30 / 3 = 10, and the 15 of
    // kGrey give 28 / 3 = 9. The rest of the ramp then reaches the light key exactly on its last
    // shade.
    const int knee = (2 * (n - 1)) / 3;
    for (int i = 0; i < n; ++i) {
      Rgb a, b;
      double t;
      if (i <= knee) {
        // A ramp of one or two shades has its knee at 0; t = 1 then gives shade 0 the base colour
        // and avoids a division by zero.
        a = k.dark, b = k.base, t = knee == 0 ? 1.0 : static_cast<double>(i) / knee;
      } else {
        a = k.base, b = k.light, t = static_cast<double>(i - knee) / (n - 1 - knee);
      }
      auto mix = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * t));
      };
      p[k.ramp.first + i] = {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
    }
  }
  // Flames and explosions: ember to white heat.
  const Rgb fire[6] = {{96, 10, 6}, {190, 30, 10}, {240, 96, 16},
                       {255, 160, 30}, {255, 220, 80}, {255, 250, 200}};
  for (int i = 0; i < 6; ++i) p[kFire.first + i] = fire[i];
  const Rgb ice[9] = {{60, 90, 140},  {80, 120, 176}, {100, 150, 204},
                      {124, 176, 226}, {150, 200, 240}, {176, 220, 250},
                      {200, 234, 255}, {220, 244, 255}, {238, 250, 255}};
  for (int i = 0; i < 9; ++i) p[kIce.first + i] = ice[i];
  const Rgb lime[4] = {{70, 110, 10}, {130, 190, 20}, {190, 240, 60}, {236, 255, 160}};
  for (int i = 0; i < 4; ++i) p[kLime.first + i] = lime[i];
  // Star streaks fade from near to far.
  p[kStarFar] = {54, 62, 96};
  p[kStarMid] = {96, 108, 150};
  p[kStarNear] = {156, 170, 216};
  p[kInkBlack] = {8, 6, 14};
  p[kInkNavy] = {14, 16, 40};
  p[kInkBrown] = {34, 16, 10};
  p[kFlashRed] = {210, 40, 48};
  p[kGlowAmber] = {255, 176, 48};
  p[kGlowCyan] = {64, 200, 255};
  p[kFlashBlue] = {190, 220, 255};
  p[kSparkYellow] = {255, 240, 96};
  p[kPaleCyan] = {196, 255, 250};
  p[kWhite] = {255, 255, 255};
  p[0] = {0, 0, 0};
  return p;
}

}  // namespace

uint8_t Ramp::Frac(double t) const {
  if (t < 0) t = 0;
  if (t > 1) t = 1;
  // Rounds to the nearest shade, so both ends are reachable: with 16 shades, t = 0.5 gives 7.5 and
  // picks shade 8.
  return At(static_cast<int>(std::lround(t * (count - 1))));
}

const std::array<Rgb, 256>& PaletteColours() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that hold it.
  static const std::array<Rgb, 256> p = MakePalette();
  return p;
}

std::vector<uint8_t> PaletteFileBytes() {
  const auto& p = PaletteColours();
  std::vector<uint8_t> bytes(768);
  for (int i = 0; i < 256; ++i) {
    bytes[3 * i] = p[i].r;
    bytes[3 * i + 1] = p[i].b;
    bytes[3 * i + 2] = p[i].g;
  }
  return bytes;
}

uint8_t NearestColour(int r, int g, int b) {
  const auto& p = PaletteColours();
  // Starts at 1 so that the transparent index is never returned, even for pure black.
  int best = 1;
  long best_d = -1;
  for (int i = 1; i < 256; ++i) {
    // Weighted distance: the eye is most sensitive to green.
    const long dr = p[i].r - r, dg = p[i].g - g, db = p[i].b - b;
    const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    // A negative best_d means nothing has been measured yet. The strict comparison lets the lowest
    // index win a tie: pure white returns 15, the top of kGrey, and not kWhite at 255.
    if (best_d < 0 || d < best_d) best = i, best_d = d;
  }
  return static_cast<uint8_t>(best);
}

void BuildPalette(const Context& ctx) { WriteOut(ctx, "pal256a.pal", PaletteFileBytes()); }

}  // namespace mkdata
