#include "platform/forms.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <filesystem>
#include <set>

#include "platform/backend.h"
#include "platform/clock.h"

namespace vcl {

TApplication Application;
TScreen Screen;

namespace {
std::vector<TForm*>& FormList() {
  static std::vector<TForm*> forms;
  return forms;
}
std::vector<TTimer*>& TimerList() {
  static std::vector<TTimer*> timers;
  return timers;
}
// Keys held down, so that losing the focus can release them.
std::set<uint16_t>& HeldKeys() {
  static std::set<uint16_t> keys;
  return keys;
}
TForm* g_focused_form = nullptr;
// The forms whose ShowModal loops are running, innermost last.
std::vector<TForm*>& ModalStack() {
  static std::vector<TForm*> forms;
  return forms;
}
// Input and clicks taken from the back end but not handled yet: once the
// innermost modal form has its answer, what came after it waits for the
// loop that runs once the dialog has gone.
std::deque<platform::detail::InputEvent>& PendingInput() {
  static std::deque<platform::detail::InputEvent> events;
  return events;
}
std::deque<std::function<void()>>& PendingClicks() {
  static std::deque<std::function<void()>> clicks;
  return clicks;
}

// True when the innermost ShowModal loop is to end now: nothing else may
// run inside it, above all no timer.
bool ModalLoopEnding() {
  if (ModalStack().empty()) return false;
  const TForm* f = ModalStack().back();
  return f->ModalResult != mrNone || !f->Visible || Application.Terminated;
}

TForm* KeyTarget(TForm* from) {
  // A modal form takes every key; otherwise the window the event came from,
  // else the last one focused.
  for (TForm* f : FormList())
    if (f->IsModal() && f->Visible) return f;
  if (from != nullptr) return from;
  if (g_focused_form != nullptr) return g_focused_form;
  return Application.MainForm;
}

bool Focusable(const TControl* c) {
  return c->CanFocus() && c->Showing() && c->EffectivelyEnabled();
}

void CollectFocusable(const TWinControl& parent, std::vector<TControl*>& out) {
  for (TControl* c : parent.Controls()) {
    if (Focusable(c)) out.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) CollectFocusable(*w, out);
  }
}

// Tab and Shift+Tab walk the form's focusable controls in creation order.
void MoveFocus(TForm& form, bool back) {
  std::vector<TControl*> order;
  CollectFocusable(form, order);
  if (order.empty()) return;
  auto it = std::find(order.begin(), order.end(), form.ActiveControl);
  size_t i = 0;
  if (it == order.end()) {
    i = back ? order.size() - 1 : 0;
  } else {
    const size_t at = static_cast<size_t>(it - order.begin());
    i = back ? (at + order.size() - 1) % order.size() : (at + 1) % order.size();
  }
  order[i]->SetFocus();
}

void DeliverKey(TForm* form, bool down, uint16_t vk, TShiftState shift) {
  if (form == nullptr || !form->Visible || !form->Enabled) return;
  uint16_t key = vk;
  TControl* focus = form->ActiveControl;
  const bool focus_live = focus != nullptr && focus->Showing() && focus->EffectivelyEnabled();
  const bool to_form = form->KeyPreview || !focus_live;
  if (to_form) {
    if (down && form->OnKeyDown) form->OnKeyDown(key, shift);
    if (!down && form->OnKeyUp) form->OnKeyUp(key, shift);
  }
  if (!down || key == 0) return;
  // The handler may have moved the focus or hidden the control.
  focus = form->ActiveControl;
  if (focus != nullptr && Focusable(focus)) focus->KeyDown(key, shift);
  if (key == VK_TAB && (shift == ssNone || shift == ssShift)) MoveFocus(*form, shift == ssShift);
}

void FireTimers() {
  const uint32_t now = platform::GetTickCount();
  // Copy: a handler may create or destroy timers or pump messages itself.
  std::vector<TTimer*> timers = TimerList();
  for (TTimer* t : timers) {
    if (std::find(TimerList().begin(), TimerList().end(), t) == TimerList().end()) continue;
    if (!t->Enabled || t->Interval == 0) {
      t->was_enabled = false;
      continue;
    }
    if (!t->was_enabled) {
      t->was_enabled = true;
      t->last_tick = now;
      continue;
    }
    if (now - t->last_tick >= t->Interval) {
      t->last_tick = now;
      if (t->OnTimer) t->OnTimer();
    }
  }
}

// The launcher left alone wakes for its timers and input only.
constexpr uint32_t kLongestIdleWaitMs = 500;

// Milliseconds until the next timer is due, at most cap; 0 when one is due
// or has just been enabled (the next pump starts its count).
uint32_t NextTimerDue(uint32_t cap) {
  const uint32_t now = platform::GetTickCount();
  uint32_t wait = cap;
  for (const TTimer* t : TimerList()) {
    if (!t->Enabled || t->Interval == 0) continue;
    if (!t->was_enabled) return 0;
    const uint32_t gone = now - t->last_tick;
    wait = std::min(wait, gone >= t->Interval ? 0 : t->Interval - gone);
  }
  return wait;
}

// Input a pump left for later (a dialog's loop ended before it): the next
// pump handles it without sleeping first.
bool InputLeftOver() { return !PendingInput().empty() || !PendingClicks().empty(); }

// Asleep until input or the next timer.
void WaitForInputOrTimer() {
  if (!InputLeftOver()) platform::WaitForInput(NextTimerDue(kLongestIdleWaitMs));
}
}  // namespace

