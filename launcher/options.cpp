/*
 * Settles the start-up options by merging the options file into the process environment and then
 * reading the settings back through their QM_ names. ReadLauncherOptions drives this: it takes a
 * name-to-value map from ReadOptionsFile, exports it, then checks the level, the addresses and the
 * identity number before returning them in a new struct. It does not assign Options itself. The
 * file name is relative, so the current directory must be set first.
 */
#include "launcher/options.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "media/palette.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace launcher {

const char* const kOptionsFile = "quillmere.ini";
const char* const kDefaultDeveloperMarkerFile = "QEVLIN";
const char* const kDefaultRankingServerAddress = "http://localhost:8000";
const char* const kDefaultRankingTestAddress = "http://localhost:8080";
const char* const kDefaultIdentityCode = "31415926535";

LauncherOptions Options;

namespace {

// The options file is small; anything past this is ignored.
constexpr size_t kOptionsFileMax = 16384;

struct OptionName {
  const char* file_key;
  const char* env_name;
};
constexpr OptionName kDeveloperLevelName{"DeveloperLevel", "QM_DEVELOPER_LEVEL"};
constexpr OptionName kMarkerName{"DeveloperMarkerFile", "QM_DEVELOPER_MARKER"};
constexpr OptionName kPaletteName{"PaletteCaptureFile", "QM_PALETTE_CAPTURE"};
constexpr OptionName kServerName{"RankingServerAddress", "QM_RANKING_SERVER"};
constexpr OptionName kTestName{"RankingTestAddress", "QM_RANKING_TEST"};
constexpr OptionName kIdentityName{"IdentityCode", "QM_IDENTITY_CODE"};
// Only names listed here are copied from the file to the environment; a new option needs an entry,
// or its line in the file has no effect.
constexpr OptionName kAllNames[] = {kDeveloperLevelName, kMarkerName, kPaletteName,
                                    kServerName,         kTestName,   kIdentityName};

std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// Gives an empty map when the file cannot be read. Names are case-sensitive, and a name given
// twice keeps its last value.
std::map<std::string, std::string> ReadOptionsFile() {
  std::map<std::string, std::string> values;
  bool ok = false;
  const auto bytes = platform::ReadFileAll(kOptionsFile, kOptionsFileMax, ok);
  if (!ok) return values;
  const std::string text(bytes.begin(), bytes.end());
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    // Trim also removes the '\r' of a CRLF line end.
    const std::string line = Trim(text.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    // The first '=' splits the line, so a value may hold more of them: "A=b=c" gives "A" the value
    // "b=c".
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    values[Trim(line.substr(0, eq))] = Trim(line.substr(eq + 1));
  }
  return values;
}

bool AllDigits(const std::string& s, size_t count) {
  if (s.size() != count) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "http://host" or "https://host:port", host of letters, digits, '.' and '-'.
bool PlainWebAddress(const std::string& s) {
  size_t i = 0;
  if (s.rfind("http://", 0) == 0) {
    i = 7;
  } else if (s.rfind("https://", 0) == 0) {
    i = 8;
  } else {
    return false;
  }
  const size_t host_start = i;
  while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == '-')) ++i;
  if (i == host_start) return false;
  if (i < s.size() && s[i] == ':') {
    const size_t port_start = ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    if (i == port_start || i - port_start > 5) return false;
  }
  return i == s.size();
}

}  // namespace

LauncherOptions ReadLauncherOptions() {
  const auto file = ReadOptionsFile();
  for (const OptionName& n : kAllNames) {
    const auto it = file.find(n.file_key);
    // The final 0 tells setenv to keep a variable that already exists. Empty values are skipped,
    // leaving the default in force.
    if (it != file.end() && !it->second.empty()) setenv(n.env_name, it->second.c_str(), 0);
  }
  auto get = [](const OptionName& n, const std::string& fallback) {
    return platform::Setting(n.env_name, fallback);
  };

  LauncherOptions o;
  const std::string level = get(kDeveloperLevelName, "0");
  o.DeveloperLevel = 0;
  // One character only: "2" gives level 2, while "3", "02" and "-1" leave level 0.
  if (level.size() == 1 && level[0] >= '0' && level[0] - '0' <= kDeveloperLevelMax) o.DeveloperLevel = level[0] - '0';
  o.DeveloperMarkerFile = get(kMarkerName, kDefaultDeveloperMarkerFile);
  // Called after the export loop, so that a file name from the options file is already in the
  // environment.
  o.PaletteCaptureFile = media::PaletteCaptureFile();
  o.RankingServerAddress = get(kServerName, kDefaultRankingServerAddress);
  if (!PlainWebAddress(o.RankingServerAddress)) o.RankingServerAddress = kDefaultRankingServerAddress;
  o.RankingTestAddress = get(kTestName, kDefaultRankingTestAddress);
  if (!PlainWebAddress(o.RankingTestAddress)) o.RankingTestAddress = kDefaultRankingTestAddress;
  o.IdentityCode = get(kIdentityName, kDefaultIdentityCode);
  if (!AllDigits(o.IdentityCode, kIdentityCodeDigits)) o.IdentityCode = kDefaultIdentityCode;
  return o;
}

}  // namespace launcher
