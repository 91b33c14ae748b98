// Traces: the reduced input of one game, recorded frame by frame and played
// back in place of the keys and the joystick.
#include "game/trace.h"

#include "game/input.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/run_switches.h"
#include "media/play_window.h"
#include "platform/files.h"

namespace game {

TraceStateTable TraceState;
TraceBufferTable TraceBuffer;

const char* const kTraceExtension = ".trs";
const char* const kTraceExtensionScoreAttack = ".trf";

namespace {

constexpr char kLastTraceLetter = 'e';

bool Recording() { return TraceState.TraceRecord == kTraceStateRunning && TraceState.TraceReplay == kTraceStateIdle; }

uint8_t EncodeInput() {
  const auto& in = InputState;
  uint8_t b = 0;
  if (in.DirH == kDirLeft) b += kTraceBitLeft;
  if (in.DirH == kDirRight) b += kTraceBitRight;
  if (in.DirV == kDirUp) b += kTraceBitUp;
  if (in.DirV == kDirDown) b += kTraceBitDown;
  if (in.ButtonA == 1) b += kTraceBitButtonA;
  if (in.ButtonB == 1) b += kTraceBitButtonB;
  return b;
}

// The stored byte alone gives the directions and buttons; right wins over
// left and down over up, as with the keys.
void DecodeInput(uint8_t b) {
  auto& in = InputState;
  in.DirH = in.DirV = kDirNone;
  in.ButtonA = in.ButtonB = 0;
  if (b & kTraceBitLeft) in.DirH = kDirLeft;
  if (b & kTraceBitRight) in.DirH = kDirRight;
  if (b & kTraceBitUp) in.DirV = kDirUp;
  if (b & kTraceBitDown) in.DirV = kDirDown;
  if (b & kTraceBitButtonA) in.ButtonA = 1;
  if (b & kTraceBitButtonB) in.ButtonB = 1;
}

// A position kept inside the buffer whatever the counters say.
int32_t BufferIndex(int32_t pos) {
  if (pos < 0) return 0;
  return pos > kTraceMaxLength ? kTraceMaxLength : pos;
}

}  // namespace

void PrepareTrace() {
  auto& ts = TraceState;
  ts.TracePos = kTraceHeaderBytes;
  if (!Recording()) return;
  TraceBuffer = {};
  ts.TraceLength = kTraceMaxLength;
  TraceBuffer.Bytes[kTraceBallSettingByte] = static_cast<uint8_t>(PlaySettings.BallCountSetting & 0xFF);
}

void RecordOrReplayTraceFrame() {
  auto& ts = TraceState;
  if (Recording()) {
    ts.TraceByte = EncodeInput();
    TraceBuffer.Bytes[BufferIndex(ts.TracePos)] = static_cast<uint8_t>(ts.TraceByte);
    // Past the limit every frame overwrites the last byte; those frames are lost.
    if (++ts.TracePos > ts.TraceLength) ts.TracePos = ts.TraceLength;
    return;
  }
  if (ts.TraceReplay != kTraceStateRunning) return;
  ts.TraceByte = TraceBuffer.Bytes[BufferIndex(ts.TracePos)];
  // The frame that reads the last byte is the last frame of the replay.
  if (++ts.TracePos >= ts.TraceLength) media::QuitRequested = 1;
  DecodeInput(static_cast<uint8_t>(ts.TraceByte));
}

const char* TraceExtension() { return ScoreAttackEdition == 1 ? kTraceExtensionScoreAttack : kTraceExtension; }

std::string TraceFileName(int32_t score) {
  std::string s = std::to_string(score);
  while (s.size() < static_cast<size_t>(kTraceNameDigits)) s.insert(s.begin(), '0');
  const std::string ext = TraceExtension();
  char letter = 'a';
  while (letter < kLastTraceLetter && platform::FileExists(s + letter + ext)) ++letter;
  return s + letter + ext;
}

void SaveTrace() {
  const auto& ts = TraceState;
  if (!Recording()) return;
  if (ScrollState.Stage < 1 || PlayCounters.Score <= 0 || PlayState.StartedPastStage1 != 0) return;
  int32_t n = ts.TracePos;
  if (n > kTraceMaxLength) n = kTraceMaxLength;
  if (n < 0) n = 0;
  // A file that cannot be written is reported; the trace is lost then.
  platform::SaveFile(TraceFileName(PlayCounters.Score), TraceBuffer.Bytes, static_cast<size_t>(n),
                     platform::WriteMode::Whole);
}

void RequestTraceRecording() { TraceState.TraceRecord = kTraceStateRequested; }

void RequestTraceReplay(const std::string& file_name) {
  auto& ts = TraceState;
  TraceBuffer = {};
  size_t got = 0;
  if (!platform::ReadFileBounded(file_name, TraceBuffer.Bytes, kTraceMaxLength, got)) got = 0;
  ts.TraceLength = static_cast<int32_t>(got);
  ts.TraceReplay = kTraceStateRequested;
}

}  // namespace game
