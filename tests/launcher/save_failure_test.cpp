// What the run has won is kept: a halt after start-up still writes the
// scores and settings, and a save that fails says so and leaves the old
// file whole.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/map_edit.h"
#include "game/map_editor.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/trace.h"
#include "launcher/unit3.h"
#include "launcher_fixture.h"
#include "platform/files.h"

namespace {

using namespace launcher;
using platform::FileOp;
using platform::headless::Messages;
using testutil::ReadBytes;
using testutil::WriteBytes;
namespace files = platform::files;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Slot 1 of a score file image: its length byte and text.
std::string FirstRecord(const std::vector<uint8_t>& image) {
  // Slot 0 comes before the first record, so two whole slots are needed. A shorter image gives an
  // empty text, which fails the caller's comparison instead of being read past its end.
  if (image.size() < 2 * sizeof(ScoreSlot)) return {};
  const size_t at = sizeof(ScoreSlot);
  return std::string(image.begin() + at + 1, image.begin() + at + 1 + image[at]);
}

// Looks in the current directory, where the launcher's files are written, for a .tmp file that a
// failed save left behind.
bool HasTemporaryFiles() {
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().extension() == ".tmp") return true;
  return false;
}

class SaveFailure : public testutil::LauncherTest {
 protected:
  void TearDown() override {
    // An ASSERT leaves a test at once and may skip the test's own clearing. Doing it here first
    // keeps an armed fault away from the base class's tear-down and from later tests.
    files::ClearInjectedFailures();
    LauncherTest::TearDown();
  }
  // The run's gains: a new best score and a quieter effect volume.
  static void WinAndChangeASetting() {
    // A failed ASSERT here returns from this helper only; the calling test goes on. Place 1 holds
    // because 54321 beats both the default best of 1000 and an empty table.
    ASSERT_EQ(InsertHighScore(54321, "NEWBEST"), 1);
    Form1->ScrollBar2.SetPosition(3);
  }
};

TEST_F(SaveFailure, AHaltInPlayStillWritesTheScoresAndSettings) {
  // The palette is there, the title sheet is not: the play halts when it
  // starts, after start-up has read the files.
  dir_.CopyFromData("pal256a.pal");
  testutil::WriteShortMidi("init.mid");
  // Start-up needs every effect and voice recording to get as far as showing the form, so silent
  // ones stand in for them.
  for (int n = 1; n <= media::kSeVoiceCount; ++n) testutil::WriteSilentRecording(media::SeFileName(n));
  for (int k = 1; k <= media::kVoiceClipCount; ++k) testutil::WriteSilentRecording(media::VoiceClipFileName(k));
  WriteBytes(kSettingsFile, {0, 0, 10, 0, 0, 0, 1});
  bool started = false;
  platform::headless::SetPumpHook([&started](int) {
    // The hook runs on each pump, but acts only once the form is visible, when start-up is over.
    if (started || Form1 == nullptr || !Form1->Visible) return;
    // Set before the click, so that a pump run from inside the click does not enter this part
    // again.
    started = true;
    WinAndChangeASetting();
    Form1->BitBtn2.Click();
  });
  EXPECT_EQ(RunProgram(), 1);
  // A halt during start-up also makes RunProgram() return 1, so the result alone does not show
  // that play was reached.
  ASSERT_TRUE(started);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages()[0].text, "FILE NOT OPEN (ORD_DATA_SET)") << "the halt's own message comes first";
  EXPECT_EQ(FirstRecord(ReadBytes(kScoreFile)).substr(0, 8), "00054321");
  const auto settings = ReadBytes(kSettingsFile);
  // The file began with 7 bytes and must now have its full length. The assertion also guards the
  // indexed reads that follow.
  ASSERT_EQ(settings.size(), static_cast<size_t>(kSettingsFileBytes));
  EXPECT_EQ(settings[kSetEffectVolume], 3);
  EXPECT_EQ(settings[kSetGameSpeed], 1) << "the rest as the controls held it";
}

