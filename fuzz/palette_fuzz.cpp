// The palette file, read by name as start-up reads it.
#include "fuzz/fuzz_support.h"
#include "media/palette.h"
#include "media/surfaces.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  media::SpriteSurfaces.PaletteHold = 0;
  media::SpriteSurfaces.PalettesCreated = 0;
  fuzz::WriteInput(media::kPaletteFile, data, size);
  media::LoadPalette(media::kPaletteFile);
  return 0;
}
