// The launcher on the headless back end in a fresh temporary folder, with
// its own identity folder and no options from the environment.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/trace.h"
#include "launcher/himitsu.h"
#include "launcher/machine_id.h"
#include "launcher/main_form.h"
#include "launcher/menu.h"
#include "launcher/options.h"
#include "launcher/program.h"
#include "launcher/score_table.h"
#include "launcher/settings_files.h"
#include "launcher/sound_hookup.h"
#include "launcher/startup.h"
#include "launcher/tr.h"
#include "platform/forms.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/platform.h"
#include "test_util.h"

namespace testutil {

inline void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
  std::ofstream f(name, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void Touch(const std::string& name) { WriteBytes(name, {'x'}); }

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Init(platform::BackendKind::Headless);
    platform::headless::Reset();
    setenv("XDG_CONFIG_HOME", (dir_.path() + "/config").c_str(), 1);
    for (const char* name : {"QM_DEVELOPER_LEVEL", "QM_DEVELOPER_MARKER", "QM_RANKING_SERVER",
                             "QM_RANKING_TEST", "QM_IDENTITY_CODE"})
      unsetenv(name);
    launcher::GameSettings = {};
    launcher::MapChecksums = {};
    launcher::HighScoreTable = {};
    launcher::MoreBackSurfaces = 0;
    launcher::SetMusicOff(0);
    game::TraceState = {};
  }
  void TearDown() override {
    platform::headless::SetPumpHook(nullptr);
    platform::headless::SetMessageBoxHook(nullptr);
    launcher::FreeForms();
  }

  // Start-up as the program runs it, with "init.mid" present unless asked
  // otherwise, so no sound warning is shown.
  void Start(bool with_music = true) {
    if (with_music) Touch("init.mid");
    launcher::CreateForms();
  }

  // Runs the message pump once, the clock advanced by ms first.
  static void Pump(uint32_t ms = 0) {
    platform::headless::AdvanceClock(ms);
    vcl::Application.ProcessMessages();
  }

  TempDir dir_;
};

}  // namespace testutil
