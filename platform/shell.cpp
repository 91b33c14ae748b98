#include "platform/shell.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl_ime_events.h"

extern char** environ;

namespace platform {

namespace {

const char kOpener[] = "xdg-open";

struct ShellRecord {
  std::vector<std::string> requests;
  bool fails = false;
  std::string clipboard;
};

ShellRecord& Record() {
  static ShellRecord r;
  return r;
}

// The opener runs on while the windows go on being drawn; a thread of its
// own collects it when it ends, so no finished opener lingers.
void ReapWhenDone(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) return {};
  return p.lexically_normal().string();
}

}  // namespace

bool OpenWithProgram(const std::string& program, const std::string& path) {
  // An absolute path never reads as an option of the opener.
  const std::string target = AbsolutePath(path);
  std::error_code ec;
  if (target.empty() || !std::filesystem::is_regular_file(target, ec)) return false;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  std::string arg0 = program;
  std::string arg1 = target;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  // Fails at once when the program cannot be found or started.
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  ReapWhenDone(pid);
  return true;
}

bool ShellOpen(const std::string& path) {
  if (IsHeadless()) {
    Record().requests.push_back(AbsolutePath(path));
    return !Record().fails;
  }
  return OpenWithProgram(kOpener, path);
}

void SetClipboardText(const std::string& text) {
  Record().clipboard = text;
  if (!IsHeadless()) SDL_SetClipboardText(text.c_str());
}

void CloseIme(const vcl::TForm&) {
  if (!IsHeadless()) sdl::StopTextInput();
}

namespace headless {

void ResetShell() { Record() = ShellRecord{}; }
const std::vector<std::string>& ShellOpenRequests() { return Record().requests; }
void SetShellOpenFails(bool fails) { Record().fails = fails; }
const std::string& ClipboardText() { return Record().clipboard; }

}  // namespace headless

}  // namespace platform
