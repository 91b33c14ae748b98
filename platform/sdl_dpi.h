// Internal to platform/: the screen scale of the forms on high-DPI displays
// and where a form opens. Forms keep their own (logical) pixels; windows
// are that many times larger on the screen and their fonts are built at
// the larger size, so texts stay sharp.
#pragma once
#include <string>

namespace platform::sdl {

// The DPI at which forms are drawn one to one.
constexpr int kBaseDpi = 96;
constexpr int kMaxScreenScale = 4;
// The size the largest form may take; the scale is lowered until it fits.
constexpr int kLargestFormWidth = 640;
constexpr int kLargestFormHeight = 480;

// Whole screen pixels per form pixel for a display's DPI: halves round
// down (144 dpi stays 1, 192 is 2); no DPI (0, negative, NaN) is 1.
int ScaleForDpi(double dpi);
// The largest scale at most wanted at which a form of w x h logical pixels
// fits a display of display_w x display_h screen pixels (at least 1).
int FitScale(int wanted, int w, int h, int display_w, int display_h);
// The Xft.dpi value of an X resource string ("Xft.dpi:\t192\n..."), 0 when
// it has none.
double XftDpi(const std::string& resources);

struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// Where a form's window opens on its display, in screen pixels. A form not
// placed (Left = Top = 0) is centred; a placed one keeps its offset from the
// centre of the logical screen (screen_w x screen_h, which is what the forms
// centre themselves on), scaled, so it is centred on whichever display holds
// its owner. The window is kept on that display as far as it fits.
void PlaceOnDisplay(int left, int top, int w, int h, int scale, int screen_w, int screen_h, const ScreenRect& display,
                    int& x, int& y);

// The scale of this run: QM_SCALE (1..4) when set, else from Xft.dpi in the
// X resources, else from SDL's DPI of the first display, fitted to it.
int ChooseScreenScale();

}  // namespace platform::sdl
