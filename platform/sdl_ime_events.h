// Internal to the SDL back end: what sdl_ime.cpp does with SDL's events and
// text-input switch.
#pragma once
#include <SDL.h>

namespace platform::sdl {

// SDL_TEXTEDITING, SDL_TEXTEDITING_EXT (whose text it frees) and
// SDL_TEXTINPUT (which ends the composition).
void OnTextEditing(const SDL_Event& e);
// Turns text input on or off (only on a change) and places the candidate
// window at the caret noted this frame; scale is the window's screen scale.
void ApplyTextInput(bool want, SDL_Window* window, int scale);
// Text input off, the composition dropped.
void StopTextInput();

}  // namespace platform::sdl
