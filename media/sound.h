// The effect voices: short 8-bit recordings, each loaded once at start-up
// and played on request with the pan, loudness and pitch of SoundRequest.
//
// Calling order: set SoundRequest.SePan (often SetPanFromX), SeVolumeOffset
// and SeFrequency, then Play the voice (PlaySe / PlayVoiceClip do nothing for
// a voice that was never made). Play uses the request and clears it, except
// while music is off or sound is unavailable: then nothing happens at all and
// the request stays for the next Play.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio.h"

namespace media {

constexpr int kSeVoiceCount = 26;     // "bse1.wav" .. "bse26.wav"
constexpr int kVoiceClipCount = 6;    // "vo1.wav" .. "vo6.wav"
constexpr int kScoreAttackSeVoices = 23;  // the score-attack edition makes no 24..26
constexpr int kPolyDuplicates = 6;    // FVoices 0..5; only 1..5 ever sound
constexpr int kPolyFirstPlayed = 1;
constexpr int kPolyLastPlayed = 5;
constexpr int kDuplicateAttempts = 100;

// EffectSoundFile: no header is parsed; the samples are the bytes from
// offset 100 up to 400 bytes before the end, of at most 100000 bytes read.
constexpr int kWavBufferBytes = 100012;
constexpr int kEffectReadLimit = 100000;
constexpr int kEffectHeadBytes = 100;
constexpr int kEffectTailBytes = 400;
constexpr int kEffectSkippedBytes = kEffectHeadBytes + kEffectTailBytes;
constexpr uint32_t kEffectRate = 22050;

constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;
constexpr int32_t kSilentVolume = -10000;

// The request for the next Play and the flags every voice obeys.
struct SoundRequestTable {
  int32_t SePan = 0;           // -10000 left .. 10000 right, 0 centre
  int32_t SeVolumeOffset = 0;  // added to EffectVolume, hundredths of a dB
  int32_t SeFrequency = 0;     // polyphonic voices only; 0 the recording's own rate
  int32_t EffectVolume = 0;    // master volume, -2000..0 (start-up sets -100)
  int32_t BgmOff = 0;          // music off; silences every voice too
  int32_t SoundUnavailable = 0;  // no sound device, or a voice could not be made
};
extern SoundRequestTable SoundRequest;

// One recording on one buffer: a request while it still sounds is dropped.
class TDSSound {
 public:
  explicit TDSSound(const char* FileName);
  virtual ~TDSSound();  // Destroy
  TDSSound(const TDSSound&) = delete;
  TDSSound& operator=(const TDSSound&) = delete;
  virtual void Play();
  virtual void Stop();

  std::unique_ptr<platform::ds::SoundBuffer> FBuffer;  // null: the voice is silent

 protected:
  struct NoLoad {};
  explicit TDSSound(NoLoad) {}
  void Load(const char* FileName);
};

// One recording on five duplicates played in turn, so up to five copies of
// the effect sound at once.
class TDSPolySound : public TDSSound {
 public:
  explicit TDSPolySound(const char* FileName);
  ~TDSPolySound() override;
  void Play() override;
  void Stop() override;

  std::unique_ptr<platform::ds::SoundBuffer> FVoices[kPolyDuplicates];
  uint32_t FNext = kPolyFirstPlayed;  // the duplicate that plays next, 1..5
};

// The voices, indexed from 1 (entry 0 stays empty).
struct EffectVoicesTable {
  std::unique_ptr<TDSPolySound> SeVoice[kSeVoiceCount + 1];
  std::unique_ptr<TDSSound> VoiceClip[kVoiceClipCount + 1];

  EffectVoicesTable() = default;
  EffectVoicesTable(EffectVoicesTable&&) = default;
  EffectVoicesTable& operator=(EffectVoicesTable&&) = default;
  // Voices still held when the program exits are left to the operating
  // system: the platform they would stop may already be gone.
  ~EffectVoicesTable();
};
extern EffectVoicesTable EffectVoices;

// Plays SeVoice n / VoiceClip k; nothing for an index outside the table or a
// voice that was not made (the request stays then, as no Play ran).
void PlaySe(int n);
void PlayVoiceClip(int k);

// SePan := X * 10 - 3000 (x 300 is the centre).
void SetPanFromX(int32_t X);
// The common request: SeVolumeOffset 0, the pan of screen x X, then PlaySe(n).
void PlaySeAt(int n, int32_t X);

// The sound unit's initialization, before the program's own start-up: the
// DirectSound object (the device in the real back end). Without it
// SoundUnavailable := 1. Safe to call again.
void SoundUnitInitialization();
void SoundUnitFinalization();

// Start-up's voices: SeVoice 1..23, 24..26 unless the score-attack edition,
// then VoiceClip 1..6; priming plays each silently (ten rounds of the
// polyphonic ones with a message pump after each, then the single ones).
void CreateEffectVoices(bool score_attack_edition);
void PrimeEffectVoices();
// Shut-down: frees them in the same order.
void FreeEffectVoices();

// The recording's file name for SeVoice n and VoiceClip k.
std::string SeFileName(int n);
std::string VoiceClipFileName(int k);

// The texts of the fatal sound failures.
extern const char* const kEffectFileMissing;  // "効果音のファイルが開けません。終了します。"

}  // namespace media
