// Reading Windows ".bmp" pictures onto an 8-bit surface (the developer's
// sheet export). Palette pictures keep their indexes; true-colour pictures
// take the nearest colour of the display palette.
#pragma once
#include <string>

#include "platform/surface.h"

namespace platform {

bool LoadBitmapInto(const std::string& file_name, Surface8& target, int x, int y, int width, int height);

}  // namespace platform
