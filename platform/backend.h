// Internal to platform/: what each back end provides. The public headers
// (clock, display, forms, files, msgbox, joystick, audio) forward to it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/forms.h"
#include "platform/joystick.h"

namespace platform::detail {

struct InputEvent {
  enum Type { KeyDown, KeyUp, FocusLost, CloseWindow, Click } type = KeyDown;
  uint16_t vk = 0;
  vcl::TShiftState shift = 0;
  vcl::TForm* form = nullptr;  // the window it came from; null: the active one
  vcl::TControl* control = nullptr;  // Click: the control clicked
};

// What the user's clicks do, found while the forms are drawn.
using ClickList = std::vector<std::function<void()>>;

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
  // Hands over the clicks found by the drawing just done, in order; the
  // form library runs them (see TApplication::ProcessMessages).
  virtual void TakeClicks(ClickList& out) { (void)out; }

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

// A termination signal (SIGTERM, SIGINT, SIGHUP, SIGQUIT) has come: every
// message box, open or still to come, answers at once as its Cancel or No
// would.
bool TerminationRequested();
// True once per signal: the message pump turns it into a close of the main
// window, which runs the normal shut-down with its saves.
bool TakeTerminationClose();
// Forgets a signal (the headless back end's reset, for tests).
void ClearTermination();
// Drops the input and clicks a pump left for the next one (the same).
void ForgetPendingInput();
// What a message box of these flags answers when it is dismissed without a
// choice: Cancel, No, or OK for a box with nothing else.
int DismissedAnswer(unsigned flags);
void ResetDisplayState();
int CursorCount();
Backend* MakeHeadlessBackend();
// Null when no video device can be opened; why is then in `why`.
Backend* MakeSdlBackend(std::string& why);

}  // namespace platform::detail
