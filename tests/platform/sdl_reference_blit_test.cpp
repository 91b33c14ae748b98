// Our blitter against SDL's software blitter on the same pictures: the
// block-wise keyed copy must give exactly what a pixel-by-pixel colour key
// gives, for every width and alignment the sprites come in.
#include <gtest/gtest.h>

#include "platform/sdl_reference_blits.h"
#include "platform/surface.h"

namespace {

namespace ref = platform::sdl_reference;

TEST(SdlReferenceBlit, KeyedBlitMatchesSdlColourKeyPixelForPixel) {
  platform::Surface8 sheet(200, 40, 208), back(200, 40, 200);
  uint32_t seed = 99;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x) {
      seed = seed * 134775813u + 1u;
      // Runs of transparent, opaque and mixed blocks.
      const int band = (x / 9 + y) % 3;
      const uint8_t v = static_cast<uint8_t>(seed >> 24);
      sheet.Pixels()[y * sheet.Pitch() + x] = band == 0 ? 0 : band == 1 ? static_cast<uint8_t>(v | 1) : (v & 1 ? v : 0);
      back.Pixels()[y * back.Pitch() + x] = static_cast<uint8_t>(x + y);
    }
  platform::Palette pal{};
  for (int i = 0; i < 256; ++i) pal[i] = {static_cast<uint8_t>(i), 0, 0, 0};
  ref::RefSurface* src = ref::Create8(sheet, pal);
  ref::SetColourKeyZero(src);
  for (int w : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 130}) {
    for (int sx : {0, 3}) {
      platform::Surface8 ours(200, 40, 200);
      platform::BltFast(ours, 0, 0, back, {0, 0, 200, 40}, false);
      ref::RefSurface* theirs = ref::Create8(back, pal);
      const platform::Rect r{sx, 2, sx + w, 30};
      platform::BltFast(ours, 5, 3, sheet, r, true);
      ref::Blit(src, r, theirs, 5, 3);
      for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
          ASSERT_EQ(ours.At(x, y), ref::Pixels(theirs)[y * ref::Pitch(theirs) + x])
              << "width " << w << " from " << sx << " at " << x << "," << y;
      ref::Free(theirs);
    }
  }
  ref::Free(src);
}

}  // namespace
