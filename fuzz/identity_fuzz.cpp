// The identity file: read at start-up from the per-user folder, then
// scrambled for the ranking page.
#include "fuzz/fuzz_support.h"
#include "launcher/machine_id.h"
#include "launcher/ranking.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace launcher;
  static const std::string path = IdentityFilePath();
  fuzz::WriteInput(path, data, size);
  IdentityName = GetMachineId(1);
  HtmlEscape(ScrambleIdentityName(IdentityName));
  return 0;
}
