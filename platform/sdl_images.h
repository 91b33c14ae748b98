// Pictures of the forms (TImage, button glyphs) as textures of one window's
// renderer, loaded once per file from the data directory.
#pragma once
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

struct Picture {
  SDL_Texture* texture = nullptr;  // null: the file is missing or unreadable
  int width = 0, height = 0;
};

class ImageCache {
 public:
  explicit ImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // A ".bmp" or ".png" picture by its bare name. A glyph takes the colour
  // of its bottom-left pixel as transparent, as button glyphs did.
  const Picture& Get(const std::string& file, bool glyph);

 private:
  SDL_Renderer* renderer_;
  std::map<std::string, Picture> cache_;
};

}  // namespace platform::sdl
