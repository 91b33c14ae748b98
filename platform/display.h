// The play field: an exclusive 640x480 picture in 256 palette colours shown
// in the launcher's own window. The media layer builds its surfaces on this.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/surface.h"

namespace vcl { class TForm; }

namespace platform {

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
using Palette = std::array<PaletteEntry, 256>;

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// Opens the display device. False when no display can be had (headless:
// when a test asked for the failure).
bool DisplayCreate();
// Takes the form's window over as the play field: borderless full screen (or
// a window when QM_WINDOWED=1), 640x480, 8 bits.
void DisplayTakeWindow(vcl::TForm& form);
// Gives the window back to the form library.
void DisplayRelease();
bool DisplayIsOpen();

// New surfaces of the back end's pitch.
std::unique_ptr<Surface8> CreateSurface(int width, int height);

// The colours the play field shows from the next presentation on.
void SetDisplayPalette(const Palette& entries);
// The colours currently on screen.
Palette GetDisplayPalette();

// Shows the 8-bit picture through the palette, scaled to the window with 4:3
// kept. Never waits for the vertical blank; failures are ignored.
void PresentSurface(const Surface8& picture);

// Mouse pointer. ShowCursor keeps a display count like the original.
int ShowCursor(bool show);
void GetCursorPos(int& x, int& y);
void SetCursorPos(int x, int y);

}  // namespace platform
