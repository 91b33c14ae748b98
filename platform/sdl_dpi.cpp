/*
 * Works out the whole-number scale of the forms and turns a form's logical position into screen
 * pixels. ChooseScreenScale takes a wanted scale from the setting, the X resources or SDL, in that
 * order, and FitScale lowers it to suit the first display. Only XResources and ChooseScreenScale
 * ask SDL, so its video must be running before they are called; the rest depends on arguments
 * alone.
 */
#include "platform/sdl_dpi.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace platform::sdl {

int ScaleForDpi(double dpi) {
  if (!(dpi > 0) || !std::isfinite(dpi)) return 1;
  // The added quarter puts the step to 2 at 168 dpi: (168 + 24) / 96 is 2, while 167 still floors
  // to 1.
  const double s = std::floor((dpi + kBaseDpi / 4.0) / kBaseDpi);
  // Clamping comes before the cast, since a huge double would not fit an int.
  return static_cast<int>(std::clamp(s, 1.0, static_cast<double>(kMaxScreenScale)));
}

int FitScale(int wanted, int w, int h, int display_w, int display_h) {
  int s = std::clamp(wanted, 1, kMaxScreenScale);
  if (display_w <= 0 || display_h <= 0) return s;
  while (s > 1 && (int64_t{w} * s > display_w || int64_t{h} * s > display_h)) --s;
  return s;
}

double XftDpi(const std::string& resources) {
  static const char kKey[] = "Xft.dpi:";
  for (size_t at = 0; at < resources.size();) {
    const size_t end = std::min(resources.find('\n', at), resources.size());
    // Matches at the start of a line only, and the first match decides even when its value is
    // unusable.
    if (resources.compare(at, sizeof kKey - 1, kKey) == 0) {
      const std::string value = resources.substr(at + sizeof kKey - 1, end - at - (sizeof kKey - 1));
      char* stop = nullptr;
      const double dpi = std::strtod(value.c_str(), &stop);
      return stop != value.c_str() && dpi > 0 && std::isfinite(dpi) ? dpi : 0;
    }
    at = end + 1;
  }
  return 0;
}

void PlaceOnDisplay(int left, int top, int w, int h, int scale, int screen_w, int screen_h, const ScreenRect& display,
                    int& x, int& y) {
  const int sw = w * scale, sh = h * scale;
  const bool placed = left != 0 || top != 0;
  // Offset of the form from the spot that centres it on the logical screen.
  const int dx = placed ? left - (screen_w / 2 - w / 2) : 0;
  const int dy = placed ? top - (screen_h / 2 - h / 2) : 0;
  // A 320-wide form at left 200 on a 640-wide logical screen has dx 40; at scale 2 on a 1920-wide
  // display, x is 640 + 80 = 720.
  x = display.x + (display.w - sw) / 2 + dx * scale;
  y = display.y + (display.h - sh) / 2 + dy * scale;
  // The outer max wins when the window is wider than the display, keeping its left edge visible.
  x = std::max(display.x, std::min(x, display.x + display.w - sw));
  y = std::max(display.y, std::min(y, display.y + display.h - sh));
}

namespace {

// The X resources (what xrdb set), read through the X library SDL already
// loaded; empty when the display is not X11.
std::string XResources() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return {};
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
  if (lib == nullptr) return {};
  using OpenFn = void* (*)(const char*);
  using StringFn = char* (*)(void*);
  using CloseFn = int (*)(void*);
  auto open = reinterpret_cast<OpenFn>(dlsym(lib, "XOpenDisplay"));
  auto resources = reinterpret_cast<StringFn>(dlsym(lib, "XResourceManagerString"));
  auto close = reinterpret_cast<CloseFn>(dlsym(lib, "XCloseDisplay"));
  std::string out;
  if (open != nullptr && resources != nullptr && close != nullptr) {
    if (void* display = open(nullptr)) {
      // The string belongs to the display connection, so it is copied before the close.
      if (const char* s = resources(display)) out = s;
      close(display);
    }
  }
  dlclose(lib);
  return out;
}

}  // namespace

int ChooseScreenScale() {
  SDL_Rect bounds{0, 0, 0, 0};
  // If this fails, the zero bounds make FitScale skip the size limit.
  SDL_GetDisplayBounds(0, &bounds);
  const std::string forced = Setting("QM_SCALE", "");
  int wanted = 1;
  if (!forced.empty()) {
    wanted = std::clamp(std::atoi(forced.c_str()), 1, kMaxScreenScale);
  } else if (const double xft = XftDpi(XResources()); xft > 0) {
    wanted = ScaleForDpi(xft);
  } else {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, &hdpi, &vdpi) == 0) wanted = ScaleForDpi(hdpi);
  }
  return FitScale(wanted, kLargestFormWidth, kLargestFormHeight, bounds.w, bounds.h);
}

}  // namespace platform::sdl
