/*
 * Moves the launcher's settings between a byte record and the controls of Form1, and the map sums
 * between their file and the map loader. At start-up the bytes set the controls; at shut-down
 * BuildSettingsImage must run before WriteSettingsFile, which writes the record as it finds it.
 */
#include "launcher/settings_files.h"

#include <cstring>

#include "game/map_edit.h"
#include "launcher/main_form.h"
#include "platform/files.h"

namespace launcher {

const char* const kSettingsFile = "settei.dat";
const char* const kMapChecksumFile = "zubst.dat";

GameSettingsTable GameSettings;
int32_t MoreBackSurfaces = 0;
MapChecksumsRecord MapChecksums;

namespace {
// The map loader compares every stage map it loads with these sums.
void HandMapSumsToLoader() {
  for (int i = 0; i < kMapCount; ++i) game::ExpectedMapSums.Sums[i] = MapChecksums.Sums[i];
}
}  // namespace

void ReadSettingsFile() {
  auto& b = GameSettings.Bytes;
  size_t got = 0;
  if (!platform::ReadFileBounded(kSettingsFile, b, kSettingsReadBytes, got)) return;
  TForm1& f = *Form1;
  // Boxes are only ever ticked here, so a stored 0 leaves a box in the state the form gave it.
  if (b[kSetVideoMemory] == 1) f.CheckBox1.SetChecked(true);
  f.ScrollBar2.SetPosition(b[kSetEffectVolume]);
  if (b[kSetMusicOff] == 1) f.CheckBox4.SetChecked(true);  // its handler sets BgmOff
  if (b[kSetAnalogJoystick] == 1) f.CheckBox5.SetChecked(true);
  // An unknown speed (255 is stored for "none") takes the first entry, so
  // the play always finds a frame period.
  const int speed = b[kSetGameSpeed];
  f.ComboBox2.ItemIndex = speed < kGameSpeedEntries ? speed : 0;
  MoreBackSurfaces = 0;
}

void BuildSettingsImage() {
  auto& b = GameSettings.Bytes;
  // No control is read for this mask, so it is carried across the clearing of the record.
  const uint8_t keys = b[kSetKeyDisableMask];
  std::memset(b, 0, sizeof b);
  b[kSetKeyDisableMask] = keys;
  const TForm1& f = *Form1;
  if (f.CheckBox1.Checked()) b[kSetVideoMemory] = 1;
  if (f.CheckBox4.Checked()) b[kSetMusicOff] = 1;
  if (f.CheckBox5.Checked()) b[kSetAnalogJoystick] = 1;
  b[kSetEffectVolume] = static_cast<uint8_t>(f.ScrollBar2.Position());
  // With no entry selected, ItemIndex is -1 and the mask stores 255, which ReadSettingsFile turns
  // back into entry 0.
  b[kSetGameSpeed] = static_cast<uint8_t>(f.ComboBox2.ItemIndex & 0xFF);
  if (MoreBackSurfaces == 1) b[kSetMoreBackSurfaces] = 1;
}

void WriteSettingsFile() {
  platform::SaveFile(kSettingsFile, GameSettings.Bytes, kSettingsFileBytes, platform::WriteMode::KeepTail);
}

void ReadMapChecksumFile() {
  uint8_t image[kMapChecksumFileBytes] = {};
  size_t got = 0;
  if (platform::ReadFileBounded(kMapChecksumFile, image, sizeof image, got)) {
    for (int i = 0; i < kMapCount; ++i) {
      const uint8_t* p = image + 4 * i;
      // Built byte by byte, so the result does not depend on the machine's byte order: 34 12 00 00
      // in hex gives 0x1234.
      MapChecksums.Sums[i] = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    std::memcpy(MapChecksums.Reserved, image + 4 * kMapCount, sizeof MapChecksums.Reserved);
  }
  // Runs after a failed read too; the loader then gets the sums MapChecksums already held.
  HandMapSumsToLoader();
}

void WriteMapChecksumFile() {
  uint8_t image[kMapChecksumFileBytes] = {};
  for (int i = 0; i < kMapCount; ++i) {
    const uint32_t v = MapChecksums.Sums[i];
    // The reverse of the reading above: k = 0 stores the lowest byte first, so 0x1234 is written
    // as 34 12 00 00.
    for (int k = 0; k < 4; ++k) image[4 * i + k] = static_cast<uint8_t>(v >> (8 * k));
  }
  std::memcpy(image + 4 * kMapCount, MapChecksums.Reserved, sizeof MapChecksums.Reserved);
  platform::SaveFile(kMapChecksumFile, image, sizeof image, platform::WriteMode::KeepTail);
}

}  // namespace launcher
