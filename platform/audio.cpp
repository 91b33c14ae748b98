// The mixer: sound buffers of 8-bit unsigned mono PCM with DirectSound's
// status, position, pan, volume and frequency, mixed into one stereo stream.
#include "platform/audio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio_device.h"
#include "platform/audio_headless.h"
#include "platform/audio_mix.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace platform::ds {

// Playback state behind one SoundBuffer. Duplicates share the samples but have their own position,
// status and settings. Once registered with the mixer, a voice is read and changed under the mixer
// lock.
class Voice {
 public:
  std::shared_ptr<std::vector<uint8_t>> samples;
  uint32_t own_rate = 22050;
  uint32_t frequency = DSBFREQUENCY_ORIGINAL;
  int32_t pan = 0;
  int32_t volume = 0;
  float gain_l = audio::kSampleScale;
  float gain_r = audio::kSampleScale;
  bool playing = false;
  bool looping = false;
  uint64_t pos = 0;  // sample position, 32.32 fixed point

  // Attenuation in hundredths of a decibel to a gain; -10000 and below mute.
  static float Gain(int32_t centibels) {
    if (centibels <= DSBVOLUME_MIN) return 0.0f;
    // A value of -2000 gives a gain of 0.1, and 0 gives 1.
    return static_cast<float>(std::pow(10.0, centibels / 2000.0));
  }
  // Panning only weakens the opposite side: a pan of 2000 leaves the right gain at g and cuts the
  // left to a tenth. Must run after each change of pan or volume, as mixing reads only the gains.
  void UpdateGains() {
    const float g = Gain(volume) * audio::kSampleScale;
    gain_l = pan > 0 ? g * Gain(-pan) : g;
    gain_r = pan < 0 ? g * Gain(pan) : g;
  }
  uint64_t Step(int out_rate) const {
    const uint64_t f = frequency == DSBFREQUENCY_ORIGINAL ? own_rate : frequency;
    // A 22050 Hz recording on a 44100 Hz output steps by half a sample, 0x80000000. The shift is
    // done in 64 bits, where any 32-bit frequency fits.
    return (f << 32) / static_cast<uint64_t>(out_rate);
  }
  uint64_t End() const { return static_cast<uint64_t>(samples->size()) << 32; }
};

}  // namespace platform::ds

