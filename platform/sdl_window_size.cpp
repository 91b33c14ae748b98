#include "platform/sdl_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

namespace platform::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);

// SDL has libX11 loaded already; asking it for the function keeps the
// program's own link free of X.
GetGeometry XGetGeometryFn() {
  static GetGeometry get = [] {
    void* x11 = SDL_LoadObject("libX11.so.6");
    return x11 != nullptr ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(x11, "XGetGeometry")) : nullptr;
  }();
  return get;
}

// The geometry of the window's X window (root: its screen's root window).
bool Geometry(SDL_Window* window, bool root, int& width, int& height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const GetGeometry get = XGetGeometryFn();
  if (get == nullptr) return false;
  Window root_window;
  int x, y;
  unsigned w, h, border, depth;
  Display* display = info.info.x11.display;
  if (get(display, info.info.x11.window, &root_window, &x, &y, &w, &h, &border, &depth) == 0) return false;
  if (root && get(display, root_window, &root_window, &x, &y, &w, &h, &border, &depth) == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

bool ServerWindowSize(SDL_Window* window, int& width, int& height) { return Geometry(window, false, width, height); }
bool ServerScreenSize(SDL_Window* window, int& width, int& height) { return Geometry(window, true, width, height); }
#else
bool ServerWindowSize(SDL_Window*, int&, int&) { return false; }
bool ServerScreenSize(SDL_Window*, int&, int&) { return false; }
#endif

ScreenRect FollowedDisplay(const ScreenRect& known, int displays, int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0) return known;
  if (displays <= 1) return {0, 0, screen_w, screen_h};
  const int x0 = std::max(known.x, 0), y0 = std::max(known.y, 0);
  const int x1 = std::min(known.x + known.w, screen_w), y1 = std::min(known.y + known.h, screen_h);
  // A display cut away whole (the screen shrank past it): the screen's
  // corner, as large as the display was where the screen allows.
  if (x1 <= x0 || y1 <= y0) return {0, 0, std::min(known.w, screen_w), std::min(known.h, screen_h)};
  return {x0, y0, x1 - x0, y1 - y0};
}

void KeepOnDisplay(int& x, int& y, int w, int h, const ScreenRect& display) {
  if (display.w <= 0 || display.h <= 0) return;
  const bool inside = x >= display.x && y >= display.y && x + w <= display.x + display.w &&
                      y + h <= display.y + display.h;
  if (!inside) CentreOnDisplay(w, h, display, x, y);
}

void CentreOnDisplay(int w, int h, const ScreenRect& display, int& x, int& y) {
  x = std::max(display.x, display.x + (display.w - w) / 2);
  y = std::max(display.y, display.y + (display.h - h) / 2);
}

}  // namespace platform::sdl
