// The real back end's keyboard translation: SDL scancodes and keycodes (USB
// usage numbers and characters, written out so no SDL header is needed).
#include <gtest/gtest.h>

#include "platform/sdl_keys.h"

namespace {

using namespace vcl;
using platform::sdl::ShiftState;
using platform::sdl::VirtualKey;

// Bit 30 keeps these keycodes apart from characters: Sym(80) is 0x40000050, the left arrow, while
// plain 80 would be 'P'.
constexpr int Sym(int scancode) { return scancode | (1 << 30); }  // keycode of a key without a character

// Neither code is enough alone. Letters go by the keycode, so 'a' gives 'A' from scancode 4 or 20,
// yet scancode 30 gives '1' even when its character is '&'. Punctuation needs the character too:
// scancode 47 is VK_OEM_3 with '@' but VK_OEM_4 with '['.
TEST(SdlKeys, KeysTheHandlersTestTranslateToTheirVirtualKeyCodes) {
  struct Case {
    const char* what;
    int scancode, keycode;
    uint16_t vk;
  } cases[] = {
      {"letter A", 4, 'a', 'A'},
      {"letter Z", 29, 'z', 'Z'},
      {"letter follows the layout (AZERTY A on the Q place)", 20, 'a', 'A'},
      {"digit 1 with its character", 30, '1', '1'},
      {"digit row keeps digits on AZERTY", 30, '&', '1'},
      {"digit 0", 39, '0', '0'},
      {"Enter", 40, '\r', VK_RETURN},
      {"keypad Enter", 88, Sym(88), VK_RETURN},
      {"Esc", 41, 27, VK_ESCAPE},
      {"Space", 44, ' ', VK_SPACE},
      {"left arrow", 80, Sym(80), VK_LEFT},
      {"right arrow", 79, Sym(79), VK_RIGHT},
      {"up arrow", 82, Sym(82), VK_UP},
      {"down arrow", 81, Sym(81), VK_DOWN},
      {"F1", 58, Sym(58), VK_F1},
      {"F12", 69, Sym(69), VK_F12},
      {"slash key", 56, '/', VK_OEM_2},
      {"grave key", 53, '`', VK_OEM_3},
      {"Japanese at-sign key", 47, '@', VK_OEM_3},
      {"US left bracket on the same place", 47, '[', VK_OEM_4},
      {"Japanese colon key", 52, ':', VK_OEM_1},
      {"minus", 45, '-', VK_OEM_MINUS},
      {"comma", 54, ',', VK_OEM_COMMA},
      {"keypad +", 87, Sym(87), VK_ADD},
      {"keypad -", 86, Sym(86), VK_SUBTRACT},
      {"keypad *", 85, Sym(85), VK_MULTIPLY},
      {"keypad /", 84, Sym(84), VK_DIVIDE},
      {"keypad .", 99, Sym(99), VK_DECIMAL},
      {"keypad 0", 98, Sym(98), VK_NUMPAD0},
      {"Shift", 225, Sym(225), VK_SHIFT},
      {"right Ctrl", 228, Sym(228), VK_CONTROL},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKey(c.scancode, c.keycode), c.vk) << c.what;
}

// The scancode has to win over the keycode here. Scancode 90 arriving with Sym(81), the down
// arrow's keycode, must still give VK_NUMPAD2, whereas scancode 81 with that same keycode gives
// VK_DOWN.
TEST(SdlKeys, KeypadDirectionsAreKeypadKeysWhateverNumLockSays) {
  // Num Lock on: the keypad gives digits; off: SDL reports cursor keycodes.
  const struct {
    int scancode, digit_keycode, numlock_off_keycode;
    uint16_t vk;
  } keys[] = {{90, Sym(90), Sym(81), VK_NUMPAD2},
              {92, Sym(92), Sym(80), VK_NUMPAD4},
              {94, Sym(94), Sym(79), VK_NUMPAD6},
              {96, Sym(96), Sym(82), VK_NUMPAD8}};
  for (const auto& k : keys) {
    EXPECT_EQ(VirtualKey(k.scancode, k.digit_keycode), k.vk);
    EXPECT_EQ(VirtualKey(k.scancode, k.numlock_off_keycode), k.vk);
  }
}

// 0 is no virtual key code, so it can stand for "no key".
TEST(SdlKeys, UnknownKeysAreNotDelivered) { EXPECT_EQ(VirtualKey(0, 0), 0); }

// Handlers can compare the whole set with ==, so a lock or GUI bit that leaked through would make
// a plain Ctrl test fail while Num Lock is on. The left and right bits of a modifier fold into one
// flag: 0x40 | 0x2 | 0x2000 gives exactly ssCtrl | ssShift.
TEST(SdlKeys, ModifierSetIsExactAndIgnoresLocksAndGui) {
  // These are SDL's modifier bits, where each side of the keyboard has its own.
  constexpr unsigned LShift = 0x1, RShift = 0x2, LCtrl = 0x40, RCtrl = 0x80, LAlt = 0x100, LGui = 0x400,
                     Num = 0x1000, Caps = 0x2000, Scroll = 0x8000;
  EXPECT_EQ(ShiftState(0), ssNone);
  EXPECT_EQ(ShiftState(Num | Caps | Scroll | LGui), ssNone);
  EXPECT_EQ(ShiftState(RShift | Num), ssShift);
  EXPECT_EQ(ShiftState(LCtrl), ssCtrl);
  EXPECT_EQ(ShiftState(LCtrl | RShift | Caps), ssCtrl | ssShift);
  // Both Shift keys held together still give a single ssShift.
  EXPECT_EQ(ShiftState(LShift | RShift | RCtrl | LAlt), ssShift | ssCtrl | ssAlt);
}

}  // namespace