namespace platform::audio {
namespace {

// The one mixer shared by buffers, music and output. The lock guards the other fields and is not
// recursive, so functions with Locked in their names expect the caller to hold it.
struct MixerState {
  std::mutex lock;
  bool open = false;
  bool real = false;
  int rate = kPreferredOutputRate;
  bool ds_exists = false;
  std::vector<ds::Voice*> voices;
  MusicRenderFn music = nullptr;
  // Headless.
  bool device_missing = false;
  // How many of the next calls of each kind are to fail; every failure counts one down.
  int fail_create = 0, fail_duplicate = 0, fail_lock = 0;
  bool clock_started = false;
  uint32_t last_tick = 0;
  uint64_t frame_remainder = 0;  // rate x ms not yet turned into frames
};

// Never destroyed: buffers released by static destructors at exit, and the
// device's thread, may still reach it.
MixerState& M() {
  static MixerState* s = new MixerState;
  return *s;
}

// Moves the playing voices on without mixing any sound, in place of the blocks a device would have
// asked for.
void AdvanceVoicesLocked(uint64_t frames) {
  auto& m = M();
  for (ds::Voice* v : m.voices) {
    if (!v->playing) continue;
    v->pos += v->Step(m.rate) * frames;
    const uint64_t end = v->End();
    if (v->pos >= end) {
      if (v->looping) {
        // Keeps the overshoot: in a loop of 100 samples position 130 becomes 30. The end is not
        // zero, as CreateSoundBuffer refuses empty buffers.
        v->pos %= end;
      } else {
        v->playing = false;
        v->pos = 0;  // a buffer that played to its end stands at its start
      }
    }
  }
}

void SyncToClockLocked() {
  auto& m = M();
  if (m.real || !m.open) return;
  const uint32_t now = platform::GetTickCount();
  if (!m.clock_started) {
    // The first call after opening only notes the time, so nothing before it is counted as
    // playback.
    m.clock_started = true;
    m.last_tick = now;
    return;
  }
  // The unsigned difference survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms. A
  // clock set back comes out negative.
  const int32_t elapsed = static_cast<int32_t>(now - m.last_tick);
  m.last_tick = now;
  if (elapsed <= 0) return;  // a test reset the clock
  // Carries the fraction over between calls: at a rate of 22050, 1 ms gives 22 frames and leaves
  // 50 for the next call. Without it, frequent short calls would make playback run slow.
  m.frame_remainder += static_cast<uint64_t>(elapsed) * static_cast<uint64_t>(m.rate);
  const uint64_t frames = m.frame_remainder / 1000;
  m.frame_remainder %= 1000;
  AdvanceVoicesLocked(frames);
}

void MixOne(ds::Voice& v, float* out, int frames, int rate) {
  const std::vector<uint8_t>& data = *v.samples;
  const uint8_t* d = data.data();
  const uint64_t n = data.size();
  const uint64_t step = v.Step(rate);
  const float gl = v.gain_l, gr = v.gain_r;
  uint64_t p = v.pos;
  for (int f = 0; f < frames; ++f) {
    uint64_t i = p >> 32;
    if (i >= n) {
      if (!v.looping) {
        v.playing = false;
        p = 0;
        break;
      }
      p %= n << 32;
      i = p >> 32;
    }
    const float s0 = static_cast<float>(d[i]) - 128.0f;
    // The last sample blends with the first in a loop and with itself otherwise, so nothing is
    // read past the end.
    const uint64_t j = i + 1 < n ? i + 1 : (v.looping ? 0 : i);
    const float s1 = static_cast<float>(d[j]) - 128.0f;
    // The low 32 bits are the way to the next sample: position 2.25 between values 10 and 30 gives
    // 15.
    const float frac = static_cast<float>(static_cast<uint32_t>(p)) * (1.0f / 4294967296.0f);
    const float s = s0 + (s1 - s0) * frac;
    out[2 * f] += s * gl;
    out[2 * f + 1] += s * gr;
    p += step;
  }
  // Catches an end reached by the block's last step, so the status is right before the next block
  // comes.
  if (v.playing && (p >> 32) >= n) {
    if (v.looping) {
      p %= n << 32;
    } else {
      v.playing = false;
      p = 0;
    }
  }
  v.pos = p;
}

}  // namespace

bool OpenOutput() {
  auto& m = M();
  std::unique_lock<std::mutex> g(m.lock);
  if (m.open) return true;
  if (platform::IsHeadless()) {
    if (m.device_missing) return false;
    m.open = true;
    m.real = false;
    m.rate = kPreferredOutputRate;
    m.clock_started = false;
    return true;
  }
  g.unlock();  // the device's callback takes the lock as soon as it runs
  int rate = kPreferredOutputRate;
  if (!detail::DeviceOpen(rate)) return false;
  g.lock();
  m.open = true;
  m.real = true;
  m.rate = rate;
  g.unlock();
  detail::DeviceStart();
  return true;
}

void CloseOutput() {
  auto& m = M();
  bool real;
  {
    std::lock_guard<std::mutex> g(m.lock);
    if (!m.open) return;
    real = m.real;
    m.open = false;
    m.real = false;
  }
  // Called without the lock, so a callback waiting in RenderBlock can finish.
  if (real) detail::DeviceClose();
}

bool OutputOpen() {
  std::lock_guard<std::mutex> g(M().lock);
  return M().open;
}

int OutputRate() {
  std::lock_guard<std::mutex> g(M().lock);
  return M().rate;
}

std::mutex& MixerLock() { return M().lock; }

void MixVoicesLocked(float* out, int frames) {
  auto& m = M();
  for (ds::Voice* v : m.voices)
    if (v->playing) MixOne(*v, out, frames, m.rate);
}

void SetMusicRenderer(MusicRenderFn fn) {
  std::lock_guard<std::mutex> g(M().lock);
  M().music = fn;
}

// Sums voices and music in floats and limits only the finished mix to 16 bits, so loud passages
// flatten instead of wrapping round. The scratch buffer is kept per thread and zeroed for each
// block.
void RenderBlock(int16_t* out, int frames) {
  thread_local std::vector<float> mix;
  mix.assign(static_cast<size_t>(frames) * kOutputChannels, 0.0f);
  {
    std::lock_guard<std::mutex> g(M().lock);
    MixVoicesLocked(mix.data(), frames);
    // The renderer runs with the mixer lock held and must not call anything that takes it.
    if (M().music != nullptr) M().music(mix.data(), frames);
  }
  for (size_t i = 0; i < mix.size(); ++i) {
    const float v = std::clamp(mix[i], -32768.0f, 32767.0f);
    out[i] = static_cast<int16_t>(std::lrint(v));
  }
}

void SyncToClock() {
  std::lock_guard<std::mutex> g(M().lock);
  SyncToClockLocked();
}

namespace headless {

void SetDeviceMissing(bool missing) {
  std::lock_guard<std::mutex> g(M().lock);
  M().device_missing = missing;
}
void FailCreateBuffer(int n) {
  std::lock_guard<std::mutex> g(M().lock);
  M().fail_create = n;
}
// TDSPolySound makes up to 100 tries for each duplicate, so 99 failures still pass and 100 use up
// the first one's tries.
void FailDuplicate(int n) {
  std::lock_guard<std::mutex> g(M().lock);
  M().fail_duplicate = n;
}
void FailLock(int n) {
  std::lock_guard<std::mutex> g(M().lock);
  M().fail_lock = n;
}

// Catches up with the clock, then mixes. Mixing moves the voices on by the frames as well, without
// moving the clock.
std::vector<int16_t> Render(int frames) {
  std::vector<int16_t> out(static_cast<size_t>(frames) * kOutputChannels);
  SyncToClock();
  RenderBlock(out.data(), frames);
  return out;
}

int LiveBuffers() {
  std::lock_guard<std::mutex> g(M().lock);
  return static_cast<int>(M().voices.size());
}

int PlayingBuffers() {
  std::lock_guard<std::mutex> g(M().lock);
  SyncToClockLocked();
  int n = 0;
  for (ds::Voice* v : M().voices) n += v->playing ? 1 : 0;
  return n;
}

}  // namespace headless
}  // namespace platform::audio

