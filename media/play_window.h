// What the media layer needs to know of the play: the launcher window that
// becomes the play field, and the play's quit flag that stops sheet loads.
#pragma once
#include <cstdint>

namespace vcl { class TForm; }

namespace media {

// The launcher form Form1; the play field takes over its window.
extern vcl::TForm* PlayFieldWindow;

// Set by Esc, a failed map sum, the end of a replay or the export mode; ends
// the title, the game and the play. Owned by the play, obeyed here too.
extern uint8_t QuitRequested;

}  // namespace media
