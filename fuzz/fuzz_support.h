// What every fuzz target shares: the headless back end and a private folder,
// made the current directory, where a target puts its input under the name
// the reader under test opens.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process (from LLVMFuzzerInitialize, with its arguments): the
// headless back end, a fresh folder under $TMPDIR made current and removed at
// exit, the identity folder inside it and no QM_ settings from the
// environment. libFuzzer reads its arguments only after this, so the paths
// among them (inputs, corpus folders, path flags, the program itself) are
// made absolute first, and crash files land where they would have without
// the change of folder rather than in the private one.
void Setup(int* argc, char*** argv);
const std::string& Folder();

// Puts the bytes into a file of the current folder, replacing it.
void WriteInput(const std::string& name, const uint8_t* data, size_t size);

// The launcher's start-up (its forms) in the private folder; sound stays off.
void StartLauncher();

// Every QM_ setting the options file may put into the environment.
void ClearOptionSettings();

}  // namespace fuzz
