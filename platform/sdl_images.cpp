/*
 * Loads PNG and BMP files into SDL textures and keeps them by name. ImageCache::Get answers from
 * the cache or decodes the file to RGBA, clears the background of a glyph, and uploads the result
 * through the renderer. Failures are kept too, as entries without a texture.
 */
#include "platform/sdl_images.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "platform/files.h"

namespace platform::sdl {

namespace {
// The suffix must be given in lower case, as only the characters of s are lowered.
bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// The picture as 32-bit RGBA, or null.
SDL_Surface* LoadRgba(const std::string& path) {
  SDL_Surface* loaded = nullptr;
  if (EndsWithNoCase(path, ".png")) {
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (px == nullptr) return nullptr;
    loaded = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Copied row by row, because the surface's pitch may be larger than w * 4.
    if (loaded != nullptr)
      for (int y = 0; y < h; ++y)
        std::copy_n(px + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4,
                    static_cast<uint8_t*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch);
    stbi_image_free(px);
    return loaded;
  }
  loaded = SDL_LoadBMP(path.c_str());
  if (loaded == nullptr) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

void ClearCornerColour(SDL_Surface* s) {
  if (s->w <= 0 || s->h <= 0) return;
  auto row = [s](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch); };
  // The bottom-left pixel is the key, copied by value because the loop clears that pixel too. The
  // match covers all four bytes, alpha included, and clears equal pixels anywhere in the picture,
  // not just those joined to the corner.
  const uint32_t key = row(s->h - 1)[0];
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (row(y)[x] == key) row(y)[x] = 0;
}
}  // namespace

ImageCache::~ImageCache() {
  for (auto& [name, p] : cache_)
    if (p.texture != nullptr) SDL_DestroyTexture(p.texture);
}

const Picture& ImageCache::Get(const std::string& file, bool glyph) {
  // The prefix keeps the two forms of one file apart, since their pixels differ.
  const std::string key = (glyph ? "glyph:" : "") + file;
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  // The entry is made before loading, so a missing or unreadable file is tried once and later
  // calls get the same empty picture.
  Picture& p = cache_[key];
  if (file.empty()) return p;
  SDL_Surface* s = LoadRgba(ResolveName(file));
  if (s == nullptr) return p;
  if (glyph) ClearCornerColour(s);
  p.texture = SDL_CreateTextureFromSurface(renderer_, s);
  if (p.texture != nullptr) {
    // Blending lets the pixels cleared to zero alpha show what lies beneath.
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    p.width = s->w;
    p.height = s->h;
  }
  // The texture holds its own copy of the pixels, so the surface can go.
  SDL_FreeSurface(s);
  return p;
}

}  // namespace platform::sdl
