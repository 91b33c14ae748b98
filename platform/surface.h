// Our own 8-bit surface: palette indexes, rows pitch bytes apart. Stands in
// for the off-screen, primary and back-buffer surfaces of the play field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A rectangle with exclusive right and bottom, as the blitter takes it.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class Surface8 {
 public:
  // pitch 0 means the back end's choice (headless: wider than the width, so
  // every pixel routine is proven to go through the pitch).
  Surface8(int width, int height, int pitch = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return pitch_; }

  // Direct pixel access. Returns nullptr when the lock fails (tests can make
  // the next locks fail); a successful lock must be paired with Unlock.
  uint8_t* Lock();
  void Unlock();
  bool IsLocked() const { return locked_; }

  // Raw pixels for the blitter, tests and the presenter.
  uint8_t* Pixels() { return pixels_.data(); }
  const uint8_t* Pixels() const { return pixels_.data(); }
  uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * pitch_ + x]; }

  // Fault injection: the next n calls to Lock fail.
  void FailNextLocks(int n) { fail_locks_ = n; }
  int LockCalls() const { return lock_calls_; }

 private:
  int width_, height_, pitch_;
  std::vector<uint8_t> pixels_;
  bool locked_ = false;
  int fail_locks_ = 0;
  int lock_calls_ = 0;
};

// The blitter. Every operation clips to both surfaces: a source rectangle
// running outside its surface draws only the part inside, a destination
// outside the target draws only what lands on it.

// Copies src rectangle s to (x, y) on dst; with colourKey, source colour 0 is
// not drawn.
void BltFast(Surface8& dst, int x, int y, const Surface8& src, Rect s, bool colourKey);
// Fills rectangle r of dst with one colour.
void ColourFill(Surface8& dst, Rect r, uint8_t colour);
// Stretches src rectangle s into dst rectangle d, nearest-neighbour.
void StretchBlt(Surface8& dst, Rect d, const Surface8& src, Rect s);

}  // namespace platform
