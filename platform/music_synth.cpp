/*
 * Plays a song through FluidSynth and keeps its place in the song in output frames.
 * SongCursor::Advance sends the events that are due, renders up to the next one and repeats, so
 * each event takes effect on its own frame whatever the block size. Synth turns those events into
 * FluidSynth calls and adds the sound to the caller's buffer. With a null synth the cursor moves
 * through time in silence, as the headless sequencer needs.
 */
#include "platform/music_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <vector>

#include "platform/platform.h"

namespace platform::midi {

std::string SoundFontPath() {
  return platform::Setting("QM_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2");
}

struct Synth::Impl {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  // Scratch for one block, grown to the largest request and then reused.
  std::vector<float> left, right;
};

namespace {
// Our own full scale: the synthesizer's output in [-1, 1] to 16-bit units.
constexpr float kSynthScale = 32767.0f;
constexpr double kSynthGain = 0.6;

void QuietLogs() {
  static bool done = false;
  if (done) return;
  done = true;
  for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}
}  // namespace

// Each early return drops s, whose destructor frees whatever was already made.
std::unique_ptr<Synth> Synth::Create(int rate, const std::string& soundfont) {
  QuietLogs();
  std::unique_ptr<Synth> s(new Synth());
  s->impl_ = new Impl();
  s->rate_ = rate;
  Impl& im = *s->impl_;
  im.settings = new_fluid_settings();
  if (im.settings == nullptr) return nullptr;
  fluid_settings_setnum(im.settings, "synth.sample-rate", rate);
  fluid_settings_setnum(im.settings, "synth.gain", kSynthGain);
  fluid_settings_setint(im.settings, "synth.polyphony", kPolyphony);
  // Our mixer lock already serializes every call.
  fluid_settings_setint(im.settings, "synth.threadsafe-api", 0);
  fluid_settings_setint(im.settings, "synth.chorus.active", 0);
  fluid_settings_setint(im.settings, "synth.reverb.active", 1);
  im.synth = new_fluid_synth(im.settings);
  if (im.synth == nullptr) return nullptr;
  if (fluid_synth_sfload(im.synth, soundfont.c_str(), 1) == FLUID_FAILED) return nullptr;
  return s;
}

Synth::~Synth() {
  if (impl_ == nullptr) return;
  // The synthesizer goes before the settings it was built from.
  if (impl_->synth != nullptr) delete_fluid_synth(impl_->synth);
  if (impl_->settings != nullptr) delete_fluid_settings(impl_->settings);
  delete impl_;
}

void Synth::Send(const Event& e) {
  fluid_synth_t* s = impl_->synth;
  const int ch = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(s, ch, e.data1); break;
    case 0x90:
      // In MIDI a note-on with velocity 0 is a note-off.
      if (e.data2 == 0) fluid_synth_noteoff(s, ch, e.data1);
      else fluid_synth_noteon(s, ch, e.data1, e.data2);
      break;
    case 0xA0: fluid_synth_key_pressure(s, ch, e.data1, e.data2); break;
    case 0xB0: fluid_synth_cc(s, ch, e.data1, e.data2); break;
    case 0xC0: fluid_synth_program_change(s, ch, e.data1); break;
    case 0xD0: fluid_synth_channel_pressure(s, ch, e.data1); break;
    // Two 7-bit halves, low one first: data1 0 and data2 64 give 8192, the centre.
    case 0xE0: fluid_synth_pitch_bend(s, ch, e.data1 | (e.data2 << 7)); break;
    default: break;
  }
}

// Passes on only controllers, programs and pitch bends, so a seek restores the channels without
// sounding the skipped notes.
void Synth::SendSetup(const Event& e) {
  const uint8_t kind = e.status & 0xF0;
  if (kind == 0xB0 || kind == 0xC0 || kind == 0xE0) Send(e);
}

// Channel -1 means all channels.
void Synth::AllNotesOff() { fluid_synth_all_notes_off(impl_->synth, -1); }

void Synth::Reset() { fluid_synth_system_reset(impl_->synth); }

int Synth::ActiveVoices() const { return fluid_synth_get_active_voice_count(impl_->synth); }

void Synth::Render(float* out, int frames) {
  Impl& im = *impl_;
  if (static_cast<int>(im.left.size()) < frames) {
    im.left.resize(frames);
    im.right.resize(frames);
  }
  fluid_synth_write_float(im.synth, frames, im.left.data(), 0, 1, im.right.data(), 0, 1);
  for (int i = 0; i < frames; ++i) {
    // Adds to interleaved stereo, so out must already hold valid samples.
    out[2 * i] += im.left[i] * kSynthScale;
    out[2 * i + 1] += im.right[i] * kSynthScale;
  }
}

void SongCursor::Load(std::shared_ptr<const Song> song, int rate) {
  song_ = std::move(song);
  rate_ = rate;
  frame_ = 0;
  next_ = 0;
}

void SongCursor::Unload() {
  song_.reset();
  frame_ = 0;
  next_ = 0;
}

void SongCursor::Seek(int64_t us, Synth* synth) {
  if (!song_) return;
  frame_ = std::clamp<int64_t>(FrameOf(std::max<int64_t>(us, 0)), 0, EndFrame());
  const auto& ev = song_->events;
  // Stops at the first event not before the target; events exactly on that frame are left for
  // Advance to send.
  next_ = 0;
  while (next_ < ev.size() && FrameOf(ev[next_].time_us) < frame_) ++next_;
  if (synth != nullptr) {
    synth->AllNotesOff();
    // Clears the old channel state, so the replay below depends only on events before the target.
    synth->Reset();
    for (size_t i = 0; i < next_; ++i) synth->SendSetup(ev[i]);
  }
}

int SongCursor::Advance(int frames, Synth* synth, float* out) {
  if (!song_) return 0;
  const auto& ev = song_->events;
  const int64_t end = EndFrame();
  int done = 0;
  auto dispatch_due = [&] {
    while (next_ < ev.size() && FrameOf(ev[next_].time_us) <= frame_) {
      if (synth != nullptr) synth->Send(ev[next_]);
      ++next_;
    }
  };
  while (done < frames && frame_ < end) {
    dispatch_due();
    // dispatch_due has passed everything up to frame_, so the chunk is at least one frame and the
    // loop ends. From frame 1000 with 512 wanted and an event at 1200, it renders 200 and then up
    // to 312.
    const int64_t next_frame = next_ < ev.size() ? std::min(FrameOf(ev[next_].time_us), end) : end;
    const int chunk = static_cast<int>(std::min<int64_t>(frames - done, next_frame - frame_));
    if (synth != nullptr && out != nullptr) synth->Render(out + 2 * static_cast<size_t>(done), chunk);
    frame_ += chunk;
    done += chunk;
  }
  if (frame_ >= end) dispatch_due();  // the last note-offs stand at the end
  return done;
}

// Multiplies first to keep precision; at kMaxLengthUs and kMaxRate the product is about 4.3e18,
// which still fits int64_t.
int64_t SongCursor::PositionUs() const { return rate_ > 0 ? frame_ * 1000000 / rate_ : 0; }

}  // namespace platform::midi
