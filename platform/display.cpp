/*
 * Forwards display, pointer, message box and joystick calls to the current back end, and keeps the
 * palette, the open flag and the pointer count itself. DisplayTakeWindow sets the flag that
 * PresentSurface and DisplayRelease test, so pictures presented before it or after a release are
 * dropped.
 */
#include "platform/display.h"

#include "platform/backend.h"
#include "platform/joystick.h"
#include "platform/msgbox.h"

namespace platform {

namespace {
Palette g_palette{};
bool g_open = false;
int g_cursor_count = 0;  // >= 0 shows the pointer, as the original counted
}  // namespace

namespace detail {
// Resets these variables only; the back end is not called.
void ResetDisplayState() {
  g_palette = {};
  g_open = false;
  g_cursor_count = 0;
}
int CursorCount() { return g_cursor_count; }
}  // namespace detail

bool DisplayCreate() { return detail::Current().DisplayCreate(); }

void DisplayTakeWindow(vcl::TForm& form) {
  detail::Current().DisplayTakeWindow(form);
  g_open = true;
}

void DisplayRelease() {
  // Makes a second release, or one with no window taken, do nothing.
  if (!g_open) return;
  detail::Current().DisplayRelease();
  g_open = false;
}

bool DisplayIsOpen() { return g_open; }

std::unique_ptr<Surface8> CreateSurface(int width, int height) {
  return std::make_unique<Surface8>(width, height);
}

void SetDisplayPalette(const Palette& entries) { g_palette = entries; }
Palette GetDisplayPalette() { return g_palette; }

void PresentSurface(const Surface8& picture) {
  if (g_open) detail::Current().Present(picture, g_palette);
}

// Calls nest: from 0, two hides give -2, and the pointer returns only after two shows bring the
// count back to 0.
int ShowCursor(bool show) {
  g_cursor_count += show ? 1 : -1;
  detail::Current().CursorVisible(g_cursor_count >= 0);
  return g_cursor_count;
}

void GetCursorPos(int& x, int& y) { detail::Current().GetCursorPos(x, y); }
void SetCursorPos(int x, int y) { detail::Current().SetCursorPos(x, y); }

int MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return detail::Current().MessageBox(text, caption, flags);
}

void ShowMessage(const std::string& text) {
  MessageBox(text, vcl::Application.Title, MB_OK);
}

void MessageBeep() { detail::Current().Beep(); }

unsigned joyGetPos(unsigned id, JoyInfo* info) {
  // Only ids 0 and 1 reach the back end.
  if (id > 1) return JOYERR_PARMS;
  return detail::Current().JoyGetPos(id, info);
}

// The threshold is ignored; a valid id just reports success.
unsigned joySetThreshold(unsigned id, unsigned) { return id > 1 ? JOYERR_PARMS : JOYERR_NOERROR; }

}  // namespace platform
