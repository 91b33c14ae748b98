// The palette file: 256 entries of red, blue, green (in that order).
#pragma once
#include <string>

namespace media {

constexpr int kPaletteEntries = 256;
constexpr int kPaletteFileBytes = 768;
constexpr int kPaletteReadLimit = 1000;
extern const char* const kPaletteFile;  // "pal256a.pal"

// Where SaveSystemPalette writes (setting QM_PALETTE_CAPTURE).
std::string PaletteCaptureFile();

void LoadPalette(const std::string& file_name);
void SaveSystemPalette();

}  // namespace media
