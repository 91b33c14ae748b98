// The file layer when the disk says no: writes that fail leave the old file
// as it was and say why; names that are no regular file never block a read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/music_midi.h"
#include "platform/headless.h"
#include "platform/msgbox.h"
#include "platform/platform.h"
#include "test_util.h"

namespace {

using platform::FileOp;
using platform::WriteMode;
namespace files = platform::files;

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Read(const std::string& name) {
  bool ok = false;
  const auto b = platform::ReadFileAll(name, 1 << 20, ok);
  return ok ? std::string(b.begin(), b.end()) : "<none>";
}

// The names in the folder, hidden ones included: a failed write leaves no
// temporary file behind.
std::vector<std::string> Folder() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename().string());
  // directory_iterator gives names in no fixed order; sorted lists can be compared with ==.
  std::sort(names.begin(), names.end());
  return names;
}

// Runs the call in a child process and tells whether it ended within the
// time, so a call that blocks fails the test instead of hanging it.
bool ReturnsWithin(const std::function<void()>& call, int ms) {
  const pid_t child = fork();
  if (child == 0) {
    call();
    // _exit skips the exit handlers and buffered output copied from the parent, so the child does
    // not print test results. A check inside the call reports failure with a code other than 0.
    _exit(0);
  }
  for (int waited = 0; waited < ms; waited += 10) {
    int status = 0;
    // WNOHANG makes this a poll every 10 ms, up to 500 times for 5000 ms. A child ended by a
    // signal counts as failed, as does one with an exit code other than 0.
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return false;
}

// Injected failures outlive a test unless cleared, so they are cleared before and after each one.
// dir_ is built before SetUp and is the current folder, which is why the tests use bare file
// names.
class FilesFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Init(platform::BackendKind::Headless);
    platform::headless::Reset();
    files::ClearInjectedFailures();
  }
  void TearDown() override { files::ClearInjectedFailures(); }
  testutil::TempDir dir_;
};

TEST_F(FilesFailure, AFailedWriteKeepsTheOldFileAndSaysWhere) {
  struct Case {
    FileOp op;
    int error;
    bool file_there;
  };
  // An open refused with EACCES while the old file exists is left to another test below, since
  // that write goes on to the old file itself.
  const Case cases[] = {
      {FileOp::Open, EACCES, false}, {FileOp::Open, EROFS, true},  {FileOp::Open, ENOSPC, true},
      {FileOp::Write, ENOSPC, true}, {FileOp::Write, EIO, false},  {FileOp::Close, EIO, true},
      {FileOp::Close, EDQUOT, true}, {FileOp::Rename, EXDEV, true}, {FileOp::Rename, EACCES, false},
  };
  for (const Case& c : cases) {
    for (WriteMode mode : {WriteMode::KeepTail, WriteMode::Whole}) {
      const std::string what = "op " + std::to_string(static_cast<int>(c.op)) + " error " +
                               std::to_string(c.error) + " mode " + std::to_string(static_cast<int>(mode));
      std::filesystem::remove("score.dat");
      if (c.file_there) {
        ASSERT_TRUE(platform::WriteFileNew("score.dat", "old content", 11));
      }
      const auto before = Folder();
      // Set only now, because the write that makes the old file would fail on it too. The
      // upper-case name must still meet the lower-case write: names match without regard to case.
      files::InjectFailure(c.op, c.error, "SCORE.DAT");
      const bool written = mode == WriteMode::KeepTail ? platform::WriteFileInPlace("score.dat", "new", 3)
                                                       : platform::WriteFileNew("score.dat", "new", 3);
      EXPECT_FALSE(written) << what;
      EXPECT_EQ(platform::LastFileFailure().op, c.op) << what;
      EXPECT_EQ(platform::LastFileFailure().error, c.error) << what;
      EXPECT_EQ(platform::LastFileFailure().existed, c.file_there) << what;
      EXPECT_EQ(Read("score.dat"), c.file_there ? "old content" : "<none>") << what;
      EXPECT_EQ(Folder(), before) << what << ": no temporary file stays";
      // Another file is not touched by the fault.
      EXPECT_TRUE(platform::WriteFileNew("other.dat", "x", 1)) << what;
      std::filesystem::remove("other.dat");
      files::ClearInjectedFailures();
    }
  }
}

