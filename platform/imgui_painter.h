// Draws the form library's controls with Dear ImGui into the current
// context's client window, at the controls' own pixel positions, in the
// classic look of the original window system. User actions are not run while
// drawing (a click may start the whole play or a modal dialog): they are
// queued and run once the frame is complete.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/line_break.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace platform::sdl {

class FontSet;
class ImageCache;

// What a memo keeps between frames, so that one left alone lays out and
// converts nothing: its lines wrapped for reading, joined for the editor, and
// the revision whose characters the font was told of. Each is made again
// only when the lines' revision (or the width or font) changes.
struct MemoCache {
  platform::WrapCache wrap;
  // The wrapped lines [first, last) the last frame drew.
  size_t drawn_first = 0, drawn_last = 0;
  uint64_t joined_revision = 0;
  std::string joined;
  uint64_t noted_revision = 0;
  int noted_px = 0;
};

// What a window remembers of the user's handling of its controls between
// frames: a dragged scroll bar's grip, the repeat of a held arrow; and what
// its memos laid out.
struct PainterMemory {
  const vcl::TControl* drag = nullptr;
  float grip = 0;
  uint32_t next_repeat = 0;
  std::map<const vcl::TMemo*, MemoCache> memos;
};

using Actions = std::vector<std::function<void()>>;

class ImGuiFormPainter final : public vcl::FormPainter {
 public:
  // blocked: the window takes no input (a message box is open).
  ImGuiFormPainter(FontSet& fonts, ImageCache& images, PainterMemory& memory, Actions& actions, bool blocked);

  void Panel(vcl::TPanel& c) override;
  void Label(vcl::TLabel& c) override;
  void Button(vcl::TButton& c) override;
  void BitBtn(vcl::TBitBtn& c) override;
  void CheckBox(vcl::TCheckBox& c) override;
  void RadioButton(vcl::TRadioButton& c) override;
  void ComboBox(vcl::TComboBox& c) override;
  void ScrollBar(vcl::TScrollBar& c) override;
  void Image(vcl::TImage& c) override;
  void Shape(vcl::TShape& c) override;
  void Edit(vcl::TEdit& c) override;
  void Memo(vcl::TMemo& c) override;
  void ListBox(vcl::TListBox& c) override;

  // A hint box at the pointer, kept inside the window.
  void Hint(const vcl::TControl& c, float mouse_x, float mouse_y, float window_w, float window_h);

 private:
  struct Box {
    float x, y, w, h;
  };
  struct Press {
    bool hovered = false, held = false, clicked = false, activated = false;
  };
  Box BoxOf(const vcl::TControl& c) const;
  bool Live(const vcl::TControl& c) const;
  // Clips to the control's parents, as child windows were clipped.
  void BeginClip(const vcl::TControl& c);
  void EndClip();
  Press Interact(vcl::TControl& c, const char* part, Box b);
  void Later(std::function<void()> f) { actions_.push_back(std::move(f)); }
  // Text in the control's font; returns its size.
  void Text(const vcl::TFont& font, float x, float y, uint32_t colour, const std::string& s);
  void TextSize(const vcl::TFont& font, const std::string& s, float& w, float& h);
  float TextWidth(int px, const std::string& s);
  // The input method's composition at the caret (x, y) of the focused edit,
  // cut at right; notes where the candidate window belongs.
  void Composing(int px, float x, float y, float right);
  void Bevel(Box b, bool raised);
  void FocusRect(Box b);
  void ButtonFace(vcl::TButton& c, const Press& p, bool highlighted);

  FontSet& fonts_;
  ImageCache& images_;
  PainterMemory& memory_;
  Actions& actions_;
  bool blocked_;
  ImDrawList* dl_;
};

// The borderless ImGui window, width x height form pixels, that holds a
// form's client area within a frame; every form is painted between these.
void BeginClientArea(float width, float height);
void EndClientArea();

// One form drawn by the painter in a Dear ImGui frame of its own, with no
// window or renderer behind it: the drawing alone, for tests to count and
// benchmarks to time.
class OffscreenForm {
 public:
  explicit OffscreenForm(vcl::TForm& form);
  ~OffscreenForm();
  OffscreenForm(const OffscreenForm&) = delete;
  OffscreenForm& operator=(const OffscreenForm&) = delete;

  // Builds one frame of the form, after adding what the font lacked as the
  // back end does between frames; the number of vertices it drew.
  int Frame();
  // What a memo of the form keeps between frames; null before its first.
  const MemoCache* Memo(const vcl::TMemo& memo) const;

 private:
  vcl::TForm& form_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<ImageCache> images_;
  PainterMemory memory_;
  Actions actions_;
  ImGuiContext* context_;
};

}  // namespace platform::sdl
