/*
 * Converts between 640x480 pictures and their run-length streams, in which only colour 0 is packed
 * into runs.
 */
#include "media/ord_codec.h"

#include <algorithm>
#include <cstring>

namespace media {

void DecodeOrd(const uint8_t* stream, size_t n, uint8_t* picture) {
  size_t p = 0;
  size_t d = 0;
  while (p < n && d < static_cast<size_t>(kSheetPixels)) {
    const uint8_t b = stream[p++];
    if (b != 0) {
      picture[d++] = b;
      continue;
    }
    if (p == n) break;  // a lone trailing 0: the stream ends here
    const size_t c = stream[p++];
    // The run is cut at the picture's end: at d = 307100 a count of 255 clears just 100 pixels.
    const size_t end = std::min(d + c, static_cast<size_t>(kSheetPixels));
    std::memset(picture + d, 0, end - d);
    d = end;
  }
  if (d < static_cast<size_t>(kSheetPixels)) std::memset(picture + d, 0, kSheetPixels - d);
}

size_t EncodeOrd(const uint8_t* picture, int pitch, uint8_t* out) {
  size_t m = 0;
  int run = 0;
  for (int y = 0; y < kSheetHeight; ++y) {
    const uint8_t* row = picture + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < kSheetWidth; ++x) {
      const uint8_t v = row[x];
      const bool last = (x == kSheetWidth - 1 && y == kSheetHeight - 1);
      if (v == 0) ++run;
      // A run is written when a coloured pixel ends it, when it fills the count byte, or at the
      // last pixel. It carries on across rows: 300 zeros and then a 7 become 0 255 0 45 7.
      if ((v != 0 && run > 0) || run == 255 || (v == 0 && last)) {
        out[m++] = 0;
        out[m++] = static_cast<uint8_t>(run);
        run = 0;
      }
      if (v != 0) out[m++] = v;
    }
  }
  return m;
}

std::vector<uint8_t> EncodeOrd(const uint8_t* picture) {
  std::vector<uint8_t> out(kOrdMaxEncoded);
  out.resize(EncodeOrd(picture, kSheetWidth, out.data()));
  return out;
}

}  // namespace media