namespace platform::ds {

using audio::M;

namespace {
// Every buffer call first brings the silent mixer up to the virtual clock.
struct Guard {
  // Member initialization comes before the constructor body, so the catch-up runs with the lock
  // held.
  std::lock_guard<std::mutex> g{M().lock};
  Guard() { audio::SyncToClockLocked(); }
};
}  // namespace

SoundBuffer::SoundBuffer(std::shared_ptr<Voice> v) : voice_(std::move(v)) {
  std::lock_guard<std::mutex> g(M().lock);
  // The mixer keeps a bare pointer; the destructor takes it out under the lock before voice_ lets
  // go of the voice.
  M().voices.push_back(voice_.get());
}

SoundBuffer::~SoundBuffer() {
  std::lock_guard<std::mutex> g(M().lock);
  auto& vs = M().voices;
  vs.erase(std::remove(vs.begin(), vs.end(), voice_.get()), vs.end());
}

HRESULT SoundBuffer::GetStatus(uint32_t* status) {
  if (status == nullptr) return DSERR_INVALIDPARAM;
  Guard g;
  *status = voice_->playing ? (DSBSTATUS_PLAYING | (voice_->looping ? DSBSTATUS_LOOPING : 0)) : 0;
  return DS_OK;
}

HRESULT SoundBuffer::SetPan(int32_t pan) {
  if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
  Guard g;
  voice_->pan = pan;
  voice_->UpdateGains();
  return DS_OK;
}

HRESULT SoundBuffer::SetVolume(int32_t volume) {
  if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
  Guard g;
  voice_->volume = volume;
  voice_->UpdateGains();
  return DS_OK;
}

HRESULT SoundBuffer::SetFrequency(uint32_t frequency) {
  if (frequency != DSBFREQUENCY_ORIGINAL && (frequency < DSBFREQUENCY_MIN || frequency > DSBFREQUENCY_MAX))
    return DSERR_INVALIDPARAM;
  Guard g;
  voice_->frequency = frequency;
  return DS_OK;
}

HRESULT SoundBuffer::GetFrequency(uint32_t* frequency) {
  if (frequency == nullptr) return DSERR_INVALIDPARAM;
  Guard g;
  *frequency = voice_->frequency == DSBFREQUENCY_ORIGINAL ? voice_->own_rate : voice_->frequency;
  return DS_OK;
}

HRESULT SoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
  Guard g;
  // The position is left alone: playback goes on where Stop left it, and from the start after a
  // natural end, which resets it.
  voice_->playing = true;
  voice_->looping = (flags & DSBPLAY_LOOPING) != 0;
  return DS_OK;
}

HRESULT SoundBuffer::Stop() {
  Guard g;
  voice_->playing = false;
  return DS_OK;
}

HRESULT SoundBuffer::SetCurrentPosition(uint32_t byte_offset) {
  Guard g;
  if (byte_offset >= voice_->samples->size()) return DSERR_INVALIDPARAM;
  voice_->pos = static_cast<uint64_t>(byte_offset) << 32;
  return DS_OK;
}

HRESULT SoundBuffer::GetCurrentPosition(uint32_t* play_cursor, uint32_t* write_cursor) {
  Guard g;
  const uint32_t p = static_cast<uint32_t>(voice_->pos >> 32);
  if (play_cursor != nullptr) *play_cursor = p;
  if (write_cursor != nullptr) *write_cursor = p;
  return DS_OK;
}

