// TForm1.FormCreate and TForm1.FormDestroy: start-up and shut-down.
#include "launcher/startup.h"

#include <exception>
#include <filesystem>

#include "game/map_edit.h"
#include "game/name_entry.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/step_tables.h"
#include "game/title.h"
#include "game/trace.h"
#include "launcher/machine_id.h"
#include "launcher/main_form.h"
#include "launcher/options.h"
#include "launcher/play_host.h"
#include "launcher/score_table.h"
#include "launcher/settings_files.h"
#include "launcher/sound_hookup.h"
#include "media/sheets.h"
#include "media/sound.h"
#include "media/surfaces.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace launcher {

std::string DataDirectory;
const char* const kEditionMarkerFile = "vordu.sys";
const char* const kInvincibilityMarkerFile = "muteki.txt";

const char* const kSoundWarningText =
    "ゲームは続行できると思いますが、サウンドが使用できないようです。音楽は鳴りません。\r\n"
    "（サウンドボードが無いか、ソフトシンセが原因の場合があります。ソフトシンセは使用でき\r\n"
    "ません。）\r\n"
    "\r\n"
    "このメッセーはＢＧＭをＯＦＦに設定すると表示されなくなります。";

namespace {

constexpr uint32_t kHintPauseMs = 300;
// The effect volume until the first start of play sets it from the bar.
constexpr int32_t kStartEffectVolume = -100;
// The first title screen of a developer-level-2 run counts as a repeat visit.
constexpr int32_t kDeveloperTitleVisits = 2;

// A failure inside one step of start-up is shown and start-up goes on, so
// the launcher still opens; a deliberate end of the program passes through.
template <typename Step>
void Guarded(Step step) {
  try {
    step();
  } catch (const platform::ProgramHalt&) {
    throw;
  } catch (const std::exception& e) {
    platform::MessageBox(e.what(), vcl::Application.Title, platform::MB_OK | platform::MB_ICONERROR);
  }
}

void EnterDataDirectory() {
  if (DataDirectory.empty()) return;
  std::error_code ec;
  std::filesystem::current_path(DataDirectory, ec);
}

// The map loader's sums recomputed from the map files, kept for the file.
void RecomputeMapSums() {
  game::ComputeMapSums();
  for (int i = 0; i < kMapCount; ++i) MapChecksums.Sums[i] = game::ExpectedMapSums.Sums[i];
}

// What shut-down keeps of the run, in its order: the scores, the settings
// rebuilt from the controls, at developer level 2 the map sums. Each file
// that cannot be written is reported on its own and the others still go.
void WriteShutdownFiles() {
  SaveHighScores();
  if (Form1 == nullptr) return;
  BuildSettingsImage();
  if (DeveloperLevel == 2) {
    RecomputeMapSums();
    WriteMapChecksumFile();
  }
  WriteSettingsFile();
}

}  // namespace

}  // namespace launcher

void TForm1::FormCreate() {
  using namespace launcher;
  ConnectPlayHost();
  game::TraceState.TraceRecord = 0;
  game::TraceState.TraceReplay = 0;
  // The one seeding of the run; the beams' fixed wobble is drawn at once.
  game::SetRandSeed(game::kStartRandSeed);
  game::BuildRandomTables();
  GameSettings = {};
  game::PlayState.LastStageCleared = 0;
  EnterDataDirectory();
  // Saves cut short by a kill leave their temporary files behind.
  platform::RemoveLeftoverTemporaryFiles({kScoreFile, kSettingsFile, kMapChecksumFile});
  LoadHighScores();

  Invincible = platform::FileExists(kInvincibilityMarkerFile) ? 1 : 0;
  ScoreAttackEdition = 0;
  if (platform::FileExists(kEditionMarkerFile)) {
    ScoreAttackEdition = 1;
    ScrollBar1.SetMax(kBallBarMaxScoreAttack);
    Caption = kScoreAttackCaption;
    Label16.Visible = false;
    BitBtn7.Visible = false;
  }

  // The play's start values.
  media::SoundRequest.EffectVolume = kStartEffectVolume;
  game::PlaySettings.BallCountSetting = 2;
  game::PlaySettings.ForcedStage = 0;
  game::PlayCounters.HiScore = 0;
  game::PlayState.FramesPerSecond = 0;
  game::TitleState.TitleVisits = 0;
  game::NameEntryState.DirectionHeld = 0;
  game::NameEntryState.FireHeld = 0;
  game::NameEntryState.HeldFrames = 0;
  media::OrdExportMode = 0;
  media::SpriteSurfaces.PaletteHold = 0;
  media::SpriteSurfaces.DirectDrawActive = 0;
  Options = ReadLauncherOptions();
  DeveloperLevel = Options.DeveloperLevel;

  // Without working MIDI playback all sound stays off for the run.
  if (MusicOff() == 0 && !ProbeMusicPlayback()) SetMusicOff(1);
  Guarded([] {
    CreateEffectVoices();
    PrimeEffectVoices();
  });

  CenterOnScreen();
  vcl::Application.HintPause = kHintPauseMs;
  ComboBox2.ItemIndex = 0;
  Guarded([] { ReadSettingsFile(); });
  Guarded([] { ReadMapChecksumFile(); });
  // From here on the files have been read, so however the run ends it
  // writes them back.
  platform::SetShutdownSaves(WriteShutdownFiles);

  IdentityName = GetMachineId(1);
  if (IdentityName.empty()) IdentityName = GetMachineId(2);
  IdentityCode = Options.IdentityCode;

  if (DeveloperLevel == 2) {
    Edit5.Visible = true;
    CheckBox3.Visible = true;
    Button11.Visible = true;
    Memo2.Visible = true;
    Panel6.Visible = true;
    game::TitleState.TitleVisits = kDeveloperTitleVisits;
  }

  if (MusicOff() == 1 && GameSettings.Bytes[kSetMusicOff] == 0) {
    platform::MessageBeep();
    platform::MessageBox(kSoundWarningText, vcl::Application.Title, platform::MB_OK);
  }

  game::BuildStepTables();
  StartLauncherMusic();
  media::SetClipRect(0, 0, 639, 479);
  game::BuildDotStencils();
  game::BuildCircleTables();
  Show();
}

void TForm1::FormDestroy() {
  using namespace launcher;
  platform::RunShutdownSaves();
  FreeEffectVoices();
  FreeMediaPlayers();
}
