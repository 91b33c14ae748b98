/*
 * Checks surface release, back buffer locking, presenting and a failed display start on the
 * headless backend, which lets messages, the pointer count and the shown screen be read back. The
 * fixture tests start from surfaces already made; the last test sets the backend up itself so that
 * the display fails when it is first asked for.
 */
#include "media/surfaces.h"

#include <gtest/gtest.h>

#include "media/blit.h"
#include "media/media_fixture.h"
#include "media/palette.h"
#include "platform/display.h"

namespace {

class SurfacesTest : public testutil::PlayFieldTest {};

TEST_F(SurfacesTest, ReleaseTwiceAndHeldPalette) {
  media::SpriteSurfaces.PaletteHold = 1;
  media::ReleaseDirectDraw();
  EXPECT_TRUE(media::SpriteSurfaces.PlayPalette) << "a held palette is not released";
  EXPECT_EQ(media::SurfaceByIndex(0), nullptr);
  EXPECT_EQ(media::SurfaceByIndex(101), nullptr);
  media::ReleaseDirectDraw();
  // ShowCursor(false) lowers a count and gives the new value: from n it gives n - 1, the restore
  // raises it to n, and the next call gives n - 1 again.
  const int shown = platform::ShowCursor(false);
  media::RestoreDesktopWindow();  // closed: only the pointer and the window
  EXPECT_EQ(platform::ShowCursor(false), shown) << "the restore showed the pointer once";
  EXPECT_FALSE(platform::headless::DisplayOpen());
}

TEST_F(SurfacesTest, BackBufferLockAndPitch) {
  media::MeasureBackBuffer();
  EXPECT_EQ(media::SpriteSurfaces.LockPitch, Back().Pitch());
  EXPECT_GT(media::SpriteSurfaces.LockPitch, 640) << "pixel routines must go through the pitch";
  Back().FailNextLocks(999);
  // Giving up throws, so returning from this call is the check; one failure more below reaches the
  // limit of 1000.
  media::MeasureBackBuffer();  // the thousandth call succeeds
  Back().FailNextLocks(1000);
  EXPECT_THROW(media::MeasureBackBuffer(), platform::ProgramHalt);
  EXPECT_EQ(platform::headless::Messages().back().text, "ＤｉｒｅｃｔＸ使用不可 ");
  EXPECT_FALSE(platform::headless::DisplayOpen());
}

TEST_F(SurfacesTest, PresentShowsTheBackBufferThroughThePalette) {
  media::FillRectClipped(0, 0, 639, 479, 0);
  // Both corners belong to the rectangle, so this fills one pixel.
  media::FillRectClipped(10, 20, 10, 20, 77);
  media::PresentFrame();
  EXPECT_EQ(platform::headless::Screen()[20 * 640 + 10], 77);
  EXPECT_EQ(platform::headless::ScreenPalette()[77].red, media::SpriteSurfaces.PaletteEntries[77].red);
}

TEST(DisplayCreate, FailureShowsItsMessageWithoutRestoring) {
  testutil::TempDir dir;
  platform::Init(platform::BackendKind::Headless);
  platform::headless::Reset();
  platform::headless::SetDisplayFails(true);
  EXPECT_THROW(media::InitDirectDraw(), platform::ProgramHalt);
  ASSERT_EQ(platform::headless::Messages().size(), 1u);
  EXPECT_EQ(platform::headless::Messages()[0].text, "ＤｉｒｅｃｔＸ使用不可 ");
  EXPECT_EQ(platform::headless::CursorShowCount(), 0) << "the desktop is not restored first";
}

}  // namespace