TEST_F(FilesFailure, ReplacingKeepsTheTailTheOwnerAndThePermissions) {
  ASSERT_TRUE(platform::WriteFileNew("SETTEI.DAT", "0123456789", 10));
  // A freshly made replacement would get the default permissions, so the mode of the old file has
  // to be carried over.
  chmod("SETTEI.DAT", 0600);
  ASSERT_TRUE(platform::WriteFileInPlace("settei.dat", "ab", 2));
  EXPECT_EQ(Read("settei.dat"), "ab23456789");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"SETTEI.DAT"})) << "the existing name, no new file beside it";
  struct stat st;
  ASSERT_EQ(stat("SETTEI.DAT", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_TRUE(platform::WriteFileNew("settei.dat", "xy", 2));
  EXPECT_EQ(Read("settei.dat"), "xy");

  // A link is followed: the file it points to gets the new bytes.
  std::filesystem::create_directory("real");
  ASSERT_TRUE(platform::WriteFileNew("real/zubst.dat", "0123", 4));
  std::filesystem::create_symlink("real/zubst.dat", "zubst.dat");
  ASSERT_TRUE(platform::WriteFileInPlace("zubst.dat", "A", 1));
  // Renaming a temporary file onto the link itself would turn it into a regular file and leave the
  // target with its old bytes.
  EXPECT_TRUE(std::filesystem::is_symlink("zubst.dat"));
  EXPECT_EQ(Read("real/zubst.dat"), "A123");
}

TEST_F(FilesFailure, AFolderThatRefusesNewFilesStillHasItsFilesWritten) {
  // The temporary file cannot be made; the old file is written where it
  // stands, its tail kept or cut as the write asks.
  struct Case {
    WriteMode mode;
    const char* expected;
  } cases[] = {{WriteMode::KeepTail, "new content"}, {WriteMode::Whole, "new"}};
  // "new" over the first three bytes of "old content" gives "new content"; cut to its own length
  // it gives "new".
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::WriteFileNew("score.dat", "old content", 11));
    // The last argument limits the fault to one open: the temporary file is refused, and the
    // second open, of the old file, goes through.
    files::InjectFailure(FileOp::Open, EACCES, "score.dat", 1);
    EXPECT_TRUE(platform::SaveFile("score.dat", "new", 3, c.mode));
    EXPECT_EQ(Read("score.dat"), c.expected);
    EXPECT_EQ(Folder(), (std::vector<std::string>{"score.dat"}));
  }
  EXPECT_TRUE(platform::headless::Messages().empty());
  // When the file itself refuses too, nothing is written.
  files::InjectFailure(FileOp::Open, EACCES, "score.dat", 2);
  // A count of 2 uses up the second open as well; the "new" read back is from the Whole case of
  // the loop.
  EXPECT_FALSE(platform::WriteFileNew("score.dat", "zzz", 3));
  EXPECT_EQ(Read("score.dat"), "new");
}

