// The play started by the launcher's start button: it reads the settings,
// opens the play field, runs title, games and after-games, and gives the
// launcher back.
#pragma once
#include <cstdint>

namespace game {

struct LauncherWindow;

// What the start button reads from the launcher and its dialogs, held until
// the next start.
struct PlaySettingsTable {
  int32_t StrongShipOption = 0;
  int32_t TwentyBallsOption = 0;
  int32_t ScoreNotKept = 0;
  int32_t ForcedStage = 0;
  int32_t BallCountSetting = 2;
  int32_t TitleFramePeriodMs = 40;
};
extern PlaySettingsTable PlaySettings;

// The state of one play, from the click to the return to the launcher.
struct PlayStateTable {
  int32_t TitleQuit = 0;
  uint32_t GameStartTick = 0;
  int32_t StartedPastStage1 = 0;
  int32_t LastStageCleared = 0;
  int32_t FramesPerSecond = 0;
  int32_t MapChecksumFailed = 0;
  int32_t NameEntryPending = 0;
  int32_t NameEntryActive = 0;
  int32_t NameEntryDone = 0;
  int32_t TenthPlaceScore = 0;
};
extern PlayStateTable PlayState;

// The stage-progress marker files and what each allows.
extern const char* const kStage1Marker;  // "Z68UDIRI.TXT"
extern const char* const kStage2Marker;  // "XVI.TXT"
extern const char* const kStage3Marker;  // "060.TXT"
// Writes a marker file anew ("ZUB").
void WriteStageMarker(const char* name);

// The start button's work: reads the launcher's settings and dialogs, turns
// the launcher window into the play field, runs title and games until the
// player quits, and gives the window back.
void RunPlay(const LauncherWindow& w);

}  // namespace game
