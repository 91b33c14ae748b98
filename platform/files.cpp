#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

void ChangeToProgramDirectory(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path;
  if (n > 0) {
    path.assign(buf, static_cast<size_t>(n));
  } else if (argv0 != nullptr) {
    path = argv0;
  }
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return;
  const std::string dir = path.substr(0, slash == 0 ? 1 : slash);
  if (chdir(dir.c_str()) != 0) { /* stays where it was */ }
}

std::string CurrentDirectory() {
  char buf[PATH_MAX];
  if (getcwd(buf, sizeof buf) == nullptr) return ".";
  return buf;
}

std::string ResolveName(const std::string& name) {
  if (name.empty()) return name;
  struct stat st;
  if (stat(name.c_str(), &st) == 0) return name;
  // Look for a case-insensitive match of the last component in its folder.
  const auto slash = name.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : name.substr(0, slash == 0 ? 1 : slash);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, base.c_str()) == 0) {
      found = slash == std::string::npos ? std::string(e->d_name) : dir + "/" + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

bool FileExists(const std::string& name) {
  struct stat st;
  return !name.empty() && stat(ResolveName(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFileNamed(const std::string& name) {
  return !name.empty() && unlink(ResolveName(name).c_str()) == 0;
}

bool ReadFileBounded(const std::string& name, void* buffer, size_t max, size_t& got) {
  got = 0;
  if (name.empty()) return false;
  const int fd = open(ResolveName(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  auto* p = static_cast<uint8_t*>(buffer);
  while (got < max) {
    const ssize_t n = read(fd, p + got, max - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  return true;
}

std::vector<uint8_t> ReadFileAll(const std::string& name, size_t max, bool& ok) {
  std::vector<uint8_t> data(max);
  size_t got = 0;
  ok = ReadFileBounded(name, data.data(), max, got);
  data.resize(got);
  return data;
}

namespace {
bool WriteAll(int fd, const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < n) {
    const ssize_t w = write(fd, p + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

bool WriteWithFlags(const std::string& name, const void* data, size_t n, int flags) {
  if (name.empty()) return false;
  const int fd = open(ResolveName(name).c_str(), flags | O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, data, n);
  return close(fd) == 0 && ok;
}
}  // namespace

bool WriteFileInPlace(const std::string& name, const void* data, size_t n) {
  return WriteWithFlags(name, data, n, 0);
}

bool WriteFileNew(const std::string& name, const void* data, size_t n) {
  return WriteWithFlags(name, data, n, O_TRUNC);
}

}  // namespace platform