TEST_F(FilesFailure, EachFailedSaveShowsOneBoxNamingTheFileAndTheReason) {
  const std::string here = dir_.path() + "/";
  struct Case {
    FileOp op;
    int error;
    bool file_there;
    std::string text;
  };
  // The wording follows the step and whether the old file existed: a failed open says the file
  // cannot be created or cannot be opened, and a failed close reads like a failed write. EBUSY has
  // no sentence of its own, so its number is shown.
  const Case cases[] = {
      {FileOp::Open, EACCES, false, "ファイル " + here + "score.dat を作成できません。アクセスが拒否されました。"},
      {FileOp::Open, EROFS, true, "ファイル " + here + "score.dat を開けません。メディアは書き込み禁止になっています。"},
      {FileOp::Write, ENOSPC, true, "ファイル " + here + "score.dat に書き込めません。ディスクに十分な空き領域がありません。"},
      {FileOp::Close, EIO, true, "ファイル " + here + "score.dat に書き込めません。I/O デバイス エラーです。"},
      {FileOp::Rename, EBUSY, true,
       "ファイル " + here + "score.dat を置き換えられません。エラーが発生しました（エラー番号 " + std::to_string(EBUSY) + "）。"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("score.dat");
    if (c.file_there) {
      ASSERT_TRUE(platform::WriteFileNew("score.dat", "old", 3));
    }
    // Empties the message list so that the size of 1 counts this save alone.
    platform::headless::Reset();
    files::InjectFailure(c.op, c.error, "score.dat");
    EXPECT_FALSE(platform::SaveFile("score.dat", "new", 3, WriteMode::KeepTail));
    files::ClearInjectedFailures();
    ASSERT_EQ(platform::headless::Messages().size(), 1u) << c.text;
    EXPECT_EQ(platform::headless::Messages()[0].text, c.text);
    EXPECT_EQ(platform::headless::Messages()[0].flags, platform::MB_OK | platform::MB_ICONERROR);
  }
  // A folder under the name is no file to replace.
  std::filesystem::create_directory("settei.dat");
  platform::headless::Reset();
  EXPECT_FALSE(platform::SaveFile("settei.dat", "x", 1, WriteMode::Whole));
  ASSERT_EQ(platform::headless::Messages().size(), 1u);
  EXPECT_EQ(platform::headless::Messages()[0].text,
            "ファイル " + here + "settei.dat を開けません。通常のファイルではありません。");
  EXPECT_TRUE(std::filesystem::is_directory("settei.dat"));
}

TEST_F(FilesFailure, AReadOnlyFileIsReportedAndNeverReplaced) {
  // The permissions are injected: the tests also run as root, whom the real
  // permissions would not stop.
  const std::string here = dir_.path() + "/";
  for (const char* name : {"score.dat", "settei.dat"}) {
    for (WriteMode mode : {WriteMode::KeepTail, WriteMode::Whole}) {
      const std::string what = std::string(name) + " mode " + std::to_string(static_cast<int>(mode));
      ASSERT_TRUE(platform::WriteFileNew(name, "old content", 11)) << what;
      struct stat before;
      ASSERT_EQ(stat(name, &before), 0);
      const auto folder = Folder();
      platform::headless::Reset();
      files::InjectReadOnly(name);
      EXPECT_FALSE(platform::SaveFile(name, "new", 3, mode)) << what;
      ASSERT_EQ(platform::headless::Messages().size(), 1u) << what;
      EXPECT_EQ(platform::headless::Messages()[0].text,
                "ファイル " + here + name + " を開けません。アクセスが拒否されました。")
          << what;
      EXPECT_EQ(Read(name), "old content") << what;
      struct stat after;
      ASSERT_EQ(stat(name, &after), 0);
      EXPECT_EQ(after.st_ino, before.st_ino) << what << ": the same file, not a new one in its place";
      EXPECT_EQ(Folder(), folder) << what;
      // The other file is written as usual, and so is this one once it may be.
      const std::string other = std::string(name) == "score.dat" ? "settei.dat" : "score.dat";
      EXPECT_TRUE(platform::WriteFileNew(other, "other", 5)) << what;
      files::ClearInjectedFailures();
      EXPECT_TRUE(platform::SaveFile(name, "new", 3, mode)) << what;
      EXPECT_EQ(Read(name), mode == WriteMode::KeepTail ? "new content" : "new") << what;
    }
  }
}

TEST_F(FilesFailure, AFileWithoutWritePermissionStaysForAUserWithoutRoot) {
  // The real permission check: as root the write is tried by an unprivileged
  // child. The folder lets that user in, so only the check keeps the
  // rename from replacing the file.
  ASSERT_TRUE(platform::WriteFileNew("score.dat", "old content", 11));
  ASSERT_EQ(chmod("score.dat", 0444), 0);
  ASSERT_EQ(chmod(".", 0777), 0);
  const bool root = geteuid() == 0;
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
    if (platform::WriteFileNew("score.dat", "new", 3)) _exit(2);
    if (platform::LastFileFailure().op != FileOp::Open || platform::LastFileFailure().error != EACCES) _exit(3);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "no unprivileged user could be taken";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Read("score.dat"), "old content");
  EXPECT_EQ(Folder(), (std::vector<std::string>{"score.dat"}));
}

