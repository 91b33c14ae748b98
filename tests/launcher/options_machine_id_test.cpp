#include <gtest/gtest.h>

#include <filesystem>

#include "launcher_fixture.h"

namespace {

using namespace launcher;
using testutil::ReadBytes;
using testutil::WriteBytes;

class OptionsAndIdentity : public testutil::LauncherTest {
 protected:
  std::string IdFile() const { return dir_.path() + "/config/quillmere/SYSTEM/vordu_f.usr"; }
};

TEST_F(OptionsAndIdentity, OptionsFallBackToSafeDefaults) {
  const std::string text =
      "DeveloperMarkerFile=MYMARK\n"
      "RankingServerAddress=http://rank.example.org:8000\n"
      "RankingTestAddress=javascript:alert(1)\n"
      "IdentityCode=1234567890\n";
  WriteBytes(kOptionsFile, std::vector<uint8_t>(text.begin(), text.end()));
  setenv("QM_IDENTITY_CODE", "98765432109", 1);
  const LauncherOptions o = ReadLauncherOptions();
  EXPECT_EQ(o.DeveloperLevel, 0);
  EXPECT_EQ(o.DeveloperMarkerFile, "MYMARK");
  EXPECT_EQ(o.RankingServerAddress, "http://rank.example.org:8000");
  EXPECT_EQ(o.RankingTestAddress, kDefaultRankingTestAddress);  // not a plain address
  EXPECT_EQ(o.IdentityCode, "98765432109");                    // the environment wins

  unsetenv("QM_IDENTITY_CODE");
  unsetenv("QM_DEVELOPER_MARKER");
  unsetenv("QM_RANKING_SERVER");
  std::remove(kOptionsFile);
  const LauncherOptions d = ReadLauncherOptions();
  EXPECT_EQ(d.DeveloperMarkerFile, kDefaultDeveloperMarkerFile);
  EXPECT_EQ(d.RankingServerAddress, kDefaultRankingServerAddress);
  EXPECT_EQ(d.IdentityCode, kDefaultIdentityCode);

  setenv("QM_RANKING_SERVER", "http://x\"><script>", 1);
  setenv("QM_IDENTITY_CODE", "1234567890a", 1);
  const LauncherOptions bad = ReadLauncherOptions();
  EXPECT_EQ(bad.RankingServerAddress, kDefaultRankingServerAddress);
  EXPECT_EQ(bad.IdentityCode, kDefaultIdentityCode);
}

TEST_F(OptionsAndIdentity, MachineIdReadsMakesAndBoundsTheFile) {
  // None yet: made, written as 301 bytes, and read back by mode 1.
  const std::string made = GetMachineId(1);
  ASSERT_FALSE(made.empty());
  auto file = ReadBytes(IdFile());
  ASSERT_EQ(file.size(), 301u);
  EXPECT_EQ(file[made.size()], 0);
  EXPECT_EQ(GetMachineId(1), made);

  // A file without any zero byte: the text ends at the file's 301 bytes.
  WriteBytes(IdFile(), std::vector<uint8_t>(400, 'Q'));
  EXPECT_EQ(GetMachineId(1), std::string(301, 'Q'));

  // Mode 2 always makes a new identity and replaces the file.
  const std::string fresh = GetMachineId(2);
  EXPECT_NE(fresh.find_first_not_of('Q'), std::string::npos);
  EXPECT_EQ(ReadBytes(IdFile()).size(), 301u);

  // An empty file gives an empty text, so start-up asks for a new one.
  WriteBytes(IdFile(), {});
  EXPECT_EQ(GetMachineId(1), "");
}

TEST_F(OptionsAndIdentity, IdentityFolderIsMadeUnderTheConfigHome) {
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/config"));
  GetMachineId(1);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "/config/quillmere/SYSTEM"));
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", dir_.path().c_str(), 1);
  EXPECT_EQ(SystemFolderBase(), dir_.path() + "/.config/quillmere");
}

}  // namespace
