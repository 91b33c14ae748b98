// The life of the program outside play: what start-up prepares (TForm1's
// FormCreate) and what shut-down saves (FormDestroy), with the run-wide
// switches read at start-up.
#pragma once
#include <cstdint>
#include <string>

namespace launcher {

// The folder of the program file, made current at start-up before any file
// is touched; every data file is then opened by its bare name. Empty: the
// current directory stays (tests).
extern std::string DataDirectory;

extern const char* const kEditionMarkerFile;        // "vordu.sys"
extern const char* const kInvincibilityMarkerFile;  // "muteki.txt"

// 1 for the whole run when the edition marker is present: the score-attack
// edition (its caption, four balls at most, no difficulty dialog, no effects
// 24 to 26, its own trace extension and marker rules, one stage a game).
extern int32_t ScoreAttackEdition;
// 1 when the invincibility marker is present: the frame loop keeps the ship
// undamaged and the stock full; the first trace game clears it.
extern int32_t Invincible;
// 0 for players; 1 a few developer keys and the title skip; 2 every
// developer key, the developer display, the map editor, the hidden launcher
// controls and the map sums rewritten at shut-down. From the options.
extern int32_t DeveloperLevel;

// The effect voices made when not in the score-attack edition.
constexpr int kCommonEffects = 23;
constexpr int kAllEffects = 26;
constexpr int kVoiceClips = 6;
constexpr int kPrimingRounds = 10;

// The warning shown when sound cannot be used and music is not switched off.
extern const char* const kSoundWarningText;

}  // namespace launcher
