// Sound buffers with DirectSound's conventions, played by our own mixer.
//
// One output device (stereo, 16 bit) is opened by DirectSoundCreate in the
// real back end; the headless back end has a silent mixer whose time follows
// the virtual clock and whose output tests can render (audio_headless.h).
// Every call is made on the program's one thread; the device's callback runs
// on its own thread and meets these calls only inside the mixer's lock.
#pragma once
#include <cstdint>
#include <memory>

namespace platform::ds {

using HRESULT = int32_t;
constexpr HRESULT DS_OK = 0;
constexpr HRESULT DSERR_GENERIC = static_cast<HRESULT>(0x80004005);
constexpr HRESULT DSERR_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT DSERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057);
constexpr HRESULT DSERR_INVALIDCALL = static_cast<HRESULT>(0x88780032);
constexpr HRESULT DSERR_NODRIVER = static_cast<HRESULT>(0x88780078);
constexpr HRESULT DSERR_BUFFERLOST = static_cast<HRESULT>(0x88780096);

constexpr uint32_t DSSCL_NORMAL = 1;

constexpr uint32_t DSBCAPS_STATIC = 0x2;
constexpr uint32_t DSBCAPS_LOCSOFTWARE = 0x8;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x8000;
constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
constexpr uint32_t DSBPLAY_LOOPING = 0x1;

// Volume: hundredths of a decibel of attenuation; -10000 is silence.
constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;
// Pan: hundredths of a decibel taken off the other side.
constexpr int32_t DSBPAN_LEFT = -10000;
constexpr int32_t DSBPAN_RIGHT = 10000;
// Frequency: 0 is the recording's own rate.
constexpr uint32_t DSBFREQUENCY_ORIGINAL = 0;
constexpr uint32_t DSBFREQUENCY_MIN = 100;
constexpr uint32_t DSBFREQUENCY_MAX = 100000;

constexpr uint16_t WAVE_FORMAT_PCM = 1;
struct WaveFormatEx {
  uint16_t wFormatTag = 0;
  uint16_t nChannels = 0;
  uint32_t nSamplesPerSec = 0;
  uint32_t nAvgBytesPerSec = 0;
  uint16_t nBlockAlign = 0;
  uint16_t wBitsPerSample = 0;
  uint16_t cbSize = 0;
};

struct BufferDesc {
  uint32_t dwSize = 20;
  uint32_t dwFlags = 0;
  uint32_t dwBufferBytes = 0;
  uint32_t dwReserved = 0;
  const WaveFormatEx* lpwfxFormat = nullptr;
};

// Largest buffer the mixer accepts.
constexpr uint32_t kMaxBufferBytes = 1u << 24;

class Voice;  // the mixer's record of one buffer instance

// One buffer instance: its own status, position, pan, volume and frequency.
// Duplicates share the samples of their original. Released when destroyed.
class SoundBuffer {
 public:
  explicit SoundBuffer(std::shared_ptr<Voice> v);
  ~SoundBuffer();
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  HRESULT GetStatus(uint32_t* status);
  HRESULT SetPan(int32_t pan);
  HRESULT SetVolume(int32_t volume);
  HRESULT SetFrequency(uint32_t frequency);
  HRESULT GetFrequency(uint32_t* frequency);
  // Plays from the current position; once, or looping with DSBPLAY_LOOPING.
  HRESULT Play(uint32_t reserved, uint32_t priority, uint32_t flags);
  // Stops where it is; the position stays.
  HRESULT Stop();
  HRESULT SetCurrentPosition(uint32_t byte_offset);
  HRESULT GetCurrentPosition(uint32_t* play_cursor, uint32_t* write_cursor);
  HRESULT Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
               uint32_t* bytes2, uint32_t flags);
  HRESULT Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2);

  Voice& voice() { return *voice_; }

 private:
  std::shared_ptr<Voice> voice_;
};

// The DirectSound object. Create opens the device (real back end) or the
// silent mixer (headless); it fails when there is no usable device.
HRESULT DirectSoundCreate();
void DirectSoundRelease();
bool DirectSoundExists();
HRESULT SetCooperativeLevel(uint32_t level);
HRESULT CreateSoundBuffer(const BufferDesc& desc, std::unique_ptr<SoundBuffer>& out);
HRESULT DuplicateSoundBuffer(SoundBuffer& original, std::unique_ptr<SoundBuffer>& out);

}  // namespace platform::ds
