/*
 * Converts 8-bit picture rows to 32-bit pixels at their own size, in whole blocks or stretched,
 * and maps points between play field and window. ChangedRows yields the row range the converters
 * take, and WholeScale tells whether a view suits the block converter. The unscaled and block
 * converters share one static colour table that follows the latest palette, so they must not run
 * on two threads at once.
 */
#include "platform/sdl_present.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {
// Two pixels per lookup: the colours of every pair of indexes, rebuilt only
// when the palette changes (it rarely does while a stage runs).
struct PairTable {
  // The colours that pairs was built from, kept to notice a palette change.
  uint32_t lut[256] = {};
  std::vector<uint64_t> pairs;
  bool built = false;
};

// An entry's index is second pixel * 256 + first pixel, and its low half holds the first pixel's
// colour. Bytes 3, 5 read as a little-endian 0x0503 find lut[3] low and lut[5] high, which a
// 64-bit store puts in memory in picture order. The returned pointer's contents change with the
// next call for another palette.
const uint64_t* PairsFor(const uint32_t (&lut)[256]) {
  static PairTable t;
  if (!t.built || std::memcmp(t.lut, lut, sizeof lut) != 0) {
    std::memcpy(t.lut, lut, sizeof lut);
    t.pairs.resize(65536);
    for (int hi = 0; hi < 256; ++hi) {
      const uint64_t h = uint64_t{lut[hi]} << 32;
      for (int lo = 0; lo < 256; ++lo) t.pairs[static_cast<size_t>(hi) * 256 + lo] = h | lut[lo];
    }
    t.built = true;
  }
  return t.pairs.data();
}
}  // namespace

void ConvertToArgb(const Surface8& picture, const Palette& palette, uint32_t* out, int out_pitch) {
  ConvertRowsToArgb(picture, palette, 0, picture.Height(), out, out_pitch);
}

// last is packed, width bytes per row, whatever the picture's pitch. When its size does not fit
// the picture it is rebuilt and every row counts as changed.
RowSpan ChangedRows(const Surface8& picture, std::vector<uint8_t>& last, bool all) {
  const int w = picture.Width(), h = picture.Height();
  const size_t row = static_cast<size_t>(w > 0 ? w : 0);
  if (last.size() != row * static_cast<size_t>(h > 0 ? h : 0)) {
    last.assign(row * static_cast<size_t>(h > 0 ? h : 0), 0);
    all = true;
  }
  // Starts inverted, so the first changed row sets both ends. Unchanged rows in between are
  // included: changes in rows 10 and 200 give [10, 201).
  RowSpan span{h, 0};
  for (int y = 0; y < h; ++y) {
    const uint8_t* now = picture.Pixels() + static_cast<size_t>(y) * picture.Pitch();
    uint8_t* before = last.data() + static_cast<size_t>(y) * row;
    if (!all && std::memcmp(now, before, row) == 0) continue;
    std::memcpy(before, now, row);
    if (span.first > y) span.first = y;
    span.end = y + 1;
  }
  if (span.first >= span.end) span = {};
  return span;
}

namespace {
// Red 0x12, green 0x34, blue 0x56 become 0xFF123456.
void MakeLut(const Palette& palette, uint32_t (&lut)[256]) {
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = palette[i];
    lut[i] = 0xFF000000u | (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
  }
}
}  // namespace

void ConvertRowsToArgbScaled(const Surface8& picture, const Palette& palette, int first, int end, int scale,
                             uint32_t* out, int out_pitch) {
  if (scale <= 1) {
    ConvertRowsToArgb(picture, palette, first, end, out, out_pitch);
    return;
  }
  uint32_t lut[256];
  MakeLut(palette, lut);
  // Without SSE2 the pair loop below is compiled out and only lut is read.
  [[maybe_unused]] const uint64_t* pairs = PairsFor(lut);
  const int w = picture.Width();
  // The range is cut to the picture, but out is not moved: it holds the first row that remains.
  first = std::max(first, 0);
  end = std::min(end, picture.Height());
  const size_t row_bytes = static_cast<size_t>(w) * static_cast<size_t>(scale) * 4;
  const uint8_t* src = picture.Pixels() + static_cast<ptrdiff_t>(first) * picture.Pitch();
  auto* dst = reinterpret_cast<uint8_t*>(out);
  for (int y = first; y < end; ++y, src += picture.Pitch()) {
    auto* d = reinterpret_cast<uint32_t*>(dst);
    if (scale == 2) {
      // Both rows of the block from the same registers: each pair of
      // picture pixels is one lookup, spread to four pixels.
      auto* d2 = reinterpret_cast<uint32_t*>(dst + out_pitch);
      int x = 0;
#if defined(__SSE2__)
      for (; std::endian::native == std::endian::little && x + 2 <= w; x += 2) {
        uint16_t two;
        std::memcpy(&two, src + x, 2);
        const __m128i p = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pairs + two));
        // Colours A, B become A, A, B, B. On a big-endian machine the two-byte index would swap
        // the pixels, so the loop is skipped there.
        const __m128i q = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 0, 0));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + 2 * x), q);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d2 + 2 * x), q);
      }
