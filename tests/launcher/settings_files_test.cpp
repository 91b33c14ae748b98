/*
 * Runs the launcher's start-up and shut-down in the fixture's folder and compares the settings and
 * map-checksum files, byte by byte, with the form's controls and the launcher's globals. Tests of
 * the whole cycle put a file in place before Start(), which reads it, and look at it again after
 * DestroyForms(), which does the saving. Others call the read and write functions directly to
 * cover short, missing or odd files. The launcher's state is global, so a test that loops resets
 * what an earlier round could leave behind.
 */
#include <gtest/gtest.h>

#include "game/map_edit.h"
#include "launcher_fixture.h"

namespace {

using namespace launcher;
using testutil::ReadBytes;
using testutil::WriteBytes;

class SettingsFiles : public testutil::LauncherTest {};

TEST_F(SettingsFiles, MissingFileKeepsTheFormDefaultsAndShutDownWritesThem) {
  Start();
  EXPECT_FALSE(Form1->CheckBox1.Checked());
  EXPECT_EQ(Form1->ScrollBar2.Position(), 10);
  EXPECT_FALSE(Form1->CheckBox4.Checked());
  EXPECT_FALSE(Form1->CheckBox5.Checked());
  EXPECT_EQ(Form1->ComboBox2.ItemIndex, 0);
  DestroyForms();
  const auto file = ReadBytes(kSettingsFile);
  ASSERT_EQ(file.size(), 100u);
  // A fresh file is 100 bytes with a single non-zero one, the effect volume, because 10 is the
  // scroll bar's default.
  std::vector<uint8_t> expected(100, 0);
  expected[kSetEffectVolume] = 10;
  EXPECT_EQ(file, expected);
}

TEST_F(SettingsFiles, RoundTripKeepsALongerFilesTail) {
  std::vector<uint8_t> file(120, 0);
  for (int i = 100; i < 120; ++i) file[i] = 0xAB;
  // Bytes 0, 3 and 4 tick CheckBox1, CheckBox4 and CheckBox5, byte 2 is the volume and byte 6 the
  // combo box's entry. Byte 5 is the key mask and byte 7 belongs to the trouble-shooting dialog.
  file[0] = 1, file[2] = 4, file[3] = 1, file[4] = 1, file[5] = 5, file[6] = 3, file[7] = 1;
  file[8] = 9;    // reserved: read, then cleared
  file[12] = 77;  // past the 10 bytes read
  WriteBytes(kSettingsFile, file);
  Start();
  EXPECT_TRUE(Form1->CheckBox1.Checked());
  EXPECT_EQ(Form1->ScrollBar2.Position(), 4);
  EXPECT_TRUE(Form1->CheckBox4.Checked());
  EXPECT_EQ(MusicOff(), 1);  // the box's handler ran
  EXPECT_TRUE(Form1->CheckBox5.Checked());
  EXPECT_EQ(Form1->ComboBox2.ItemIndex, 3);
  EXPECT_EQ(GameSettings.Bytes[12], 0);
  DestroyForms();

  const auto saved = ReadBytes(kSettingsFile);
  ASSERT_EQ(saved.size(), 120u);
  // Byte 7 goes back as 0: the trouble-shooting dialog was not closed.
  const std::vector<uint8_t> head = {1, 0, 4, 1, 1, 5, 3, 0};
  EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 8), head);
  // The 9 at byte 8 and the 77 at byte 12 are both lost: saving rewrites the first 100 bytes and
  // leaves the rest of the file alone.
  for (int i = 8; i < 100; ++i) EXPECT_EQ(saved[i], 0) << i;
  for (int i = 100; i < 120; ++i) EXPECT_EQ(saved[i], 0xAB) << i;
}

TEST_F(SettingsFiles, OddValuesReadSafely) {
  struct Case {
    std::vector<uint8_t> file;
    int volume, speed;
    bool music_off;
  };
  // Each list starts at byte 0, so the third number is the volume and the seventh the speed. A
  // volume of 200 is pulled back to 10, but a speed of 5 falls to entry 0, not to the highest
  // entry, 4.
  const Case cases[] = {
      {{0, 0, 7, 0, 0, 0, 255}, 7, 0, false},  // no entry stored: the first speed
      {{0, 0, 7, 0, 0, 0, 5}, 7, 0, false},
      {{0, 0, 7, 0, 0, 0, 4}, 7, 4, false},
      {{0, 0, 200, 2, 0}, 10, 0, false},  // volume clamped, 2 is not "ticked"
      {{0}, 0, 0, false},                 // short: missing bytes count as 0
  };
  for (const Case& c : cases) {
    GameSettings = {};
    SetMusicOff(0);
    WriteBytes(kSettingsFile, c.file);
    // The form lives for one round only, so Form1 must be set back to null before it goes out of
    // scope.
    TForm1 form;
    Form1 = &form;
    ReadSettingsFile();
    EXPECT_EQ(form.ScrollBar2.Position(), c.volume);
    EXPECT_EQ(form.ComboBox2.ItemIndex, c.speed);
    EXPECT_EQ(form.CheckBox4.Checked(), c.music_off);
    Form1 = nullptr;
  }
}

