// The song cursor on the real General MIDI synthesizer, as a listener hears
// it: a seek onto a note starts that note, and a piece that has ended leaves
// no voice sounding once the release tails are over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/music_midi.h"
#include "platform/music_synth.h"

namespace {

namespace midi = platform::midi;

constexpr int kRate = 22050;
constexpr int64_t kMs = 1000;  // microseconds
// The sequencer renders the synthesizer this long after a piece has ended,
// for the release tails and the reverb, and then no more: a voice still
// alive by then would hang until the next piece.
constexpr int kTailMs = 3000;

class SynthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    synth = midi::Synth::Create(kRate, midi::SoundFontPath());
    if (!synth) GTEST_SKIP() << "no General MIDI bank at " << midi::SoundFontPath();
  }
  // Moves the cursor on by ms, rendering what it plays.
  void Play(midi::SongCursor& cursor, int ms) {
    std::vector<float> out(2 * static_cast<size_t>(kRate) * ms / 1000);
    cursor.Advance(static_cast<int>(out.size() / 2), synth.get(), out.data());
  }
  // Renders ms of the synthesizer alone, as the sequencer does after a piece.
  void Tail(int ms) {
    std::vector<float> out(2 * static_cast<size_t>(kRate) * ms / 1000);
    synth->Render(out.data(), static_cast<int>(out.size() / 2));
  }
  std::unique_ptr<midi::Synth> synth;
};

// Piano on channel 0: one note from 0 to 250 ms, another from 500 to 1500 ms;
// the piece lasts 2 s. The patch sustains as long as a note is held.
std::shared_ptr<midi::Song> TwoNotes() {
  auto s = std::make_shared<midi::Song>();
  s->events = {{0, 0xC0, 0, 0},          {0, 0x90, 60, 100},         {250 * kMs, 0x80, 60, 0},
               {500 * kMs, 0x90, 64, 100}, {1500 * kMs, 0x80, 64, 0}};
  s->length_us = 2000 * kMs;
  return s;
}

TEST_F(SynthTest, ASeekThatLandsOnANoteOnSoundsThatNote) {
  struct Case {
    const char* what;
    int64_t seek_ms;
    bool sounds;
  };
  const Case cases[] = {
      {"the first note, at the very start", 0, true},
      {"a note in the middle of the piece", 500, true},
      // Between the notes: nothing is due, so what sounds above is the
      // seek's own note and not a leftover.
      {"the rest between the notes", 300, false},
  };
  for (const Case& c : cases) {
    synth->Reset();
    Tail(kTailMs);  // the count of voices is brought up to date as it renders
    ASSERT_EQ(synth->ActiveVoices(), 0) << c.what;
    midi::SongCursor cursor;
    cursor.Load(TwoNotes(), kRate);
    cursor.Seek(c.seek_ms * kMs, synth.get());
    Play(cursor, 50);  // well inside the note
    if (c.sounds) EXPECT_GT(synth->ActiveVoices(), 0) << c.what;
    else EXPECT_EQ(synth->ActiveVoices(), 0) << c.what;
  }
}

TEST_F(SynthTest, AtTheEndOfAPieceEveryNoteIsReleased) {
  // Notes held to the very end of the piece on three channels, ended by
  // a note-off or by a note-on at velocity 0, as files write them.
  auto s = std::make_shared<midi::Song>();
  s->events = {{0, 0xC0, 0, 0},   {0, 0xC1, 16, 0},  {0, 0xC2, 80, 0},
               {0, 0x90, 60, 100}, {0, 0x91, 64, 100}, {0, 0x92, 67, 100},
               {1000 * kMs, 0x80, 60, 0}, {1000 * kMs, 0x91, 64, 0}, {1000 * kMs, 0x82, 67, 64}};
  s->length_us = 1000 * kMs;
  midi::SongCursor cursor;
  cursor.Load(s, kRate);
  cursor.Seek(0, synth.get());
  Play(cursor, 900);
  ASSERT_GE(synth->ActiveVoices(), 3) << "the three notes sound before the end";
  Play(cursor, 500);  // past the end
  ASSERT_TRUE(cursor.AtEnd());
  Tail(kTailMs);
  EXPECT_EQ(synth->ActiveVoices(), 0);
}

}  // namespace
