// Reading Windows ".bmp" pictures onto an 8-bit surface (the developer's
// sheet export). Palette pictures keep their indexes; true-colour pictures
// take the nearest colour of the display palette.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace platform {

// Draws at most width x height pixels of the picture with its top left at
// (x, y), clipped to the target. False, with the target untouched, when the
// file cannot be read or is not a picture we read.
bool LoadBitmapInto(const std::string& file_name, Surface8& target, int x, int y, int width, int height);
// The same from the file's bytes.
bool DrawBitmapBytes(const uint8_t* data, size_t size, Surface8& target, int x, int y, int width, int height);

}  // namespace platform
