/*
 * Gives a fuzz process a scratch folder and the headless back end, then writes its input files.
 * Setup comes first, making current the folder where relative names resolve. Failed folder
 * creation, opens or writes abort the process.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "launcher/program.h"
#include "launcher/sound_hookup.h"
#include "media/sound.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fuzz {
namespace {

std::string g_folder;

void RemoveFolder() {
  std::error_code ec;
  // Error codes keep a failed clean-up from throwing during exit.
  std::filesystem::current_path("/", ec);
  std::filesystem::remove_all(g_folder, ec);
}

}  // namespace

void Setup() {
  if (!g_folder.empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  // A relative TMPDIR is passed over, since g_folder must stay valid after the directory change.
  std::string tmpl = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qmfuzzXXXXXX";
  if (mkdtemp(tmpl.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  g_folder = tmpl;
  std::atexit(RemoveFolder);
  std::filesystem::current_path(g_folder);
  setenv("XDG_CONFIG_HOME", (g_folder + "/config").c_str(), 1);
  ClearOptionSettings();
  platform::Init(platform::BackendKind::Headless);
  platform::headless::Reset();
}

const std::string& Folder() { return g_folder; }

void WriteInput(const std::string& name, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (f == nullptr) {
    std::perror(name.c_str());
    std::abort();
  }
  // Opening already truncated the file, so empty input leaves it empty.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void StartLauncher() {
  media::SoundRequest = {};
  media::SoundUnitInitialization();
  launcher::CreateForms();
  // As the program's own end does, before the form library's tables go.
  std::atexit([] {
    // Exit handlers run in reverse, so this precedes the RemoveFolder registered by an earlier
    // Setup.
    launcher::FreeForms();
    launcher::FreeEffectVoices();
    launcher::FreeMediaPlayers();
  });
  platform::headless::Reset();
}

// Unset between inputs, or one input's settings would reach the next.
void ClearOptionSettings() {
  for (const char* name : {"QM_DEVELOPER_LEVEL", "QM_DEVELOPER_MARKER", "QM_PALETTE_CAPTURE", "QM_RANKING_SERVER",
                           "QM_RANKING_TEST", "QM_IDENTITY_CODE"})
    unsetenv(name);
}

}  // namespace fuzz
