// Loading and saving ".ORD" sprite sheets (the codec is in ord_codec.h).
#pragma once
#include <cstdint>
#include <string>

#include "media/ord_codec.h"

namespace media {

// Mode 2: decode into ImageBuffer 0 and copy into ImageSurfaces[index].
// Mode 3: decode into ImageBuffer[index].
void LoadOrdFile(const std::string& file_name, int index, int mode);
// Encodes the whole work surface into a new file.
void SaveSurfaceAsOrd(const std::string& file_name);

}  // namespace media
