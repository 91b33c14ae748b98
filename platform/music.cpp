// The sequencer device on the mixer: a song cursor and, in the real back
// end, the synthesizer it plays; headless its time follows the virtual clock.
#include "platform/music.h"

#include <memory>

#include "platform/audio_mix.h"
#include "platform/clock.h"
#include "platform/music_midi.h"
#include "platform/music_synth.h"
#include "platform/platform.h"

namespace platform::seq {
namespace {

// The virtual sequencer counts in milliseconds.
constexpr int kVirtualRate = 1000;
// After this long without a piece the synthesizer's reverb has died away
// and rendering it is skipped.
constexpr int kTailSeconds = 3;

struct SeqState {
  bool open = false;
  bool playing = false;
  bool real = false;
  std::string path;
  midi::SongCursor cursor;
  std::unique_ptr<midi::Synth> synth;
  bool synth_failed = false;
  int64_t idle_frames = 0;
  uint32_t last_tick = 0;
  bool synth_missing = false;  // headless fault
};

// Never destroyed: the device's thread may render until the process ends.
SeqState& S() {
  static SeqState* s = new SeqState;
  return *s;
}

// Inside the mixer's lock, on the device's thread.
void RenderLocked(float* out, int frames) {
  SeqState& s = S();
  if (!s.synth) return;
  int done = 0;
  if (s.open && s.playing) {
    done = s.cursor.Advance(frames, s.synth.get(), out);
    if (s.cursor.AtEnd()) s.playing = false;
    s.idle_frames = 0;
  }
  if (done < frames && s.idle_frames < static_cast<int64_t>(kTailSeconds) * s.synth->rate()) {
    s.synth->Render(out + 2 * static_cast<size_t>(done), frames - done);
    s.idle_frames += frames - done;
  }
}

// Headless: the piece moves on with the virtual clock. Caller holds the lock.
void SyncLocked() {
  SeqState& s = S();
  if (s.real || !s.open) return;
  const uint32_t now = platform::GetTickCount();
  const int32_t elapsed = static_cast<int32_t>(now - s.last_tick);
  s.last_tick = now;
  if (!s.playing || elapsed <= 0) return;
  s.cursor.Advance(elapsed, nullptr, nullptr);
  if (s.cursor.AtEnd()) s.playing = false;
}

struct Locked {
  std::lock_guard<std::mutex> g{audio::MixerLock()};
  Locked() { SyncLocked(); }
};

}  // namespace

int32_t Open(const std::string& path) {
  Close();
  if (!audio::OpenOutput()) return MCIERR_SEQ_NOMIDIPRESENT;
  const bool real = !platform::IsHeadless();
  if (!real && S().synth_missing) return MCIERR_CANNOT_LOAD_DRIVER;
  if (real && !S().synth) {
    if (S().synth_failed) return MCIERR_CANNOT_LOAD_DRIVER;
    auto synth = midi::Synth::Create(audio::OutputRate(), midi::SoundFontPath());
    if (!synth) {
      S().synth_failed = true;
      return MCIERR_CANNOT_LOAD_DRIVER;
    }
    std::lock_guard<std::mutex> g(audio::MixerLock());
    S().synth = std::move(synth);
  }
  auto song = std::make_shared<midi::Song>();
  bool not_found = false;
  if (!midi::LoadFile(path, *song, not_found)) return not_found ? MCIERR_FILE_NOT_FOUND : MCIERR_INVALID_FILE;
  if (real) audio::SetMusicRenderer(&RenderLocked);
  const int rate = real ? audio::OutputRate() : kVirtualRate;
  std::lock_guard<std::mutex> g(audio::MixerLock());
  SeqState& s = S();
  s.real = real;
  s.cursor.Load(std::move(song), rate);
  if (s.synth) s.synth->Reset();
  s.open = true;
  s.playing = false;
  s.path = path;
  s.last_tick = platform::GetTickCount();
  return MCI_OK;
}

int32_t Play() {
  Locked l;
  SeqState& s = S();
  if (!s.open) return MCIERR_INVALID_DEVICE_ID;
  s.playing = !s.cursor.AtEnd();
  return MCI_OK;
}

int32_t Stop() {
  Locked l;
  SeqState& s = S();
  if (!s.open) return MCIERR_INVALID_DEVICE_ID;
  s.playing = false;
  if (s.synth) s.synth->AllNotesOff();
  return MCI_OK;
}

int32_t Seek(uint32_t ms) {
  Locked l;
  SeqState& s = S();
  if (!s.open) return MCIERR_INVALID_DEVICE_ID;
  if (static_cast<int64_t>(ms) * 1000 > s.cursor.LengthUs()) return MCIERR_OUTOFRANGE;
  s.cursor.Seek(static_cast<int64_t>(ms) * 1000, s.synth.get());
  return MCI_OK;
}

void Close() {
  std::lock_guard<std::mutex> g(audio::MixerLock());
  SeqState& s = S();
  if (!s.open) return;
  s.open = false;
  s.playing = false;
  s.path.clear();
  s.cursor.Unload();
  if (s.synth) s.synth->Reset();
}

Mode GetMode() {
  Locked l;
  const SeqState& s = S();
  if (!s.open) return Mode::Closed;
  return s.playing ? Mode::Playing : Mode::Stopped;
}

uint32_t PositionMs() {
  Locked l;
  return S().open ? static_cast<uint32_t>(S().cursor.PositionUs() / 1000) : 0;
}

uint32_t LengthMs() {
  Locked l;
  return S().open ? static_cast<uint32_t>(S().cursor.LengthUs() / 1000) : 0;
}

namespace headless {
void SetSynthMissing(bool missing) { S().synth_missing = missing; }
std::string OpenPath() {
  std::lock_guard<std::mutex> g(audio::MixerLock());
  return S().path;
}
}  // namespace headless

}  // namespace platform::seq
