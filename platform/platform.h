// The seam between the game and the machine. Everything the game needs from
// the operating system (window, play field, input, clock, sound, files,
// message boxes) goes through platform/. Two back ends are chosen at run
// time: the real one on SDL2 and a headless one for tests and replays.
#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace platform {

enum class BackendKind { Real, Headless };

// Chooses and starts the back end. Call once before anything else. The real
// back end fails when no display can be opened: false, with one line for the
// user (the cause and the way out) in failure.
bool Init(BackendKind kind, std::string* failure = nullptr);
// Tears the back end down (forms, windows, audio). Safe to call twice.
void Shutdown();
BackendKind Kind();
inline bool IsHeadless() { return Kind() == BackendKind::Headless; }

// Ending the program from deep inside a routine (the original halted the
// process). Thrown by Halt(); main() catches it and exits with the code,
// tests catch it to check fatal paths.
struct ProgramHalt : std::runtime_error {
  int code;
  explicit ProgramHalt(int c) : std::runtime_error("program halted"), code(c) {}
};
[[noreturn]] void Halt(int code = 0);

// The writes that must happen however the program ends once start-up has
// read the files they overwrite (scores, settings, map sums). The launcher
// registers them; a normal close, a halt, a lost display or a termination
// signal runs them, and only the first call does anything.
void SetShutdownSaves(std::function<void()> saves);
void RunShutdownSaves();

// For the program's own run, called before Init: until shut-down saves are
// registered, a termination signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) ends
// the program on the spot with exit code 128 + the signal. Start-up may be
// waiting where nothing reads the signal (a sound server that does not
// answer), and there is nothing to save yet. From the saves on, a signal
// takes the orderly way: the open box answers as Cancel, the main window
// closes, the saves are written.
void EndAtOnceUntilSavesRegistered();

// An environment setting, or fallback when unset or empty.
std::string Setting(const char* name, const std::string& fallback);

}  // namespace platform
