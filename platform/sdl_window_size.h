// The size a window has on the X server. SDL's own idea of it follows what
// was asked for, which is wrong where no window manager answers a full-screen
// request: the window then keeps its old size.
#pragma once

struct SDL_Window;

namespace platform::sdl {

// False when it cannot be told (not an X window, no libX11).
bool ServerWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace platform::sdl
