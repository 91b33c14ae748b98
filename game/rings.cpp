/*
 * Moves, draws and hit-marks circles held in a fixed pool, where kind kRingFree marks an open
 * slot. SpawnRing fills a slot; UpdateRings changes the radius, draws the ring and frees the slot
 * when it has grown too far. MarkDamagingRings puts the damaging rings into the hit grid and
 * leaves the pool as it is. Drawing and marking both take their points from CircleTables, indexed
 * by radius.
 */
#include "game/rings.h"

#include "game/cell_grid.h"
#include "game/step_tables.h"
#include "media/surfaces.h"

namespace game {

RingPoolTable RingPool;

namespace {

// The stencil's top-left lies this far left of and above the point.
constexpr int32_t kStencilReach = 3;
// A marked ring point covers 6 by 6 cells starting 16 pixels up and left.
constexpr int32_t kMarkReach = 16;
// Counted beyond the first cell, so 5 covers 6.
constexpr int32_t kMarkExtraCells = 5;
constexpr int32_t kScreenBottom = 479;

// Guards the radius index of the circle tables, which a negative speed could take below 0.
bool RadiusInTable(int32_t r) { return r >= 0 && r < kCircleRadii; }

}  // namespace

// Holds the back buffer's lock for the object's lifetime. Without a buffer, or when the lock
// fails, bits_ stays null and the destructor unlocks nothing.
BackBufferPixels::BackBufferPixels() {
  auto& ss = media::SpriteSurfaces;
  if (!ss.BackBuffer) return;
  surface_ = ss.BackBuffer.get();
  bits_ = media::LockWithRetries(*surface_, media::kLockRetries);
  if (bits_ == nullptr) return;
  pitch_ = surface_->Pitch();
  width_ = surface_->Width();
  height_ = surface_->Height();
  ss.LockPitch = pitch_;
}

BackBufferPixels::~BackBufferPixels() {
  if (bits_ != nullptr) surface_->Unlock();
}

// Paints only the stencil cells equal to the given value, so outline and core need a call each.
// Any size other than kStencil7Size reads the 6-cell stencil.
void BackBufferPixels::Stamp(int32_t size, int32_t left, int32_t top, uint8_t cell, int32_t colour) {
  if (!Locked()) return;
  const auto& st = DotStencils;
  for (int32_t row = 0; row < size; ++row)
    for (int32_t col = 0; col < size; ++col) {
      const uint8_t c = size == kStencil7Size ? st.Stencil7[row][col] : st.Stencil6[row][col];
      if (c == cell) Put(left + col, top + row, colour);
    }
}

// Takes the first free slot; when the pool is full the ring is dropped without notice. UpdateRings
// adds the speed before drawing, so r0 10 with speed 4 first shows at 14.
void SpawnRing(int32_t x, int32_t y, int32_t r0, int32_t speed, int32_t max_r, int32_t inner_colour,
               int32_t outline_colour, int32_t kind) {
  auto& rp = RingPool;
  for (int32_t i = kFirstRing; i <= kLastRing; ++i) {
    if (rp.Kind[i] != kRingFree) continue;
    rp.X[i] = x;
    rp.Y[i] = y;
    rp.Radius[i] = r0;
    rp.Speed[i] = speed;
    rp.MaxRadius[i] = max_r;
    rp.InnerColour[i] = inner_colour;
    rp.OutlineColour[i] = outline_colour;
    rp.Kind[i] = kind;
    return;
  }
}

void UpdateRings() {
  auto& rp = RingPool;
  for (int32_t i = kFirstRing; i <= kLastRing; ++i) {
    if (rp.Kind[i] <= 0) continue;
    rp.Radius[i] += rp.Speed[i];
    if (rp.Radius[i] < kRingRadiusLimit) {
      // The whole outline goes down before the core, since neighbouring stamps overlap and a later
      // outline would cover core pixels.
      DrawRing(rp.Kind[i], rp.X[i], rp.Y[i], rp.Radius[i], rp.InnerColour[i], rp.OutlineColour[i], 1);
      DrawRing(rp.Kind[i], rp.X[i], rp.Y[i], rp.Radius[i], rp.InnerColour[i], rp.OutlineColour[i], 2);
    } else {
      rp.Kind[i] = kRingFree;
    }
    // Drawn once more at the radius that passed the maximum, then gone.
    if (rp.Radius[i] > rp.MaxRadius[i]) rp.Kind[i] = kRingFree;
  }
}

void DrawRing(int32_t /*kind*/, int32_t cx, int32_t cy, int32_t r, int32_t inner_colour, int32_t outline_colour,
              int32_t pass) {
  // A radius off the circle table (a shrinking ring) has no points to draw.
  if (!RadiusInTable(r)) return;
  // Taken after the radius test, so an empty ring costs no lock; it is released on return, once
  // per pass.
  BackBufferPixels px;
  if (!px.Locked()) return;
  const uint8_t cell = pass == 1 ? kStencilOutline : kStencilCore;
  const int32_t colour = pass == 1 ? outline_colour : inner_colour;
  const auto& ct = CircleTables;
  int32_t last_x = -1, last_y = -1;
  for (int32_t k = 0; k < kRingDrawSteps; ++k) {
    const int32_t x = cx + ct.CircleDX[k][r];
    const int32_t y = cy + ct.CircleDY[k][r];
    // Small circles repeat their points; each is stamped once.
    if ((x != last_x || y != last_y) && x >= kRingDrawMinX && x <= kRingDrawMaxX && y >= kRingDrawMinY &&
        y <= kRingDrawMaxY)
      px.Stamp(kStencil6Size, x - kStencilReach, y - kStencilReach, cell, colour);
    last_x = x;
    last_y = y;
  }
}

void MarkDamagingRings() {
  const auto& rp = RingPool;
  for (int32_t i = kFirstRing; i <= kLastRing; ++i)
    if (rp.Kind[i] == kRingDamaging && rp.Radius[i] < kRingRadiusLimit)
      MarkRingHits(kRingDamaging, rp.X[i], rp.Y[i], rp.Radius[i]);
}

void MarkRingHits(int32_t /*kind*/, int32_t cx, int32_t cy, int32_t r) {
  if (!RadiusInTable(r)) return;
  const auto& ct = CircleTables;
  // This start value cannot hide a real first point, because a y of -1 is rejected anyway.
  int32_t last_x = -1, last_y = -1;
  // The end is included, so the tables must reach index kRingMarkPoints * kRingMarkStride.
  for (int32_t i = 0; i <= kRingMarkPoints; ++i) {
    const int32_t k = i * kRingMarkStride;
    const int32_t x = cx + ct.CircleDX[k][r];
    const int32_t y = cy + ct.CircleDY[k][r];
    if ((x != last_x || y != last_y) && y >= 0 && y <= kScreenBottom)
      MarkHitCells(x - kMarkReach, y - kMarkReach, kMarkExtraCells, kMarkExtraCells, kHitRingOrPod);
    last_x = x;
    last_y = y;
  }
}

}  // namespace game
