// The play field's 256 colours ("pal256a.pal") and the named ramps the art is
// drawn with.
//
// Index map:
//   0          transparent (black)
//   1..15      kGrey: near black to white
//   16..31     kRed        32..47   kOrange     48..63   kYellow (gold)
//   64..79     kGreen      80..95   kCyan       96..111  kBlue
//   112..127   kPurple     128..143 kPink       144..159 kBrown (rust, wood)
//   160..175   kSteel (cool metal)              176..191 kMoss (dark greens)
//   192..207   kNavy (space, deep shadows)      208..223 kSand (skin, stone)
//   224..229   kFire: dark red to pale yellow (flames, explosions)
//   230        far star streak                  231..239 kIce (light blues)
//   240        middle star streak               241..244 kLime
//   245        near star streak                 246..248 outline inks
//   249..255   the game's fixed effect colours: 249 damage flash red,
//              250 amber glow, 251 cyan glow, 252 pale blue flash,
//              253 yellow spark, 254 pale cyan, 255 white
// Every ramp runs dark to light, so Ramp::At(0) is its deepest shade.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/mkdata/mkdata.h"

namespace mkdata {

struct Rgb {
  uint8_t r, g, b;
};

// A run of palette indexes from dark to light.
struct Ramp {
  uint8_t first;
  uint8_t count;
  // Shade i (clamped to the ramp).
  constexpr uint8_t At(int i) const {
    return static_cast<uint8_t>(first + (i < 0 ? 0 : i >= count ? count - 1 : i));
  }
  // Shade by fraction 0..1 of the ramp.
  uint8_t Frac(double t) const;
  constexpr uint8_t Last() const { return static_cast<uint8_t>(first + count - 1); }
};

inline constexpr Ramp kGrey{1, 15};
inline constexpr Ramp kRed{16, 16};
inline constexpr Ramp kOrange{32, 16};
inline constexpr Ramp kYellow{48, 16};
inline constexpr Ramp kGreen{64, 16};
inline constexpr Ramp kCyan{80, 16};
inline constexpr Ramp kBlue{96, 16};
inline constexpr Ramp kPurple{112, 16};
inline constexpr Ramp kPink{128, 16};
inline constexpr Ramp kBrown{144, 16};
inline constexpr Ramp kSteel{160, 16};
inline constexpr Ramp kMoss{176, 16};
inline constexpr Ramp kNavy{192, 16};
inline constexpr Ramp kSand{208, 16};
inline constexpr Ramp kFire{224, 6};
inline constexpr Ramp kIce{231, 9};
inline constexpr Ramp kLime{241, 4};

// Single colours.
inline constexpr uint8_t kTransparent = 0;
inline constexpr uint8_t kStarFar = 230;
inline constexpr uint8_t kStarMid = 240;
inline constexpr uint8_t kStarNear = 245;
inline constexpr uint8_t kInkBlack = 246;   // outlines of sprites
inline constexpr uint8_t kInkNavy = 247;    // outlines on dark backgrounds
inline constexpr uint8_t kInkBrown = 248;   // outlines of warm sprites
inline constexpr uint8_t kFlashRed = 249;
inline constexpr uint8_t kGlowAmber = 250;
inline constexpr uint8_t kGlowCyan = 251;
inline constexpr uint8_t kFlashBlue = 252;
inline constexpr uint8_t kSparkYellow = 253;
inline constexpr uint8_t kPaleCyan = 254;
inline constexpr uint8_t kWhite = 255;

// The 256 colours as red, green, blue.
const std::array<Rgb, 256>& PaletteColours();
// The palette file image: 768 bytes, each entry red, BLUE, green.
std::vector<uint8_t> PaletteFileBytes();
// The nearest non-transparent index to a colour (indexes 1..255).
uint8_t NearestColour(int r, int g, int b);
// Writes "pal256a.pal".
void BuildPalette(const Context& ctx);

}  // namespace mkdata
