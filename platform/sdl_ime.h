// Internal to platform/: typed text and the input method for the real back
// end. Text input (and with it an input method such as ibus or fcitx) is on
// only while an edit control has the focus: in kana mode the input method
// would otherwise swallow the game's keys (Z, Space, Enter, Esc, arrows).
#pragma once
#include <string>

#include "platform/forms.h"

namespace platform::sdl {

// Whether text input should be on, from the form that takes the keys, its
// focused control, and whether the play field or a message box is showing.
bool WantsTextInput(const vcl::TForm* key_form, bool play_field, bool message_box);

// The text an input method is composing, shown in the edit until it is
// committed; cursor counts characters into it.
struct Composition {
  std::string text;
  int cursor = 0;
};
const Composition& CurrentComposition();

// Where the painter drew the caret of the focused edit this frame, in form
// pixels; the input method's candidate window is placed there.
struct CaretRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool valid = false;
};
void NoteCaret(const CaretRect& r);

}  // namespace platform::sdl
