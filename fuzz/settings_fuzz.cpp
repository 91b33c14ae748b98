// "settei.dat": read into the launcher's controls at start-up, rebuilt from
// them and written back at shut-down; the play's reads of those controls.
#include "fuzz/fuzz_support.h"
#include "game/frame_loop.h"
#include "launcher/main_form.h"
#include "launcher/settings_files.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  fuzz::StartLauncher();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::headless::Reset();
  launcher::GameSettings = {};
  fuzz::WriteInput(launcher::kSettingsFile, data, size);
  launcher::ReadSettingsFile();
  // What the play reads from the controls as a game starts.
  const int speed = Form1->ComboBox2.ItemIndex;
  if (speed < 0 || speed >= launcher::kGameSpeedEntries) __builtin_trap();
  game::FramePeriodForSpeed(speed);
  if (Form1->ScrollBar2.Position() < Form1->ScrollBar2.Min || Form1->ScrollBar2.Position() > Form1->ScrollBar2.Max) __builtin_trap();
  launcher::BuildSettingsImage();
  launcher::WriteSettingsFile();
  return 0;
}
