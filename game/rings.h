// Expanding rings, harmless and damaging, and the dot plotter that rings,
// particles and bullets share: stencils stamped straight into the locked
// back buffer.
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace game {

constexpr int kRingSlots = 101;      // the table's size
constexpr int32_t kFirstRing = 1;    // rings 1..20 in use
constexpr int32_t kLastRing = 20;
constexpr int32_t kRingFree = 0, kRingHarmless = 1, kRingDamaging = 2;
// Radius indexes from this on are never drawn or marked; the ring ends.
constexpr int32_t kRingRadiusLimit = 100;
// A ring is drawn from this many half-degree circle steps, and marks every
// 8th of them (every 4 degrees, 91 points with the closing one).
constexpr int32_t kRingDrawSteps = 720;
constexpr int32_t kRingMarkStride = 8;
constexpr int32_t kRingMarkPoints = 90;
// Ring points are stamped only inside this box, so the stencil stays on
// the screen.
constexpr int32_t kRingDrawMinX = 6, kRingDrawMaxX = 633;
constexpr int32_t kRingDrawMinY = 6, kRingDrawMaxY = 473;

// Expanding rings: kind 1 harmless, 2 damaging; radius in units of 6 px.
struct RingPoolTable {
  int32_t X[kRingSlots] = {}, Y[kRingSlots] = {};
  int32_t Kind[kRingSlots] = {};
  int32_t Radius[kRingSlots] = {};
  int32_t MaxRadius[kRingSlots] = {};
  int32_t Speed[kRingSlots] = {};
  int32_t InnerColour[kRingSlots] = {};
  int32_t OutlineColour[kRingSlots] = {};
};
extern RingPoolTable RingPool;

// Marks every damaging ring in the hit grid at the radius it was last
// drawn with; the frame loop calls it right after clearing the grids.
void MarkDamagingRings();
// Marks one ring's points (every 4 degrees) with 11 over 6 by 6 cells.
void MarkRingHits(int32_t kind, int32_t cx, int32_t cy, int32_t r);
// A ring growing from radius index r0 by speed up to max_r in the first
// free slot; with none free nothing happens. Kind 1 harmless, 2 damaging.
void SpawnRing(int32_t x, int32_t y, int32_t r0, int32_t speed, int32_t max_r, int32_t inner_colour,
               int32_t outline_colour, int32_t kind);
// Grows, draws and retires every ring, once a frame.
void UpdateRings();
// Stamps one ring of radius index r around (cx, cy): pass 1 the stencils'
// outline cells, pass 2 their cores. Nothing is drawn when the back buffer
// cannot be locked.
void DrawRing(int32_t kind, int32_t cx, int32_t cy, int32_t r, int32_t inner_colour, int32_t outline_colour,
              int32_t pass);

// The back buffer locked for direct pixel writes for the lifetime of the
// object (tried kLockRetries times); bits is null when every try failed.
class BackBufferPixels {
 public:
  BackBufferPixels();
  ~BackBufferPixels();
  BackBufferPixels(const BackBufferPixels&) = delete;
  BackBufferPixels& operator=(const BackBufferPixels&) = delete;

  bool Locked() const { return bits_ != nullptr; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t& At(int32_t x, int32_t y) { return bits_[static_cast<int64_t>(y) * pitch_ + x]; }
  // Writes one pixel when it lies on the surface.
  void Put(int32_t x, int32_t y, int32_t colour) {
    if (Locked() && Inside(x, y)) At(x, y) = static_cast<uint8_t>(colour);
  }
  // Stamps the 6 by 6 (size 6) or 7 by 7 (size 7) dot stencil with its
  // top-left at (left, top): the cells holding `cell` take the colour.
  void Stamp(int32_t size, int32_t left, int32_t top, uint8_t cell, int32_t colour);

 private:
  platform::Surface8* surface_ = nullptr;
  uint8_t* bits_ = nullptr;
  int32_t pitch_ = 0, width_ = 0, height_ = 0;
};

}  // namespace game