HRESULT SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                          uint32_t* bytes2, uint32_t) {
  Guard g;
  auto& m = M();
  if (m.fail_lock > 0) {
    --m.fail_lock;
    return DSERR_BUFFERLOST;
  }
  std::vector<uint8_t>& data = *voice_->samples;
  const size_t size = data.size();
  if (part1 == nullptr || bytes1 == nullptr || offset >= size || bytes == 0 || bytes > size)
    return DSERR_INVALIDPARAM;
  // Treats the buffer as a ring: of 1000 bytes, 300 from offset 900 give 100 in the first part and
  // 200 at the start in the second.
  const uint32_t first = static_cast<uint32_t>(std::min<size_t>(bytes, size - offset));
  *part1 = data.data() + offset;
  *bytes1 = first;
  if (part2 != nullptr) *part2 = first < bytes ? data.data() : nullptr;
  if (bytes2 != nullptr) *bytes2 = bytes - first;
  return DS_OK;
}

// Nothing to hand back, since Lock gives pointers straight into the samples. Duplicates share
// those, so they play what was written.
HRESULT SoundBuffer::Unlock(void*, uint32_t, void*, uint32_t) { return DS_OK; }

HRESULT DirectSoundCreate() {
  if (!audio::OpenOutput()) return DSERR_NODRIVER;
  std::lock_guard<std::mutex> g(M().lock);
  M().ds_exists = true;
  return DS_OK;
}

void DirectSoundRelease() {
  std::lock_guard<std::mutex> g(M().lock);
  M().ds_exists = false;
}

bool DirectSoundExists() {
  std::lock_guard<std::mutex> g(M().lock);
  return M().ds_exists;
}

HRESULT SetCooperativeLevel(uint32_t level) {
  std::lock_guard<std::mutex> g(M().lock);
  if (!M().ds_exists) return DSERR_INVALIDCALL;
  return level == DSSCL_NORMAL || level == 2 || level == 3 ? DS_OK : DSERR_INVALIDPARAM;
}

HRESULT CreateSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& out) {
  // Dropping the old buffer runs its destructor, which takes the mixer lock, so this must stay
  // outside the locked block below. The same goes for making the new one.
  out.reset();
  {
    std::lock_guard<std::mutex> g(M().lock);
    auto& m = M();
    if (!m.ds_exists) return DSERR_INVALIDCALL;
    if (m.fail_create > 0) {
      --m.fail_create;
      return DSERR_OUTOFMEMORY;
    }
  }
  const WaveFormatEx* f = desc.lpwfxFormat;
  if (desc.dwSize != 20 || f == nullptr) return DSERR_INVALIDPARAM;
  // The mixer plays 8-bit unsigned mono recordings only.
  if (f->wFormatTag != WAVE_FORMAT_PCM || f->nChannels != 1 || f->wBitsPerSample != 8 ||
      f->nBlockAlign != 1 || f->nSamplesPerSec < DSBFREQUENCY_MIN || f->nSamplesPerSec > DSBFREQUENCY_MAX)
    return DSERR_INVALIDPARAM;
  if (desc.dwBufferBytes == 0 || desc.dwBufferBytes > kMaxBufferBytes) return DSERR_INVALIDPARAM;
  auto v = std::make_shared<Voice>();
  v->samples = std::make_shared<std::vector<uint8_t>>(desc.dwBufferBytes, uint8_t{128});
  v->own_rate = f->nSamplesPerSec;
  v->UpdateGains();
  out = std::make_unique<SoundBuffer>(std::move(v));
  return DS_OK;
}

HRESULT DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out) {
  out.reset();
  auto v = std::make_shared<Voice>();
  {
    std::lock_guard<std::mutex> g(M().lock);
    auto& m = M();
    if (!m.ds_exists) return DSERR_INVALIDCALL;
    if (m.fail_duplicate > 0) {
      --m.fail_duplicate;
      return DSERR_OUTOFMEMORY;
    }
    // Same samples and settings, its own status and position.
    const Voice& o = original.voice();
    // The samples are shared, so they outlive the original for as long as a duplicate exists.
    v->samples = o.samples;
    v->own_rate = o.own_rate;
    v->frequency = o.frequency;
    v->pan = o.pan;
    v->volume = o.volume;
  }
  // Needs no lock, because the mixer does not know this voice yet.
  v->UpdateGains();
  out = std::make_unique<SoundBuffer>(std::move(v));
  return DS_OK;
}

}  // namespace platform::ds
