/*
 * Runs the platform file calls on real files: names matched in any case, bounded reads, writes
 * that replace a file or patch its start, and the clearing of leftover temporary files. Names are
 * relative, so the tests work in the current folder. Whether a leftover goes depends on the
 * process id inside its name, so the last two tests fork children to get ids of ended, running or
 * foreign processes.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_util.h"

namespace {

TEST(Files, NamesMatchWhateverTheirCase) {
  testutil::TempDir dir;
  ASSERT_TRUE(platform::WriteFileNew("title.ord", "abc", 3));
  EXPECT_TRUE(platform::FileExists("TITLE.ORD"));
  EXPECT_TRUE(platform::FileExists("title.ORD"));
  // A prefix of an existing name must not match, nor may an empty name.
  EXPECT_FALSE(platform::FileExists("title.or"));
  EXPECT_FALSE(platform::FileExists(""));
  char buf[8] = {};
  size_t got = 0;
  ASSERT_TRUE(platform::ReadFileBounded("Title.Ord", buf, sizeof buf, got));
  EXPECT_EQ(std::string(buf, got), "abc");
  EXPECT_TRUE(platform::DeleteFileNamed("TITLE.ord"));
  EXPECT_FALSE(platform::FileExists("title.ord"));
}

TEST(Files, ReadsAreBoundedAndInPlaceWritesKeepTheTail) {
  testutil::TempDir dir;
  ASSERT_TRUE(platform::WriteFileNew("s.dat", "0123456789", 10));
  // Two bytes over "0123456789" leave "ab23456789": still ten bytes, of which the bounded read
  // below returns the first four.
  ASSERT_TRUE(platform::WriteFileInPlace("s.dat", "ab", 2));
  bool ok = false;
  EXPECT_EQ(platform::ReadFileAll("s.dat", 100, ok).size(), 10u);
  // Four bytes get filled completely, with no room for a terminator, so the string is built from
  // got.
  char buf[4];
  size_t got = 0;
  ASSERT_TRUE(platform::ReadFileBounded("s.dat", buf, 4, got));
  EXPECT_EQ(std::string(buf, got), "ab23");
  ASSERT_TRUE(platform::WriteFileNew("s.dat", "xy", 2));
  EXPECT_EQ(platform::ReadFileAll("s.dat", 100, ok).size(), 2u) << "a new file is truncated";
  EXPECT_TRUE(platform::WriteFileInPlace("fresh.dat", "z", 1)) << "created when missing";
  EXPECT_FALSE(platform::ReadFileBounded("none.dat", buf, 4, got));
  EXPECT_FALSE(platform::ReadFileBounded(".", buf, 4, got)) << "a folder is no file";
}

// A process id that belonged to a process now gone.
pid_t DeadProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and the stdio buffers copied from the parent, which exit would
  // flush a second time.
  if (child == 0) _exit(0);
  // Until it is waited for, an ended child remains a zombie whose id still exists to kill().
  waitpid(child, nullptr, 0);
  return child;
}

// A child that runs until it is ended.
class RunningChild {
 public:
  // Both processes run this body; the child sees 0 and stays in the loop, so it never goes on into
  // the test.
  RunningChild() : pid_(fork()) {
    if (pid_ == 0) {
      // pause returns after a handled signal, hence the loop.
      for (;;) pause();
    }
  }
  // SIGKILL cannot be caught, so the wait after it is sure to end, and no zombie remains.
  ~RunningChild() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  // A copy would signal and reap the same id twice, the second time when it may belong to another
  // process.
  RunningChild(const RunningChild&) = delete;
  RunningChild& operator=(const RunningChild&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_;
};

TEST(Files, TheTemporaryFilesOfKilledWritesGoAndNothingElse) {
  testutil::TempDir dir;
  // Must live past the clearing: its destructor ends the process whose id is in a name that has to
  // stay.
  const RunningChild other_copy;
  const std::string dead = std::to_string(DeadProcess());
  const std::string self = std::to_string(getpid());
  const std::string live = std::to_string(other_copy.pid());
  struct Case {
    std::string name;
    bool removed;
  };
  // A removable name is a dot, a requested file name, the process id, a counter and ".tmp", joined
  // by dots. Numbers must be in plain decimal: with dead id 1234, "1234.1" goes but "01234.1" and
  // "1234.01" stay. The counter may reach 4294967295, the largest 32-bit value; one more and the
  // file stays.
  const Case files[] = {
      {".score.dat." + dead + ".1.tmp", true},
      {".settei.dat." + dead + ".17.tmp", true},
      {".zubst.dat." + dead + ".4294967295.tmp", true},
      {".SCORE.DAT." + dead + ".2.tmp", true},  // the file's name as it stands on the disk
      {".Settei.Dat." + dead + ".3.tmp", true},
      // A process that is still there may be writing its file.
      {".score.dat." + self + ".1.tmp", false},
      {".settei.dat." + live + ".1.tmp", false},
      {".score.dat.1.1.tmp", false},
      // Not a name the writes make.
      {".score.dat." + dead + ".tmp", false},
      {".score.dat." + dead + ".1.TMP", false},
      {".score.dat." + dead + ".1.temp", false},
      {".score.dat." + dead + ".1.tmp~", false},
      {".score.dat." + dead + "..tmp", false},
      {".score.dat." + dead + ".1x.tmp", false},
      {".score.dat." + dead + ".01.tmp", false},
      {".score.dat." + dead + ".4294967296.tmp", false},
      {".score.dat.0" + dead + ".1.tmp", false},
      {".score.dat.+" + dead + ".1.tmp", false},
      {".score.dat.-" + dead + ".1.tmp", false},
      {".score.dat.x" + dead + ".1.tmp", false},
      {".score.dat.0.1.tmp", false},  // process 0 would mean this process group
      {".score.dat.99999999999.1.tmp", false},
      {".score.dat..1.tmp", false},
      {"score.dat." + dead + ".1.tmp", false},
      {"." + dead + ".1.tmp", false},
      {"..dat." + dead + ".1.tmp", false},
      {".map01.map." + dead + ".1.tmp", false},  // a file not asked for
      {".score.dat2." + dead + ".1.tmp", false},
      {".xscore.dat." + dead + ".1.tmp", false},
      {".score.dat", false},
      {"score.dat", false},
      {"settei.dat", false},
  };
  // Made directly: the file layer would take a name of another case for the
  // file already there.
  for (const Case& c : files) ASSERT_TRUE(std::ofstream(c.name) << 'x') << c.name;
  // Things of a removable name that are no plain file.
  const std::string folder = ".score.dat." + dead + ".5.tmp";
  const std::string link = ".score.dat." + dead + ".6.tmp";
  const std::string pipe = ".settei.dat." + dead + ".7.tmp";
  const std::string deeper = "sub/.score.dat." + dead + ".8.tmp";
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink("score.dat", link);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
  std::filesystem::create_directory("sub");
  ASSERT_TRUE(std::ofstream(deeper) << 'x');

  platform::RemoveLeftoverTemporaryFiles({"score.dat", "settei.dat", "zubst.dat"});

  for (const Case& c : files) EXPECT_EQ(std::filesystem::exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // is_symlink examines the link itself, where exists would follow it to score.dat.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_TRUE(std::filesystem::exists(deeper)) << "only the current folder is cleared";
  char byte = 0;
  size_t got = 0;
  ASSERT_TRUE(platform::ReadFileBounded("score.dat", &byte, 1, got));
  EXPECT_EQ(std::string(&byte, got), "x") << "the file behind the link is kept";
}

TEST(Files, AProcessOfAnotherUserCountsAsRunning) {
  // Such a process cannot be signalled, yet exists: its file stays. As root
  // the clearing runs as an unprivileged user, whom root's processes refuse.
  testutil::TempDir dir;
  const bool root = geteuid() == 0;
  const std::string dead = std::to_string(DeadProcess());
  // As root, the parent's own id serves, since the parent stays root while the child gives its
  // rights up; otherwise process 1 does.
  const std::string root_owned = ".score.dat." + std::to_string(root ? getpid() : 1) + ".1.tmp";
  const std::string leftover = ".score.dat." + dead + ".1.tmp";
  for (const std::string& name : {root_owned, leftover}) ASSERT_TRUE(std::ofstream(name) << 'x');
  // Deleting a file takes write permission on its folder, which the unprivileged child would
  // otherwise lack.
  ASSERT_EQ(chmod(".", 0777), 0);
  // Dropping root cannot be undone, so it happens in a child and the parent keeps its rights.
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group goes first: after setuid the process may no longer change it. Exit code 10 tells
    // the parent that the clearing never ran.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(10);
    platform::RemoveLeftoverTemporaryFiles({"score.dat"});
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "no unprivileged user could be taken";
  // Signalling this process fails for lack of permission, not because it is gone, so its file must
  // survive.
  EXPECT_TRUE(std::filesystem::exists(root_owned));
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

}  // namespace
