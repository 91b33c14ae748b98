// The size a window has on the X server, and the size of the screen it is
// on. SDL's own idea of both follows what was asked for or what it found at
// start-up: a window that no window manager made full screen keeps its old
// size, and a screen resized later (xrandr) keeps its old size in SDL.
#pragma once

#include "platform/sdl_dpi.h"

struct SDL_Window;

namespace platform::sdl {

// False when it cannot be told (not an X window, no libX11).
bool ServerWindowSize(SDL_Window* window, int& width, int& height);
// The size of the X screen (its root window) that holds window, now.
bool ServerScreenSize(SDL_Window* window, int& width, int& height);

// The bounds of a display as they are now: known is what SDL reports for it
// (found at start-up), displays how many SDL knows, screen_w x screen_h the
// X screen's size now (0: not known). A lone display is the whole screen;
// one of several is cut to the screen, as far as anything of it is left.
ScreenRect FollowedDisplay(const ScreenRect& known, int displays, int screen_w, int screen_h);

// Where a window of w x h at (x, y) goes so that it shows on display: it
// stays where it is when it lies wholly on the display, else it is centred
// on it (its top-left on the display when it is the larger).
void KeepOnDisplay(int& x, int& y, int w, int h, const ScreenRect& display);
// Where a window of w x h is centred on display (its top-left on the
// display when it is the larger).
void CentreOnDisplay(int w, int h, const ScreenRect& display, int& x, int& y);

}  // namespace platform::sdl
