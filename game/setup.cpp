#include "game/setup.h"

#include "game/frame_loop.h"
#include "game/play.h"
#include "platform/clock.h"

namespace game {

void SetupGame() {
  PlayState.GameStartTick = platform::GetTickCount();
  FrameClock.Cycle2 = FrameClock.Cycle3 = FrameClock.Cycle4 = FrameClock.Cycle8 = 0;
  FrameClock.Cycle15 = 0;
  FrameClock.FramesDrawn = 0;
  FrameClock.LastPresentTick = 0;
  FrameClock.StageFrame = 0;
  FrameClock.CaptionFrameBias = 0;
  for (int i = 1; i < kMessageSlots; ++i) MessageSlots.MsgTimer[i] = 0;
}

}  // namespace game
