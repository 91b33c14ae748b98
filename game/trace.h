// Recording and replaying a game's input, one byte per frame.
#pragma once
#include <cstdint>
#include <string>

namespace game {

// States of a recording or replay.
constexpr int32_t kTraceStateIdle = 0, kTraceStateRequested = 1, kTraceStateRunning = 2;

// A trace: a 100-byte header, then one input byte per frame, 100000 bytes at
// most; the buffer has one byte more, which the frames past the limit keep
// overwriting.
constexpr int32_t kTraceHeaderBytes = 100;
constexpr int32_t kTraceMaxLength = 100000;
constexpr int kTraceBufferBytes = kTraceMaxLength + 1;
// Header byte holding the balls-in-stock setting of the recorded game.
constexpr int kTraceBallSettingByte = 1;

// The bits of a frame byte.
constexpr uint8_t kTraceBitLeft = 128, kTraceBitRight = 64, kTraceBitUp = 32, kTraceBitDown = 16;
constexpr uint8_t kTraceBitButtonA = 8, kTraceBitButtonB = 4;

// Trace files are named by the score, zero-padded to this many digits, and
// a letter; the first free of a to d, else e (which is overwritten).
constexpr int kTraceNameDigits = 7;
extern const char* const kTraceExtension;              // ".trs"
extern const char* const kTraceExtensionScoreAttack;   // ".trf"
// The extension of this run's edition.
const char* TraceExtension();

// Requests from the trace dialog (0 idle, 1 requested, 2 running) and where
// the running trace stands: the next byte to store or read, the limit (the
// bytes loaded, when replaying) and the byte of the current frame.
struct TraceStateTable {
  int32_t TraceRecord = 0;
  int32_t TraceReplay = 0;
  int32_t TracePos = kTraceHeaderBytes;
  int32_t TraceLength = 0;
  int32_t TraceByte = 0;
};
extern TraceStateTable TraceState;

// The trace being recorded or replayed, header first. It keeps its content
// between plays: a new recording clears it, a replay request reloads it.
struct TraceBufferTable {
  uint8_t Bytes[kTraceBufferBytes] = {};
};
extern TraceBufferTable TraceBuffer;

// Before a game's set-up: every game starts at the first frame byte; a
// recording starts from an empty buffer holding the ball setting.
void PrepareTrace();
// After a game: a recording of a game begun at stage 1 and ended on a stage
// with a positive score is written to a new file named by the score.
void SaveTrace();
// Each frame right after the input is reduced: a recorded game stores the
// directions and buttons, a replayed one replaces them.
void RecordOrReplayTraceFrame();

// The name a recording with this final score is saved under, given the files
// present now.
std::string TraceFileName(int32_t score);

// The trace dialog's requests: a recorded game, or the replay of a file,
// read into the buffer (at most 100000 bytes; one that cannot be read gives
// an empty trace, which ends on its first frame).
void RequestTraceRecording();
void RequestTraceReplay(const std::string& file_name);

}  // namespace game
