// The life of the program outside play: what start-up prepares (TForm1's
// FormCreate) and what shut-down saves (FormDestroy), with the run-wide
// switches read at start-up.
#pragma once
#include <cstdint>
#include <string>

#include "game/run_switches.h"

namespace launcher {

// The folder of the program file, made current at start-up before any file
// is touched; every data file is then opened by its bare name. Empty: the
// current directory stays (tests).
extern std::string DataDirectory;

extern const char* const kEditionMarkerFile;        // "vordu.sys"
extern const char* const kInvincibilityMarkerFile;  // "muteki.txt"

// The run switches the play obeys; start-up sets them.
using game::DeveloperLevel;
using game::Invincible;
using game::ScoreAttackEdition;

// The effect voices made when not in the score-attack edition.
constexpr int kCommonEffects = 23;
constexpr int kAllEffects = 26;
constexpr int kVoiceClips = 6;
constexpr int kPrimingRounds = 10;

// The warning shown when sound cannot be used and music is not switched off.
extern const char* const kSoundWarningText;

}  // namespace launcher
