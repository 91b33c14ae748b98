// What the launcher asks of the desktop around it: opening a page in the
// web browser, the clipboard, and the input method of a window.
#pragma once
#include <string>
#include <vector>

namespace vcl {
class TForm;
}

namespace platform {

// Opens a file of ours (an HTML page) in the desktop's browser. The real back
// end starts the fixed opener "xdg-open" with the file's absolute path as its
// one argument (no shell in between); false when the file is missing or the
// opener cannot be started. The headless back end only records the request.
bool ShellOpen(const std::string& path);

// The real opener: starts program (looked up on PATH) with the absolute path
// as its only argument and returns at once, so the windows stay drawn while
// the browser starts; the opener is collected when it ends. False only when
// the path is no regular file or the program cannot be found or started.
bool OpenWithProgram(const std::string& program, const std::string& path);

// Puts plain text on the clipboard.
void SetClipboardText(const std::string& text);

// Switches the window's input method off. The desktop starts and ends text
// input itself here, so nothing needs to be done.
void CloseIme(const vcl::TForm& form);

namespace headless {

// Clears the requests, the clipboard and the failure switch.
void ResetShell();
// The absolute paths ShellOpen was asked to open, in order.
const std::vector<std::string>& ShellOpenRequests();
// ShellOpen reports failure (no browser) while set.
void SetShellOpenFails(bool fails);
// The last text put on the clipboard.
const std::string& ClipboardText();

}  // namespace headless

}  // namespace platform
