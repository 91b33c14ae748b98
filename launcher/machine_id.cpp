#include "launcher/machine_id.h"

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/files.h"

namespace launcher {

const char* const kIdentityFileName = "vordu_f.usr";

std::string IdentityName;
std::string IdentityCode;

namespace {

constexpr char kSystemFolder[] = "SYSTEM";

// Names are cut to fit their buffers, as the system calls filled them.
std::string CutToBuffer(std::string s) {
  if (s.size() > kIdentityNameBuffer - 1) s.resize(kIdentityNameBuffer - 1);
  return s;
}

std::string UserName() {
  char buf[256] = {};
  if (getlogin_r(buf, sizeof buf) == 0 && buf[0] != '\0') return CutToBuffer(buf);
  if (const passwd* pw = getpwuid(geteuid()); pw != nullptr && pw->pw_name != nullptr) return CutToBuffer(pw->pw_name);
  if (const char* u = std::getenv("USER"); u != nullptr) return CutToBuffer(u);
  return {};
}

std::string ComputerName() {
  char buf[256] = {};
  if (gethostname(buf, sizeof buf - 1) != 0) return {};
  return CutToBuffer(buf);
}

// A number made from the figures of the disk that holds the folder.
std::string DiskFigures(const std::string& folder) {
  struct statvfs st {};
  if (statvfs(folder.c_str(), &st) != 0) return "0";
  const uint64_t bytes_per_sector = 512;
  const uint64_t sectors_per_cluster = st.f_frsize / bytes_per_sector;
  const uint64_t v = sectors_per_cluster * bytes_per_sector + uint64_t{st.f_bavail} + uint64_t{st.f_blocks};
  return std::to_string(v);
}

bool MakeFolder(const std::string& path) { return mkdir(path.c_str(), 0700) == 0 || errno == EEXIST; }

}  // namespace

std::string SystemFolderBase() {
  if (const char* x = std::getenv("XDG_CONFIG_HOME"); x != nullptr && x[0] == '/') return std::string(x) + "/quillmere";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    if (const passwd* pw = getpwuid(geteuid()); pw != nullptr) home = pw->pw_dir;
  }
  return std::string(home != nullptr ? home : ".") + "/.config/quillmere";
}

std::string IdentityFilePath() {
  const std::string base = SystemFolderBase();
  // The parents of the folder (~/.config) may be missing on a fresh account.
  const auto slash = base.rfind('/');
  if (slash != std::string::npos && slash > 0) MakeFolder(base.substr(0, slash));
  MakeFolder(base);
  const std::string system = base + "/" + kSystemFolder;
  MakeFolder(system);
  return system + "/" + kIdentityFileName;
}

std::string GetMachineId(int32_t mode) {
  const std::string path = IdentityFilePath();
  if (platform::FileExists(path) && mode != 2) {
    // Bounded to the file's size with a zero after it, so a file without a
    // zero byte still ends the text.
    char bytes[kIdentityFileBytes + 1] = {};
    size_t got = 0;
    if (!platform::ReadFileBounded(path, bytes, kIdentityFileBytes, got)) return {};
    return std::string(bytes);
  }
  std::string text = UserName() + ComputerName() + DiskFigures(SystemFolderBase()) +
                     std::to_string(platform::GetTickCount());
  if (text.size() > kIdentityFileBytes - 1) text.resize(kIdentityFileBytes - 1);
  char bytes[kIdentityFileBytes] = {};
  std::memcpy(bytes, text.data(), text.size());
  platform::WriteFileNew(path, bytes, sizeof bytes);
  return text;
}

}  // namespace launcher
