#include "platform/sdl_renderer_choice.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/platform.h"

namespace platform::sdl {

namespace {

// A probe that takes longer than this is given up; the software renderer
// works everywhere.
constexpr int kProbeTimeoutMs = 5000;
constexpr size_t kProbeAnswerBytes = 256;
constexpr unsigned kGlRenderer = 0x1F01;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Runs in the child: the GL_RENDERER string of a hidden window's context,
// empty when GL cannot start.
std::string AskGl() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return "";
  SDL_Window* w = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (w == nullptr) return "";
  if (SDL_GL_CreateContext(w) == nullptr) return "";
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* s = get != nullptr ? get(kGlRenderer) : nullptr;
  return s != nullptr ? reinterpret_cast<const char*>(s) : "";
}

// The GL_RENDERER string as a child process sees it; empty when the child
// found no GL, failed or took too long.
std::string ProbeGlRenderer() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return "";
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return "";
  }
  if (pid == 0) {
    close(fds[0]);
    // The drivers' complaints belong to the real start, not to the probe.
    const int quiet = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    const std::string answer = AskGl();
    [[maybe_unused]] const ssize_t n = write(fds[1], answer.data(), std::min(answer.size(), kProbeAnswerBytes));
    _exit(0);  // nothing of the parent's is torn down here
  }
  close(fds[1]);
  std::string answer;
  char buf[kProbeAnswerBytes];
  const uint32_t start = SDL_GetTicks();
  for (;;) {
    const int left = kProbeTimeoutMs - static_cast<int>(SDL_GetTicks() - start);
    pollfd p{fds[0], POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0) break;
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    answer.append(buf, static_cast<size_t>(n));
    if (answer.size() >= kProbeAnswerBytes) break;
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return answer;
}

}  // namespace

bool IsSoftwareGl(const std::string& gl_renderer) {
  const std::string r = Lower(gl_renderer);
  if (r.empty()) return true;  // no GL at all
  for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "gdi generic"})
    if (r.find(cpu) != std::string::npos) return true;
  return false;
}

RendererKind ChooseRenderer() {
  const std::string asked = Lower(Setting("QM_RENDERER", "auto"));
  if (asked == "software") return RendererKind::Software;
  if (asked == "accelerated") return RendererKind::Accelerated;
  // Someone who names SDL's driver gets it.
  if (!Setting("SDL_RENDER_DRIVER", "").empty()) return RendererKind::Accelerated;
  // Drivers that show nothing need no probe.
  const std::string driver = Lower(Setting("SDL_VIDEODRIVER", ""));
  if (driver == "dummy" || driver == "offscreen") return RendererKind::Software;
  return IsSoftwareGl(ProbeGlRenderer()) ? RendererKind::Software : RendererKind::Accelerated;
}

void ApplyRenderer(RendererKind kind) {
  if (kind != RendererKind::Software) return;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // The software renderer's window picture goes to the X server directly,
  // not through a GL texture (which would load the rasteriser after all).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

unsigned RendererFlags(RendererKind kind) {
  return kind == RendererKind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
}

}  // namespace platform::sdl
