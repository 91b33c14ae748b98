// Presenting the play field without a window: the palette conversion and
// the letterbox with its pointer mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/sdl_present.h"

namespace {

using platform::LetterboxRect;
using platform::ViewRect;

platform::Palette TestPalette() {
  platform::Palette p{};
  for (int i = 0; i < 256; ++i) p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i ^ 0x5A), static_cast<uint8_t>(255 - i), 7};
  return p;
}

uint32_t Expected(const platform::Palette& p, uint8_t i) {
  return 0xFF000000u | (uint32_t{p[i].red} << 16) | (uint32_t{p[i].green} << 8) | p[i].blue;
}

TEST(SdlPresent, ConversionGoesThroughPitchesAndPaletteForEveryPixel) {
  // Widths that end inside a group of eight, a picture pitch wider than the
  // picture and an output pitch wider than a row: nothing may be skipped or
  // written past a row.
  for (int width : {640, 13, 7}) {
    platform::Surface8 pic(width, 5, width + 9);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < width; ++x) pic.Pixels()[y * pic.Pitch() + x] = static_cast<uint8_t>(x * 37 + y * 11);
    const platform::Palette pal = TestPalette();
    const int out_w = width + 3;
    std::vector<uint32_t> out(static_cast<size_t>(out_w) * 5, 0x12345678u);
    platform::ConvertToArgb(pic, pal, out.data(), out_w * 4);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(out[y * out_w + x], Expected(pal, pic.At(x, y))) << width << ": " << x << "," << y;
      for (int x = width; x < out_w; ++x) ASSERT_EQ(out[y * out_w + x], 0x12345678u) << "past the row";
    }
  }
}

TEST(SdlPresent, ANewPaletteTakesEffectAtTheNextConversion) {
  platform::Surface8 pic(16, 1, 16);
  for (int x = 0; x < 16; ++x) pic.Pixels()[x] = static_cast<uint8_t>(x);
  platform::Palette pal{};
  std::vector<uint32_t> out(16);
  platform::ConvertToArgb(pic, pal, out.data(), 64);
  EXPECT_EQ(out[5], 0xFF000000u);
  pal[5] = {1, 2, 3, 0};
  platform::ConvertToArgb(pic, pal, out.data(), 64);
  EXPECT_EQ(out[5], 0xFF010203u);
  EXPECT_EQ(out[4], 0xFF000000u);
}

TEST(SdlPresent, LetterboxKeepsFourToThreeCentred) {
  struct Case {
    int w, h;
    ViewRect r;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1920, 1080, {240, 0, 1440, 1080}},   // wide: bars left and right
      {1024, 1024, {0, 128, 1024, 768}},    // tall: bars above and below
      {1280, 1024, {0, 32, 1280, 960}},
      // sizes a screen may be switched to during play
      {800, 600, {0, 0, 800, 600}},
      {1280, 800, {107, 0, 1066, 800}},  // 1066.7 wide, cut
      {1366, 768, {171, 0, 1024, 768}},
      {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const ViewRect r = LetterboxRect(c.w, c.h);
    EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.r.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.r.h) << c.w << "x" << c.h;
  }
}

TEST(SdlPresent, ParkedPointerStaysWhereItIsAndOutsideClampsToTheField) {
  // The frame loop reads the pointer and sets it to the same place; with
  // the field scaled up that must not creep.
  for (const ViewRect v : {LetterboxRect(1920, 1080), LetterboxRect(640, 480), LetterboxRect(1000, 700)}) {
    for (auto [px, py] : {std::pair{0, 0}, {639, 479}, {320, 240}, {17, 401}}) {
      int wx, wy, bx, by;
      platform::PlayFieldToWindow(v, px, py, wx, wy);
      platform::WindowToPlayField(v, wx, wy, bx, by);
      EXPECT_EQ(bx, px) << v.w;
      EXPECT_EQ(by, py) << v.h;
    }
  }
  const ViewRect v = LetterboxRect(1920, 1080);
  int px, py;
  platform::WindowToPlayField(v, 10, -50, px, py);  // in the left bar, above the window
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
  platform::WindowToPlayField(v, 1919, 1079, px, py);
  EXPECT_EQ(px, 639);
  EXPECT_EQ(py, 479);
}

