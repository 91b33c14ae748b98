// The headless back end's controls for tests and replays: scripted input,
// the virtual clock, answers for message boxes, and what was shown.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/forms.h"
#include "platform/joystick.h"

namespace platform::headless {

// Clears every script, log and fault and sets the clock to start.
void Reset(uint32_t start_tick = 1000);

void AdvanceClock(uint32_t ms);

// Input delivered by the next message pump, in order.
void PushKeyDown(uint16_t vk, vcl::TShiftState shift = vcl::ssNone);
void PushKeyUp(uint16_t vk, vcl::TShiftState shift = vcl::ssNone);
void PushKey(uint16_t vk, vcl::TShiftState shift = vcl::ssNone);  // down then up
void PushFocusLost();
void PushCloseWindow(vcl::TForm* form = nullptr);
// A mouse click on the control, delivered in turn with the keys (the
// control must outlive it or be destroyed first).
void PushClick(vcl::TControl* control);

// Called at the start of every message pump, with the number of frames
// presented so far; tests script input by frame with it.
void SetPumpHook(std::function<void(int presented)> hook);

// Called right after every presentation, with the new count; Screen()
// then holds the picture just shown.
void SetPresentHook(std::function<void(int presented)> hook);

// Message boxes answer with the queued results in turn (IDOK when empty).
void QueueMessageBoxAnswer(int result);
struct ShownMessage {
  std::string text, caption;
  unsigned flags;
};
const std::vector<ShownMessage>& Messages();
// Called as each message box is shown, before it is answered; tests look at
// the program's state at that moment with it.
void SetMessageBoxHook(std::function<void(const ShownMessage&)> hook);

// The display fails to open when set.
void SetDisplayFails(bool fails);
// The last picture presented (640x480 palette indexes, rows of 640) and its
// palette; the count of presentations.
const std::vector<uint8_t>& Screen();
const Palette& ScreenPalette();
int PresentCount();
bool DisplayOpen();
int CursorShowCount();

// Joystick id 0 or 1: present with the given reading, or absent.
void SetJoystick(unsigned id, bool present, JoyInfo info = {});

}  // namespace platform::headless
