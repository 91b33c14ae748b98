/*
 * Drives the recording and replay of a game's input through global state, one stored byte per
 * frame behind a 100-byte header. The small tests set the state and call PrepareTrace, then
 * RecordOrReplayTraceFrame once per frame, and end with SaveTrace or with the quit request that a
 * replay raises. The order counts, because PrepareTrace looks at the record and replay states set
 * just before it. The last test plays a whole game in a child process, replays its trace in the
 * parent and compares how the two games ended.
 */
#include "game/trace.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "game/ball_prog.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/play.h"
#include "game/play_fixture.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/ship.h"
#include "launcher/startup.h"
#include "media/play_window.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "test_util.h"

namespace {

using namespace game;

class Trace : public ::testing::Test {
 protected:
  // The state under test is global and outlives a test, so each test has to begin from zero.
  // ScoreAttackEdition belongs here because it picks the file extension, and QuitRequested because
  // a replay raises it at its end.
  void SetUp() override {
    TraceState = {};
    TraceBuffer = {};
    InputState = {};
    PlaySettings = {};
    PlayCounters = {};
    PlayState = {};
    ScrollState = {};
    launcher::ScoreAttackEdition = 0;
    media::QuitRequested = 0;
  }
  // The ball setting and the running state must be in place before PrepareTrace, which copies the
  // setting into the header. The buffer is left as it is, so a test can see PrepareTrace empty it.
  void StartRecording(int32_t balls = 3) {
    PlaySettings.BallCountSetting = balls;
    TraceState.TraceRecord = kTraceStateRunning;
    PrepareTrace();
  }
  // Lays the buffer out as a loaded file would be: a zero header, then one byte per frame. Twelve
  // frames give a length of 112. The frames must fit behind the header, since the loop has no
  // bound of its own.
  void StartReplay(const std::vector<uint8_t>& frames) {
    TraceBuffer = {};
    for (size_t i = 0; i < frames.size(); ++i) TraceBuffer.Bytes[kTraceHeaderBytes + i] = frames[i];
    TraceState.TraceLength = kTraceHeaderBytes + static_cast<int32_t>(frames.size());
    TraceState.TraceReplay = kTraceStateRunning;
    PrepareTrace();
  }
  void SetInput(int32_t h, int32_t v, int32_t a, int32_t b) {
    InputState.DirH = h;
    InputState.DirV = v;
    InputState.ButtonA = a;
    InputState.ButtonB = b;
  }
  // A finished recording of n frames and this score, saved.
  void SaveGame(int32_t score, int frames) {
    // Drops the position and states of the game before, so several games can be saved in one test.
    // The stage is not set here: it stays 0 from SetUp, which SaveTrace accepts.
    TraceState = {};
    StartRecording();
    for (int i = 0; i < frames; ++i) {
      SetInput(i % 2 ? kDirLeft : kDirNone, kDirNone, 0, 0);
      RecordOrReplayTraceFrame();
    }
    // The score is needed only now, as the file name is made from it when the trace is saved.
    PlayCounters.Score = score;
    SaveTrace();
  }
  static std::vector<uint8_t> FileBytes(const std::string& name) {
    bool ok = false;
    // The limit of 1048576 bytes is far above the longest trace of 100000, so a size check on the
    // result is not blurred by the reading.
    auto bytes = platform::ReadFileAll(name, 1 << 20, ok);
    EXPECT_TRUE(ok) << name;
    return bytes;
  }

