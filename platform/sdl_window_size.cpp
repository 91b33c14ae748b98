/*
 * Asks the X server itself for a window's size, through the X handles SDL keeps and an
 * XGetGeometry looked up at run time; width and height are written only on success.
 */
#include "platform/sdl_window_size.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::sdl {

bool ServerWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo rejects a struct whose version was not filled in first.
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // SDL has libX11 loaded already; asking it for the function keeps the
  // program's own link free of X.
  using GetGeometry = int (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*);
  // Looked up once; a failed lookup is kept too, so later calls return false without retrying.
  static GetGeometry get = [] {
    void* x11 = SDL_LoadObject("libX11.so.6");
    return x11 != nullptr ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(x11, "XGetGeometry")) : nullptr;
  }();
  if (get == nullptr) return false;
  Window root;
  int x, y;
  unsigned w, h, border, depth;
  if (get(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth) == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
#else
  (void)window, (void)width, (void)height;
  return false;
#endif
}

}  // namespace platform::sdl