// ---- TControl -------------------------------------------------------------

TControl::TControl(TWinControl* parent, std::string name) : Name(std::move(name)), parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TControl::~TControl() {
  if (Application.hover_ == this) Application.hover_ = nullptr;
  if (parent_ != nullptr) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  for (TForm* f : FormList())
    if (f->ActiveControl == this) f->ActiveControl = nullptr;
  auto& input = PendingInput();
  input.erase(std::remove_if(input.begin(), input.end(), [this](const auto& e) { return e.control == this; }),
              input.end());
}

TForm* TControl::OwnerForm() const {
  const TControl* c = this;
  while (c->parent_ != nullptr) c = c->parent_;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

bool TControl::Showing() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_)
    if (!c->Visible) return false;
  return true;
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c != nullptr; c = c->parent_)
    if (!c->Enabled) return false;
  return true;
}

int TControl::ScreenLeft() const {
  int x = 0;
  for (const TControl* c = this; c != nullptr && c->parent_ != nullptr; c = c->parent_) x += c->Left;
  return x;
}

int TControl::ScreenTop() const {
  int y = 0;
  for (const TControl* c = this; c != nullptr && c->parent_ != nullptr; c = c->parent_) y += c->Top;
  return y;
}

void TControl::Click() {
  if (!EffectivelyEnabled()) return;
  if (OnClick) OnClick();
}

void TControl::SetFocus() {
  TForm* f = OwnerForm();
  if (f == nullptr) return;
  if (f == this) {
    f->ActiveControl = nullptr;
  } else {
    f->ActiveControl = this;
  }
  g_focused_form = f;
}

bool TControl::Focused() const {
  TForm* f = OwnerForm();
  return f != nullptr && f->ActiveControl == this;
}

void TControl::KeyDown(uint16_t&, TShiftState) {}

void TWinControl::Paint(FormPainter& painter) {
  for (TControl* c : children_)
    if (c->Visible) c->Paint(painter);
}

void TPanel::Paint(FormPainter& painter) {
  painter.Panel(*this);
  TWinControl::Paint(painter);
}
void TLabel::Paint(FormPainter& painter) { painter.Label(*this); }
void TButton::Click() {
  if (!EffectivelyEnabled()) return;
  if (ModalResult != mrNone)
    if (TForm* f = OwnerForm()) f->ModalResult = ModalResult;
  if (OnClick) OnClick();
}
void TButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  if ((Key == VK_RETURN || Key == VK_SPACE) && Shift == ssNone) {
    Key = 0;
    Click();
  }
}
void TButton::Paint(FormPainter& painter) { painter.Button(*this); }
void TBitBtn::Paint(FormPainter& painter) { painter.BitBtn(*this); }

void TCheckBox::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (OnClick) OnClick();
}
void TCheckBox::Click() {
  if (EffectivelyEnabled()) SetChecked(!checked_);
}
void TCheckBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift == ssNone) {
    Key = 0;
    Click();
  }
}
void TCheckBox::Paint(FormPainter& painter) { painter.CheckBox(*this); }

void TRadioButton::SetChecked(bool checked) {
  if (checked_ == checked) return;
  checked_ = checked;
  if (checked && Parent() != nullptr) {
    for (TControl* c : Parent()->Controls())
      if (auto* r = dynamic_cast<TRadioButton*>(c); r != nullptr && r != this) r->checked_ = false;
  }
  if (checked && OnClick) OnClick();
}
void TRadioButton::Click() {
  if (EffectivelyEnabled()) SetChecked(true);
}
void TRadioButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key == VK_SPACE && Shift == ssNone) {
    Key = 0;
    Click();
  }
}
void TRadioButton::Paint(FormPainter& painter) { painter.RadioButton(*this); }

