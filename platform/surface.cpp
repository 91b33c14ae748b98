#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.h"

namespace platform {

namespace {
int DefaultPitch(int width) {
  // Headless surfaces are deliberately wider than their picture.
  if (IsHeadless()) return width + 32;
  return (width + 15) & ~15;
}

// Clips a copy of s placed at (x, y) against both surfaces. Returns false when
// nothing is left.
bool ClipCopy(const Surface8& dst, int& x, int& y, const Surface8& src, Rect& s) {
  s.left = std::max(s.left, 0);
  s.top = std::max(s.top, 0);
  s.right = std::min(s.right, src.Width());
  s.bottom = std::min(s.bottom, src.Height());
  if (x < 0) { s.left -= x; x = 0; }
  if (y < 0) { s.top -= y; y = 0; }
  s.right = std::min(s.right, s.left + (dst.Width() - x));
  s.bottom = std::min(s.bottom, s.top + (dst.Height() - y));
  return s.right > s.left && s.bottom > s.top;
}
// One row of a colour-keyed copy: source colour 0 leaves the target as it
// was. Sprites are mostly runs of all-transparent or all-opaque pixels, so
// whole blocks are tested at once and only mixed blocks are merged.
void KeyedRow(uint8_t* d, const uint8_t* s, int w) {
  int c = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; c + 16 <= w; c += 16) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + c));
    const __m128i clear = _mm_cmpeq_epi8(sv, zero);
    const int mask = _mm_movemask_epi8(clear);
    if (mask == 0xFFFF) continue;
    if (mask == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c), sv);
      continue;
    }
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + c));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + c),
                     _mm_or_si128(_mm_and_si128(clear, dv), _mm_andnot_si128(clear, sv)));
  }
#endif
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL, kHigh = 0x8080808080808080ULL;
  for (; c + 8 <= w; c += 8) {
    uint64_t sv;
    std::memcpy(&sv, s + c, 8);
    if (sv == 0) continue;
    // 0xFF in every byte that is not colour 0.
    const uint64_t opaque = (((((sv & kLow7) + kLow7) | sv) & kHigh) >> 7) * 0xFF;
    uint64_t dv = sv;
    if (opaque != ~uint64_t{0}) {
      std::memcpy(&dv, d + c, 8);
      dv = (dv & ~opaque) | (sv & opaque);
    }
    std::memcpy(d + c, &dv, 8);
  }
  for (; c < w; ++c)
    if (s[c] != 0) d[c] = s[c];
}
}  // namespace

Surface8::Surface8(int width, int height, int pitch)
    : width_(width), height_(height), pitch_(pitch > 0 ? pitch : DefaultPitch(width)),
      pixels_(static_cast<size_t>(pitch_) * height, 0) {}

uint8_t* Surface8::Lock() {
  ++lock_calls_;
  if (fail_locks_ > 0) {
    --fail_locks_;
    return nullptr;
  }
  locked_ = true;
  return pixels_.data();
}

void Surface8::Unlock() { locked_ = false; }

void BltFast(Surface8& dst, int x, int y, const Surface8& src, Rect s, bool colourKey) {
  // A source rectangle given with its origin off the surface shifts the
  // destination with it, as a partial copy of the same pixels would.
  if (s.left < 0) { x -= s.left; }
  if (s.top < 0) { y -= s.top; }
  if (!ClipCopy(dst, x, y, src, s)) return;
  const int w = s.right - s.left;
  const int h = s.bottom - s.top;
  const uint8_t* sp = src.Pixels() + static_cast<size_t>(s.top) * src.Pitch() + s.left;
  uint8_t* dp = dst.Pixels() + static_cast<size_t>(y) * dst.Pitch() + x;
  if (!colourKey) {
    for (int r = 0; r < h; ++r, sp += src.Pitch(), dp += dst.Pitch()) std::memcpy(dp, sp, w);
    return;
  }
  for (int r = 0; r < h; ++r, sp += src.Pitch(), dp += dst.Pitch()) KeyedRow(dp, sp, w);
}

void ColourFill(Surface8& dst, Rect r, uint8_t colour) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, dst.Width());
  r.bottom = std::min(r.bottom, dst.Height());
  if (r.right <= r.left || r.bottom <= r.top) return;
  uint8_t* dp = dst.Pixels() + static_cast<size_t>(r.top) * dst.Pitch() + r.left;
  for (int y = r.top; y < r.bottom; ++y, dp += dst.Pitch()) std::memset(dp, colour, r.right - r.left);
}

void StretchBlt(Surface8& dst, Rect d, const Surface8& src, Rect s) {
  const int dw = d.right - d.left, dh = d.bottom - d.top;
  const int sw = s.right - s.left, sh = s.bottom - s.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  const int y0 = std::max(d.top, 0), y1 = std::min(d.bottom, dst.Height());
  const int x0 = std::max(d.left, 0), x1 = std::min(d.right, dst.Width());
  for (int y = y0; y < y1; ++y) {
    const int sy = s.top + static_cast<int>(static_cast<int64_t>(y - d.top) * sh / dh);
    if (sy < 0 || sy >= src.Height()) continue;
    const uint8_t* srow = src.Pixels() + static_cast<size_t>(sy) * src.Pitch();
    uint8_t* drow = dst.Pixels() + static_cast<size_t>(y) * dst.Pitch();
    for (int x = x0; x < x1; ++x) {
      const int sx = s.left + static_cast<int>(static_cast<int64_t>(x - d.left) * sw / dw);
      if (sx < 0 || sx >= src.Width()) continue;
      drow[x] = srow[sx];
    }
  }
}

}  // namespace platform
