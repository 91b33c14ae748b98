/*
 * Draws sprites, filled rectangles and scaled pictures into the headless 640x480 back buffer and
 * compares the result with expected boxes or single pixels. A test paints a source sheet, gives
 * the back buffer a known colour, calls the drawing function and then looks at the pixels. Drawn()
 * sees only non-zero pixels, so the buffer must be cleared to 0 before a box is measured. Box
 * corners are inclusive.
 */
#include "media/blit.h"

#include <gtest/gtest.h>

#include "media/media_fixture.h"

namespace {

using testutil::PlayFieldTest;

class BlitTest : public PlayFieldTest {};

// x and y are the target position, l, t, r and b the inclusive source edges. An empty box stands
// for nothing drawn.
struct SpriteCase {
  const char* what;
  int x, y, l, t, r, b;
  testutil::DrawnBox drawn;
};

TEST_F(BlitTest, SpritesClipByMovingTheSourceEdges) {
  // Sheet 0 holds a 32x32 sprite at its corner, with a marker column at x 10.
  const SpriteCase cases[] = {
      {"inside", 100, 50, 0, 0, 31, 31, {100, 50, 131, 81}},
      {"left edge: source columns 10..31 at x 0..21", -10, 0, 0, 0, 31, 31, {0, 0, 21, 31}},
      {"last column on the clip edge", 608, 0, 0, 0, 31, 31, {608, 0, 639, 31}},
      {"one column past it", 609, 0, 0, 0, 31, 31, {609, 0, 639, 31}},
      {"hanging below shows the top rows", 0, 470, 0, 0, 31, 31, {0, 470, 31, 479}},
      {"wholly left", -40, 0, 0, 0, 31, 31, {}},
      {"wholly right", 640, 0, 0, 0, 31, 31, {}},
      {"wholly above", 0, -32, 0, 0, 31, 31, {}},
      {"wholly below", 0, 480, 0, 0, 31, 31, {}},
      {"inverted source", 0, 0, 31, 0, 0, 31, {}},
  };
  Paint(0, 0, 0, 31, 31, 5);
  Paint(0, 10, 0, 10, 31, 9);
  // At x 609 the 32 columns would end at 640, one past the clip edge, so the last source column is
  // dropped and the box ends at 639.
  for (const auto& c : cases) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    media::BltSprite(0, c.x, c.y, c.l, c.t, c.r, c.b, media::kBlitColourKeyed);
    EXPECT_EQ(Drawn(), c.drawn) << c.what;
  }
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  // The box alone cannot tell whether the source edge moved or the picture was merely shifted. The
  // marker column can.
  media::BltSprite(0, -10, 0, 0, 0, 31, 31, media::kBlitColourKeyed);
  EXPECT_EQ(Back().At(0, 5), 9) << "source column 10 lands at x 0";
}

TEST_F(BlitTest, ModesAndSurfaces) {
  Paint(0, 0, 0, 3, 3, 7);
  Sheet(0).Pixels()[1] = 0;  // a transparent pixel at (1, 0)
  // A background of 3 tells a pixel left alone from one overwritten with colour 0.
  platform::ColourFill(Back(), {0, 0, 640, 480}, 3);
  media::BltSprite(0, 0, 0, 0, 0, 3, 3, media::kBlitColourKeyed);
  EXPECT_EQ(Back().At(1, 0), 3) << "colour 0 is not drawn in mode 1";
  media::BltSprite(0, 0, 0, 0, 0, 3, 3, media::kBlitOpaque);
  EXPECT_EQ(Back().At(1, 0), 0) << "mode 2 draws every pixel";
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  media::BltSprite(0, 0, 0, 0, 0, 3, 3, 3);
  media::BltSprite(8, 0, 0, 0, 0, 3, 3, 1);
  media::BltSprite(100, 0, 0, 0, 0, 3, 3, 1);
  EXPECT_EQ(Drawn(), Box{}) << "unknown modes and surfaces draw nothing";
}

TEST_F(BlitTest, SourceOutsideItsSurfaceDrawsOnlyTheInside) {
  Paint(0, 600, 0, 639, 9, 4);
  // Source columns 600 to 700 run past the sheet's last column, 639, so 40 columns are left, drawn
  // at x 0 to 39.
  media::BltSprite(0, 0, 0, 600, 0, 700, 9, media::kBlitOpaque);
  EXPECT_EQ(Drawn(), (Box{0, 0, 39, 9}));
}

TEST_F(BlitTest, FillRectClipsAndRefuses) {
  media::FillRectClipped(-5, -5, 700, 10, 6);
  EXPECT_EQ(Drawn(), (Box{0, 0, 639, 10}));
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  media::FillRectClipped(650, 0, 700, 479, 6);
  EXPECT_EQ(Drawn(), Box{});
  media::FillRectClipped(5, 0, 5, 479, 6);
  EXPECT_EQ(Drawn(), (Box{5, 0, 5, 479})) << "one pixel wide is a line";
}

TEST_F(BlitTest, ScaledPicturesAreSizedTruncatedAndCapped) {
  Paint(0, 0, 0, 639, 479, 8);
  // The percentage divides, so a larger one gives a smaller picture. The source span of 639 at
  // 2000 gives 639 * 100 / 2000 = 31 columns, x 0 to 30. At 50 it would be 1278 columns, which is
  // held to the size drawn at 100.
  struct {
    int pct;
    Box drawn;
  } cases[] = {{100, {0, 0, 638, 478}}, {2000, {0, 0, 30, 22}}, {50, {0, 0, 638, 478}}};
  for (const auto& c : cases) {
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    media::DrawScaled(0, 0, 0, 0, 0, 639, 479, media::kBlitColourKeyed, c.pct, c.pct);
    EXPECT_EQ(Drawn(), c.drawn) << c.pct << "%";
  }
}

TEST_F(BlitTest, ScaledColourKeyKeepsTransparency) {
  Paint(0, 0, 0, 99, 99, 8);
  Paint(0, 0, 0, 49, 99, 0);
  platform::ColourFill(Back(), {0, 0, 640, 480}, 2);
  // At 50 the picture doubles in size: x 10 comes from the transparent left half, x 150 from the
  // coloured right half.
  media::DrawScaled(0, 0, 0, 0, 0, 100, 100, media::kBlitColourKeyed, 50, 50);
  EXPECT_EQ(Back().At(10, 10), 2);
  EXPECT_EQ(Back().At(150, 10), 8);
}

}  // namespace
