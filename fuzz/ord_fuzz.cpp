// The sheet decoder: any stream decodes to a whole picture, and that picture
// encodes to a stream of at most the longest size that decodes back to it.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "media/ord_codec.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::vector<uint8_t> picture(media::kSheetPixels), again(media::kSheetPixels);
  static std::vector<uint8_t> stream(media::kOrdMaxEncoded);
  media::DecodeOrd(data, size, picture.data());
  const size_t m = media::EncodeOrd(picture.data(), media::kSheetWidth, stream.data());
  if (m > static_cast<size_t>(media::kOrdMaxEncoded)) std::abort();
  media::DecodeOrd(stream.data(), m, again.data());
  if (picture != again) std::abort();
  return 0;
}
