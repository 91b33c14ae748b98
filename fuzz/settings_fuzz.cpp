// "settei.dat": read into the launcher's controls at start-up, rebuilt from
// them and written back at shut-down.
#include "fuzz/fuzz_support.h"
#include "launcher/settings_files.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Setup();
  fuzz::StartLauncher();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::headless::Reset();
  launcher::GameSettings = {};
  fuzz::WriteInput(launcher::kSettingsFile, data, size);
  launcher::ReadSettingsFile();
  launcher::BuildSettingsImage();
  launcher::WriteSettingsFile();
  return 0;
}
