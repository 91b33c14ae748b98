/*
 * Checks what a start of the launcher leaves in memory, in its forms and on disk. A test first
 * puts marker, settings or options files in the current folder, calls Start, then reads the
 * program's globals, the controls of Form1 and the headless list of message boxes. Globals and
 * files can outlast a start, so a test that starts repeatedly frees or destroys the forms in
 * between and resets by hand what the next pass must not inherit. Where the set-up itself is under
 * test, CreateForms is called directly instead of Start.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "game/play.h"
#include "game/random.h"
#include "game/step_tables.h"
#include "game/title.h"
#include "media/sound.h"
#include "launcher_fixture.h"

namespace {

using namespace launcher;
using testutil::Touch;
using testutil::WriteBytes;

class Startup : public testutil::LauncherTest {};

TEST_F(Startup, TheTwoEditions) {
  struct Case {
    bool marker;
    const char* caption;
    int ball_max;
    bool special_shown;
  };
  const Case cases[] = {{false, kNormalCaption, 8, true}, {true, kScoreAttackCaption, 4, false}};
  for (const Case& c : cases) {
    // Both passes share one folder, so the marker is cleared first and the result does not depend
    // on the order of the cases.
    std::remove(kEditionMarkerFile);
    if (c.marker) Touch(kEditionMarkerFile);
    Start();
    EXPECT_EQ(ScoreAttackEdition, c.marker ? 1 : 0);
    EXPECT_EQ(Form1->Caption, c.caption);
    EXPECT_EQ(Form1->ScrollBar1.Max, c.ball_max);
    EXPECT_EQ(Form1->Label16.Visible, c.special_shown);
    EXPECT_EQ(Form1->BitBtn7.Visible, c.special_shown);
    FreeForms();
  }
}

TEST_F(Startup, InvincibilityMarker) {
  Start();
  EXPECT_EQ(Invincible, 0);
  FreeForms();
  Touch(kInvincibilityMarkerFile);
  Start();
  EXPECT_EQ(Invincible, 1);
}

TEST_F(Startup, PreparesTheLauncherAndShowsIt) {
  // Values a start must overwrite: without them the two zero checks below would also pass if
  // start-up left these fields alone.
  game::TraceState.TraceRecord = 1;
  game::PlayState.LastStageCleared = 3;
  Start();
  EXPECT_EQ(game::TraceState.TraceRecord, 0);
  EXPECT_EQ(game::PlayState.LastStageCleared, 0);
  EXPECT_EQ(game::PlaySettings.BallCountSetting, 2);
  // The halves are taken separately in whole numbers: on a screen 640 wide this is 320 - 278 = 42,
  // while (640 - 557) / 2 would give 41.
  EXPECT_EQ(Form1->Left, vcl::Screen.Width / 2 - 557 / 2);
  EXPECT_EQ(Form1->Top, vcl::Screen.Height / 2 - 338 / 2);
  EXPECT_EQ(vcl::Application.HintPause, 300u);
  EXPECT_EQ(vcl::Application.Title, "Quillmere");
  EXPECT_TRUE(Form1->Visible);
  // FormShow: the start button has the focus and the first stage is chosen.
  EXPECT_TRUE(Form1->BitBtn2.Focused());
  EXPECT_EQ(Form1->ComboBox1.ItemIndex, 0);
  EXPECT_EQ(Form1->Label6.Caption, "3");
  EXPECT_EQ(Form1->ScrollBar1.Position(), 2);
  // The other forms exist and are hidden.
  ASSERT_NE(frm_menu, nullptr);
  ASSERT_NE(Frm_himitsu, nullptr);
  ASSERT_NE(frm_tr, nullptr);
  EXPECT_FALSE(frm_menu->Visible);
  // Every score file is read and verified.
  EXPECT_EQ(HighScoreNumber(1), 1000);
  EXPECT_TRUE(std::filesystem::exists(kScoreFile));
}

TEST_F(Startup, RandomTablesAreTheFirstDrawsAfterTheSeed) {
  // The expected tables and the seed that follows them are made here. The tables are then emptied
  // and the seed set to 1, so a match after Start proves that start-up seeds and builds for
  // itself.
  game::SetRandSeed(game::kStartRandSeed);
  game::BuildRandomTables();
  const game::RandomTablesTable expected = game::RandomTables;
  const int32_t seed_after = game::RandomGenerator.RandSeed;
  game::RandomTables = {};
  game::SetRandSeed(1);
  Start();
  EXPECT_EQ(0, std::memcmp(&game::RandomTables, &expected, sizeof expected));
  // Nothing else in start-up draws from the generator.
  EXPECT_EQ(game::RandomGenerator.RandSeed, seed_after);
  EXPECT_NE(game::DirectionTables.DirDX[0][10], 0);
  EXPECT_NE(game::CircleTables.CircleDX[180][10], 0);
}

TEST_F(Startup, VoicesAreMadeBeforeTheSettingsSwitchMusicOff) {
  // Music off saved: the voices were made while sound was still on, so they
  // hold their recordings; the box then silences them.
  WriteBytes(kSettingsFile, {0, 0, 10, 1});
  Start();
  EXPECT_EQ(MusicOff(), 1);
  ASSERT_TRUE(media::EffectVoices.SeVoice[1]);
  EXPECT_NE(media::EffectVoices.SeVoice[1]->FBuffer, nullptr);
  EXPECT_TRUE(media::EffectVoices.SeVoice[26]);
  EXPECT_EQ(media::SoundRequest.EffectVolume, -100);
  EXPECT_TRUE(platform::headless::Messages().empty());
  DestroyForms();
  EXPECT_FALSE(media::EffectVoices.SeVoice[1]);
  EXPECT_FALSE(media::EffectVoices.VoiceClip[6]);

  // The score-attack edition makes no voices 24 to 26.
  Touch(kEditionMarkerFile);
  Start();
  // Number 23 is the last voice both editions share, so this pair of checks pins the edge of the
  // range.
  EXPECT_TRUE(media::EffectVoices.SeVoice[23]);
  EXPECT_FALSE(media::EffectVoices.SeVoice[24]);
  EXPECT_FALSE(media::EffectVoices.SeVoice[26]);
}

TEST_F(Startup, AMissingRecordingEndsTheProgramWithoutShutDownWrites) {
  Start();
  FreeForms();
  std::remove(media::SeFileName(5).c_str());
  // With the old settings file gone, its absence at the end shows that neither the halted start
  // nor FreeForms wrote one.
  std::remove(kSettingsFile);
  EXPECT_THROW(CreateForms(), platform::ProgramHalt);
  ASSERT_FALSE(platform::headless::Messages().empty());
  EXPECT_EQ(platform::headless::Messages().back().text, media::kEffectFileMissing);
  FreeForms();
  EXPECT_FALSE(std::filesystem::exists(kSettingsFile));
}

TEST_F(Startup, TheTroubleShootingDialogSeesTheSettings) {
  // The sixth byte holds key switches as bits. Two are set here, so the third box must stay clear.
  WriteBytes(kSettingsFile, {0, 0, 10, 0, 0, kKeyDisableSpace | kKeyDisableC});
  Start();
  EXPECT_TRUE(frm_menu->CheckBox1.Checked());
  EXPECT_TRUE(frm_menu->CheckBox2.Checked());
  EXPECT_FALSE(frm_menu->CheckBox3.Checked());
}

TEST_F(Startup, SoundWarningWhenMusicCannotPlay) {
  struct Case {
    bool music_file;
    uint8_t music_off_saved;
    bool warned;
  };
  const Case cases[] = {{true, 0, false}, {false, 0, true}, {false, 1, false}};
  for (const Case& c : cases) {
    platform::headless::Reset();
    // The second case ends with music off and the first leaves a music file behind; both are
    // undone so that each pass depends on its own row.
    SetMusicOff(0);
    std::remove("init.mid");
    WriteBytes(kSettingsFile, {0, 0, 10, c.music_off_saved});
    Start(c.music_file);
    EXPECT_EQ(MusicOff(), c.music_file && c.music_off_saved == 0 ? 0 : 1);
    const auto& shown = platform::headless::Messages();
    ASSERT_EQ(shown.size(), c.warned ? 1u : 0u) << c.music_file;
    if (c.warned) {
      EXPECT_EQ(shown[0].text, kSoundWarningText);
      EXPECT_NE(shown[0].text.find("\r\n\r\nこのメッセーは"), std::string::npos);
    }
    FreeForms();
  }
}

TEST_F(Startup, DeveloperLevelComesFromTheOptions) {
  struct Case {
    const char* file_line;
    const char* env;
    int32_t level;
  };
  // The environment wins over the file (2 in the file and 1 outside gives 1), blanks around the
  // name and value are ignored, and a value such as 7 or x counts as 0.
  const Case cases[] = {{"", nullptr, 0},
                        {"DeveloperLevel=2\n", nullptr, 2},
                        {"# comment\n DeveloperLevel = 1 \n", nullptr, 1},
                        {"DeveloperLevel=2\n", "1", 1},
                        {"DeveloperLevel=7\n", nullptr, 0},
                        {"", "x", 0}};
  for (const Case& c : cases) {
    // Without this the "1" set by the fourth row would still override the file in the fifth, which
    // expects 0.
    unsetenv("QM_DEVELOPER_LEVEL");
    if (c.env != nullptr) setenv("QM_DEVELOPER_LEVEL", c.env, 1);
    const std::string line = c.file_line;
    WriteBytes(kOptionsFile, std::vector<uint8_t>(line.begin(), line.end()));
    Start();
    EXPECT_EQ(DeveloperLevel, c.level) << c.file_line;
    // Level 1 is accepted as a level but shows none of these controls.
    const bool shown = c.level == 2;
    for (const vcl::TControl* ctl :
         {static_cast<vcl::TControl*>(&Form1->Edit5), static_cast<vcl::TControl*>(&Form1->CheckBox3),
          static_cast<vcl::TControl*>(&Form1->Button11), static_cast<vcl::TControl*>(&Form1->Memo2),
          static_cast<vcl::TControl*>(&Form1->Panel6)})
      EXPECT_EQ(ctl->Visible, shown) << ctl->Name;
    // Rows expecting 0 follow the row expecting 2, so the count must not carry over between
    // starts.
    EXPECT_EQ(game::TitleState.TitleVisits, shown ? 2 : 0);
    FreeForms();
  }
}

TEST_F(Startup, IdentityIsMadeOnceAndKept) {
  Start();
  const std::string first = IdentityName;
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(IdentityCode, kDefaultIdentityCode);
  const std::string path = dir_.path() + "/config/quillmere/SYSTEM/vordu_f.usr";
  const auto file = testutil::ReadBytes(path);
  ASSERT_EQ(file.size(), 301u);
  // Building the string from a plain pointer stops at the first zero byte, so this compares the
  // name at the front of the 301 bytes and not what follows it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.data())), first);
  FreeForms();
  platform::headless::AdvanceClock(12345);
  Start();
  EXPECT_EQ(IdentityName, first);
}

TEST_F(Startup, TheLeftoversOfAKilledSaveInTheProgramsFolderAreRemoved) {
  // A process that is gone, and another copy of the program still running.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  // Until it is waited for, an ended child still holds its process number and would look alive to
  // a check by number.
  waitpid(gone, nullptr, 0);
  struct Running {
    // The fork happens as the member is initialised, so both processes enter the constructor. The
    // child stays in the loop there, and the parent alone goes on with the test.
    pid_t pid = fork();
    Running() {
      if (pid == 0) {
        for (;;) pause();
      }
    }
    // Runs however the test is left, an exception included, so the paused child does not outlive
    // it.
    ~Running() {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  } const running;
  const std::string dead = std::to_string(gone);
  const std::string live = std::to_string(running.pid);
  // The program's folder is not where it was started from.
  std::filesystem::create_directory("program");
  const std::string program = dir_.path() + "/program";
  // The process number in the name tells whose leftover it is: process 4242 would give
  // .score.dat.4242.3.tmp.
  const std::string score_leftover = ".score.dat." + dead + ".3.tmp";
  const std::string settings_leftover = ".settei.dat." + dead + ".4.tmp";
  const std::string settings_in_use = ".settei.dat." + live + ".1.tmp";
  for (const std::string& name : {score_leftover, settings_leftover, settings_in_use})
    WriteBytes("program/" + name, {1, 2, 3});
  WriteBytes(score_leftover, {1, 2, 3});
  // The recordings are written under relative names, so the test steps into the program's folder
  // for them and then back out, leaving CreateForms to make the move itself.
  std::filesystem::current_path(program);
  testutil::WriteShortMidi("init.mid");
  for (int n = 1; n <= media::kSeVoiceCount; ++n) testutil::WriteSilentRecording(media::SeFileName(n));
  for (int k = 1; k <= media::kVoiceClipCount; ++k) testutil::WriteSilentRecording(media::VoiceClipFileName(k));
  std::filesystem::current_path(dir_.path());
  DataDirectory = program;
  CreateForms();
  DataDirectory.clear();

  // The relative names below are looked up in the current folder, so they mean the program's
  // folder only if this holds.
  EXPECT_EQ(std::filesystem::current_path(), program);
  EXPECT_FALSE(std::filesystem::exists(score_leftover));
  EXPECT_FALSE(std::filesystem::exists(settings_leftover));
  EXPECT_TRUE(std::filesystem::exists(settings_in_use)) << "the running copy's save";
  EXPECT_TRUE(std::filesystem::exists(dir_.path() + "/" + score_leftover)) << "outside the program's folder";
  EXPECT_TRUE(std::filesystem::exists(kScoreFile));
}

}  // namespace
