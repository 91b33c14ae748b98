// The player's identity for the ranking page: a machine identity kept in the
// identity file "vordu_f.usr" and an identity number from the settings.
#pragma once
#include <cstdint>
#include <string>

namespace launcher {

extern const char* const kIdentityFileName;  // "vordu_f.usr"
constexpr int kIdentityFileBytes = 301;
constexpr int kIdentityNameBuffer = 50;  // user and computer names, with terminator

// Set once at start-up.
extern std::string IdentityName;
extern std::string IdentityCode;

// The per-user folder that stands where the identity file's system folder
// was: $XDG_CONFIG_HOME/quillmere, else ~/.config/quillmere.
std::string SystemFolderBase();
// Its "SYSTEM" subfolder's identity file (the folders are made when missing).
std::string IdentityFilePath();

// Mode 1 reads the identity file and makes a new identity when there is
// none; mode 2 always makes one. Making one writes the identity file (301
// bytes: the text and zero bytes) and returns the text even when the file
// cannot be written.
std::string GetMachineId(int32_t mode);

}  // namespace launcher
