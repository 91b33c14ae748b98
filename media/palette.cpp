/*
 * Moves the 256-colour palette between a file, SpriteSurfaces.PaletteEntries and the display.
 * Loading fills the entries from the file and shows them; saving goes the other way and replaces
 * the entries with the display's current palette. Both use the same byte order, so saved bytes
 * mean the same when loaded. A PaletteHold of 1 makes loading do nothing.
 */
#include "media/palette.h"

#include <cstdint>

#include "media/surfaces.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace media {

const char* const kPaletteFile = "pal256a.pal";

std::string PaletteCaptureFile() { return platform::Setting("QM_PALETTE_CAPTURE", "pal_cap.pal"); }

void LoadPalette(const std::string& file_name) {
  auto& ss = SpriteSurfaces;
  if (ss.PaletteHold == 1) return;
  // Zeroed first, so entries beyond the end of a short file come out black.
  uint8_t bytes[kPaletteReadLimit] = {};
  size_t got = 0;
  if (!platform::ReadFileBounded(file_name, bytes, sizeof bytes, got)) {
    const std::string msg = "FILE NOT FOUND " + file_name;
    FatalMediaError(DesktopRestore::Window, msg.c_str());
  }
  for (int i = 0; i < kPaletteEntries; ++i) {
    auto& e = ss.PaletteEntries[i];
    // Entry 2 takes bytes 6, 7 and 8 as red, blue and green.
    e.red = bytes[3 * i];
    e.blue = bytes[3 * i + 1];
    e.green = bytes[3 * i + 2];
    e.flags = 0;
  }
  // The new palette object replaces the old one.
  ss.PlayPalette = true;
  ++ss.PalettesCreated;
  platform::SetDisplayPalette(ss.PaletteEntries);
}

void SaveSystemPalette() {
  platform::MessageBeep();
  auto& ss = SpriteSurfaces;
  ss.PaletteEntries = platform::GetDisplayPalette();
  uint8_t bytes[kPaletteFileBytes];
  for (int i = 0; i < kPaletteEntries; ++i) {
    bytes[3 * i] = ss.PaletteEntries[i].red;
    bytes[3 * i + 1] = ss.PaletteEntries[i].blue;
    bytes[3 * i + 2] = ss.PaletteEntries[i].green;
  }
  platform::SaveFile(PaletteCaptureFile(), bytes, sizeof bytes, platform::WriteMode::KeepTail);
}

}  // namespace media