TEST_F(SaveFailure, AHaltBeforeTheFilesAreReadWritesNothing) {
  WriteBytes(kSettingsFile, {0, 0, 7});
  // No effect recordings: start-up halts before it reads the settings.
  testutil::WriteShortMidi("init.mid");
  // The three bytes must survive as they are: settings that were never read must not be written
  // over the player's own.
  EXPECT_EQ(RunProgram(), 1);
  EXPECT_EQ(ReadBytes(kSettingsFile), (std::vector<uint8_t>{0, 0, 7}));
}

TEST_F(SaveFailure, EachShutDownFileThatFailsIsNamedOnceAndKeptWhileTheOthersAreWritten) {
  setenv("QM_DEVELOPER_LEVEL", "2", 1);
  const char* const shut_down_files[] = {kScoreFile, kSettingsFile, kMapChecksumFile};
  struct Case {
    FileOp op;
    int error;
    const char* words;  // what the box says after the file's path
    bool read_only;     // the file's permissions forbid writing it
  } failures[] = {
      {FileOp::Open, EACCES, " を開けません。アクセスが拒否されました。", false},
      {FileOp::Write, ENOSPC, " に書き込めません。ディスクに十分な空き領域がありません。", false},
      {FileOp::Close, EIO, " に書き込めません。I/O デバイス エラーです。", false},
      {FileOp::Rename, EROFS, " を置き換えられません。メディアは書き込み禁止になっています。", false},
      {FileOp::Open, 0, " を開けません。アクセスが拒否されました。", true},
  };
  // Three files times five failures give fifteen runs, each with freshly written old files, its
  // own start-up and its own shut-down.
  for (const char* failing : shut_down_files) {
    for (const Case& c : failures) {
      const std::string what = std::string(failing) + c.words + (c.read_only ? " read-only" : "");
      // Files of an earlier run, each with a tail past what is written.
      std::vector<uint8_t> old_score(sizeof(HighScoreTableImage) + 5, 0);
      WriteBytes(kScoreFile, old_score);
      WriteBytes(kSettingsFile, std::vector<uint8_t>(120, 9));
      WriteBytes(kMapChecksumFile, std::vector<uint8_t>(50, 8));
      // One map whose sum differs from the stored one: 40001 bytes of 1.
      WriteBytes("map01.map", std::vector<uint8_t>(game::kStageMapBytes, 1));
      const auto before = ReadBytes(failing);
      // The inode is kept beside the contents, because a new file with the same bytes would pass a
      // comparison of contents alone.
      struct stat old_file;
      ASSERT_EQ(stat(failing, &old_file), 0);
      Start();
      WinAndChangeASetting();
      // Drops whatever start-up recorded, so the single message counted later comes from the
      // shut-down.
      platform::headless::Reset();
      // The read-only case does not use op and error. It must end in the same words as an open
      // refused with EACCES.
      if (c.read_only) {
        files::InjectReadOnly(failing);
      } else {
        files::InjectFailure(c.op, c.error, failing);
      }
      // The shut-down writes happen in here. The fault is armed only after Start() and cleared
      // straight afterwards, so neither start-up nor the checks below meet it.
      DestroyForms();
      files::ClearInjectedFailures();

      ASSERT_EQ(Messages().size(), 1u) << what;
      EXPECT_EQ(Messages()[0].text, "ファイル " + dir_.path() + "/" + failing + c.words) << what;
      EXPECT_EQ(ReadBytes(failing), before) << what << ": the old file is whole";
      struct stat now;
      ASSERT_EQ(stat(failing, &now), 0);
      EXPECT_EQ(now.st_ino, old_file.st_ino) << what << ": never replaced by a new file";
      EXPECT_FALSE(HasTemporaryFiles()) << what;
      // The other files hold the run's values, their tails kept.
      if (std::string(failing) != kScoreFile) {
        const auto score = ReadBytes(kScoreFile);
        // The old file was five bytes longer than the table, and the save must keep that tail.
        EXPECT_EQ(score.size(), old_score.size()) << what;
        EXPECT_EQ(FirstRecord(score).substr(0, 8), "00054321") << what;
      }
      if (std::string(failing) != kSettingsFile) {
        const auto settings = ReadBytes(kSettingsFile);
        ASSERT_EQ(settings.size(), 120u) << what;
        EXPECT_EQ(settings[kSetEffectVolume], 3) << what;
        EXPECT_EQ(settings[110], 9) << what;
      }
      if (std::string(failing) != kMapChecksumFile) {
        const auto sums = ReadBytes(kMapChecksumFile);
        ASSERT_EQ(sums.size(), 50u) << what;
        // 40001 is 0x9C41, stored with the low byte first: 0x41 at offset 4, then 0x9C.
        EXPECT_EQ(sums[4], 0x41) << what << ": the sum of map01.map, 40001";
        EXPECT_EQ(sums[5], 0x9C) << what;
        EXPECT_EQ(sums[0], 8) << what << ": a missing map keeps the sum read";
        EXPECT_EQ(sums[44], 8) << what;
      }
    }
  }
}