#endif
      // Takes the last pixel of an odd width, or the whole row where the pair loop did not run.
      for (; x < w; ++x) {
        const uint64_t c = lut[src[x]];
        const uint64_t both = c | (c << 32);
        std::memcpy(d + 2 * x, &both, sizeof both);
        std::memcpy(d2 + 2 * x, &both, sizeof both);
      }
      dst += 2 * static_cast<ptrdiff_t>(out_pitch);
      continue;
    }
    {
      // At scale 3, picture pixel 1 fills output pixels 3 to 5.
      for (int x = 0; x < w; ++x) std::fill_n(d + static_cast<ptrdiff_t>(x) * scale, scale, lut[src[x]]);
    }
    // The block's other rows are copies of its first.
    for (int k = 1; k < scale; ++k) std::memcpy(dst + static_cast<ptrdiff_t>(k) * out_pitch, dst, row_bytes);
    dst += static_cast<ptrdiff_t>(scale) * out_pitch;
  }
}

RowSpan ConvertRowsToArgbStretched(const Surface8& picture, const Palette& palette, int first, int end, int out_w,
                                   int out_h, uint32_t* out, int out_pitch) {
  const int w = picture.Width(), h = picture.Height();
  first = std::max(first, 0);
  end = std::min(end, h);
  if (out_w <= 0 || out_h <= 0 || w <= 0 || first >= end) return {};
  uint32_t lut[256];
  MakeLut(palette, lut);
  // Steps are 16.16 fixed point, so w and h must stay below 65536. From 640 to 1000 columns the
  // step is 41943 and the start 20971, so the first three columns read picture columns 0, 0 and 1.
  // Rounding the step down keeps the last sample inside the picture.
  const uint32_t incx = (static_cast<uint32_t>(w) << 16) / static_cast<uint32_t>(out_w);
  const uint32_t incy = (static_cast<uint32_t>(h) << 16) / static_cast<uint32_t>(out_h);
  std::vector<int> column(static_cast<size_t>(out_w));
  for (uint32_t x = 0, pos = incx / 2; x < static_cast<uint32_t>(out_w); ++x, pos += incx)
    column[x] = static_cast<int>(pos >> 16);
  RowSpan span{out_h, 0};
  auto* base = reinterpret_cast<uint8_t*>(out);
  int last_row = -1;
  uint32_t pos = incy / 2;
  for (int y = 0; y < out_h; ++y, pos += incy) {
    const int sy = static_cast<int>(pos >> 16);
    if (sy < first) continue;
    if (sy >= end) break;
    auto* d = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * out_pitch);
    // sy never decreases, so the block row above was written in this call from the same picture
    // row and can be copied.
    if (sy == last_row) {
      std::memcpy(d, base + static_cast<ptrdiff_t>(y - 1) * out_pitch, static_cast<size_t>(out_w) * 4);
    } else {
      const uint8_t* src = picture.Pixels() + static_cast<ptrdiff_t>(sy) * picture.Pitch();
      for (int x = 0; x < out_w; ++x) d[x] = lut[src[column[static_cast<size_t>(x)]]];
      last_row = sy;
    }
    if (span.first > y) span.first = y;
    span.end = y + 1;
  }
  if (span.first >= span.end) span = {};
  return span;
}

