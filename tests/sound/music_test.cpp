/*
 * Plays short generated MIDI files through the game's music calls and reads back the player's
 * mode, position and open path. Time moves through the virtual clock, so no test waits for real.
 * MediaPlayer1 and SoundRequest are globals shared with the game code: the fixture clears the
 * request before a test and closes the player after it. The files are written by bare name and
 * some are opened through the temporary directory's path, so the tests rely on that directory
 * being the current one.
 */
#include <gtest/gtest.h>

#include "platform/audio_headless.h"
#include "platform/audio_mix.h"
#include "platform/music.h"
#include "sound/sound_fixture.h"

namespace {

using media::MediaPlayer1;
using media::SoundRequest;
using media::TMPModes;
namespace seq = platform::seq;

// Every piece the game names, each of its own length so the open one can be
// told apart.
class MusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::Reset();
    SoundRequest = {};
    // Lengths grow in steps of 250 ms, which convert to whole ticks: init.mid lasts 1000 ms,
    // title.mid 1250, bgm01.mid 1750, clr.mid 3250 and boss.mid 3500. Tests below count on these
    // numbers, so reordering the list changes them.
    int ms = 1000;
    for (const char* name : {"init.mid", "title.mid", "bgm_r.mid", "bgm01.mid", "bgm02.mid", "bgm03.mid",
                             "bgm04.mid", "bgm05.mid", "end.mid", "clr.mid", "boss.mid", "name.mid"}) {
      soundtest::WriteFile(name, soundtest::MidiOfLength(ms));
      ms += 250;
    }
  }
  // Runs before the fixture's members are destroyed, so the piece is closed while its directory
  // still exists.
  void TearDown() override { MediaPlayer1.Close(); }
  static std::string OpenName() {
    const std::string p = seq::headless::OpenPath();
    // A path without a slash gives npos, and npos + 1 wraps to 0, so the whole string is returned.
    return p.substr(p.find_last_of('/') + 1);
  }
  static void Wait(uint32_t ms) { platform::headless::AdvanceClock(ms); }
  testutil::TempDir dir;
};

TEST_F(MusicTest, EveryKindPlaysItsFileFromItsStart) {
  struct Case {
    int32_t kind, stage;
    const char* file;  // "" plays nothing
    int32_t start_ms;
  };
  // The stage matters for kind 2, where 0 and 6 lie outside the known stages and play nothing, as
  // do kinds 7 and -1. Two pieces skip their opening: bgm_r.mid starts at 20 ms and bgm01.mid at
  // 40.
  const Case cases[] = {
      {0, 0, "init.mid", 0},   {1, 0, "title.mid", 0},  {2, -1, "bgm_r.mid", 20}, {2, 1, "bgm01.mid", 40},
      {2, 2, "bgm02.mid", 0},  {2, 3, "bgm03.mid", 0},  {2, 4, "bgm04.mid", 0},   {2, 5, "bgm05.mid", 0},
      {2, 0, "", 0},           {2, 6, "", 0},           {3, 0, "end.mid", 0},     {4, 0, "clr.mid", 0},
      {5, 0, "boss.mid", 0},   {6, 0, "name.mid", 0},   {7, 0, "", 0},            {-1, 0, "", 0},
  };
  for (const Case& c : cases) {
    // Without this, a row that plays nothing could pass just because the row before it had left
    // the player closed.
    media::PlayMusic(0);  // something is playing before each call
    media::PlayMusic(c.kind, c.stage);
    const std::string what = std::to_string(c.kind) + "/" + std::to_string(c.stage);
    if (*c.file == '\0') {
      EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady) << what;
      continue;
    }
    EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpPlaying) << what;
    EXPECT_EQ(OpenName(), c.file) << what;
    EXPECT_EQ(MediaPlayer1.Position(), c.start_ms) << what;
  }
}

TEST_F(MusicTest, MusicOffLeavesTheCurrentPiecePlaying) {
  media::PlayMusic(media::kMusicTitle);
  Wait(100);
  SoundRequest.BgmOff = 1;
  media::PlayMusic(media::kMusicBoss);
  EXPECT_EQ(OpenName(), "title.mid");
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpPlaying);
  // Exactly the 100 ms waited: the refused call neither restarted nor stopped the piece.
  EXPECT_EQ(MediaPlayer1.Position(), 100);
}

TEST_F(MusicTest, AMissingFileLeavesThePlayerClosed) {
  media::PlayMusic(media::kMusicTitle);
  // Removed once the title is playing, to show that a failed change closes the old piece instead
  // of letting it go on.
  std::remove("boss.mid");
  media::PlayMusic(media::kMusicBoss);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
}

TEST_F(MusicTest, TimeFollowsTheVirtualClockAndAPieceStopsAtItsEnd) {
  media::PlayMusic(media::kMusicLauncher);  // 1000 ms
  EXPECT_EQ(MediaPlayer1.Length(), 1000);
  Wait(600);
  EXPECT_EQ(MediaPlayer1.Position(), 600);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpPlaying);
  // 600 + 600 passes the 1000 ms end, and the position is held at the length rather than reading
  // 1200.
  Wait(600);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(MediaPlayer1.Position(), 1000);
}

