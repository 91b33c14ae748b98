// What the launcher asks of the effect voices and the music player, in one
// place: the start-up probe, making, priming and freeing the voices, single
// effects for the launcher's buttons and keys, and the music-off switch.
#pragma once
#include <cstdint>

namespace launcher {

// Opens and plays "init.mid" once and closes the player again; false when
// the file cannot be opened or the sequencer reports an error.
bool ProbeMusicPlayback();

// Makes the effect voices (bse1..23, bse24..26 unless the score-attack
// edition, vo1..6), and primes them silently.
void CreateEffectVoices();
void PrimeEffectVoices();
void FreeEffectVoices();
void FreeMediaPlayers();

// Plays effect n ("bse<n>.wav"), centred or panned for screen x.
void PlayEffect(int n);
void PlayEffectPannedForX(int n, int32_t x);

// The music-off flag, which silences the effects too.
int32_t MusicOff();
void SetMusicOff(int32_t off);

// The launcher's tune "init.mid".
void StartLauncherMusic();
// Stops the piece when it plays and closes the player.
void StopAndCloseMusic();

}  // namespace launcher
