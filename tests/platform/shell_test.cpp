// Opening a page returns while the opener is still starting the browser,
// and the opener is collected once it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/shell.h"
#include "test_util.h"

namespace {

// Waits up to ten seconds for cond.
template <typename Cond>
bool WaitFor(Cond cond) {
  for (int i = 0; i < 1000; ++i) {
    if (cond()) return true;
    usleep(10000);
  }
  return cond();
}

// Children of this process that have ended but were not collected.
int Zombies() {
  int n = 0;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream f(e.path() / "stat");
    std::string line;
    if (!std::getline(f, line)) continue;
    // pid (name) state ppid ...
    const auto close = line.rfind(')');
    if (close == std::string::npos || close + 4 > line.size()) continue;
    char state = line[close + 2];
    const long ppid = std::strtol(line.c_str() + close + 4, nullptr, 10);
    if (ppid == getpid() && state == 'Z') ++n;
  }
  return n;
}

TEST(ShellOpen, ReturnsWhileTheOpenerRunsAndCollectsItWhenItEnds) {
  testutil::TempDir dir;
  const std::string go = dir.path() + "/go", done = dir.path() + "/done";
  const std::string opener = dir.path() + "/opener";
  {
    std::ofstream f(opener);
    // Starts "the browser" only once the test says so, for ten seconds at most.
    f << "#!/bin/sh\ni=0\nwhile [ ! -e '" << go << "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
      << "printf '%s' \"$1\" > '" << done << "'\n";
  }
  chmod(opener.c_str(), 0700);
  std::ofstream(dir.path() + "/page.htm") << "<HTML>";

  ASSERT_TRUE(platform::OpenWithProgram(opener, "page.htm"));
  // Back before the opener got on: the windows are drawn meanwhile.
  EXPECT_FALSE(std::filesystem::exists(done));
  std::ofstream(go) << "";
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(done) && std::filesystem::file_size(done) > 0; }));
  std::ifstream f(done);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()),
            dir.path() + "/page.htm");
  EXPECT_TRUE(WaitFor([] { return Zombies() == 0; })) << "the ended opener was not collected";
}

}  // namespace