TEST(SdlPresent, OnlyTheRowsThatChangedAreConvertedAgain) {
  // A title page where one line blinks converts that line, not the page;
  // every changed row must be inside the span, whatever lies past the width.
  platform::Surface8 pic(16, 12, 24);
  std::vector<uint8_t> last;
  struct Case {
    const char* what;
    std::vector<int> touched;  // rows changed before the call
    bool all;
    platform::RowSpan span;
  } cases[] = {
      {"the first frame", {}, false, {0, 12}},
      {"nothing changed", {}, false, {0, 0}},
      {"one row", {7}, false, {7, 8}},
      {"rows apart", {2, 9}, false, {2, 10}},
      {"the last row", {11}, false, {11, 12}},
      {"everything asked for", {}, true, {0, 12}},
  };
  for (const Case& c : cases) {
    for (int y : c.touched) ++pic.Pixels()[y * pic.Pitch() + 15];
    const platform::RowSpan s = platform::ChangedRows(pic, last, c.all);
    EXPECT_EQ(s.first, c.span.first) << c.what;
    EXPECT_EQ(s.end, c.span.end) << c.what;
  }
  // Bytes past the width are no part of the picture.
  pic.Pixels()[3 * pic.Pitch() + 20] = 99;
  EXPECT_EQ(platform::ChangedRows(pic, last, false).end, 0);
  // A picture of another size starts over.
  platform::Surface8 other(16, 5, 16);
  EXPECT_EQ(platform::ChangedRows(other, last, false).end, 5);
}

TEST(SdlPresent, ConvertingSomeRowsWritesThoseAndNoOthers) {
  platform::Surface8 pic(9, 6, 11);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) pic.Pixels()[y * pic.Pitch() + x] = static_cast<uint8_t>(x * 29 + y * 7);
  const platform::Palette pal = TestPalette();
  std::vector<uint32_t> out(9 * 6, 0x12345678u);
  // Rows 2..4 into a buffer that starts at row 2, as a locked part of a texture does.
  platform::ConvertRowsToArgb(pic, pal, 2, 5, out.data() + 2 * 9, 9 * 4);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const bool written = y >= 2 && y < 5;
      EXPECT_EQ(out[y * 9 + x], written ? Expected(pal, pic.At(x, y)) : 0x12345678u) << x << "," << y;
    }
}

TEST(SdlPresent, ScaledConversionMatchesAPixelByPixelReference) {
  // Each picture pixel becomes a scale x scale block of its colour, in a
  // wider buffer (pitch past the blocks), for the rows asked and no others.
  platform::Surface8 pic(13, 7, 17);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 17; ++x) pic.Pixels()[y * pic.Pitch() + x] = static_cast<uint8_t>(x * 37 + y * 11 + 5);
  const platform::Palette pal = TestPalette();
  struct Case {
    int scale, first, end;
  } cases[] = {{1, 0, 7}, {2, 0, 7}, {2, 3, 4}, {2, 5, 7}, {3, 1, 6}, {4, 0, 2}, {2, -2, 99}};
  for (const Case& c : cases) {
    const int ow = 13 * c.scale + 5, oh = 7 * c.scale;
    const uint32_t untouched = 0xDEADBEEFu;
    std::vector<uint32_t> out(static_cast<size_t>(ow) * oh, untouched);
    const int first = std::max(c.first, 0), end = std::min(c.end, 7);
    platform::ConvertRowsToArgbScaled(pic, pal, c.first, c.end, c.scale, out.data() + first * c.scale * ow, ow * 4);
    for (int y = 0; y < oh; ++y)
      for (int x = 0; x < ow; ++x) {
        const int sy = y / c.scale, sx = x / c.scale;
        const bool written = sy >= first && sy < end && x < 13 * c.scale;
        EXPECT_EQ(out[static_cast<size_t>(y) * ow + x], written ? Expected(pal, pic.At(sx, sy)) : untouched)
            << "scale " << c.scale << " rows " << c.first << ".." << c.end << " at " << x << "," << y;
      }
  }
}

TEST(SdlPresent, WholeScaleOnlyForExactMultiplesOfTheField) {
  struct Case {
    ViewRect view;
    int scale;
  } cases[] = {
      {{0, 0, 640, 480}, 1},    {{0, 32, 1280, 960}, 2}, {{0, 0, 1920, 1440}, 3}, {{0, 0, 1365, 1024}, 0},
      {{0, 0, 1280, 961}, 0},   {{0, 0, 0, 0}, 0},       {{0, 0, 640, 960}, 0},   {LetterboxRect(1280, 1024), 2},
      {LetterboxRect(1920, 1080), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::WholeScale(c.view), c.scale) << c.view.w << "x" << c.view.h;
}

}  // namespace
