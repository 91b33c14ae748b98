// A small component model in the manner of the form library the launcher was
// built with: forms holding controls, event handlers as callbacks, timers,
// and an application object with its message pump. The real back end draws
// the forms with Dear ImGui; the headless one keeps the same objects so tests
// can click, type and read them.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keys.h"

namespace vcl {

using TColor = uint32_t;  // 0x00BBGGRR as the form library stores colours
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clLime = 0x00FF00,
                 clBlue = 0xFF0000, clYellow = 0x00FFFF, clNavy = 0x800000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clBtnFace = 0xF0F0F0, clWindowText = 0x000000,
                 clWindow = 0xFFFFFF;

enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

using TNotifyEvent = std::function<void()>;
using TKeyEvent = std::function<void(uint16_t& Key, TShiftState Shift)>;

class TForm;
class TWinControl;
class FormPainter;

struct TFont {
  std::string Name = "IPA P Gothic";
  int Height = -12;  // negative: character height in pixels
  TColor Color = clWindowText;
  bool Bold = false;
  bool Italic = false;
};

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Modal results as buttons and dialogs report them.
constexpr int mrNone = 0, mrOk = 1, mrCancel = 2;

class TControl {
 public:
  explicit TControl(TWinControl* parent, std::string name = "");
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  std::string Name;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool Visible = true;
  bool Enabled = true;
  std::string Caption;  // UTF-8
  std::string Hint;
  bool ShowHint = false;
  TColor Color = clBtnFace;
  TFont Font;
  TNotifyEvent OnClick;

  void SetBounds(int left, int top, int width, int height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }

  TWinControl* Parent() const { return parent_; }
  TForm* OwnerForm() const;
  // True when this control and all its parents are visible and enabled.
  bool Showing() const;
  bool EffectivelyEnabled() const;
  // Position in the form's client area.
  int ScreenLeft() const;
  int ScreenTop() const;

  // What a click by the user does (the back ends call it).
  virtual void Click();
  virtual bool CanFocus() const { return false; }
  void SetFocus();
  bool Focused() const;
  // A key pressed while this control has the focus, after the form's own
  // handler (KeyPreview) has seen it; Key 0 means it was eaten. The default
  // does nothing; controls add their keyboard behaviour.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);

  // Draws itself through the back end's painter.
  virtual void Paint(FormPainter& painter) = 0;

 private:
  TWinControl* parent_;
};

class TWinControl : public TControl {
 public:
  using TControl::TControl;
  const std::vector<TControl*>& Controls() const { return children_; }
  void Paint(FormPainter& painter) override;

 private:
  friend class TControl;
  std::vector<TControl*> children_;
};

class TPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  bool Bevel = true;
  void Paint(FormPainter& painter) override;
};

class TLabel : public TControl {
 public:
  using TControl::TControl;
  bool Transparent = true;
  TAlignment Alignment = TAlignment::taLeftJustify;
  void Paint(FormPainter& painter) override;
};

class TButton : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  // Non-zero: a click also sets the owning form's ModalResult (closes a
  // modal dialog).
  int ModalResult = mrNone;
  void Click() override;
  // Enter or Space without modifiers presses the focused button.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void Paint(FormPainter& painter) override;
};

// A button with a glyph; the launcher's start button blinks its frame.
class TBitBtn : public TButton {
 public:
  using TButton::TButton;
  std::string GlyphFile;   // a picture in the data directory, may be empty
  bool FrameHighlighted = false;
  void Paint(FormPainter& painter) override;
};

class TCheckBox : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  // Setting Checked in code fires OnClick when it changes, as the form
  // library did.
  void SetChecked(bool checked);
  bool Checked() const { return checked_; }
  void Click() override;  // a user's click toggles
  void KeyDown(uint16_t& Key, TShiftState Shift) override;  // Space toggles
  void Paint(FormPainter& painter) override;

 private:
  bool checked_ = false;
};

class TRadioButton : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  // Checking one unchecks its siblings in the same parent.
  void SetChecked(bool checked);
  bool Checked() const { return checked_; }
  void Click() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;  // Space checks
  void Paint(FormPainter& painter) override;

 private:
  bool checked_ = false;
};

class TComboBox : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  std::vector<std::string> Items;
  int ItemIndex = -1;  // -1: nothing selected
  TNotifyEvent OnChange;
  // A user's choice: sets ItemIndex and fires OnChange.
  void Select(int index);
  std::string Text() const;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;  // Up/Down step
  void Paint(FormPainter& painter) override;
};

