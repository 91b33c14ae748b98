#include "platform/forms.h"

#include <algorithm>
#include <set>

#include "platform/backend.h"
#include "platform/clock.h"

namespace vcl {

TApplication Application;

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

TForm* KeyTarget(TForm* from) {
  // A modal form takes every key; otherwise the window the event came from,
  // else the last one focused.
  for (TForm* f : FormList())
    if (f->IsModal() && f->Visible) return f;
  if (from != nullptr) return from;
  if (g_focused_form != nullptr) return g_focused_form;
  return Application.MainForm;
}

void DeliverKey(TForm* form, bool down, uint16_t vk, TShiftState shift) {
  if (form == nullptr || !form->Visible || !form->Enabled) return;
  uint16_t key = vk;
  TControl* focus = form->ActiveControl;
  const bool to_form = form->KeyPreview || focus == nullptr || !focus->Showing();
  if (to_form) {
    if (down && form->OnKeyDown) form->OnKeyDown(key, shift);
    if (!down && form->OnKeyUp) form->OnKeyUp(key, shift);
  }
  // A focused button is pressed by Enter or Space, unless the form ate the key.
  if (down && key != 0 && focus != nullptr && focus->Showing() && focus->EffectivelyEnabled() &&
      dynamic_cast<TButton*>(focus) != nullptr && (key == VK_RETURN || key == VK_SPACE) && shift == 0) {
    focus->Click();
  }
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
}  // namespace

// ---- TControl -------------------------------------------------------------

TControl::TControl(TWinControl* parent, std::string name) : Name(std::move(name)), parent_(parent) {
  if (parent_ != nullptr) parent_->children_.push_back(this);
}

TControl::~TControl() {
  if (parent_ != nullptr) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  for (TForm* f : FormList())
    if (f->ActiveControl == this) f->ActiveControl = nullptr;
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

void TWinControl::Paint(FormPainter& painter) {
  for (TControl* c : children_)
    if (c->Visible) c->Paint(painter);
}

void TPanel::Paint(FormPainter& painter) {
  painter.Panel(*this);
  TWinControl::Paint(painter);
}
void TLabel::Paint(FormPainter& painter) { painter.Label(*this); }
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
void TRadioButton::Paint(FormPainter& painter) { painter.RadioButton(*this); }

void TComboBox::Select(int index) {
  if (index < -1 || index >= static_cast<int>(Items.size())) return;
  ItemIndex = index;
  if (OnChange) OnChange();
}
std::string TComboBox::Text() const {
  return ItemIndex >= 0 && ItemIndex < static_cast<int>(Items.size()) ? Items[ItemIndex] : "";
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
void TScrollBar::Paint(FormPainter& painter) { painter.ScrollBar(*this); }

void TImage::Paint(FormPainter& painter) { painter.Image(*this); }
void TShape::Paint(FormPainter& painter) { painter.Shape(*this); }
void TEdit::Paint(FormPainter& painter) { painter.Edit(*this); }
void TMemo::Paint(FormPainter& painter) { painter.Memo(*this); }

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
}

void TForm::Close() {
  if (OnClose) OnClose();
  if (modal_) {
    if (ModalResult == 0) ModalResult = 2;  // mrCancel
    return;
  }
  Hide();
  if (this == Application.MainForm) Application.Terminate();
}

int TForm::ShowModal() {
  std::vector<std::pair<TForm*, bool>> others;
  for (TForm* f : FormList())
    if (f != this) {
      others.emplace_back(f, f->Enabled);
      f->Enabled = false;
    }
  ModalResult = 0;
  modal_ = true;
  Show();
  while (ModalResult == 0 && Visible && !Application.Terminated) {
    Application.ProcessMessages();
    platform::IdleWait(1);
  }
  modal_ = false;
  Hide();
  for (auto& [f, en] : others)
    if (std::find(FormList().begin(), FormList().end(), f) != FormList().end()) f->Enabled = en;
  return ModalResult;
}

void TForm::Paint(FormPainter& painter) { TWinControl::Paint(painter); }

// ---- TApplication -----------------------------------------------------------

void TApplication::ProcessMessages() {
  auto& be = platform::detail::Current();
  std::vector<platform::detail::InputEvent> events;
  be.PollEvents(events);
  for (const auto& e : events) {
    using E = platform::detail::InputEvent;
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
    }
  }
  FireTimers();
  be.RenderForms();
}

void TApplication::Run() {
  while (!Terminated) {
    ProcessMessages();
    if (CloseRequested && !platform::DisplayIsOpen() && MainForm != nullptr) {
      CloseRequested = false;
      MainForm->Close();
    }
    platform::IdleWait(1);
  }
}

}  // namespace vcl