// For a 640x480 field, 1280x960 gives 2 and 1280x720 gives 0, since both sides must agree on the
// multiple.
int WholeScale(const ViewRect& view) {
  if (view.w <= 0 || view.w % kScreenWidth != 0) return 0;
  const int k = view.w / kScreenWidth;
  return view.h == k * kScreenHeight ? k : 0;
}

void ConvertRowsToArgb(const Surface8& picture, const Palette& palette, int first, int end, uint32_t* out,
                       int out_pitch) {
  uint32_t lut[256];
  MakeLut(palette, lut);
  const uint64_t* pairs = PairsFor(lut);
  const int w = picture.Width();
  first = std::max(first, 0);
  end = std::min(end, picture.Height());
  const uint8_t* src = picture.Pixels() + static_cast<ptrdiff_t>(first) * picture.Pitch();
  auto* dst = reinterpret_cast<uint8_t*>(out);
  for (int y = first; y < end; ++y, src += picture.Pitch(), dst += out_pitch) {
    auto* d = reinterpret_cast<uint32_t*>(dst);
    int x = 0;
    // Four pairs per group of eight: each two-byte index of the picture (its
    // two pixels, first in the low byte) finds both colours at once.
    for (; std::endian::native == std::endian::little && x + 8 <= w; x += 8) {
      uint16_t two[4];
      // Copied rather than read through a cast pointer, as a row need not be aligned for 16-bit
      // reads.
      std::memcpy(two, src + x, 8);
#if defined(__SSE2__)
      // Wide stores: the store port, not the lookups, bounds this loop.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                       _mm_set_epi64x(static_cast<long long>(pairs[two[1]]), static_cast<long long>(pairs[two[0]])));
      // _mm_set_epi64x takes its high half first, so the later pair is named before the earlier
      // one.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x + 4),
                       _mm_set_epi64x(static_cast<long long>(pairs[two[3]]), static_cast<long long>(pairs[two[2]])));
#else
      const uint64_t q[4] = {pairs[two[0]], pairs[two[1]], pairs[two[2]], pairs[two[3]]};
      std::memcpy(d + x, q, sizeof q);
#endif
    }
    // Up to seven pixels left over from the groups of eight, or the whole row on a big-endian
    // machine.
    for (; x < w; ++x) d[x] = lut[src[x]];
  }
}

// A 1920x1080 window is wider than 4:3, so the height stays 1080, the width becomes 1440 and x is
// 240. A window without area gives an empty rectangle.
ViewRect LetterboxRect(int window_w, int window_h) {
  ViewRect r;
  if (window_w <= 0 || window_h <= 0) return r;
  if (static_cast<int64_t>(window_w) * 3 >= static_cast<int64_t>(window_h) * 4) {
    r.h = window_h;
    r.w = static_cast<int>(static_cast<int64_t>(window_h) * 4 / 3);
  } else {
    r.w = window_w;
    r.h = static_cast<int>(static_cast<int64_t>(window_w) * 3 / 4);
  }
  r.x = (window_w - r.w) / 2;
  r.y = (window_h - r.h) / 2;
  return r;
}

// Doubling gives the middle of a pixel without fractions: in a 1280-wide view of 640 columns, px
// 10 gives 21 * 1280 / 1280 = 21, which WindowToPlayField turns back into 10.
void PlayFieldToWindow(const ViewRect& view, int px, int py, int& wx, int& wy) {
  wx = view.x + static_cast<int>((static_cast<int64_t>(2 * px + 1) * view.w) / (2 * kScreenWidth));
  wy = view.y + static_cast<int>((static_cast<int64_t>(2 * py + 1) * view.h) / (2 * kScreenHeight));
}

void WindowToPlayField(const ViewRect& view, int wx, int wy, int& px, int& py) {
  auto map = [](int v, int origin, int size, int span) {
    if (size <= 0) return 0;
    const int64_t d = static_cast<int64_t>(v - origin) * span;
    // Integer division rounds towards zero, so negative distances are rounded down by hand before
    // the clamp brings them to 0.
    int p = static_cast<int>(d >= 0 ? d / size : -((-d + size - 1) / size));
    if (p < 0) p = 0;
    if (p > span - 1) p = span - 1;
    return p;
  };
  px = map(wx, view.x, view.w, kScreenWidth);
  py = map(wy, view.y, view.h, kScreenHeight);
}

}  // namespace platform
