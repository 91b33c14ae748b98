// SDL's own software blitter behind plain functions, so the benchmark can
// hold our blits against it without seeing SDL.
#pragma once
#include <cstdint>

#include "platform/display.h"
#include "platform/surface.h"

namespace platform::sdl_reference {

struct RefSurface;  // an SDL surface

// An 8-bit surface holding a copy of the picture, with the palette.
RefSurface* Create8(const Surface8& picture, const Palette& palette);
// A 32-bit ARGB surface.
RefSurface* Create32(int width, int height);
void Free(RefSurface* s);

// Colour 0 of an 8-bit surface becomes transparent when it is a source.
void SetColourKeyZero(RefSurface* s);
// SDL_BlitSurface of source rectangle r to (x, y).
void Blit(RefSurface* src, Rect r, RefSurface* dst, int x, int y);
// SDL_BlitScaled of all of src onto rectangle to of dst, as SDL's software
// renderer copies a texture onto a larger window.
void BlitScaled(RefSurface* src, RefSurface* dst, Rect to);
// SDL_FillRect of rectangle r.
void Fill(RefSurface* dst, Rect r, uint32_t colour);
// Pixel row access for checks.
const uint8_t* Pixels(const RefSurface* s);
int Pitch(const RefSurface* s);

}  // namespace platform::sdl_reference