class TScrollBar : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  bool Horizontal = true;
  int Min = 0, Max = 100, LargeChange = 1, SmallChange = 1;
  // Clamped into Min..Max; fires OnChange when it moves.
  void SetPosition(int position);
  int Position() const { return position_; }
  // Changing the range clamps the position into it.
  void SetMax(int max);
  TNotifyEvent OnChange;
  TKeyEvent OnKeyDown;
  // OnKeyDown first; then the arrows, Page Up/Down, Home and End move the
  // position unless the handler ate the key.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void Paint(FormPainter& painter) override;

 private:
  int position_ = 0;
};

// A picture from the data directory (".bmp" or ".png" through the back end).
class TImage : public TControl {
 public:
  using TControl::TControl;
  std::string PictureFile;
  bool Stretch = false;
  void Paint(FormPainter& painter) override;
};

class TShape : public TControl {
 public:
  using TControl::TControl;
  TColor BrushColor = clWhite, PenColor = clBlack;
  bool Rectangle = true;
  void Paint(FormPainter& painter) override;
};

class TEdit : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  std::string Text;
  int MaxLength = 0;
  TNotifyEvent OnChange;
  void Paint(FormPainter& painter) override;
};

// The lines of a memo, read like a vector and changed only as a whole or at
// its end. Every change gives the list a new revision, never used before by
// any list, so what is laid out from the lines is known to be still right by
// comparing one number instead of the text.
class TStrings {
 public:
  using const_iterator = std::vector<std::string>::const_iterator;
  using iterator = const_iterator;  // the lines are changed only as below
  using value_type = std::string;

  TStrings() = default;
  TStrings(std::initializer_list<std::string> lines) : lines_(lines) {}
  TStrings(const TStrings& other) : lines_(other.lines_) {}
  TStrings& operator=(const TStrings& other) { return Assign(other.lines_); }
  TStrings& operator=(std::vector<std::string> lines) { return Assign(std::move(lines)); }
  TStrings& operator=(std::initializer_list<std::string> lines) { return Assign(lines); }

  void clear() { Assign({}); }
  void push_back(std::string line) {
    lines_.push_back(std::move(line));
    Touch();
  }

  size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::string& operator[](size_t i) const { return lines_[i]; }
  const_iterator begin() const { return lines_.begin(); }
  const_iterator end() const { return lines_.end(); }
  const std::vector<std::string>& Items() const { return lines_; }
  operator const std::vector<std::string>&() const { return lines_; }
  friend bool operator==(const TStrings& a, const std::vector<std::string>& b) { return a.lines_ == b; }

  uint64_t Revision() const { return revision_; }

 private:
  static uint64_t NextRevision();
  TStrings& Assign(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    Touch();
    return *this;
  }
  void Touch() { revision_ = NextRevision(); }

  std::vector<std::string> lines_;
  uint64_t revision_ = NextRevision();
};

// Lines of text. A document put in with SetText keeps its own line ends:
// LineBreaks[i] is what ended line i ("\r\n" or "\n"), so Text() gives back
// the same bytes. A line without an entry ends in "\n", the last in nothing.
class TMemo : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  TStrings Lines;
  std::vector<std::string> LineBreaks;
  bool ReadOnly = false;
  void Paint(FormPainter& painter) override;
  std::string Text() const;
  void SetText(const std::string& text);
  // Takes the lines as an edit left them, joined by "\n": lines the edit did
  // not touch keep their breaks, new ones take the document's kind (that of
  // its first line).
  void ApplyEdit(const std::string& edited);
};

// A right-click menu: its items, each with a caption and a click handler.
class TPopupMenu;
class TMenuItem {
 public:
  TMenuItem(TPopupMenu* parent, std::string name = "");
  ~TMenuItem();
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;
  std::string Name;
  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  TNotifyEvent OnClick;
  // What choosing the item does.
  void Click();

 private:
  TPopupMenu* parent_;
};

class TPopupMenu {
 public:
  explicit TPopupMenu(std::string name = "") : Name(std::move(name)) {}
  TPopupMenu(const TPopupMenu&) = delete;
  TPopupMenu& operator=(const TPopupMenu&) = delete;
  std::string Name;
  const std::vector<TMenuItem*>& Items() const { return items_; }

 private:
  friend class TMenuItem;
  std::vector<TMenuItem*> items_;
};

// A list of lines of which one may be selected; a right click opens its
// PopupMenu without changing the selection.
class TListBox : public TControl {
 public:
  using TControl::TControl;
  bool CanFocus() const override { return true; }
  std::vector<std::string> Items;
  int ItemIndex = -1;  // -1: nothing selected
  TPopupMenu* PopupMenu = nullptr;
  TNotifyEvent OnChange;
  // A user's choice (-1 clears it): sets ItemIndex and fires OnChange.
  void Select(int index);
  void KeyDown(uint16_t& Key, TShiftState Shift) override;  // Up/Down, Home/End
  void Paint(FormPainter& painter) override;
};

