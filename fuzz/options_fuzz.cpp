// "quillmere.ini": the options reader, with nothing set in the environment,
// and the ranking page's uses of what it read.
#include "fuzz/fuzz_support.h"
#include "launcher/options.h"
#include "launcher/ranking.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace launcher;
  fuzz::ClearOptionSettings();
  fuzz::WriteInput(kOptionsFile, data, size);
  Options = ReadLauncherOptions();
  if (Options.DeveloperLevel < 0 || Options.DeveloperLevel > kDeveloperLevelMax) __builtin_trap();
  HtmlEscape(RankingFormAddress(false, 0));
  HtmlEscape(RankingFormAddress(true, 1));
  IdentityCodeSuffix(Options.IdentityCode);
  fuzz::ClearOptionSettings();
  return 0;
}
