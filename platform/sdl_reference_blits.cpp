/*
 * Wraps SDL surfaces and their software blits in plain functions. Create8 and Create32 return a
 * wrapper that owns its surface, or null when SDL cannot make one, and Free releases both. The
 * other functions read the wrapper at once, so they need a non-null one.
 */
#include "platform/sdl_reference_blits.h"

#include <SDL.h>

#include <cstring>

namespace platform::sdl_reference {

struct RefSurface {
  SDL_Surface* s;
};

RefSurface* Create8(const Surface8& picture, const Palette& palette) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 8, SDL_PIXELFORMAT_INDEX8);
  if (s == nullptr) return nullptr;
  SDL_Color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue, 255};
  SDL_SetPaletteColors(s->format->palette, colours, 0, 256);
  auto* d = static_cast<uint8_t*>(s->pixels);
  // Copied row by row because SDL may pad its rows, so the two pitches can differ.
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(d + static_cast<size_t>(y) * s->pitch, picture.Pixels() + static_cast<size_t>(y) * picture.Pitch(),
                static_cast<size_t>(picture.Width()));
  return new RefSurface{s};
}

RefSurface* Create32(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  return s == nullptr ? nullptr : new RefSurface{s};
}

void Free(RefSurface* s) {
  if (s == nullptr) return;
  SDL_FreeSurface(s->s);
  delete s;
}

void SetColourKeyZero(RefSurface* s) { SDL_SetColorKey(s->s, SDL_TRUE, 0); }

void Blit(RefSurface* src, Rect r, RefSurface* dst, int x, int y) {
  SDL_Rect sr{r.left, r.top, r.right - r.left, r.bottom - r.top};
  // SDL takes only the position from this rectangle; the size comes from the source.
  SDL_Rect dr{x, y, 0, 0};
  SDL_BlitSurface(src->s, &sr, dst->s, &dr);
}

// The blend mode set here stays on src for later blits.
void BlitScaled(RefSurface* src, RefSurface* dst, Rect to) {
  SDL_Rect dr{to.left, to.top, to.right - to.left, to.bottom - to.top};
  // Copied, not blended, as the field's texture is.
  SDL_SetSurfaceBlendMode(src->s, SDL_BLENDMODE_NONE);
  SDL_BlitScaled(src->s, nullptr, dst->s, &dr);
}

// The colour is a raw pixel value in dst's format: 0xAARRGGBB on a surface from Create32, a
// palette index on one from Create8.
void Fill(RefSurface* dst, Rect r, uint32_t colour) {
  SDL_Rect dr{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_FillRect(dst->s, &dr, colour);
}

const uint8_t* Pixels(const RefSurface* s) { return static_cast<const uint8_t*>(s->s->pixels); }
int Pitch(const RefSurface* s) { return s->s->pitch; }

}  // namespace platform::sdl_reference
