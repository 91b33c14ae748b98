// High-DPI screens: the forms are drawn at a whole-number scale and open
// centred on the display that holds their owner.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl_dpi.h"

namespace {

using platform::sdl::FitScale;
using platform::sdl::PlaceOnDisplay;
using platform::sdl::ScaleForDpi;
using platform::sdl::ScreenRect;
using platform::sdl::XftDpi;

// Dividing by 96 gives the ratio, but it only goes up a step from three quarters on: 144 (1.5)
// stays at 1 and 240 (2.5) at 2, while 168 (1.75) reaches 2. 768 would be 8 and is capped at 4.
// Zero, negative, NaN and infinite readings all give 1, so infinity does not run into the cap.
TEST(ScreenScale, WholeScalesFromTheDisplayDpi) {
  const struct {
    double dpi;
    int scale;
  } cases[] = {
      {96, 1},   {72, 1},   {120, 1},  {144, 1},  {167.9, 1}, {168, 2}, {192, 2},  {240, 2},
      {288, 3},  {384, 4},  {768, 4},  {0, 1},    {-96, 1},   {std::numeric_limits<double>::quiet_NaN(), 1},
      {std::numeric_limits<double>::infinity(), 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleForDpi(c.dpi), c.scale) << c.dpi;
}

// The largest form is 640x480 here. Asked for 3 on 1920x1080, 1440 rows are too many and 960 fit,
// so 2 comes back. An exact fit counts (1280 wide at 2x), 9 is capped at 4 even where it would
// fit, and 0 is raised to 1.
TEST(ScreenScale, TheScaleDropsUntilTheLargestFormFits) {
  const struct {
    int wanted, display_w, display_h, scale;
  } cases[] = {
      {2, 3840, 2160, 2}, {4, 3840, 2160, 4}, {3, 1920, 1080, 2}, {2, 1280, 1024, 2},
      {2, 1024, 768, 1},  {2, 1280, 900, 1},  {9, 9999, 9999, 4}, {0, 3840, 2160, 1},
      {2, 0, 0, 2},  // no bounds known: keep what was asked for
  };
  for (const auto& c : cases)
    EXPECT_EQ(FitScale(c.wanted, 640, 480, c.display_w, c.display_h), c.scale) << c.wanted << " " << c.display_w;
}

// The tab is optional and the name must begin its line, so MyXft.dpi is not taken. A missing,
// unreadable or negative value gives 0, which ScaleForDpi turns into scale 1.
TEST(ScreenScale, XftDpiIsReadFromTheResourceString) {
  EXPECT_EQ(XftDpi("Xft.dpi:\t192\n"), 192);
  EXPECT_EQ(XftDpi("Xcursor.size:\t24\nXft.antialias:\t1\nXft.dpi:\t144.5\nXft.hinting:\t1\n"), 144.5);
  EXPECT_EQ(XftDpi("Xft.dpi:192"), 192);
  EXPECT_EQ(XftDpi(""), 0);
  EXPECT_EQ(XftDpi("Xft.antialias:\t1\n"), 0);
  EXPECT_EQ(XftDpi("Xft.dpi:\tbig\n"), 0);
  EXPECT_EQ(XftDpi("Xft.dpi:\t-5\n"), 0);
  EXPECT_EQ(XftDpi("MyXft.dpi:\t192\n"), 0);
}

TEST(ScreenScale, FormsOpenCentredOnTheirOwnersDisplay) {
  // A 557x338 form on a 1920x1080 screen (forms see it as 960x540 at 2x).
  const ScreenRect primary{0, 0, 1920, 1080}, second{1920, -200, 3840, 2160};
  const struct {
    const char* what;
    // Left, top and the screen size are in the form's unscaled units; the display and the expected
    // x and y are in real pixels.
    int left, top, scale;
    ScreenRect display;
    int screen_w, screen_h;
    int x, y;
  } cases[] = {
      {"unplaced, centred", 0, 0, 1, primary, 1920, 1080, 681, 371},
      {"unplaced on a display that does not start at the origin", 0, 0, 1, second, 1920, 1080, 1920 + 1641, -200 + 911},
      {"centred by the form itself", 960 - 278, 540 - 169, 1, second, 1920, 1080, 1920 + 1641, -200 + 911},
      {"placed off centre keeps its offset", 960 - 278 + 40, 540 - 169 + 40, 1, second, 1920, 1080, 1920 + 1681, -200 + 951},
      {"scaled: centred", 480 - 278, 270 - 169, 2, primary, 960, 540, 403, 202},
      {"scaled: the offset grows too", 480 - 278 + 40, 270 - 169 + 40, 2, primary, 960, 540, 483, 282},
      {"kept on the display", 5000, 5000, 1, primary, 1920, 1080, 1920 - 557, 1080 - 338},
      {"wider than the display: its left edge shows", 0, 0, 4, primary, 480, 270, 0, 0},
  };
  for (const auto& c : cases) {
    // No case expects -1, so an output left unwritten fails.
    int x = -1, y = -1;
    PlaceOnDisplay(c.left, c.top, 557, 338, c.scale, c.screen_w, c.screen_h, c.display, x, y);
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

}  // namespace