void TComboBox::Select(int index) {
  if (index < -1 || index >= static_cast<int>(Items.size())) return;
  ItemIndex = index;
  if (OnChange) OnChange();
}
std::string TComboBox::Text() const {
  return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? Items[ItemIndex] : "";
}
void TComboBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Shift != ssNone || Items.empty()) return;
  const int last = static_cast<int>(Items.size()) - 1;
  if (Key == VK_UP || Key == VK_LEFT) {
    Key = 0;
    if (ItemIndex > 0) Select(ItemIndex - 1);
  } else if (Key == VK_DOWN || Key == VK_RIGHT) {
    Key = 0;
    if (ItemIndex < last) Select(ItemIndex + 1);
  }
}
void TComboBox::Paint(FormPainter& painter) { painter.ComboBox(*this); }

void TScrollBar::SetPosition(int position) {
  if (position < Min) position = Min;
  if (position > Max) position = Max;
  if (position == position_) return;
  position_ = position;
  if (OnChange) OnChange();
}
void TScrollBar::SetMax(int max) {
  Max = max;
  if (position_ > Max) SetPosition(Max);
}
void TScrollBar::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(Key, Shift);
  if (Key == 0 || Shift != ssNone) return;
  switch (Key) {
    case VK_LEFT: case VK_UP: SetPosition(position_ - SmallChange); break;
    case VK_RIGHT: case VK_DOWN: SetPosition(position_ + SmallChange); break;
    case VK_PRIOR: SetPosition(position_ - LargeChange); break;
    case VK_NEXT: SetPosition(position_ + LargeChange); break;
    case VK_HOME: SetPosition(Min); break;
    case VK_END: SetPosition(Max); break;
    default: return;
  }
  Key = 0;
}
void TScrollBar::Paint(FormPainter& painter) { painter.ScrollBar(*this); }

void TImage::Paint(FormPainter& painter) { painter.Image(*this); }
void TShape::Paint(FormPainter& painter) { painter.Shape(*this); }
void TEdit::Paint(FormPainter& painter) { painter.Edit(*this); }
void TMemo::Paint(FormPainter& painter) { painter.Memo(*this); }

namespace {
std::vector<std::string> SplitAtNewlines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  lines.push_back(text.substr(start));
  return lines;
}
}  // namespace

uint64_t TStrings::NextRevision() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

std::string TMemo::Text() const {
  std::string text;
  for (size_t i = 0; i < Lines.size(); ++i) {
    text += Lines[i];
    if (i + 1 < Lines.size()) text += i < LineBreaks.size() && !LineBreaks[i].empty() ? LineBreaks[i] : "\n";
  }
  return text;
}

void TMemo::SetText(const std::string& text) {
  LineBreaks.clear();
  if (text.empty()) {
    Lines.clear();
    return;
  }
  std::vector<std::string> lines = SplitAtNewlines(text);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string& line = lines[i];
    const bool crlf = !line.empty() && line.back() == '\r';
    if (crlf) line.pop_back();
    LineBreaks.push_back(crlf ? "\r\n" : "\n");
  }
  LineBreaks.push_back("");
  Lines = std::move(lines);
}

void TMemo::ApplyEdit(const std::string& edited) {
  const std::vector<std::string> after = SplitAtNewlines(edited);
  const size_t n = Lines.size(), m = after.size();
  auto old_break = [this, n](size_t i) -> std::string {
    if (i + 1 >= n) return "";
    return i < LineBreaks.size() && !LineBreaks[i].empty() ? LineBreaks[i] : "\n";
  };
  const std::string kind = n > 1 ? old_break(0) : "\n";
  // The lines before and after the edited part are the same in both.
  size_t head = 0;
  while (head < n && head < m && Lines[head] == after[head]) ++head;
  size_t tail = 0;
  while (tail < n - head && tail < m - head && Lines[n - 1 - tail] == after[m - 1 - tail]) ++tail;
  std::vector<std::string> breaks(m);
  for (size_t i = 0; i < m; ++i) {
    std::string b = i < head ? old_break(i) : i >= m - tail ? old_break(n - (m - i)) : kind;
    if (i + 1 == m) b.clear();
    else if (b.empty()) b = kind;
    breaks[i] = b;
  }
  Lines = after;
  LineBreaks = breaks;
}

// ---- TMenuItem, TListBox, TFileListBox ---------------------------------------

TMenuItem::TMenuItem(TPopupMenu* parent, std::string name) : Name(std::move(name)), parent_(parent) {
  if (parent_ != nullptr) parent_->items_.push_back(this);
}

TMenuItem::~TMenuItem() {
  if (parent_ != nullptr) {
    auto& items = parent_->items_;
    items.erase(std::remove(items.begin(), items.end(), this), items.end());
  }
}

