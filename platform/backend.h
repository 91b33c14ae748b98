// Internal to platform/: what each back end provides. The public headers
// (clock, display, forms, files, msgbox, joystick, audio) forward to it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/forms.h"
#include "platform/joystick.h"

namespace platform::detail {

struct InputEvent {
  enum Type { KeyDown, KeyUp, FocusLost, CloseWindow } type = KeyDown;
  uint16_t vk = 0;
  vcl::TShiftState shift = 0;
  vcl::TForm* form = nullptr;  // the window it came from; null: the active one
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual uint32_t Ticks() = 0;
  virtual void Idle(uint32_t ms) = 0;
  // Sleeps until input or a window event arrives, or ms pass. The headless
  // clock steps one millisecond, as the loops that call this always did.
  virtual void WaitForInput(uint32_t ms) {
    (void)ms;
    Idle(1);
  }

  // Input and window events since the last call.
  virtual void PollEvents(std::vector<InputEvent>& out) = 0;
  // Forms appear, change (caption, border, state, size) and disappear.
  virtual void FormShown(vcl::TForm& form) = 0;
  virtual void FormHidden(vcl::TForm& form) = 0;
  // Draws every visible form that is not the play field.
  virtual void RenderForms() = 0;

  virtual bool DisplayCreate() = 0;
  virtual void DisplayTakeWindow(vcl::TForm& form) = 0;
  virtual void DisplayRelease() = 0;
  virtual void Present(const Surface8& picture, const Palette& palette) = 0;

  virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  virtual void Beep() = 0;

  virtual void GetCursorPos(int& x, int& y) = 0;
  virtual void SetCursorPos(int x, int y) = 0;
  virtual void CursorVisible(bool visible) = 0;

  virtual unsigned JoyGetPos(unsigned id, JoyInfo* info) = 0;
};

Backend& Current();
void ResetDisplayState();
int CursorCount();
Backend* MakeHeadlessBackend();
// Null when no video device can be opened; why is then in `why`.
Backend* MakeSdlBackend(std::string& why);

}  // namespace platform::detail
