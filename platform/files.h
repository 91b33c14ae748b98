// Files in the data directory, named by bare names. Lookup ignores case, as
// the original file system did: "title.ORD" finds title.ord.
//
// Only regular files are read: a folder, a named pipe or a device under a
// data file's name counts as a file that cannot be opened, and opening never
// waits on it. Writes never leave a half-written file: the new content goes
// into a temporary file in the same folder, which then replaces the old one.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The folder of the running program (the data directory), from the system,
// else from argv0; empty when neither tells.
std::string ProgramFolder(const char* argv0 = nullptr);
// Makes the program's folder the current directory.
void ChangeToProgramDirectory(const char* argv0);
std::string CurrentDirectory();

// The existing path a bare name refers to (case-insensitive), or the name
// itself when nothing matches.
std::string ResolveName(const std::string& name);
// The absolute path a name refers to, as messages show it.
std::string FullPath(const std::string& name);

bool FileExists(const std::string& name);
bool DeleteFileNamed(const std::string& name);

// Reads at most max bytes from the start of the file. False when it cannot be
// opened; got is the number of bytes read.
bool ReadFileBounded(const std::string& name, void* buffer, size_t max, size_t& got);
// The first max bytes of the file (all of a shorter one); ok is false when it
// cannot be opened.
std::vector<uint8_t> ReadFileAll(const std::string& name, size_t max, bool& ok);

enum class ReadResult { Ok, CannotOpen, TooLarge };
// The whole file, refused without reading it when it holds more than limit
// bytes.
ReadResult ReadWholeFile(const std::string& name, size_t limit, std::vector<uint8_t>& out);

// Writes from the start of an existing file without shortening it (a longer
// file keeps its tail), or creates it.
bool WriteFileInPlace(const std::string& name, const void* data, size_t n);
// Makes the file hold exactly these bytes, creating it when missing.
bool WriteFileNew(const std::string& name, const void* data, size_t n);

// The step at which the last failed file operation stopped, and why.
enum class FileOp { Open, Read, Write, Close, Rename };
// The error of a name that is a folder, a pipe or a device.
constexpr int kNotRegularFile = -1;
struct FileFailure {
  FileOp op = FileOp::Open;
  int error = 0;          // errno, or kNotRegularFile
  bool existed = false;   // the file was there before the write
};
const FileFailure& LastFileFailure();

// The message that tells a player a file could not be saved: the file's full
// path and the reason.
std::string FileFailureText(const std::string& name, const FileFailure& failure);

enum class WriteMode { KeepTail, Whole };
// Writes as WriteFileInPlace (KeepTail) or WriteFileNew (Whole) do; when that
// fails, one message box names the file and the reason. True when written.
bool SaveFile(const std::string& name, const void* data, size_t n, WriteMode mode);

// Removes from the current directory what writes of these files (bare
// names, any case) left when their process was killed: the hidden temporary
// files ".NAME.PID.N.tmp" whose process no longer exists. A live process's
// file, and anything else, stays.
void RemoveLeftoverTemporaryFiles(const std::vector<std::string>& names);

namespace files {
// Test hook: the next `times` operations op (every one when times < 0) on
// files of this bare name (any case; "" any file) fail with error. Open is
// the opening or creating of a file that is written, Read the opening of
// one that is read.
void InjectFailure(FileOp op, int error, const std::string& name = "", int times = -1);
// Test hook: the existing file of this bare name (any case) counts as one
// its permissions forbid this user to write, as they would for anyone but
// root.
void InjectReadOnly(const std::string& name);
// Clears both kinds of injection.
void ClearInjectedFailures();
}  // namespace files

}  // namespace platform
