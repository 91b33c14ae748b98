// Reading the sheets the data tool wrote into the data directory.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/ord_codec.h"
#include "test_util.h"
#include "tools/mkdata/layout.h"

namespace testutil {

using Bytes = std::vector<uint8_t>;

inline Bytes ReadData(const std::string& name) {
  std::ifstream in(DataDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The picture the game sees: the first 307200 bytes of the file, decoded.
inline Bytes Picture(const std::string& name) {
  const Bytes stream = ReadData(name);
  Bytes pic(media::kSheetPixels, 0);
  media::DecodeOrd(stream.data(), std::min<size_t>(stream.size(), media::kOrdReadLimit), pic.data());
  return pic;
}

inline uint8_t At(const Bytes& pic, int x, int y) { return pic[static_cast<size_t>(y) * 640 + x]; }

// Non-zero pixels in an inclusive rectangle.
inline int Solid(const Bytes& pic, const mkdata::LayoutRect& r) {
  int n = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) n += At(pic, x, y) != 0;
  return n;
}

// The stream fits what the reader takes and is the canonical encoding of its
// own picture, so the reader sees every pixel that was drawn.
inline void ExpectStreamFitsAndRoundTrips(const std::string& file) {
  const Bytes stream = ReadData(file);
  ASSERT_FALSE(stream.empty()) << file;
  EXPECT_LE(stream.size(), static_cast<size_t>(media::kOrdReadLimit)) << file;
  EXPECT_EQ(media::EncodeOrd(Picture(file).data()), stream) << file;
}

}  // namespace testutil
