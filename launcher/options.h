// Launcher settings that no control shows: the developer level, the name of
// the developer marker file, the palette capture file, the ranking server
// addresses and the player's identity number. Each comes from the
// environment (QM_...) or, when that is unset, from the small text file
// "quillmere.ini" in the data directory (lines "Name=value", '#' comments),
// else from its default below.
#pragma once
#include <cstdint>
#include <string>

namespace launcher {

extern const char* const kOptionsFile;  // "quillmere.ini"

constexpr int32_t kDeveloperLevelMax = 2;
constexpr int kIdentityCodeDigits = 11;

// Defaults.
extern const char* const kDefaultDeveloperMarkerFile;  // "QEVLIN"
extern const char* const kDefaultRankingServerAddress;
extern const char* const kDefaultRankingTestAddress;
extern const char* const kDefaultIdentityCode;

struct LauncherOptions {
  int32_t DeveloperLevel = 0;  // 0 player, 1 and 2 developer
  std::string DeveloperMarkerFile;
  std::string PaletteCaptureFile;
  std::string RankingServerAddress;  // scheme and host, e.g. "http://localhost:8000"
  std::string RankingTestAddress;
  std::string IdentityCode;  // 11 decimal digits
};

// Reads the options file of the current directory and the environment. A
// value from the file is also put into the environment (unless the
// environment already has one), so every part that reads its setting by its
// QM_ name sees the same value. Values that do not fit their kind (a level
// outside 0..2, an identity number that is not 11 digits, an address that is
// not a plain http(s) scheme and host) fall back to their defaults: the
// addresses and the number are later written into a web page.
LauncherOptions ReadLauncherOptions();

// The options read at start-up (defaults until then).
extern LauncherOptions Options;

}  // namespace launcher
