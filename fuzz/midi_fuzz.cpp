// MIDI files: the reader from memory, then a cursor over the whole piece as
// the sequencer plays it (a seek into the middle, and on to the end).
#include <climits>
#include <memory>

#include "fuzz/fuzz_support.h"
#include "platform/music_midi.h"
#include "platform/music_synth.h"

namespace {
constexpr int kOutputRate = 48000;
constexpr int kMaxAdvanceCalls = 256;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto song = std::make_shared<platform::midi::Song>();
  if (!platform::midi::Parse(data, size, *song)) return 0;
  if (song->length_us < 0 || song->length_us > platform::midi::kMaxLengthUs) __builtin_trap();
  for (const auto& e : song->events)
    if (e.time_us < 0 || e.time_us > song->length_us) __builtin_trap();
  platform::midi::SongCursor cursor;
  cursor.Load(song, kOutputRate);
  cursor.Seek(song->length_us / 2, nullptr);
  for (int i = 0; i < kMaxAdvanceCalls && !cursor.AtEnd(); ++i) cursor.Advance(INT_MAX, nullptr, nullptr);
  if (cursor.PositionUs() > song->length_us) __builtin_trap();
  return 0;
}