TEST_F(SettingsFiles, TroubleShootingBoxesAndTheByte7Rule) {
  // Byte 5 = 4: the hidden Enter box carries bit 2 through every save.
  WriteBytes(kSettingsFile, {0, 0, 10, 0, 0, 4, 0, 1});
  Start();
  EXPECT_FALSE(frm_menu->CheckBox1.Checked());
  EXPECT_TRUE(frm_menu->CheckBox3.Checked());
  EXPECT_TRUE(frm_menu->CheckBox4.Checked());
  // Byte 7 was 1 in the file and ticks CheckBox4, yet the global stays 0 until the dialog has been
  // closed.
  EXPECT_EQ(MoreBackSurfaces, 0);

  // Opened and closed once: byte 7 now follows the hidden fourth box.
  frm_menu->CheckBox2.Click();
  // The click on BitBtn6 returns only when the dialog has closed, so the closing click has to come
  // from the pump hook, set beforehand.
  platform::headless::SetPumpHook([](int) { frm_menu->BitBtn1.Click(); });
  Form1->BitBtn6.Click();
  platform::headless::SetPumpHook(nullptr);
  EXPECT_EQ(MoreBackSurfaces, 1);
  DestroyForms();
  const auto saved = ReadBytes(kSettingsFile);
  EXPECT_EQ(saved[kSetKeyDisableMask], kKeyDisableC | kKeyDisableEnter);
  EXPECT_EQ(saved[kSetMoreBackSurfaces], 1);
}

TEST_F(SettingsFiles, MapSumsRoundTripWithReservedBytesAndTail) {
  std::vector<uint8_t> file(60);
  // The bytes begin 0x90, 0x97, 0x9E, 0xA5, which read low byte first give 0xA59E9790. Sums fill
  // bytes 0 to 19, reserved bytes follow up to 43, and the last 16 bytes are tail.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(0x90 + 7 * i);
  WriteBytes(kMapChecksumFile, file);
  ReadMapChecksumFile();
  EXPECT_EQ(MapChecksums.Sums[0], 0xA59E9790u);
  EXPECT_EQ(MapChecksums.Sums[4], uint32_t{file[16]} | uint32_t{file[17]} << 8 | uint32_t{file[18]} << 16 |
                                      uint32_t{file[19]} << 24);
  WriteMapChecksumFile();
  EXPECT_EQ(ReadBytes(kMapChecksumFile), file);

  std::remove(kMapChecksumFile);
  MapChecksums = {};
  ReadMapChecksumFile();
  for (uint32_t s : MapChecksums.Sums) EXPECT_EQ(s, 0u);
  MapChecksums.Sums[1] = 0x01020304;
  WriteMapChecksumFile();
  const auto fresh = ReadBytes(kMapChecksumFile);
  ASSERT_EQ(fresh.size(), 44u);
  EXPECT_EQ(fresh[4], 4);
  EXPECT_EQ(fresh[7], 1);
}

TEST_F(SettingsFiles, StartUpHandsTheSumsToTheMapLoaderAndLevel2StoresEditedMaps) {
  std::vector<uint8_t> sums(44, 0);
  // Bytes 4 to 7 are the second sum, low byte first: 0x12345678.
  sums[4] = 0x78, sums[5] = 0x56, sums[6] = 0x34, sums[7] = 0x12;
  WriteBytes(kMapChecksumFile, sums);
  setenv("QM_DEVELOPER_LEVEL", "2", 1);
  Start();
  EXPECT_EQ(game::ExpectedMapSums.Sums[1], 0x12345678u);
  EXPECT_EQ(game::ExpectedMapSums.Sums[0], 0u);
  // An edited stage-1 map: its new sum is what shut-down stores.
  std::vector<uint8_t> map(game::kStageMapBytes, 0);
  // The two bytes add up to 300, which is stored low byte first as 44 and 1.
  map[0] = 200, map[40000] = 100;
  WriteBytes(game::StageMapFileName(1), map);
  DestroyForms();
  const auto saved = ReadBytes(kMapChecksumFile);
  ASSERT_EQ(saved.size(), 44u);
  EXPECT_EQ(saved[4], 44);  // 300 = 0x12C
  EXPECT_EQ(saved[5], 1);
  EXPECT_EQ(saved[6], 0);
}

TEST_F(SettingsFiles, OnlyDeveloperLevel2RewritesTheMapSums) {
  for (const char* level : {"0", "2"}) {
    std::vector<uint8_t> file(44, 0x11);
    WriteBytes(kMapChecksumFile, file);
    setenv("QM_DEVELOPER_LEVEL", level, 1);
    Start();
    // Reserved[0] is byte 20 of the file. Changing it in memory makes a rewrite visible: at level
    // 0 the old 0x11 must still be there.
    MapChecksums.Reserved[0] = 0x22;
    DestroyForms();
    EXPECT_EQ(ReadBytes(kMapChecksumFile)[20], level[0] == '2' ? 0x22 : 0x11) << level;
  }
}

}  // namespace
