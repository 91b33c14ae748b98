// The General MIDI synthesizer (FluidSynth) and a song cursor that feeds it
// sample-accurately while rendering into the mixer's stream.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/music_midi.h"

namespace platform::midi {

// Where the General MIDI bank is looked for (setting QM_SOUNDFONT).
std::string SoundFontPath();

class Synth {
 public:
  // Voices sounding at once; past this the oldest and quietest are cut.
  static constexpr int kPolyphony = 96;

  // Null when the synthesizer or the sound font cannot be loaded.
  static std::unique_ptr<Synth> Create(int rate, const std::string& soundfont);
  ~Synth();
  Synth(const Synth&) = delete;
  Synth& operator=(const Synth&) = delete;

  void Send(const Event& e);
  // Sends the controller, program and bend state of e but no note.
  void SendSetup(const Event& e);
  void AllNotesOff();
  void Reset();
  // Adds frames of output to out (interleaved stereo, 16-bit units).
  void Render(float* out, int frames);
  int rate() const { return rate_; }
  // Voices sounding now, release tails included.
  int ActiveVoices() const;

 private:
  Synth() = default;
  struct Impl;
  Impl* impl_ = nullptr;
  int rate_ = 0;
};

// A position in a song, advanced by frames at a rate. With a synthesizer the
// events are played as they come; without one (the virtual sequencer) only
// time passes.
class SongCursor {
 public:
  void Load(std::shared_ptr<const Song> song, int rate);
  void Unload();
  bool Loaded() const { return song_ != nullptr; }
  // Moves to a time; a synthesizer gets the set-up events before it.
  void Seek(int64_t us, Synth* synth);
  // Renders (or just passes) up to frames; returns the frames done before
  // the song's end. At the end the cursor stands at the length.
  int Advance(int frames, Synth* synth, float* out);
  int64_t PositionUs() const;
  int64_t LengthUs() const { return song_ ? song_->length_us : 0; }
  bool AtEnd() const { return song_ == nullptr || frame_ >= EndFrame(); }

 private:
  // Times are held to 0..kMaxLengthUs and the rate to 0..kMaxRate, so the
  // product fits 64 bits whatever a song or a caller holds.
  int64_t FrameOf(int64_t us) const {
    return std::clamp<int64_t>(us, 0, kMaxLengthUs) * std::clamp(rate_, 0, kMaxRate) / 1000000;
  }
  int64_t EndFrame() const { return FrameOf(LengthUs()); }
  std::shared_ptr<const Song> song_;
  int rate_ = 1000;
  int64_t frame_ = 0;
  size_t next_ = 0;
};

}  // namespace platform::midi
