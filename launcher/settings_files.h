// The settings file "settei.dat" and the map-checksum file "zubst.dat": what
// the launcher remembers between runs. Both are read once at start-up and
// written once at shut-down, in place, so a longer existing file keeps its
// tail.
#pragma once
#include <cstdint>

namespace launcher {

extern const char* const kSettingsFile;     // "settei.dat"
extern const char* const kMapChecksumFile;  // "zubst.dat"

constexpr int kGameSettingsBytes = 1000;  // the record in memory
constexpr int kSettingsFileBytes = 100;   // written
constexpr int kSettingsReadBytes = 10;    // read

// Byte offsets of the settings record.
constexpr int kSetVideoMemory = 0;      // hidden CheckBox1, stored only
constexpr int kSetEffectVolume = 2;     // ScrollBar2, 0..10
constexpr int kSetMusicOff = 3;         // CheckBox4
constexpr int kSetAnalogJoystick = 4;   // CheckBox5
constexpr int kSetKeyDisableMask = 5;   // trouble-shooting dialog, bits below
constexpr int kSetGameSpeed = 6;        // ComboBox2 entry, 255 for none
constexpr int kSetMoreBackSurfaces = 7; // trouble-shooting dialog's fourth box
constexpr uint8_t kKeyDisableSpace = 1, kKeyDisableC = 2, kKeyDisableEnter = 4;
constexpr int kGameSpeedEntries = 5;

// The settings record; its first 100 bytes are the file.
struct GameSettingsTable {
  uint8_t Bytes[kGameSettingsBytes] = {};
};
extern GameSettingsTable GameSettings;

// Mirrors byte 7: 0 after start-up, set when the trouble-shooting dialog
// closes, written back at shut-down.
extern int32_t MoreBackSurfaces;

constexpr int kMapCount = 5;  // practice stage, stages 1 to 4
constexpr int kMapChecksumFileBytes = 44;

// The map-checksum file's image: five byte sums and 24 reserved bytes that
// are written back as they were read.
struct MapChecksumsRecord {
  uint32_t Sums[kMapCount] = {};  // little-endian on disk
  uint8_t Reserved[24] = {};
};
static_assert(sizeof(MapChecksumsRecord) == kMapChecksumFileBytes);
extern MapChecksumsRecord MapChecksums;

// Start-up: reads the file into GameSettings and applies it to the
// launcher's controls (Form1 must exist). A missing file leaves the form
// defaults.
void ReadSettingsFile();
// Shut-down: rebuilds the record from the controls (byte 5 kept) and writes
// its first 100 bytes.
void BuildSettingsImage();
void WriteSettingsFile();

// Start-up: reads the sums into MapChecksums and hands them to the map
// loader. Shut-down at developer level 2: writes MapChecksums.
void ReadMapChecksumFile();
void WriteMapChecksumFile();

}  // namespace launcher
