#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/forms.h"
#include "platform/msgbox.h"

namespace platform {

namespace {

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Folder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string ProgramFolder(const char* argv0) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path;
  if (n > 0) {
    path.assign(buf, static_cast<size_t>(n));
  } else if (argv0 != nullptr) {
    path = argv0;
  }
  if (path.find('/') == std::string::npos) return "";
  return Folder(path);
}

void ChangeToProgramDirectory(const char* argv0) {
  const std::string folder = ProgramFolder(argv0);
  if (folder.empty()) return;
  if (chdir(folder.c_str()) != 0) { /* stays where it was */ }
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
  const bool bare = name.find('/') == std::string::npos;
  const std::string dir = Folder(name), base = BaseName(name);
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return name;
  std::string found = name;
  while (dirent* e = readdir(d)) {
    if (strcasecmp(e->d_name, base.c_str()) == 0) {
      found = bare ? std::string(e->d_name) : dir + "/" + e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

std::string FullPath(const std::string& name) {
  const std::string resolved = ResolveName(name);
  if (!resolved.empty() && resolved[0] == '/') return resolved;
  return CurrentDirectory() + "/" + resolved;
}

namespace {

FileFailure g_last_failure;

struct Injected {
  FileOp op;
  int error;
  std::string name;
  int times;
};
std::vector<Injected> g_injected;
std::vector<std::string> g_read_only;

// The error a test asked for at this step of this file, or 0.
int InjectedError(FileOp op, const std::string& name) {
  const std::string base = BaseName(name);
  for (Injected& f : g_injected) {
    if (f.op != op || f.times == 0) continue;
    if (!f.name.empty() && strcasecmp(f.name.c_str(), base.c_str()) != 0) continue;
    if (f.times > 0) --f.times;
    return f.error;
  }
  return 0;
}

// Whether this user may write the existing file at path; errno tells why not.
bool MayWrite(const std::string& path, const std::string& name) {
  const std::string base = BaseName(name);
  for (const std::string& n : g_read_only) {
    if (strcasecmp(n.c_str(), base.c_str()) == 0) {
      errno = EACCES;
      return false;
    }
  }
  return access(path.c_str(), W_OK) == 0;
}

bool Fail(FileOp op, int error, bool existed) {
  g_last_failure = {op, error, existed};
  return false;
}

// Opens a regular file for reading without waiting on a pipe or taking a
// terminal; -1 with errno set (kNotRegularFile for anything else).
int OpenForReading(const std::string& path, const std::string& name, struct stat& st) {
  if (const int e = InjectedError(FileOp::Read, name)) {
    errno = e;
    return -1;
  }
  // A device is not even opened: opening some has effects of its own.
  struct stat before;
  if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    errno = kNotRegularFile;
    return -1;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    errno = kNotRegularFile;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads until max bytes or the end of the file; false on a read error.
bool ReadUpTo(int fd, uint8_t* p, size_t max, size_t& got) {
  got = 0;
  while (got < max) {
    const ssize_t n = read(fd, p + got, max - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

// The bytes of a file up to limit + 1, so that a longer file shows.
bool ReadAllOpen(int fd, const struct stat& st, size_t limit, std::vector<uint8_t>& out) {
  const size_t want = limit == SIZE_MAX ? limit : limit + 1;
  size_t size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  out.assign(std::min(want, size + 1), 0);
  size_t got = 0;
  for (;;) {
    size_t n = 0;
    if (!ReadUpTo(fd, out.data() + got, out.size() - got, n)) return false;
    got += n;
    if (got < out.size() || out.size() >= want) break;
    out.resize(std::min(want, out.size() * 2));  // the file grew meanwhile
  }
  out.resize(got);
  return true;
}

// The whole of the file at path, refused unread when its size already shows
// more than limit bytes; CannotOpen leaves errno set.
ReadResult ReadPath(const std::string& path, const std::string& name, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  struct stat st;
  const int fd = OpenForReading(path, name, st);
  if (fd < 0) return ReadResult::CannotOpen;
  if (st.st_size > 0 && static_cast<uint64_t>(st.st_size) > limit) {
    close(fd);
    return ReadResult::TooLarge;
  }
  const bool ok = ReadAllOpen(fd, st, limit, out);
  const int e = errno;
  close(fd);
  if (!ok) {
    out.clear();
    errno = e;
    return ReadResult::CannotOpen;
  }
  if (out.size() > limit) {
    out.clear();
    return ReadResult::TooLarge;
  }
  return ReadResult::Ok;
}

bool WriteAll(int fd, const uint8_t* p, size_t n, const std::string& name) {
  if (const int e = InjectedError(FileOp::Write, name)) {
    errno = e;
    return false;
  }
  size_t done = 0;
  while (done < n) {
    const ssize_t w = write(fd, p + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    if (w == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(w);
  }
  return true;
}

// Writes (cutting the file after the bytes when asked), flushes to the disk
// and closes; on failure the step and errno are recorded and the descriptor
// is closed all the same.
bool FinishFile(int fd, const uint8_t* p, size_t n, const std::string& name, bool existed, bool cut) {
  // A file system that cannot flush still keeps the bytes.
  const bool written = WriteAll(fd, p, n, name) && (!cut || ftruncate(fd, static_cast<off_t>(n)) == 0) &&
                       (fsync(fd) == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP);
  if (!written) {
    const int e = errno;
    close(fd);
    return Fail(FileOp::Write, e, existed);
  }
  const int injected = InjectedError(FileOp::Close, name);
  if (close(fd) != 0 || injected != 0) return Fail(FileOp::Close, injected != 0 ? injected : errno, existed);
  return true;
}

int OpenForWriting(const std::string& path, const std::string& name, int flags) {
  if (const int e = InjectedError(FileOp::Open, name)) {
    errno = e;
    return -1;
  }
  return open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
}

// A folder that lets no new file in may still let its files be written: the
// old file is then overwritten where it stands.
bool WriteWhereItStands(const std::string& path, const std::string& name, const std::vector<uint8_t>& image) {
  const int fd = OpenForWriting(path, name, 0);
  if (fd < 0) return Fail(FileOp::Open, errno, true);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return Fail(FileOp::Open, kNotRegularFile, true);
  }
  return FinishFile(fd, image.data(), image.size(), name, true, true);
}

// The hidden file a new content is written to before it takes the place of
// the file named base: ".BASE.PID.N.tmp".
constexpr std::string_view kTemporaryEnd = ".tmp";
std::string TemporaryName(const std::string& base, pid_t pid, unsigned n) {
  return "." + base + "." + std::to_string(pid) + "." + std::to_string(n) + std::string(kTemporaryEnd);
}

// A number as std::to_string writes it (digits only, no sign, no leading
// zero) and at most max; anything else is no number of ours.
bool CanonicalNumber(std::string_view s, uint64_t max, uint64_t& value) {
  if (s.empty() || s.size() > 10 || (s[0] == '0' && s.size() > 1)) return false;
  value = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  return value <= max;
}

// The process that made a temporary file of one of these names, or 0 when
// the name is not one that TemporaryName makes for them.
pid_t TemporaryFileMaker(std::string_view file, const std::vector<std::string>& names) {
  if (file.size() <= 1 + kTemporaryEnd.size() || file[0] != '.' ||
      file.substr(file.size() - kTemporaryEnd.size()) != kTemporaryEnd)
    return 0;
  const std::string_view middle = file.substr(1, file.size() - 1 - kTemporaryEnd.size());  // BASE.PID.N
  const auto n_dot = middle.rfind('.');
  if (n_dot == std::string_view::npos || n_dot == 0) return 0;
  const auto pid_dot = middle.rfind('.', n_dot - 1);
  if (pid_dot == std::string_view::npos) return 0;
  uint64_t pid = 0, n = 0;
  if (!CanonicalNumber(middle.substr(n_dot + 1), UINT_MAX, n) ||
      !CanonicalNumber(middle.substr(pid_dot + 1, n_dot - pid_dot - 1), INT_MAX, pid) || pid == 0)
    return 0;
  const std::string base(middle.substr(0, pid_dot));
  for (const std::string& name : names)
    if (!base.empty() && strcasecmp(base.c_str(), name.c_str()) == 0) return static_cast<pid_t>(pid);
  return 0;
}

// Puts image in the place of the file: a temporary file in the same folder,
// flushed, then renamed over it.
bool ReplaceWith(const std::string& path, const std::string& name, const std::vector<uint8_t>& image,
                 bool existed, const struct stat& old) {
  static unsigned counter = 0;
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = Folder(path) + "/" + TemporaryName(BaseName(path), getpid(), ++counter);
    fd = OpenForWriting(temp, name, O_CREAT | O_EXCL);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int e = errno;
    if (existed && (e == EACCES || e == EPERM)) return WriteWhereItStands(path, name, image);
    return Fail(FileOp::Open, e, existed);
  }
  if (existed) {
    // The new file takes the old one's owner and permissions where allowed.
    if (fchown(fd, old.st_uid, old.st_gid) != 0) { /* another owner's file: ours then */ }
    if (fchmod(fd, old.st_mode & 07777) != 0) { /* the default permissions then */ }
  }
  if (!FinishFile(fd, image.data(), image.size(), name, existed, false)) {
    unlink(temp.c_str());
    return false;
  }
  const int injected = InjectedError(FileOp::Rename, name);
  if (injected != 0 || rename(temp.c_str(), path.c_str()) != 0) {
    const int e = injected != 0 ? injected : errno;
    unlink(temp.c_str());
    return Fail(FileOp::Rename, e, existed);
  }
  return true;
}

// The file a name stands for; a link is followed, so the file it points to
// is the one replaced.
std::string WriteTarget(const std::string& name) {
  const std::string path = ResolveName(name);
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (realpath(path.c_str(), real) != nullptr) return real;
  }
  return path;
}

// Files whose tail is kept are small; a bigger one is not taken into memory.
constexpr size_t kKeptTailLimit = size_t{64} << 20;

bool Write(const std::string& name, const void* data, size_t n, WriteMode mode) {
  if (name.empty()) return Fail(FileOp::Open, ENOENT, false);
  const std::string path = WriteTarget(name);
  struct stat old {};
  const bool existed = stat(path.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) return Fail(FileOp::Open, kNotRegularFile, true);
  // A file made read-only stays as it is, although the rename could
  // replace it.
  if (existed && !MayWrite(path, name)) return Fail(FileOp::Open, errno, true);
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> image;
  if (mode == WriteMode::KeepTail && existed) {
    switch (ReadPath(path, name, kKeptTailLimit, image)) {
      case ReadResult::CannotOpen: return Fail(FileOp::Read, errno, true);
      case ReadResult::TooLarge: return Fail(FileOp::Read, EFBIG, true);
      case ReadResult::Ok: break;
    }
  }
  if (image.size() < n) image.resize(n);
  if (n > 0) std::memcpy(image.data(), bytes, n);
  return ReplaceWith(path, name, image, existed, old);
}

const char* Reason(int error) {
  switch (error) {
    case kNotRegularFile:
    case EISDIR:
      return "通常のファイルではありません。";
    case ENOENT:
    case ENOTDIR:
      return "指定されたパスが見つかりません。";
    case EACCES:
    case EPERM:
      return "アクセスが拒否されました。";
    case EROFS:
      return "メディアは書き込み禁止になっています。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクに十分な空き領域がありません。";
    case EFBIG:
      return "ファイルが大きすぎます。";
    case EIO:
      return "I/O デバイス エラーです。";
    default:
      return nullptr;
  }
}

}  // namespace

bool FileExists(const std::string& name) {
  struct stat st;
  return !name.empty() && stat(ResolveName(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DeleteFileNamed(const std::string& name) {
  return !name.empty() && unlink(ResolveName(name).c_str()) == 0;
}

bool ReadFileBounded(const std::string& name, void* buffer, size_t max, size_t& got) {
  got = 0;
  if (name.empty()) return Fail(FileOp::Read, ENOENT, false);
  struct stat st;
  const int fd = OpenForReading(ResolveName(name), name, st);
  if (fd < 0) return Fail(FileOp::Read, errno, errno != ENOENT);
  // A read error ends the bytes there, as an early end of the file would.
  ReadUpTo(fd, static_cast<uint8_t*>(buffer), max, got);
  close(fd);
  return true;
}

std::vector<uint8_t> ReadFileAll(const std::string& name, size_t max, bool& ok) {
  std::vector<uint8_t> data;
  ok = false;
  if (name.empty()) return data;
  struct stat st;
  const int fd = OpenForReading(ResolveName(name), name, st);
  if (fd < 0) {
    Fail(FileOp::Read, errno, errno != ENOENT);
    return data;
  }
  ok = true;
  const size_t size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  data.resize(std::min(max, size));
  size_t got = 0;
  ReadUpTo(fd, data.data(), data.size(), got);
  data.resize(got);
  close(fd);
  return data;
}

ReadResult ReadWholeFile(const std::string& name, size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  if (name.empty()) return ReadResult::CannotOpen;
  const ReadResult r = ReadPath(ResolveName(name), name, limit, out);
  if (r == ReadResult::CannotOpen) Fail(FileOp::Read, errno, errno != ENOENT);
  return r;
}

bool WriteFileInPlace(const std::string& name, const void* data, size_t n) {
  return Write(name, data, n, WriteMode::KeepTail);
}

bool WriteFileNew(const std::string& name, const void* data, size_t n) {
  return Write(name, data, n, WriteMode::Whole);
}

const FileFailure& LastFileFailure() { return g_last_failure; }

std::string FileFailureText(const std::string& name, const FileFailure& failure) {
  std::string verb;
  switch (failure.op) {
    case FileOp::Open: verb = failure.existed ? "を開けません。" : "を作成できません。"; break;
    case FileOp::Read: verb = "を読み込めません。"; break;
    case FileOp::Write:
    case FileOp::Close: verb = "に書き込めません。"; break;
    case FileOp::Rename: verb = "を置き換えられません。"; break;
  }
  const char* reason = Reason(failure.error);
  return "ファイル " + FullPath(name) + " " + verb +
         (reason != nullptr ? std::string(reason)
                            : "エラーが発生しました（エラー番号 " + std::to_string(failure.error) + "）。");
}

bool SaveFile(const std::string& name, const void* data, size_t n, WriteMode mode) {
  if (Write(name, data, n, mode)) return true;
  MessageBox(FileFailureText(name, g_last_failure), vcl::Application.Title, MB_OK | MB_ICONERROR);
  return false;
}

void RemoveLeftoverTemporaryFiles(const std::vector<std::string>& names) {
  DIR* d = opendir(".");
  if (d == nullptr) return;
  const int fd = dirfd(d);
  while (const dirent* e = readdir(d)) {
    const pid_t maker = TemporaryFileMaker(e->d_name, names);
    if (maker == 0) continue;
    // Only a plain file is ours: a link, a folder or a pipe of that name is
    // someone else's. A process that exists (even one this user may not
    // signal) may still be writing its file.
    struct stat st;
    if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (kill(maker, 0) == 0 || errno != ESRCH) continue;
    // A failure is no matter: another start removed it first, or the folder
    // refuses, and it is tried again at the next start.
    unlinkat(fd, e->d_name, 0);
  }
  closedir(d);
}

namespace files {
void InjectFailure(FileOp op, int error, const std::string& name, int times) {
  g_injected.push_back({op, error, name, times});
}
void InjectReadOnly(const std::string& name) { g_read_only.push_back(name); }
void ClearInjectedFailures() {
  g_injected.clear();
  g_read_only.clear();
}
}  // namespace files

}  // namespace platform