// The names of the files in a folder that match Mask ("*.trs"; '*' and '?'
// wildcards, letters in any case), sorted; Update reads the folder again.
class TFileListBox : public TListBox {
 public:
  using TListBox::TListBox;
  std::string Directory;  // empty: the current directory
  std::string Mask = "*.*";
  // Reads the folder; the selection is cleared.
  void Update();
  // The selected item's name, empty when nothing is selected.
  std::string FileName() const;
};

// True when a file name matches a mask of '*' and '?' wildcards, letters
// compared in any case.
bool MatchesMask(const std::string& name, const std::string& mask);

// Fires OnTimer every Interval milliseconds while enabled, on the message
// thread, from inside the message pump.
class TTimer {
 public:
  explicit TTimer(std::string name = "");
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;
  std::string Name;
  bool Enabled = true;
  uint32_t Interval = 1000;
  TNotifyEvent OnTimer;
  // Internal: tick of the last firing (or enabling).
  uint32_t last_tick = 0;
  bool was_enabled = false;
};

class TForm : public TWinControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;

  int ClientWidth = 640, ClientHeight = 480;
  TBorderStyle BorderStyle = TBorderStyle::bsSingle;
  TWindowState WindowState = TWindowState::wsNormal;
  bool KeyPreview = false;
  int ModalResult = 0;

  // OnClose runs on every close: Close(), the close box, or a ModalResult
  // that ends ShowModal.
  TNotifyEvent OnCreate, OnShow, OnHide, OnDestroy, OnClose;
  TKeyEvent OnKeyDown, OnKeyUp;

  void Show();
  void Hide();
  // Runs a nested message loop (timers keep firing) until ModalResult is set
  // or the form hides; once it is set nothing more runs inside the loop
  // (see ProcessMessages). The other forms are disabled meanwhile and those
  // it disabled are enabled again before the form hides.
  int ShowModal();
  void Close();
  bool IsModal() const { return modal_; }
  // Places the form in the middle of the screen.
  void CenterOnScreen();

  TControl* ActiveControl = nullptr;
  void Paint(FormPainter& painter) override;

  // Every form in creation order.
  static const std::vector<TForm*>& All();

 private:
  bool modal_ = false;
};

// The back end's drawing of each control type. The real back end implements
// it with Dear ImGui; the headless one draws nothing.
class FormPainter {
 public:
  virtual ~FormPainter() = default;
  virtual void Panel(TPanel& c) = 0;
  virtual void Label(TLabel& c) = 0;
  virtual void Button(TButton& c) = 0;
  virtual void BitBtn(TBitBtn& c) = 0;
  virtual void CheckBox(TCheckBox& c) = 0;
  virtual void RadioButton(TRadioButton& c) = 0;
  virtual void ComboBox(TComboBox& c) = 0;
  virtual void ScrollBar(TScrollBar& c) = 0;
  virtual void Image(TImage& c) = 0;
  virtual void Shape(TShape& c) = 0;
  virtual void Edit(TEdit& c) = 0;
  virtual void Memo(TMemo& c) = 0;
  virtual void ListBox(TListBox& c) = 0;
};

// The desktop the forms are placed on; the real back end sets its size.
struct TScreen {
  int Width = 1280, Height = 1024;
};
extern TScreen Screen;

class TApplication {
 public:
  std::string Title;
  // A control's hint shows once the mouse has rested on it this long.
  uint32_t HintPause = 500;
  TForm* MainForm = nullptr;
  bool Terminated = false;
  // The main window was closed while the play field showed it.
  bool CloseRequested = false;

  // Handles everything waiting (input, timers, window events, drawing of
  // the forms) and returns; never blocks. The order within one pump is
  // stated over its definition in forms.cpp.
  void ProcessMessages();
  // The main message loop: runs until Terminate or the main form closes.
  void Run();
  void Terminate() { Terminated = true; }

  // Hints: the back end reports the control under the mouse (null: none);
  // HintShown is the control whose hint is due now, or null.
  void MouseOver(TControl* control);
  TControl* HintShown() const;

 private:
  friend class TControl;
  TControl* hover_ = nullptr;
  uint32_t hover_since_ = 0;
};

extern TApplication Application;

// True while a form's ShowModal loop runs; a handler that would start the
// play waits until it is false.
bool ModalLoopOpen();

// Pumps the message queue until ms milliseconds have passed since the tick
// count since, asleep between pumps until input comes or the time is up. The
// first test comes before any pump, so nothing is pumped once the time is up.
void PumpMessagesUntil(uint32_t since, uint32_t ms);

}  // namespace vcl
