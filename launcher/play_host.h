// The launcher's side of the play's host interface (game/host.h).
#pragma once

namespace launcher {

// Gives the play the high-score table, the game-speed box and the developer
// marker file. Start-up calls it first; calling it again changes nothing.
void ConnectPlayHost();

}  // namespace launcher
