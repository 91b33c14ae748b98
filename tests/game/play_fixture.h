// The launcher window on the headless back end, in a temporary folder that
// holds a copy of the game's data files, ready to press the start button.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "launcher/main_form.h"
#include "launcher/program.h"
#include "launcher/settings_files.h"
#include "launcher/sound_hookup.h"
#include "media/play_window.h"
#include "media/surfaces.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "test_util.h"

namespace testutil {

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Init(platform::BackendKind::Headless);
    platform::headless::Reset();
    for (const auto& e : std::filesystem::directory_iterator(DataDir())) {
      const auto ext = e.path().extension().string();
      // The generated data only: settings, scores and markers a person's
      // session may have left in the folder are not the test's.
      const auto name = e.path().filename().string();
      if (ext == ".ord" || ext == ".ORD" || ext == ".pal" || ext == ".map" || name == "zubst.dat" ||
          ext == ".wav" || ext == ".mid")
        dir_.CopyFromData(name);
    }
    // As start-up does: the stage maps are checked against these sums.
    launcher::ReadMapChecksumFile();
    // The program's own start-up: forms, settings, scores, map sums, voices.
    launcher::CreateForms();
    // The games start at once, as with the developer box "NO TITLE"; the
    // title screen has tests of its own.
    Form1->CheckBox6.SetChecked(true);
    platform::headless::Reset();  // forget start-up's message boxes and presents
  }
  void TearDown() override {
    platform::headless::SetPumpHook(nullptr);
    platform::headless::SetPresentHook(nullptr);
    launcher::FreeForms();
    // As shut-down does: a voice still sounding must not outlive the back end.
    launcher::FreeEffectVoices();
    vcl::Application.MainForm = nullptr;
  }

  TempDir dir_;
};

}  // namespace testutil
