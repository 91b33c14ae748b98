/*
 * Translates SDL keys and modifier bits into virtual-key codes and shift sets, keeping no state.
 * VirtualKey applies its rules in order and the first match wins: letters, digits, keypad,
 * function keys, punctuation that a Japanese layout moves, then a table by key position. The order
 * matters for the moved punctuation, because the table looks at the position alone.
 */
#include "platform/sdl_keys.h"

#include <SDL.h>

namespace platform::sdl {

using namespace vcl;

uint16_t VirtualKey(int scancode, int keycode) {
  const auto sc = static_cast<SDL_Scancode>(scancode);
  // Letters follow the layout, as the virtual-key codes of letters do.
  if (keycode >= 'a' && keycode <= 'z' && sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<uint16_t>(keycode - 'a' + 'A');
  // A layout whose letters are not a to z, such as a Cyrillic one, falls back to the key's place:
  // SDL_SCANCODE_C lies two after SDL_SCANCODE_A and gives 'C'.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<uint16_t>('A' + (sc - SDL_SCANCODE_A));
  // The digit row keeps its digits on every layout.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<uint16_t>('1' + (sc - SDL_SCANCODE_1));
  // SDL numbers the zero key after 9, while the character '0' comes before '1', so the offset used
  // for 1 to 9 cannot cover it.
  if (sc == SDL_SCANCODE_0) return '0';
  // The keypad is always the keypad, whatever Num Lock says: the play steers
  // with keypad 2, 4, 6 and 8 as keys of their own.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return static_cast<uint16_t>(VK_NUMPAD1 + (sc - SDL_SCANCODE_KP_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<uint16_t>(VK_F1 + (sc - SDL_SCANCODE_F1));
  // Virtual-key codes run on from F12 to F13, but SDL's scancodes jump there, hence a second
  // range. F15 gives 0x7C + 2 = 0x7E.
  if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return static_cast<uint16_t>(0x7C + (sc - SDL_SCANCODE_F13));
  // The punctuation keys of a Japanese layout that sit where other layouts
  // have other keys: the at-sign key is 0xC0 there, colon 0xBA, caret 0xDE.
  const bool oem_place = sc == SDL_SCANCODE_LEFTBRACKET || sc == SDL_SCANCODE_APOSTROPHE ||
                         sc == SDL_SCANCODE_EQUALS || sc == SDL_SCANCODE_GRAVE;
  // The left bracket's place gives VK_OEM_3 when the layout makes it '@'; with '[' it drops
  // through to the table and gives VK_OEM_4.
  if (oem_place) {
    if (keycode == '@') return VK_OEM_3;
    if (keycode == ':') return VK_OEM_1;
    if (keycode == '^') return VK_OEM_7;
  }
  switch (sc) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: case SDL_SCANCODE_RETURN2: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
    case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
    case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
    case SDL_SCANCODE_BACKSLASH: return VK_OEM_5;
    case SDL_SCANCODE_NONUSHASH: return VK_OEM_7;
    case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
    case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
    case SDL_SCANCODE_GRAVE: return VK_OEM_3;
    case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
    case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH: return VK_OEM_2;
    case SDL_SCANCODE_NONUSBACKSLASH: case SDL_SCANCODE_INTERNATIONAL1: return 0xE2;  // VK_OEM_102
    case SDL_SCANCODE_INTERNATIONAL3: return VK_OEM_5;  // the yen key
    case SDL_SCANCODE_INTERNATIONAL4: return 0x1C;      // VK_CONVERT
    case SDL_SCANCODE_INTERNATIONAL5: return 0x1D;      // VK_NONCONVERT
    case SDL_SCANCODE_CAPSLOCK: return 0x14;
    case SDL_SCANCODE_PRINTSCREEN: return 0x2C;
    case SDL_SCANCODE_SCROLLLOCK: return 0x91;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 0x90;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    // Zero stands apart from the keypad range above because SDL numbers it after keypad 9, while
    // VK_NUMPAD0 precedes VK_NUMPAD1.
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_PERIOD: case SDL_SCANCODE_KP_DECIMAL: return VK_DECIMAL;
    case SDL_SCANCODE_APPLICATION: return 0x5D;
    // Left and right share one code here and for Shift and Alt, so a handler cannot tell the two
    // sides apart by this value.
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_LGUI: return 0x5B;
    case SDL_SCANCODE_RGUI: return 0x5C;
    default: return 0;
  }
}

// Each KMOD mask covers the left and the right key, so either one sets the flag: left Ctrl with
// right Shift gives ssShift and ssCtrl together.
TShiftState ShiftState(unsigned sdl_mod) {
  TShiftState s = ssNone;
  if (sdl_mod & KMOD_SHIFT) s |= ssShift;
  if (sdl_mod & KMOD_CTRL) s |= ssCtrl;
  if (sdl_mod & KMOD_ALT) s |= ssAlt;
  return s;
}

}  // namespace platform::sdl
