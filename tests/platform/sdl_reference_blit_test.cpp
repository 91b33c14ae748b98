// Our blitter against SDL's software blitter on the same pictures: the
// block-wise keyed copy must give exactly what a pixel-by-pixel colour key
// gives, for every width and alignment the sprites come in.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl_present.h"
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

TEST(SdlReferenceBlit, StretchedFieldMatchesSdlScaledCopyPixelForPixel) {
  // What the window showed before (the converted field copied by SDL's
  // scaled blit) must be what the stretch into the window's pixels gives,
  // for whole and odd sizes, shrinking too, and for a span of rows.
  platform::Surface8 pic(64, 48, 70);
  uint32_t seed = 7;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 70; ++x) {
      seed = seed * 134775813u + 1u;
      pic.Pixels()[y * pic.Pitch() + x] = static_cast<uint8_t>(seed >> 24);
    }
  platform::Palette pal{};
  for (int i = 0; i < 256; ++i) pal[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(255 - i), 0};
  ref::RefSurface* field = ref::Create32(64, 48);
  platform::ConvertToArgb(pic, pal, reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(ref::Pixels(field))), ref::Pitch(field));
  struct Case {
    int w, h, first, end;
  } cases[] = {{64, 48, 0, 48}, {128, 96, 0, 48}, {144, 108, 0, 48}, {100, 75, 0, 48}, {143, 107, 0, 48},
               {50, 37, 0, 48},  {144, 108, 10, 11}, {100, 75, 47, 48}, {333, 250, 5, 30}};
  for (const Case& c : cases) {
    ref::RefSurface* theirs = ref::Create32(c.w, c.h);
    ref::BlitScaled(field, theirs, {0, 0, c.w, c.h});
    const uint32_t untouched = 0x01020304u;
    std::vector<uint32_t> ours(static_cast<size_t>(c.w) * c.h, untouched);
    const platform::RowSpan span =
        platform::ConvertRowsToArgbStretched(pic, pal, c.first, c.end, c.w, c.h, ours.data(), c.w * 4);
    for (int y = 0; y < c.h; ++y) {
      const bool inside = y >= span.first && y < span.end;
      for (int x = 0; x < c.w; ++x) {
        uint32_t want;
        std::memcpy(&want, ref::Pixels(theirs) + y * ref::Pitch(theirs) + x * 4, 4);
        ASSERT_EQ(ours[static_cast<size_t>(y) * c.w + x], inside ? want : untouched)
            << c.w << "x" << c.h << " rows " << c.first << ".." << c.end << " at " << x << "," << y;
      }
    }
    // The span holds every block row of the picture rows asked for.
    if (c.first == 0 && c.end == 48) {
      EXPECT_EQ(span.first, 0);
      EXPECT_EQ(span.end, c.h);
    }
    ref::Free(theirs);
  }
  ref::Free(field);
}

}  // namespace
