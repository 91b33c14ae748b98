/*
 * Turns a fuzzing process into one that works inside its own temporary folder, and hands it inputs
 * there as files. Setup comes first: it rewrites the arguments while the starting folder is still
 * current, then changes folder and brings up the platform. WriteInput and the launcher's start-up
 * resolve relative names against that folder afterwards. The folder's path is kept in one shared
 * string, which the exit handler uses to delete it.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "launcher/program.h"
#include "launcher/sound_hookup.h"
#include "media/sound.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fuzz {
namespace {

// Empty until Setup has made the folder, so it also tells a repeated Setup to do nothing.
std::string g_folder;

// Steps out of the folder before deleting it; the error codes keep a failure from throwing during
// exit.
void RemoveFolder() {
  std::error_code ec;
  std::filesystem::current_path("/", ec);
  std::filesystem::remove_all(g_folder, ec);
}

// libFuzzer's flags whose value is a path.
constexpr const char* kPathFlags[] = {"artifact_prefix", "exact_artifact_path", "dict",
                                      "merge_control_file", "features_dir", "mutation_graph_file",
                                      "data_flow_trace", "collect_data_flow"};

// With cwd "/w", "a/b" becomes "/w/a/b", "/x" stays as it is and an empty path becomes "/w/".
std::string Absolute(const std::string& cwd, const std::string& path) {
  if (path.empty()) return cwd + "/";
  return path[0] == '/' ? path : cwd + "/" + path;
}

// The arguments with every path in them absolute, as libFuzzer reads them
// after the change of folder; a crash file goes to the starting folder by
// default, as it would without the change.
void AbsoluteArguments(int* argc, char*** argv) {
  // Static because argv keeps pointing into these strings after the function returns.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  if (argc == nullptr || argv == nullptr || *argv == nullptr) return;
  std::error_code ec;
  const std::string cwd = std::filesystem::current_path(ec).string();
  if (ec) return;
  bool has_prefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string a = (*argv)[i];
    if (i == 0) {
      // libFuzzer refuses a changed program name.
    } else if (a.empty() || a[0] != '-') {
      a = Absolute(cwd, a);  // an input file or a corpus folder
    } else if (a.size() > 1 && a[1] != '-') {
      const size_t eq = a.find('=');
      const std::string name = a.substr(1, eq == std::string::npos ? std::string::npos : eq - 1);
      if (eq != std::string::npos) {
        const std::string value = a.substr(eq + 1);
        for (const char* flag : kPathFlags)
          if (name == flag) a = "-" + name + "=" + Absolute(cwd, value);
        if (name == "seed_inputs") {
          // A comma-separated list, or @FILE naming a file that holds one.
          std::string list;
          size_t from = 0;
          if (!value.empty() && value[0] == '@') {
            list = "@" + Absolute(cwd, value.substr(1));
          } else {
            // An entry with no comma after it ends at the value's size, and the step past that
            // ends the loop. With cwd "/w", "a,b" becomes "/w/a,/w/b".
            while (from <= value.size()) {
              const size_t comma = std::min(value.find(',', from), value.size());
              if (!list.empty()) list += ",";
              if (comma > from) list += Absolute(cwd, value.substr(from, comma - from));
              from = comma + 1;
            }
          }
          a = "-seed_inputs=" + list;
        }
      }
      if (name == "artifact_prefix" || name == "exact_artifact_path") has_prefix = true;
    }
    args.push_back(a);
  }
  if (!has_prefix) args.push_back("-artifact_prefix=" + cwd + "/");
  // Pointers are taken only once args is complete, since a later push_back could move the strings.
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
}

}  // namespace

void Setup(int* argc, char*** argv) {
  if (!g_folder.empty()) return;
  AbsoluteArguments(argc, argv);
  const char* tmp = std::getenv("TMPDIR");
  std::string tmpl = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/qmfuzzXXXXXX";
  // mkdtemp replaces the X's in place, so tmpl then holds the real path.
  if (mkdtemp(tmpl.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  g_folder = tmpl;
  // Exit handlers run in reverse order, so cleanup that StartLauncher registers later runs while
  // the folder still exists.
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
  // An empty input skips the write and leaves an empty file.
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

void StartLauncher() {
  media::SoundRequest = {};
  media::SoundUnitInitialization();
  launcher::CreateForms();
  // As the program's own end does, before the form library's tables go.
  std::atexit([] {
    launcher::FreeForms();
    launcher::FreeEffectVoices();
    launcher::FreeMediaPlayers();
  });
  platform::headless::Reset();
}

void ClearOptionSettings() {
  for (const char* name : {"QM_DEVELOPER_LEVEL", "QM_DEVELOPER_MARKER", "QM_PALETTE_CAPTURE", "QM_RANKING_SERVER",
                           "QM_RANKING_TEST", "QM_IDENTITY_CODE"})
    unsetenv(name);
}

}  // namespace fuzz
