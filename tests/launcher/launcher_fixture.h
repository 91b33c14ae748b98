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
#include "media/sound.h"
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

// A silent effect recording: 100 header bytes, samples, a 400-byte tail.
inline void WriteSilentRecording(const std::string& name) {
  std::vector<uint8_t> bytes(100, 0);
  bytes.insert(bytes.end(), 200, 128);
  bytes.insert(bytes.end(), 400, 0);
  WriteBytes(name, bytes);
}

// A one-track MIDI piece: a single short note.
inline void WriteShortMidi(const std::string& name) {
  const std::vector<uint8_t> track = {0x00, 0xC0, 0x00, 0x00, 0x90, 60,   100,  0x83,
                                      0x60, 0x80, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
  std::vector<uint8_t> f = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k',
                            0,   0,   0,   static_cast<uint8_t>(track.size())};
  f.insert(f.end(), track.begin(), track.end());
  WriteBytes(name, f);
}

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
    media::SoundRequest = {};
    media::SoundUnitInitialization();
    game::TraceState = {};
  }
  void TearDown() override {
    platform::headless::SetPumpHook(nullptr);
    platform::headless::SetMessageBoxHook(nullptr);
    launcher::FreeForms();
    // The voices and the player go before the sound device at exit.
    launcher::FreeEffectVoices();
    launcher::FreeMediaPlayers();
  }

  // Start-up as the program runs it, with a playable "init.mid" and every
  // effect recording unless asked otherwise; without the music all sound is
  // off and no recording is opened.
  void Start(bool with_music = true) {
    if (with_music) {
      WriteShortMidi("init.mid");
      for (int n = 1; n <= media::kSeVoiceCount; ++n) WriteSilentRecording(media::SeFileName(n));
      for (int k = 1; k <= media::kVoiceClipCount; ++k) WriteSilentRecording(media::VoiceClipFileName(k));
    }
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
