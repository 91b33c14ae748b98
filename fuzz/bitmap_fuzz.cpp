// Developer-export bitmaps: the reader from memory onto a small surface, at
// the corner and half outside it.
#include "fuzz/fuzz_support.h"
#include "platform/bitmap.h"
#include "platform/surface.h"

namespace {
constexpr int kSide = 48;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Surface8 target(kSide, kSide);
  platform::DrawBitmapBytes(data, size, target, 0, 0, kSide, kSide);
  platform::DrawBitmapBytes(data, size, target, -kSide / 2, kSide / 2, kSide, kSide);
  return 0;
}