TEST_F(MusicTest, PlayAfterTheEndRewindsToTheBeginningNotTheStartPosition) {
  media::PlayMusic(media::kMusicStage, 1);  // bgm01: 1750 ms, from 40
  EXPECT_EQ(MediaPlayer1.Position(), 40);
  // 40 + 2000 ms is well past the 1750 ms length.
  Wait(2000);
  ASSERT_EQ(MediaPlayer1.Mode(), TMPModes::mpStopped);
  EXPECT_EQ(MediaPlayer1.Play(), 0);  // the frame loop's restart
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpPlaying);
  EXPECT_EQ(MediaPlayer1.Position(), 0);
  Wait(300);
  EXPECT_EQ(MediaPlayer1.Position(), 300);
}

TEST_F(MusicTest, StopThenPlayGoesOnWhereItStopped) {
  media::PlayMusic(media::kMusicTitle);
  Wait(250);
  MediaPlayer1.Stop();
  // Time spent stopped does not count: the position resumes at 250, not 750.
  Wait(500);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpStopped);
  MediaPlayer1.Play();
  EXPECT_EQ(MediaPlayer1.Position(), 250);
}

TEST_F(MusicTest, BossTwiceRestartsFromTheBeginning) {
  media::PlayMusic(media::kMusicBoss);
  // 500 ms into a 3500 ms piece, so position 0 afterwards can only come from a restart.
  Wait(500);
  media::PlayMusic(media::kMusicBoss);
  EXPECT_EQ(MediaPlayer1.Position(), 0);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpPlaying);
}

TEST_F(MusicTest, AClosedPlayerNeverReportsStopped) {
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
  media::PlayMusic(media::kMusicStageClear);
  // The stage-clear piece lasts 3250 ms, so it has ended. An ended piece that is still open reads
  // as stopped, a closed player as not ready.
  Wait(5000);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpStopped);
  media::StopAndCloseMusic();
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
  EXPECT_NE(MediaPlayer1.Play(), 0);  // nothing to play
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
  MediaPlayer1.Close();  // closing a closed player does nothing
  media::StopAndCloseMusic();
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
}

TEST_F(MusicTest, ProbeWorksAndLeavesThePlayerClosed) {
  EXPECT_TRUE(media::ProbeMidiPlayback());
  EXPECT_EQ(SoundRequest.BgmOff, 0);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
}

TEST_F(MusicTest, ProbeFailureSwitchesAllSoundOff) {
  // fault breaks one thing the probe needs; mend repairs it, so that the next row meets a single
  // fault.
  struct Case {
    const char* what;
    void (*fault)();
    void (*mend)();
  };
  const Case cases[] = {
      {"no file", [] { std::remove("init.mid"); },
       [] { soundtest::WriteFile("init.mid", soundtest::MidiOfLength(1000)); }},
      {"not a MIDI file", [] { soundtest::WriteFile("init.mid", std::vector<uint8_t>(64, 'x')); },
       [] { soundtest::WriteFile("init.mid", soundtest::MidiOfLength(1000)); }},
      {"no synthesizer", [] { seq::headless::SetSynthMissing(true); },
       [] { seq::headless::SetSynthMissing(false); }},
      {"no sound device",
       [] {
         // An earlier row may have left the output open; closing it makes the next opening meet
         // the missing device.
         platform::audio::CloseOutput();
         platform::audio::headless::SetDeviceMissing(true);
       },
       [] { platform::audio::headless::SetDeviceMissing(false); }},
  };
  for (const Case& c : cases) {
    // The row before has left this flag at 1.
    SoundRequest.BgmOff = 0;
    c.fault();
    EXPECT_FALSE(media::ProbeMidiPlayback()) << c.what;
    EXPECT_EQ(SoundRequest.BgmOff, 1) << c.what;
    EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady) << c.what;
    // All music is off from then on.
    c.mend();
    // The cause is already mended, so the flag set by the failed probe is what keeps the player
    // closed.
    media::PlayMusic(media::kMusicLauncher);
    EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady) << c.what;
  }
}

TEST_F(MusicTest, OpenReportsWhyItFailed) {
  MediaPlayer1.FileName = dir.path() + "/nothing.mid";
  EXPECT_EQ(MediaPlayer1.Open(), seq::MCIERR_FILE_NOT_FOUND);
  soundtest::WriteFile("bad.mid", {'M', 'T', 'h', 'd', 0, 0});
  MediaPlayer1.FileName = dir.path() + "/bad.mid";
  EXPECT_EQ(MediaPlayer1.Open(), seq::MCIERR_INVALID_FILE);
  seq::headless::SetSynthMissing(true);
  // A valid file this time, so the error can come from the missing synthesizer alone.
  MediaPlayer1.FileName = dir.path() + "/title.mid";
  EXPECT_EQ(MediaPlayer1.Open(), seq::MCIERR_CANNOT_LOAD_DRIVER);
  EXPECT_EQ(MediaPlayer1.Mode(), TMPModes::mpNotReady);
}

}  // namespace
