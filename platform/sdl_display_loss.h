// Losing the display (the X server ends, the user logs out) ends the
// program at once after the shut-down saves, with no further call on the
// dead connection: Xlib's own handler would call exit(), and the teardown
// at exit would wait on that connection for ever.
#pragma once

namespace platform::detail {

// The exit status of a program whose display went away.
constexpr int kDisplayLostExitCode = 3;

// Installs the handler Xlib calls when the connection to the X server
// breaks. Does nothing when SDL does not use X11.
void WatchForDisplayLoss();

// True once the display has gone; a message box then writes its text to the
// standard error instead of opening a window.
bool DisplayLost();

}  // namespace platform::detail
