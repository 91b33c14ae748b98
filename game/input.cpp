// Key handlers of the launcher window, active during play.
#include "launcher/main_form.h"
#include "game/input.h"
#include "media/play_window.h"

namespace game {

InputStateTable InputState;

void ReadFrameInput() {}

}  // namespace game

void TForm1::FormKeyDown(uint16_t& key, vcl::TShiftState shift) {
  if (key == vcl::VK_ESCAPE || (key == 'E' && shift == vcl::ssCtrl)) media::QuitRequested = 1;
}

void TForm1::FormKeyUp(uint16_t&, vcl::TShiftState) {}