void TMenuItem::Click() {
  if (Visible && Enabled && OnClick) OnClick();
}

void TListBox::Select(int index) {
  if (index < -1 || index >= static_cast<int>(Items.size())) return;
  ItemIndex = index;
  if (OnChange) OnChange();
}

void TListBox::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Shift != ssNone || Items.empty()) return;
  const int last = static_cast<int>(Items.size()) - 1;
  switch (Key) {
    case VK_UP: Select(std::max(0, ItemIndex - 1)); break;
    case VK_DOWN: Select(std::min(last, ItemIndex + 1)); break;
    case VK_HOME: Select(0); break;
    case VK_END: Select(last); break;
    default: return;
  }
  Key = 0;
}

void TListBox::Paint(FormPainter& painter) { painter.ListBox(*this); }

bool MatchesMask(const std::string& name, const std::string& mask) {
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  // Greedy wildcard matching with one back-track point for the last '*'.
  size_t n = 0, m = 0, star = std::string::npos, from = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || lower(mask[m]) == lower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      star = m++;
      from = n;
    } else if (star != std::string::npos) {
      m = star + 1;
      n = ++from;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

void TFileListBox::Update() {
  Items.clear();
  ItemIndex = -1;
  std::error_code ec;
  const std::filesystem::path folder = Directory.empty() ? std::filesystem::path(".") : std::filesystem::path(Directory);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    if (MatchesMask(name, Mask)) Items.push_back(name);
  }
  std::sort(Items.begin(), Items.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
}

std::string TFileListBox::FileName() const {
  return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? Items[ItemIndex] : "";
}

// ---- TTimer ---------------------------------------------------------------

TTimer::TTimer(std::string name) : Name(std::move(name)) { TimerList().push_back(this); }

TTimer::~TTimer() {
  auto& t = TimerList();
  t.erase(std::remove(t.begin(), t.end(), this), t.end());
}

// ---- TForm ----------------------------------------------------------------

TForm::TForm(std::string name) : TWinControl(nullptr, std::move(name)) {
  Visible = false;
  FormList().push_back(this);
}

TForm::~TForm() {
  auto& f = FormList();
  f.erase(std::remove(f.begin(), f.end(), this), f.end());
  if (g_focused_form == this) g_focused_form = nullptr;
  if (Application.MainForm == this) Application.MainForm = nullptr;
}

const std::vector<TForm*>& TForm::All() { return FormList(); }

void TForm::Show() {
  const bool was = Visible;
  Visible = true;
  g_focused_form = this;
  platform::detail::Current().FormShown(*this);
  if (!was && OnShow) OnShow();
}

void TForm::Hide() {
  if (!Visible) return;
  Visible = false;
  platform::detail::Current().FormHidden(*this);
  if (g_focused_form == this) g_focused_form = Application.MainForm;
  if (OnHide) OnHide();
}

void TForm::Close() {
  if (modal_) {
    // ShowModal's loop ends and runs OnClose itself.
    if (ModalResult == mrNone) ModalResult = mrCancel;
    return;
  }
  if (OnClose) OnClose();
  Hide();
  if (this == Application.MainForm) Application.Terminate();
}

void TForm::CenterOnScreen() {
  Left = Screen.Width / 2 - ClientWidth / 2;
  Top = Screen.Height / 2 - ClientHeight / 2;
}

int TForm::ShowModal() {
  // Only the forms disabled here are enabled again: one disabled before the
  // dialog opened stays so unless the dialog's own handlers enable it.
  std::vector<TForm*> disabled;
  for (TForm* f : FormList())
    if (f != this && f->Enabled) {
      disabled.push_back(f);
      f->Enabled = false;
    }
  ModalResult = mrNone;
  modal_ = true;
  ModalStack().push_back(this);
  Show();
  while (ModalResult == mrNone && Visible && !Application.Terminated) {
    Application.ProcessMessages();
    WaitForInputOrTimer();
  }
  ModalStack().erase(std::find(ModalStack().begin(), ModalStack().end(), this));
  if (ModalResult == mrNone) ModalResult = mrCancel;
  if (OnClose) OnClose();
  for (TForm* f : disabled)
    if (std::find(FormList().begin(), FormList().end(), f) != FormList().end()) f->Enabled = true;
  modal_ = false;
  Hide();
  return ModalResult;
}

void TForm::Paint(FormPainter& painter) { TWinControl::Paint(painter); }

// ---- TApplication -----------------------------------------------------------

// One pump handles, in this order (the one statement of it; the back ends
// only collect):
//  1. A termination signal becomes a close of the main window, queued
//     behind the input already waiting.
//  2. Input in arrival order, one event at a time: keys (to the modal form,
//     else the window they came from), the loss of the focus (held keys are
//     released), window closes, and clicks the headless back end scripts.
//  3. The timers that are due, in creation order.
//  4. The drawing of the forms; the real back end finds the user's clicks
//     while drawing (its controls are immediate-mode), and they run after
//     it, one at a time.
// Before each event of 2 and 4, and before 3, the innermost modal form is
// asked whether it has its answer (ModalResult, hidden, or the program
// terminated): then the pump returns at once, so the dialog's loop ends
// before any timer runs, and what is left is handled by the next pump,
// outside the dialog. A message loop that handles one message at a time
// behaves the same way.
void TApplication::ProcessMessages() {
  using E = platform::detail::InputEvent;
  auto& be = platform::detail::Current();
  std::vector<E> polled;
  be.PollEvents(polled);
  auto& input = PendingInput();
  input.insert(input.end(), polled.begin(), polled.end());
  if (platform::detail::TakeTerminationClose()) input.push_back({E::CloseWindow, 0, 0, nullptr});

  while (!input.empty()) {
    if (ModalLoopEnding()) return;
    const E e = input.front();
    input.pop_front();
    switch (e.type) {
      case E::KeyDown:
        HeldKeys().insert(e.vk);
        DeliverKey(KeyTarget(e.form), true, e.vk, e.shift);
        break;
      case E::KeyUp:
        HeldKeys().erase(e.vk);
        DeliverKey(KeyTarget(e.form), false, e.vk, e.shift);
        break;
      case E::FocusLost: {
        const std::set<uint16_t> held = HeldKeys();
        HeldKeys().clear();
        for (uint16_t vk : held) DeliverKey(KeyTarget(e.form), false, vk, 0);
        break;
      }
      case E::CloseWindow: {
        TForm* f = e.form != nullptr ? e.form : MainForm;
        if (platform::DisplayIsOpen() && (f == nullptr || f == MainForm)) {
          // Closing the play field's window quits play like Esc, then the
          // program closes once play has returned to the launcher.
          DeliverKey(KeyTarget(f), true, VK_ESCAPE, 0);
          DeliverKey(KeyTarget(f), false, VK_ESCAPE, 0);
          CloseRequested = true;
        } else if (f != nullptr) {
          f->Close();
        }
        break;
      }
      case E::Click: {
        // Only a showing control of a form that takes input (a modal form
        // disables the others).
        TForm* f = e.control != nullptr ? e.control->OwnerForm() : nullptr;
        if (f != nullptr && f->Visible && f->Enabled && e.control->Showing()) e.control->Click();
        break;
      }
    }
  }
  if (ModalLoopEnding()) return;
  FireTimers();
  be.RenderForms();

  platform::detail::ClickList drawn;
  be.TakeClicks(drawn);
  auto& clicks = PendingClicks();
  for (auto& c : drawn) clicks.push_back(std::move(c));
  while (!clicks.empty()) {
    if (ModalLoopEnding()) return;
    auto click = std::move(clicks.front());
    clicks.pop_front();
    click();
  }
}

bool ModalLoopOpen() { return !ModalStack().empty(); }

}  // namespace vcl

