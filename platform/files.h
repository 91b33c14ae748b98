// Files in the data directory, named by bare names. Lookup ignores case, as
// the original file system did: "title.ORD" finds title.ord.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Makes the program's folder the current directory (the data directory).
void ChangeToProgramDirectory(const char* argv0);
std::string CurrentDirectory();

// The existing path a bare name refers to (case-insensitive), or the name
// itself when nothing matches.
std::string ResolveName(const std::string& name);

bool FileExists(const std::string& name);
bool DeleteFileNamed(const std::string& name);

// Reads at most max bytes from the start of the file. False when it cannot be
// opened; got is the number of bytes read.
bool ReadFileBounded(const std::string& name, void* buffer, size_t max, size_t& got);
// Whole file, at most max bytes; empty optional-like flag through ok.
std::vector<uint8_t> ReadFileAll(const std::string& name, size_t max, bool& ok);

// Writes from the start of an existing file without truncating it (a longer
// file keeps its tail), or creates it.
bool WriteFileInPlace(const std::string& name, const void* data, size_t n);
// Creates the file anew (truncating) and writes the bytes.
bool WriteFileNew(const std::string& name, const void* data, size_t n);

}  // namespace platform
