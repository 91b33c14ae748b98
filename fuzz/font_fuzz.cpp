// Font files: the check every window font passes and, for the bytes it
// accepts, the window font set built from them as the launcher builds it
// (the default size with the Japanese range, and a second size asked for
// characters it draws), proving that an accepted font never brings the
// builder down.
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/font_file.h"
#include "platform/imgui_fonts.h"

namespace {

constexpr int kOtherPixels = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!platform::fonts::FontProblem(data, size).empty()) return 0;
  static const std::string file = fuzz::Folder() + "/font.ttf";
  fuzz::WriteInput("font.ttf", data, size);
  platform::sdl::FontSet fonts({file});
  if (fonts.FontFile() != file) __builtin_trap();  // accepted in memory, refused from the file
  fonts.Need("ハイスコア Quillmere", kOtherPixels);
  fonts.RebuildIfNeeded();
  fonts.Get(kOtherPixels);
  return 0;
}