TEST_F(FilesFailure, NamedPipesAndDevicesAreFilesThatCannotBeOpened) {
  // Every way of reading a name returns at once and finds no file, and a
  // write does not wait for a reader or replace the pipe.
  for (const char* name : {"score.dat", "settei.dat", "zubst.dat", "quillmere.ini", "map01.map", "readme.doc", "init.mid"}) {
    ASSERT_EQ(mkfifo(name, 0644), 0) << name;
    // Opening a pipe for reading waits for a writer, so these calls run in a child process. Each
    // check leaves with its own code from 2 to 8, and 0 means all of them passed.
    const auto reads = [name] {
      char buf[16];
      size_t got = 0;
      // Starts as true so that only a reader that sets it to false passes.
      bool ok = true;
      std::vector<uint8_t> whole;
      if (platform::ReadFileBounded(name, buf, sizeof buf, got)) _exit(2);
      platform::ReadFileAll(name, 100, ok);
      if (ok) _exit(3);
      if (platform::ReadWholeFile(name, 100, whole) != platform::ReadResult::CannotOpen) _exit(4);
      if (platform::FileExists(name)) _exit(5);
      if (platform::WriteFileInPlace(name, "x", 1) || platform::WriteFileNew(name, "x", 1)) _exit(6);
      if (platform::LastFileFailure().error != platform::kNotRegularFile) _exit(7);
      platform::midi::Song song;
      // Starts as false, so the loader has to report the pipe as a file not found.
      bool not_found = false;
      if (platform::midi::LoadFile(name, song, not_found) || !not_found) _exit(8);
    };
    EXPECT_TRUE(ReturnsWithin(reads, 5000)) << name;
    EXPECT_TRUE(std::filesystem::is_fifo(name)) << name;
  }
  const auto device = [] {
    char buf[4];
    size_t got = 0;
    // Reading /dev/zero would give as many bytes as asked for, so false shows that the refusal
    // goes by the kind of file.
    if (platform::ReadFileBounded("/dev/zero", buf, sizeof buf, got)) _exit(2);
    if (platform::ReadFileBounded("/dev/tty", buf, sizeof buf, got)) _exit(3);
  };
  EXPECT_TRUE(ReturnsWithin(device, 5000));
}

TEST_F(FilesFailure, WholeReadsRefuseFilesBeyondTheirLimitWithoutReadingThem) {
  ASSERT_TRUE(platform::WriteFileNew("readme.doc", "12345", 5));
  std::vector<uint8_t> out;
  // The limit itself is allowed: 5 bytes pass a limit of 5 and fail one of 4.
  EXPECT_EQ(platform::ReadWholeFile("readme.doc", 5, out), platform::ReadResult::Ok);
  EXPECT_EQ(out, Bytes("12345"));
  EXPECT_EQ(platform::ReadWholeFile("readme.doc", 4, out), platform::ReadResult::TooLarge);
  // The refused read also drops the five bytes of the read before it.
  EXPECT_TRUE(out.empty());
  // A sparse file far bigger than memory would allow is refused at once.
  ASSERT_EQ(truncate("readme.doc", off_t{1} << 36), 0);
  // 2^36 bytes are 64 GiB against a limit of 64 MiB, so the size has to be checked before any
  // buffer of that size is made.
  EXPECT_EQ(platform::ReadWholeFile("readme.doc", size_t{64} << 20, out), platform::ReadResult::TooLarge);
  EXPECT_EQ(platform::ReadWholeFile("missing.doc", 10, out), platform::ReadResult::CannotOpen);
}

}  // namespace
