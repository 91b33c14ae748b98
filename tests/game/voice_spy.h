// Effect voices that only note down what was played, with the pan that was
// asked for, so a test can follow the sounds of the play without a mixer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "media/sound.h"

namespace testutil {

struct PlayedSound {
  bool clip;     // a voice clip ("voN.wav"), else an effect ("bseN.wav")
  int number;
  int32_t pan;
  bool operator==(const PlayedSound&) const = default;
};

inline std::vector<PlayedSound>& PlayedSounds() {
  static std::vector<PlayedSound> log;
  return log;
}

namespace detail {
inline void NotePlay(bool clip, int number) {
  PlayedSounds().push_back({clip, number, media::SoundRequest.SePan});
  media::SoundRequest.SePan = media::SoundRequest.SeVolumeOffset = media::SoundRequest.SeFrequency = 0;
}
// Made while music is off, so no recording is looked for.
struct SilentMaking {
  SilentMaking() { media::SoundRequest.BgmOff = 1; }
  ~SilentMaking() { media::SoundRequest.BgmOff = 0; }
};
}  // namespace detail

class SpyEffect : public media::TDSPolySound {
 public:
  explicit SpyEffect(int n) : TDSPolySound("unused.wav"), n_(n) {}
  void Play() override { detail::NotePlay(false, n_); }

 private:
  int n_;
};

class SpyClip : public media::TDSSound {
 public:
  explicit SpyClip(int k) : TDSSound("unused.wav"), k_(k) {}
  void Play() override { detail::NotePlay(true, k_); }

 private:
  int k_;
};

// Puts spies into every effect and clip place; the log starts empty.
inline void InstallVoiceSpies() {
  {
    detail::SilentMaking quiet;
    for (int n = 1; n <= media::kSeVoiceCount; ++n) media::EffectVoices.SeVoice[n] = std::make_unique<SpyEffect>(n);
    for (int k = 1; k <= media::kVoiceClipCount; ++k)
      media::EffectVoices.VoiceClip[k] = std::make_unique<SpyClip>(k);
  }
  PlayedSounds().clear();
}

inline void RemoveVoiceSpies() {
  detail::SilentMaking quiet;  // the voices have nothing to stop
  media::FreeEffectVoices();
}

// How often effect n (or clip n) was played.
inline int TimesPlayed(int number, bool clip = false) {
  int times = 0;
  for (const auto& p : PlayedSounds()) times += p.clip == clip && p.number == number;
  return times;
}

}  // namespace testutil
