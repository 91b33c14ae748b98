// Where windows go when the screen changes its size during a run: the
// bounds of a display as they are now, and a form kept on its display.
#include <gtest/gtest.h>

#include "platform/sdl_window_size.h"

namespace {

using platform::sdl::CentreOnDisplay;
using platform::sdl::FollowedDisplay;
using platform::sdl::KeepOnDisplay;
using platform::sdl::ScreenRect;

// The number of displays decides how the screen's size is used. A sole display takes that size
// outright, so it can grow as well as shrink. One of several keeps its place and loses what lies
// beyond the screen: the second, starting at 1280 on a screen 1800 wide, keeps 1800 - 1280 = 520
// columns.
TEST(ScreenFollow, ADisplayIsTakenAtTheScreensSizeNow) {
  const struct {
    const char* what;
    ScreenRect known;  // what SDL found at start-up
    // Zero for both screen sizes stands for unknown, and the known rectangle must then come back
    // unchanged.
    int displays, screen_w, screen_h;
    ScreenRect now;
  } cases[] = {
      {"one display, the screen shrank", {0, 0, 1280, 1024}, 1, 800, 600, {0, 0, 800, 600}},
      {"one display, the screen grew", {0, 0, 800, 600}, 1, 1600, 1200, {0, 0, 1600, 1200}},
      {"one display, unchanged", {0, 0, 1280, 1024}, 1, 1280, 1024, {0, 0, 1280, 1024}},
      {"the screen's size not known: SDL's", {0, 0, 1280, 1024}, 1, 0, 0, {0, 0, 1280, 1024}},
      {"second of two, screen unchanged", {1280, 0, 1280, 1024}, 2, 2560, 1024, {1280, 0, 1280, 1024}},
      {"second of two, cut by a narrower screen", {1280, 0, 1280, 1024}, 2, 1800, 1024, {1280, 0, 520, 1024}},
      {"first of two, cut by a lower screen", {0, 0, 1280, 1024}, 2, 2560, 768, {0, 0, 1280, 768}},
      {"second of two, cut away whole: the screen's corner", {1280, 0, 1280, 1024}, 2, 1024, 768, {0, 0, 1024, 768}},
  };
  for (const auto& c : cases) {
    const ScreenRect r = FollowedDisplay(c.known, c.displays, c.screen_w, c.screen_h);
    EXPECT_EQ(r.x, c.now.x) << c.what;
    EXPECT_EQ(r.y, c.now.y) << c.what;
    EXPECT_EQ(r.w, c.now.w) << c.what;
    EXPECT_EQ(r.h, c.now.h) << c.what;
  }
}

// Crossing one edge moves the form on both axes. At x 244 the right side is 244 + 557 = 801, past
// 800, so y goes from 262 to 131 too, though it fitted.
TEST(ScreenFollow, AFormThatWouldFallOutsideIsCentredOnItsDisplay) {
  // The launcher is 557x338; centred on 1280x1024 it is at 361, 343.
  const ScreenRect s1280{0, 0, 1280, 1024}, s800{0, 0, 800, 600}, s1024{0, 0, 1024, 768};
  const struct {
    const char* what;
    int x, y, w, h;
    ScreenRect display;
    // Half the room left, rounded down, plus the display's own origin: (3840 - 557) / 2 = 1641,
    // added to 1920.
    int to_x, to_y;
  } cases[] = {
      {"inside: stays", 361, 343, 557, 338, s1280, 361, 343},
      {"the old centre on a smaller screen: centred again", 361, 343, 557, 338, s800, 121, 131},
      {"a larger screen: stays where it was", 121, 131, 557, 338, s1024, 121, 131},
      {"flush with the right and bottom edges: stays", 243, 262, 557, 338, s800, 243, 262},
      {"one pixel past the right edge", 244, 262, 557, 338, s800, 121, 131},
      {"one pixel past the bottom edge", 243, 263, 557, 338, s800, 121, 131},
      {"past the left edge", -1, 100, 557, 338, s1024, 233, 215},
      {"past the top edge", 100, -1, 557, 338, s1024, 233, 215},
      {"larger than the display: its top-left shows", 50, 50, 1280, 1024, s800, 0, 0},
      {"a display away from the origin", 0, 0, 557, 338, {1920, -200, 3840, 2160}, 1920 + 1641, -200 + 911},
      {"a display of no size: left alone", 361, 343, 557, 338, {0, 0, 0, 0}, 361, 343},
  };
  for (const auto& c : cases) {
    // KeepOnDisplay changes the position in place, so each row's constant start is copied first.
    int x = c.x, y = c.y;
    KeepOnDisplay(x, y, c.w, c.h, c.display);
    EXPECT_EQ(x, c.to_x) << c.what;
    EXPECT_EQ(y, c.to_y) << c.what;
  }
}

// No earlier position counts here, unlike with KeepOnDisplay. A field wider than the screen would
// get (800 - 1280) / 2 = -240, and is held at the display's left edge instead.
TEST(ScreenFollow, TheWindowedPlayFieldIsCentredOnTheScreenAsItIsNow) {
  const struct {
    const char* what;
    int w, h;
    ScreenRect display;
    int x, y;
  } cases[] = {
      {"640x480 on 1280x1024", 640, 480, {0, 0, 1280, 1024}, 320, 272},
      {"640x480 on the same screen switched to 800x600", 640, 480, {0, 0, 800, 600}, 80, 60},
      {"scaled twice, as wide as the screen", 1280, 960, {0, 0, 1280, 1024}, 0, 32},
      {"larger than the screen: its top-left shows", 1280, 960, {0, 0, 800, 600}, 0, 0},
      {"a second display", 640, 480, {1280, 0, 1024, 768}, 1280 + 192, 144},
  };
  for (const auto& c : cases) {
    // No row expects -1, so a coordinate left unwritten fails the checks.
    int x = -1, y = -1;
    CentreOnDisplay(c.w, c.h, c.display, x, y);
    EXPECT_EQ(x, c.x) << c.what;
    EXPECT_EQ(y, c.y) << c.what;
  }
}

}  // namespace
