#include "launcher/sound_hookup.h"

#include "platform/files.h"

namespace launcher {

namespace {
int32_t g_music_off = 0;
}  // namespace

bool ProbeMusicPlayback() { return platform::FileExists("init.mid"); }
void CreateEffectVoices() {}
void PrimeEffectVoices() {}
void FreeEffectVoices() {}
void FreeMediaPlayers() {}
void PlayEffect(int) {}
void PlayEffectPannedForX(int, int32_t) {}
int32_t MusicOff() { return g_music_off; }
void SetMusicOff(int32_t off) { g_music_off = off; }
void StartLauncherMusic() {}
void StopAndCloseMusic() {}

}  // namespace launcher
