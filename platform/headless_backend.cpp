// The headless back end: no window, no devices. Input comes from a script,
// time from a virtual clock that moves only when the program waits.
#include <deque>
#include <memory>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/msgbox.h"

namespace platform {
namespace {

// Holds the whole script and log in one object shared by the backend and the headless functions,
// so Reset can clear it by assigning a fresh one.
struct HeadlessState {
  uint32_t tick = 1000;
  std::deque<detail::InputEvent> events;
  // Shared so a hook that replaces itself keeps running to its end.
  std::shared_ptr<std::function<void(int)>> pump_hook;
  std::function<void(int)> present_hook;
  std::deque<int> answers;
  std::function<void(const headless::ShownMessage&)> message_hook;
  std::vector<headless::ShownMessage> messages;
  bool display_fails = false;
  bool display_open = false;
  std::vector<uint8_t> screen = std::vector<uint8_t>(kScreenWidth * kScreenHeight, 0);
  Palette screen_palette{};
  int presents = 0;
  int cursor_x = 320, cursor_y = 240;
  bool joy_present[2] = {false, false};
  JoyInfo joy[2];
};

// Built on the first call, so it exists however early in start-up something pushes input.
HeadlessState& S() {
  static HeadlessState s;
  return s;
}

class HeadlessBackend final : public detail::Backend {
 public:
  uint32_t Ticks() override { return S().tick; }
  // A wait of 0 ms still moves the clock by 1, from 1000 to 1001, so a loop that idles until a
  // given tick comes to its end.
  void Idle(uint32_t ms) override { S().tick += ms == 0 ? 1 : ms; }

  void PollEvents(std::vector<detail::InputEvent>& out) override {
    // The hook runs before the queue is drained, so input it pushes arrives in this same pump. The
    // local pointer keeps the function alive if the hook calls SetPumpHook or Reset.
    if (S().pump_hook) {
      auto hook = S().pump_hook;
      (*hook)(S().presents);
    }
    while (!S().events.empty()) {
      out.push_back(S().events.front());
      S().events.pop_front();
    }
  }
  void FormShown(vcl::TForm&) override {}
  void FormHidden(vcl::TForm&) override {}
  void RenderForms() override {}

  // Creating only reports success or failure; DisplayOpen turns true once a form's window has been
  // taken.
  bool DisplayCreate() override { return !S().display_fails; }
  void DisplayTakeWindow(vcl::TForm&) override { S().display_open = true; }
  void DisplayRelease() override { S().display_open = false; }
  void Present(const Surface8& picture, const Palette& palette) override {
    auto& s = S();
    // The copy stops at the smaller of the two sizes, so a smaller picture leaves the earlier
    // pixels outside it in place.
    for (int y = 0; y < kScreenHeight && y < picture.Height(); ++y)
      for (int x = 0; x < kScreenWidth && x < picture.Width(); ++x)
        s.screen[static_cast<size_t>(y) * kScreenWidth + x] = picture.At(x, y);
    s.screen_palette = palette;
    // Picture, palette and count are updated before the hook runs, so the hook sees the new state.
    ++s.presents;
    if (s.present_hook) s.present_hook(s.presents);
  }

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    S().messages.push_back({text, caption, flags});
    if (S().message_hook) {
      // A copy is called, so the hook may replace itself through SetMessageBoxHook while it runs.
      auto hook = S().message_hook;
      hook(S().messages.back());
    }
    // A termination signal while the box is up dismisses it.
    if (detail::TerminationRequested()) return detail::DismissedAnswer(flags);
    // The low four bits of flags hold the kind of buttons. With no queued answer a yes/no box gets
    // IDYES, other boxes IDOK.
    if (S().answers.empty()) return (flags & 0xF) == MB_YESNO ? IDYES : IDOK;
    const int a = S().answers.front();
    S().answers.pop_front();
    return a;
  }
  void Beep() override {}

  void GetCursorPos(int& x, int& y) override {
    x = S().cursor_x;
    y = S().cursor_y;
  }
  void SetCursorPos(int x, int y) override {
    S().cursor_x = x;
    S().cursor_y = y;
  }
  void CursorVisible(bool) override {}

  // The id must be 0 or 1, since it indexes two-element arrays. For an absent stick info is left
  // untouched.
  unsigned JoyGetPos(unsigned id, JoyInfo* info) override {
    if (!S().joy_present[id]) return JOYERR_UNPLUGGED;
    *info = S().joy[id];
    return JOYERR_NOERROR;
  }
};

}  // namespace

namespace detail {
Backend* MakeHeadlessBackend() { return new HeadlessBackend(); }
}  // namespace detail

namespace headless {

// The assignment drops hooks, queued input and the last picture as well. The detail calls clear
// state kept outside HeadlessState: display, termination request and pending input.
void Reset(uint32_t start_tick) {
  S() = HeadlessState{};
  S().tick = start_tick;
  detail::ResetDisplayState();
  detail::ClearTermination();
  detail::ForgetPendingInput();
}
void AdvanceClock(uint32_t ms) { S().tick += ms; }
void PushKeyDown(uint16_t vk, vcl::TShiftState shift) {
  S().events.push_back({detail::InputEvent::KeyDown, vk, shift, nullptr});
}
void PushKeyUp(uint16_t vk, vcl::TShiftState shift) {
  S().events.push_back({detail::InputEvent::KeyUp, vk, shift, nullptr});
}
void PushKey(uint16_t vk, vcl::TShiftState shift) {
  PushKeyDown(vk, shift);
  PushKeyUp(vk, shift);
}
void PushFocusLost() { S().events.push_back({detail::InputEvent::FocusLost, 0, 0, nullptr}); }
void PushCloseWindow(vcl::TForm* form) {
  S().events.push_back({detail::InputEvent::CloseWindow, 0, 0, form});
}
void PushClick(vcl::TControl* control) {
  S().events.push_back({detail::InputEvent::Click, 0, 0, nullptr, control});
}
void SetPumpHook(std::function<void(int)> hook) {
  // An empty function is stored as a null pointer, which PollEvents tests before calling.
  S().pump_hook = hook ? std::make_shared<std::function<void(int)>>(std::move(hook)) : nullptr;
}
void SetPresentHook(std::function<void(int presented)> hook) { S().present_hook = std::move(hook); }
void QueueMessageBoxAnswer(int result) { S().answers.push_back(result); }
const std::vector<ShownMessage>& Messages() { return S().messages; }
void SetMessageBoxHook(std::function<void(const ShownMessage&)> hook) { S().message_hook = std::move(hook); }
void SetDisplayFails(bool fails) { S().display_fails = fails; }
const std::vector<uint8_t>& Screen() { return S().screen; }
const Palette& ScreenPalette() { return S().screen_palette; }
int PresentCount() { return S().presents; }
bool DisplayOpen() { return S().display_open; }
int CursorShowCount() { return detail::CursorCount(); }
void SetJoystick(unsigned id, bool present, JoyInfo info) {
  // Other ids would index past the two slots, so they are ignored.
  if (id > 1) return;
  S().joy_present[id] = present;
  S().joy[id] = info;
}

}  // namespace headless
}  // namespace platform
