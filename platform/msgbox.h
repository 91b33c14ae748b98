// Modal message boxes. Texts are UTF-8 (the launcher's Japanese texts).
#pragma once
#include <string>

namespace platform {

constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                   MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

// Shows the box and waits for an answer; returns the button pressed.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
// The form library's ShowMessage: an OK box captioned with the application title.
void ShowMessage(const std::string& text);
// Short error sounds (MessageBeep, Beep).
void MessageBeep();

}  // namespace platform
