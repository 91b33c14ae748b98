/*
 * Plays a game from the launcher, samples the shared media player on frame 30 and checks
 * afterwards that it was closed.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/play_fixture.h"
#include "media/music.h"
#include "platform/headless.h"

using testutil::PlayTest;
namespace hl = platform::headless;

namespace {

TEST_F(PlayTest, StageMusicPlaysDuringTheGameAndStopsAfter) {
  std::string piece;
  bool playing = false;
  hl::SetPumpHook([&](int presented) {
    if (presented == 30 && piece.empty()) {
      piece = media::MediaPlayer1.FileName;
      playing = media::MediaPlayer1.Mode() == media::TMPModes::mpPlaying;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  // Click returns once the game is over, so the hook must press Esc.
  Form1->BitBtn2.Click();
  EXPECT_NE(piece.find("bgm01.mid"), std::string::npos) << piece;
  EXPECT_TRUE(playing);
  EXPECT_FALSE(media::MediaPlayer1.IsOpen());
}

}  // namespace
