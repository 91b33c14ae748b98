// The map-checksum file: read at start-up, checked against each stage's map
// (none here, so each sum is compared with an empty map), written back at
// shut-down and read again unchanged.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "game/map_edit.h"
#include "game/play_state.h"
#include "launcher/settings_files.h"
#include "launcher/startup.h"
#include "media/play_window.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  launcher::MapChecksums = {};
  game::ExpectedMapSums = {};
  launcher::DeveloperLevel = 0;
  fuzz::WriteInput(launcher::kMapChecksumFile, data, size);
  launcher::ReadMapChecksumFile();
  for (int32_t stage : {-1, 1, 2, 3, 4}) {
    media::QuitRequested = 0;
    game::LoadStageMap(stage);
  }
  const launcher::MapChecksumsRecord read = launcher::MapChecksums;
  launcher::WriteMapChecksumFile();
  launcher::MapChecksums = {};
  launcher::ReadMapChecksumFile();
  if (std::memcmp(&read, &launcher::MapChecksums, sizeof read) != 0) std::abort();
  return 0;
}
