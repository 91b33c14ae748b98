// Helpers shared by the tests.
#pragma once
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testutil {

// The folder the build put the program and its data files in.
inline std::string DataDir() { return QM_DATA_DIR; }

// Makes a fresh temporary folder the current directory for the test's
// lifetime and returns to the previous one afterwards.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qmtestXXXXXX";
    path_ = mkdtemp(tmpl);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // Copies a file of the data directory into the temporary folder.
  void CopyFromData(const std::string& name) const {
    std::filesystem::copy_file(DataDir() + "/" + name, path_ + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::string path_;
  std::filesystem::path old_;
};

// A termination signal's name as a test name part ("Sigterm").
inline std::string SignalName(int sig) {
  switch (sig) {
    case SIGTERM: return "Sigterm";
    case SIGINT: return "Sigint";
    case SIGHUP: return "Sighup";
    case SIGQUIT: return "Sigquit";
    default: return "Signal" + std::to_string(sig);
  }
}

}  // namespace testutil
