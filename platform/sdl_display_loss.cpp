#include "platform/sdl_display_loss.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/platform.h"

namespace platform::detail {

namespace {

std::atomic<bool> g_display_lost{false};

void Say(const char* text) {
  size_t n = 0;
  while (text[n] != '\0') ++n;
  if (write(STDERR_FILENO, text, n) < 0) { /* nowhere left to say it */ }
}

// Runs on the thread whose X call found the connection broken, inside
// Xlib; it must not return, or Xlib exits through the static teardown.
int OnDisplayLost(Display*) {
  g_display_lost = true;
  Say("quillmere: the connection to the display was lost; saving and ending\n");
  try {
    RunShutdownSaves();
  } catch (...) {
    Say("quillmere: the shut-down saves failed\n");
  }
  _exit(kDisplayLostExitCode);
}

}  // namespace

void WatchForDisplayLoss() {
  // A write to a dead connection must come back to Xlib as an error, not
  // end the program by SIGPIPE before the saves.
  std::signal(SIGPIPE, SIG_IGN);
  // SDL loads Xlib itself; the handler goes into that same copy, found
  // without loading anything new.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using SetHandler = XIOErrorHandler (*)(XIOErrorHandler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler")); set != nullptr) set(OnDisplayLost);
  dlclose(xlib);
}

bool DisplayLost() { return g_display_lost; }

}  // namespace platform::detail