namespace platform::detail {
void ForgetPendingInput() {
  vcl::PendingInput().clear();
  vcl::PendingClicks().clear();
}
}  // namespace platform::detail

namespace vcl {

void TApplication::MouseOver(TControl* control) {
  if (control == hover_) return;
  hover_ = control;
  hover_since_ = platform::GetTickCount();
}

TControl* TApplication::HintShown() const {
  if (hover_ == nullptr || !hover_->ShowHint || hover_->Hint.empty() || !hover_->Showing()) return nullptr;
  return platform::GetTickCount() - hover_since_ >= HintPause ? hover_ : nullptr;
}

void PumpMessagesUntil(uint32_t since, uint32_t ms) {
  while (platform::TickDistance(platform::GetTickCount(), since) < ms) {
    Application.ProcessMessages();
    // Asleep until input or the time is up, not in one-millisecond steps.
    const uint32_t gone = platform::TickDistance(platform::GetTickCount(), since);
    if (gone < ms && !InputLeftOver()) platform::WaitForInput(ms - gone);
  }
}

void TApplication::Run() {
  while (!Terminated) {
    ProcessMessages();
    if (CloseRequested && !platform::DisplayIsOpen() && MainForm != nullptr) {
      CloseRequested = false;
      MainForm->Close();
    }
    WaitForInputOrTimer();
  }
}

}  // namespace vcl