  testutil::TempDir dir_;
};

// One row serves both directions: recording must turn the four inputs into the byte, and replay
// must turn the byte back into them. Bits add up, so right, up, A and B give 0x40 + 0x20 + 0x08 +
// 0x04 = 0x6C.
struct InputCase {
  int32_t h, v, a, b;
  uint8_t byte;
};
// Every direction and button to its bit.
const InputCase kInputCases[] = {
    {kDirNone, kDirNone, 0, 0, 0x00}, {kDirLeft, kDirNone, 0, 0, 0x80}, {kDirRight, kDirNone, 0, 0, 0x40},
    {kDirNone, kDirUp, 0, 0, 0x20},   {kDirNone, kDirDown, 0, 0, 0x10}, {kDirNone, kDirNone, 1, 0, 0x08},
    {kDirNone, kDirNone, 0, 1, 0x04}, {kDirRight, kDirUp, 1, 1, 0x6C},  {kDirLeft, kDirDown, 1, 0, 0x98},
};

TEST_F(Trace, RecordingStoresEachFrameAfterTheBallSettingHeader) {
  TraceBuffer.Bytes[50] = 0x77;  // left over from an earlier trace
  StartRecording(7);
  EXPECT_EQ(TraceState.TracePos, kTraceHeaderBytes);
  // While recording, the length holds the limit, not the bytes used so far; TracePos tells those.
  EXPECT_EQ(TraceState.TraceLength, kTraceMaxLength);
  EXPECT_EQ(TraceBuffer.Bytes[50], 0) << "a recording starts from an empty buffer";
  EXPECT_EQ(TraceBuffer.Bytes[kTraceBallSettingByte], 7);
  for (const auto& c : kInputCases) {
    SetInput(c.h, c.v, c.a, c.b);
    RecordOrReplayTraceFrame();
    EXPECT_EQ(TraceState.TraceByte, c.byte);
    EXPECT_EQ(InputState.DirH, c.h) << "recording leaves the input as it was";
  }
  for (size_t i = 0; i < std::size(kInputCases); ++i)
    EXPECT_EQ(TraceBuffer.Bytes[kTraceHeaderBytes + i], kInputCases[i].byte) << i;
  // Nine rows from position 100 leave the position at 109, the place of the next frame.
  EXPECT_EQ(TraceState.TracePos, kTraceHeaderBytes + static_cast<int32_t>(std::size(kInputCases)));
  for (int i = 0; i < kTraceHeaderBytes; ++i) {
    if (i != kTraceBallSettingByte) {
      EXPECT_EQ(TraceBuffer.Bytes[i], 0) << i;
    }
  }
}

TEST_F(Trace, ReplayReplacesTheInputByTheStoredBytes) {
  std::vector<uint8_t> frames;
  for (const auto& c : kInputCases) frames.push_back(c.byte);
  // No recording makes the next three bytes, as a direction holds one value at a time. They pin
  // down how a replay settles them.
  frames.push_back(0xC0);  // left and right: right wins
  frames.push_back(0x30);  // up and down: down wins
  frames.push_back(0x03);  // the unused bits mean nothing
  StartReplay(frames);
  // Sets all four inputs to something else first, so a right result can come only from the stored
  // byte. The index is just a label for the failure message.
  auto check = [&](size_t i, int32_t h, int32_t v, int32_t a, int32_t b) {
    SetInput(kDirLeft, kDirUp, 1, 1);  // what the keys said
    RecordOrReplayTraceFrame();
    EXPECT_EQ(InputState.DirH, h) << i;
    EXPECT_EQ(InputState.DirV, v) << i;
    EXPECT_EQ(InputState.ButtonA, a) << i;
    EXPECT_EQ(InputState.ButtonB, b) << i;
  };
  for (size_t i = 0; i < std::size(kInputCases); ++i) {
    const auto& c = kInputCases[i];
    check(i, c.h, c.v, c.a, c.b);
  }
  check(100, kDirRight, kDirNone, 0, 0);
  check(101, kDirNone, kDirDown, 0, 0);
  // Eleven of the twelve frames have been read here, so a quit request at this point would cut off
  // the last one.
  EXPECT_EQ(media::QuitRequested, 0);
  check(102, kDirNone, kDirNone, 0, 0);
  EXPECT_EQ(media::QuitRequested, 1) << "the frame reading the last byte is the last";
  EXPECT_EQ(TraceBuffer.Bytes[kTraceBallSettingByte], 0) << "a replay keeps the loaded buffer";
}

TEST_F(Trace, ReplayEndsAfterExactlyTheStoredFrames) {
  // A trace of L bytes replays L - 100 frames; one with no frame at all ends
  // after its first frame, which reads no input.
  struct Case {
    int32_t length, frames;
  } cases[] = {{101, 1}, {150, 50}, {100, 1}, {0, 1}, {kTraceMaxLength, kTraceMaxLength - kTraceHeaderBytes}};
  // The order of the rows helps: the 150-byte trace leaves DirH at right, so the 100-byte one
  // passes only if its single frame resets the direction.
  for (const auto& c : cases) {
    TraceBuffer = {};
    // Bytes inside the length say right and those past it say nothing, so reading the header as
    // input would show up as a direction.
    for (int i = 0; i < kTraceBufferBytes; ++i) TraceBuffer.Bytes[i] = i < c.length ? 0x40 : 0;
    TraceState.TraceLength = c.length;
    TraceState.TraceReplay = kTraceStateRunning;
    PrepareTrace();
    // The row before ended by raising this flag; left at 1, the loop would not run at all.
    media::QuitRequested = 0;
    int frames = 0;
    // The second condition stops a replay that never asks to quit, which then fails on its frame
    // count instead of hanging. The longest row needs 99900 frames and stays below it.
    while (!media::QuitRequested && frames < kTraceBufferBytes) {
      RecordOrReplayTraceFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.length;
    if (c.length <= kTraceHeaderBytes) {
      EXPECT_EQ(InputState.DirH, kDirNone) << c.length;
    }
  }
}

TEST_F(Trace, LongRecordingKeepsOnlyTheFirstHundredThousandBytes) {
  StartRecording();
  // The header leaves room for 99900 frames, in bytes 100 to 99999. The other 200 all land on byte
  // 100000.
  const int frames = 100100;
  for (int i = 0; i < frames; ++i) {
    // Only the very last frame is a right, so 0x40 in the spare byte proves that late frames keep
    // replacing each other there, while the last saved byte is still a left, 0x80.
    SetInput(i == frames - 1 ? kDirRight : kDirLeft, kDirNone, 0, 0);
    RecordOrReplayTraceFrame();
  }
  EXPECT_EQ(TraceState.TracePos, kTraceMaxLength);
  EXPECT_EQ(TraceBuffer.Bytes[kTraceMaxLength], 0x40) << "late frames overwrite the spare last byte";
  PlayCounters.Score = 12340;
  SaveTrace();
  const auto bytes = FileBytes("0012340a.trs");
  ASSERT_EQ(bytes.size(), static_cast<size_t>(kTraceMaxLength));
  EXPECT_EQ(bytes[kTraceMaxLength - 1], 0x80);
}

TEST_F(Trace, FilesAreNamedByTheScoreWithTheFirstFreeLetter) {
  // Each save gets its own number of frames where it matters, so the file size tells which game a
  // file holds: 3 frames make 103 bytes.
  SaveGame(12340, 3);
  EXPECT_EQ(FileBytes("0012340a.trs").size(), 103u);
  SaveGame(12340, 5);
  EXPECT_EQ(FileBytes("0012340b.trs").size(), 105u);
  SaveGame(12340, 1);
  SaveGame(12340, 1);
  EXPECT_TRUE(platform::FileExists("0012340d.trs"));
  SaveGame(12340, 7);
  EXPECT_EQ(FileBytes("0012340e.trs").size(), 107u);
  // Letters a to e are taken now, so a sixth game with the same score goes to e again. The shorter
  // game shows that no tail of the longer one is left.
  SaveGame(12340, 2);
  EXPECT_EQ(FileBytes("0012340e.trs").size(), 102u) << "e is overwritten, and truncated";
  EXPECT_EQ(FileBytes("0012340a.trs").size(), 103u);

  struct Case {
    int32_t score;
    int32_t edition;
    const char* name;
  } cases[] = {
      {12345678, 0, "12345678a.trs"}, {1, 0, "0000001a.trs"}, {1234567, 0, "1234567a.trs"},
      {555, 1, "0000555a.trf"},
  };
  // No file with these scores exists, so each name gets the letter a. Seven digits are a minimum
  // width: 1 is padded to 0000001, while 12345678 keeps all eight. Edition 1 changes the
  // extension.
  for (const auto& c : cases) {
    launcher::ScoreAttackEdition = c.edition;
    EXPECT_EQ(TraceFileName(c.score), c.name);
  }
}

TEST_F(Trace, OnlyARecordedGameFromStageOneWithPointsIsSaved) {
  struct Case {
    const char* why;
    int32_t record, replay, stage, score, started_past_1;
  } cases[] = {
      {"practice stage", 2, 0, -1, 500, 1}, {"no points", 2, 0, 1, 0, 0},
      {"started on stage 2", 2, 0, 2, 500, 1}, {"a replay", 0, 2, 1, 500, 0},
      {"not recording", 0, 0, 1, 500, 0}, {"a request only", 1, 0, 1, 500, 0},
  };
  for (const auto& c : cases) {
    TraceState.TraceRecord = c.record;
    TraceState.TraceReplay = c.replay;
    TraceState.TracePos = 150;
    ScrollState.Stage = c.stage;
    PlayCounters.Score = c.score;
    PlayState.StartedPastStage1 = c.started_past_1;
    SaveTrace();
    EXPECT_FALSE(platform::FileExists(TraceFileName(c.score).substr(0, 8) + "a.trs")) << c.why;
  }
  // Stage 4 (the run completed) is still a stage.
  TraceState = {};
  StartRecording();
  // The last row of the table left StartedPastStage1 at 0, so this game counts as begun on stage 1
  // although it ends on 4.
  ScrollState.Stage = 4;
  PlayCounters.Score = 500;
  SaveTrace();
  // No frame was recorded, so the file is the bare header.
  EXPECT_EQ(FileBytes("0000500a.trs").size(), 100u);
}

TEST_F(Trace, ReplayRequestLoadsTheFileIntoTheBuffer) {
  std::vector<uint8_t> big(kTraceMaxLength + 50, 0x10);
  big[kTraceBallSettingByte] = 4;
  platform::WriteFileNew("big.trs", big.data(), big.size());
  // Three values tell three outcomes apart: 0x10 would mean the byte was read from the oversized
  // file, 0x99 that it was left alone, and 0 that it was cleared.
  TraceBuffer.Bytes[kTraceMaxLength] = 0x99;
  RequestTraceReplay("big.trs");
  EXPECT_EQ(TraceState.TraceReplay, kTraceStateRequested);
  EXPECT_EQ(TraceState.TraceLength, kTraceMaxLength) << "cut to 100000 bytes";
  EXPECT_EQ(TraceBuffer.Bytes[kTraceBallSettingByte], 4);
  EXPECT_EQ(TraceBuffer.Bytes[kTraceMaxLength], 0) << "the spare byte is cleared, not read";

  // Only TraceState is reset. The buffer still holds the setting 4 from big.trs, so a 0 below
  // shows that a failed load empties it.
  TraceState = {};
  RequestTraceReplay("missing.trs");
  // The request stands even without a file. With length 0 such a replay ends after its first
  // frame.
  EXPECT_EQ(TraceState.TraceReplay, kTraceStateRequested);
  EXPECT_EQ(TraceState.TraceLength, 0);
  EXPECT_EQ(TraceBuffer.Bytes[kTraceBallSettingByte], 0);

  RequestTraceRecording();
  EXPECT_EQ(TraceState.TraceRecord, kTraceStateRequested);
}

// ---- A whole game, recorded in one run and replayed in another -------------

namespace hl = platform::headless;
using testutil::PlayTest;

// How a game stood when it ended: enough to tell two courses apart.
struct GameOutcome {
  // Outcome fills these by position, and the recording run writes and reads them in the same order
  // through a text file, so a new field must be added in all of those places.
  int32_t score = 0, frames = 0, ship_x = 0, ship_y = 0, stock = 0, seed = 0, end_code = 0, balls_lost = 0;
  bool operator==(const GameOutcome&) const = default;
};
// gtest finds this operator for its failure messages, which then show the values instead of raw
// bytes.
std::ostream& operator<<(std::ostream& o, const GameOutcome& g) {
  return o << "score " << g.score << " frames " << g.frames << " ship " << g.ship_x << "," << g.ship_y << " stock "
           << g.stock << " seed " << g.seed << " end " << g.end_code << " lost " << g.balls_lost;
}
GameOutcome Outcome() {
  return {PlayCounters.Score,  FrameClock.FramesDrawn, ShipState.ShipX,        ShipState.ShipY,
          PlayCounters.BallStock, RandomGenerator.RandSeed, PlayCounters.GameEndCode, PlayCounters.BallsLost};
}

// A player for the recording: follows the lowest ball with the ship, fires
// now and then with button A and presses button B (Z) in between, and quits with Esc after a while or as soon as the game is
// lost, before any end sequence or name entry could start.
struct ScriptedPlayer {
  int quit_after;
  int last = -1;
  bool left = false, right = false, up = false, down = false, fire = false, item = false, quit = false;
  // Sends a key event only when the wish changes, so a key held over many frames is one press and
  // one later release. The flag passed in remembers which keys are down.
  void Key(bool want, bool& held, uint16_t vk) {
    if (want == held) return;
    held = want;
    if (want)
      hl::PushKeyDown(vk);
    else
      hl::PushKeyUp(vk);
  }
  void operator()(int presented) {
    // Acts once per presented frame, however often the hook is called for it, and sends nothing
    // more after Esc.
    if (presented == last || quit) return;
    last = presented;
    const auto& pc = PlayCounters;
    if (presented >= quit_after || pc.ShipDestroyedCounter > 0 || pc.OutOfBallsCounter > 0 || pc.GameEndCode > 0) {
      quit = true;
      hl::PushKey(vcl::VK_ESCAPE);
      return;
    }
    // With no ball in play the ship heads for the middle. Y grows downwards, so the largest Y is
    // the lowest ball.
    int target = 320, lowest = -100000;
    for (int i = 1; i <= kMaxBalls; ++i)
      if (BallTable.Active[i] == 1 && BallTable.Y[i] > lowest) {
        lowest = BallTable.Y[i];
        target = BallTable.X[i];  // balls and ship share the same x
      }
    target = std::clamp(target, 120, 520);  // away from the side walls
    // A margin of 12 on both sides keeps the ship from swinging around the target: for 300 it goes
    // left above 312 and right below 288. The two keys can never be wanted together.
    Key(ShipState.ShipX > target + 12, left, vcl::VK_LEFT);
    Key(ShipState.ShipX < target - 12, right, vcl::VK_RIGHT);
    Key(ShipState.ShipY > 400, up, vcl::VK_UP);
    Key(ShipState.ShipY < 360, down, vcl::VK_DOWN);
    // In each 50 frames A is down for frames 0 to 2 and B for 25 to 27. The gap between presses
    // makes each a new press.
    Key(presented % 50 < 3, fire, vcl::VK_SPACE);
    // B fires a charged item, so it changes the course once one is ready.
    Key(presented % 50 >= 25 && presented % 50 < 28, item, 'Z');
  }
};

TEST_F(PlayTest, RecordedGameReplaysTheSameCourseInAnotherRun) {
  const std::string result_file = dir_.path() + "/recorded.txt";
  // The recording runs as the first game of one run (a child process), the
  // replay as the first game of another, from the same start-up.
  const pid_t child = fork();
  // The child gets a copy of the state as it is now, so its game leaves the parent's untouched and
  // both play their first game.
  ASSERT_GE(child, 0);
  if (child == 0) {
    Form1->ComboBox2.ItemIndex = 4;
    Form1->ScrollBar1.SetPosition(8);
    hl::SetPumpHook(ScriptedPlayer{3000});
    // The request must come before Timer1Timer, which returns when the play is over; the outcome
    // is read right after it.
    RequestTraceRecording();
    Form1->Timer1Timer();
    const GameOutcome g = Outcome();
    std::ofstream out(result_file);
    out << g.score << ' ' << g.frames << ' ' << g.ship_x << ' ' << g.ship_y << ' ' << g.stock << ' ' << g.seed << ' '
        << g.end_code << ' ' << g.balls_lost << ' ' << TraceState.TraceRecord << '\n';
    out.close();
    std::fflush(nullptr);
    // Leaves without running destructors or exit handlers, so the fixture's directory stays for
    // the parent and no second set of test results is reported. Buffered output would be lost too,
    // hence the close and flush before it.
    _exit(0);
  }
  int status = 0;
  // The parent must wait, as it reads both the result file and the trace that the child leaves
  // behind.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the recording run failed";
  GameOutcome recorded;
  int32_t record_state_after = -1;
  {
    std::ifstream in(result_file);
    in >> recorded.score >> recorded.frames >> recorded.ship_x >> recorded.ship_y >> recorded.stock >>
        recorded.seed >> recorded.end_code >> recorded.balls_lost >> record_state_after;
    // good() also fails at end of file, so it relies on the newline after the last number; without
    // it, a complete line would be rejected.
    ASSERT_TRUE(in.good()) << "the recording run left its outcome";
  }
  // A game without points is not saved, so there would be no trace to replay.
  ASSERT_GT(recorded.score, 0) << "the scripted player scores: " << recorded;
  EXPECT_GT(recorded.frames, 100) << recorded;
  EXPECT_EQ(record_state_after, 0) << "the request is done when the play returns";

  // The trace file holds the header and one byte per frame played.
  std::string digits = std::to_string(recorded.score);
  while (digits.size() < 7) digits.insert(digits.begin(), '0');
  // The name is rebuilt by hand, with the score padded to seven digits: 500 gives 0000500a.trs.
  // The letter is a because this is the first trace in the directory.
  const std::string saved = digits + "a.trs";
  bool ok = false;
  const auto bytes = platform::ReadFileAll(saved, 1 << 20, ok);
  ASSERT_TRUE(ok) << saved;
  EXPECT_EQ(static_cast<int>(bytes.size()), kTraceHeaderBytes + recorded.frames);
  EXPECT_EQ(bytes[kTraceBallSettingByte], 8);
  // Both buttons made it into the stored input.
  uint8_t buttons = 0;
  // Gathers the button bits over all frames; a button that was never stored would leave its bit at
  // 0 and its replay untested.
  for (size_t i = kTraceHeaderBytes; i < bytes.size(); ++i) buttons |= bytes[i] & (kTraceBitButtonA | kTraceBitButtonB);
  EXPECT_EQ(buttons, kTraceBitButtonA | kTraceBitButtonB);

  // The replay, at another speed and with another ball setting on the
  // launcher: the header's setting and the stored input decide.
  Form1->ComboBox2.ItemIndex = 0;
  // Differs from the 8 of the recording, so a replay that took the launcher's setting would play
  // another game.
  Form1->ScrollBar1.SetPosition(2);
  int hooked_frames = 0;
  hl::SetPumpHook([&](int presented) {
    hooked_frames = presented;
    // Keys held during a replay have no say.
    if (presented == 20) hl::PushKeyDown(vcl::VK_LEFT);
  });
  RequestTraceReplay(saved);
  Form1->Timer1Timer();
  const GameOutcome replayed = Outcome();
  EXPECT_EQ(replayed, recorded);
  EXPECT_EQ(TraceState.TraceReplay, 0);
  EXPECT_GE(hooked_frames, recorded.frames);
  int traces = 0;
  // These five letters are all that a save can use, so the count would show a second trace under
  // any of them. The one found is the recording.
  for (char l = 'a'; l <= 'e'; ++l) traces += platform::FileExists(digits + l + ".trs");
  EXPECT_EQ(traces, 1) << "a replay saves nothing";
}

}  // namespace
