/*
 * Tracks the text an input method is composing and switches SDL text input with the focus.
 * OnTextEditing fills the composition from events and CurrentComposition hands it out; NoteCaret
 * stores the painted caret, which ApplyTextInput scales into a window rectangle for SDL. There is
 * one composition and one caret for the whole process, and turning text input off clears both.
 */
#include "platform/sdl_ime.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl_ime_events.h"

namespace platform::sdl {

namespace {

Composition g_composition;
CaretRect g_caret;
// The rectangle last given to SDL. A real width is at least 1, so -1 matches none and the next
// valid caret is sent.
SDL_Rect g_sent_rect{-1, -1, -1, -1};

}  // namespace

bool WantsTextInput(const vcl::TForm* key_form, bool play_field, bool message_box) {
  if (play_field || message_box || key_form == nullptr) return false;
  if (!key_form->Visible || !key_form->Enabled) return false;
  const vcl::TControl* c = key_form->ActiveControl;
  if (c == nullptr || c->OwnerForm() != key_form || !c->Showing() || !c->EffectivelyEnabled()) return false;
  if (dynamic_cast<const vcl::TEdit*>(c) != nullptr) return true;
  if (const auto* memo = dynamic_cast<const vcl::TMemo*>(c)) return !memo->ReadOnly;
  return false;
}

const Composition& CurrentComposition() { return g_composition; }

void NoteCaret(const CaretRect& r) { g_caret = r; }

void OnTextEditing(const SDL_Event& e) {
  if (e.type == SDL_TEXTEDITING) {
    g_composition.text = e.edit.text;
    g_composition.cursor = e.edit.start;
  } else if (e.type == SDL_TEXTEDITING_EXT) {
    g_composition.text = e.editExt.text != nullptr ? e.editExt.text : "";
    g_composition.cursor = e.editExt.start;
    // SDL leaves this event's text to its receiver, so it is freed after the copy and the event
    // must not be handled twice.
    SDL_free(e.editExt.text);
  } else if (e.type == SDL_TEXTINPUT) {
    // Committed: the text arrives as typed text and the composition ends.
    g_composition = {};
  }
}

void ApplyTextInput(bool want, SDL_Window* window, int scale) {
  if (!want) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    g_composition = {};
    g_caret = {};
    g_sent_rect = {-1, -1, -1, -1};
    return;
  }
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
  // At scale 2 a caret at x 10.3 with width 0.4 gives x 20 and width 1.
  if (window == nullptr || !g_caret.valid) return;
  // The candidate window opens under the caret, in window pixels.
  const SDL_Rect r{static_cast<int>(std::floor(g_caret.x * static_cast<float>(scale))),
                   static_cast<int>(std::floor(g_caret.y * static_cast<float>(scale))),
                   std::max(1, static_cast<int>(g_caret.w * static_cast<float>(scale))),
                   static_cast<int>(std::ceil(g_caret.h * static_cast<float>(scale)))};
  if (r.x == g_sent_rect.x && r.y == g_sent_rect.y && r.w == g_sent_rect.w && r.h == g_sent_rect.h) return;
  g_sent_rect = r;
  SDL_SetTextInputRect(&r);
}

void StopTextInput() { ApplyTextInput(false, nullptr, 1); }

}  // namespace platform::sdl