TEST_F(SaveFailure, EveryWriterOfThePlayAndTheViewerReportsAndKeepsTheOldFile) {
  Start();
  // One entry for each way of saving outside the shut-down. Each save function runs twice, first
  // with the write failing and then without the fault.
  struct Writer {
    std::string file;
    bool existed;  // a file of that name is there before the write
    std::function<void()> save;
  };
  const Writer writers[] = {
      {"0012340a.trs", false,
       [] {
         // The state is set inside the function, not once before the loop, so that the second save
         // starts from the same values even if the first one changed them. The score 12340, filled
         // to seven digits, gives the file name its number.
         game::TraceState.TraceRecord = game::kTraceStateRunning;
         game::TraceState.TraceReplay = game::kTraceStateIdle;
         game::TraceState.TracePos = 150;
         game::ScrollState.Stage = 1;
         game::PlayCounters.Score = 12340;
         game::PlayState.StartedPastStage1 = 0;
         game::SaveTrace();
       }},
      {game::kStage2Marker, true, [] { game::WriteStageMarker(game::kStage2Marker); }},
      {"map01.map", true,
       [] {
         // Ctrl+S in map edit mode on stage 1 is what writes map01.map.
         DeveloperLevel = 2;
         game::MapEditor.MapEditMode = 1;
         game::ScrollState.Stage = 1;
         game::MapEditorKey('S', vcl::ssCtrl);
       }},
      {kManualDocument, true,
       [] {
         ManualSelector = 1;
         Form3->Show();
         Form3->RichEdit1.SetText("edited");
         uint16_t key = 'S';
         Form3->FormKeyDown(key, vcl::ssCtrl);
         Form3->Hide();
       }},
      {kScoreFile, true, [] { SaveHighScores(); }},
  };
  for (const Writer& w : writers) {
    if (w.existed) WriteBytes(w.file, Bytes("old bytes"));
    platform::headless::Reset();
    // The fault is tied to this one file name, and ENOSPC on the write decides the words expected
    // in the box.
    files::InjectFailure(FileOp::Write, ENOSPC, w.file);
    w.save();
    files::ClearInjectedFailures();
    ASSERT_EQ(Messages().size(), 1u) << w.file;
    EXPECT_EQ(Messages()[0].text,
              "ファイル " + dir_.path() + "/" + w.file + " に書き込めません。ディスクに十分な空き領域がありません。");
    EXPECT_EQ(Messages()[0].flags, platform::MB_OK | platform::MB_ICONERROR) << w.file;
    if (w.existed) {
      EXPECT_EQ(ReadBytes(w.file), Bytes("old bytes")) << w.file;
    } else {
      // With no earlier file, a failed save must leave nothing under the final name, not even an
      // empty or partial file.
      EXPECT_FALSE(std::filesystem::exists(w.file)) << w.file;
    }
    EXPECT_FALSE(HasTemporaryFiles()) << w.file;
    // Without the fault the same writer saves quietly.
    platform::headless::Reset();
    w.save();
    EXPECT_TRUE(Messages().empty()) << w.file;
    EXPECT_TRUE(std::filesystem::exists(w.file)) << w.file;
    // For a file that existed, this shows that the second save really replaced the contents and
    // did not merely stay silent.
    EXPECT_NE(ReadBytes(w.file), Bytes("old bytes")) << w.file;
  }
}

}  // namespace
