/*
 * Passes the launcher's sound requests on to the media code, which holds the voices, the player
 * and the music-off flag.
 */
#include "launcher/sound_hookup.h"

#include "launcher/startup.h"
#include "media/music.h"
#include "media/sound.h"

namespace launcher {

bool ProbeMusicPlayback() { return media::ProbeMidiPlayback(); }
// The edition is read at the moment of the call, so start-up has to settle ScoreAttackEdition
// before making the voices.
void CreateEffectVoices() { media::CreateEffectVoices(ScoreAttackEdition == 1); }
void PrimeEffectVoices() { media::PrimeEffectVoices(); }
void FreeEffectVoices() { media::FreeEffectVoices(); }
void FreeMediaPlayers() { media::MediaPlayer1.Close(); }
void PlayEffect(int n) { media::PlaySe(n); }
void PlayEffectPannedForX(int n, int32_t x) {
  media::SetPanFromX(x);
  media::PlaySe(n);
}
int32_t MusicOff() { return media::SoundRequest.BgmOff; }
void SetMusicOff(int32_t off) { media::SoundRequest.BgmOff = off; }
void StartLauncherMusic() { media::PlayMusic(media::kMusicLauncher); }
void StopAndCloseMusic() { media::StopAndCloseMusic(); }

}  // namespace launcher
