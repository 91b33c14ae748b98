#include "game/starfield.h"

#include <algorithm>

#include "game/frame_loop.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/ship.h"
#include "media/blit.h"
#include "media/sound.h"

namespace game {

StarFieldTable StarField;
LaunchSceneTable LaunchScene;

namespace {

constexpr int32_t kScreenW = 640, kScreenH = 480;
// Stars wrap within x -100..739 and y -100..579.
constexpr int32_t kWrapLow = -100, kWrapRight = 739, kWrapBottom = 579;
constexpr int32_t kWrapSpanX = 740, kWrapSpanY = 580;
// Streaks while the stars rush: four pixels behind each star, a fifth of
// its last move apart, fading from near to far.
constexpr int32_t kStreakFirst = -40, kStreakLast = 120;
constexpr int32_t kStreakColours[4] = {254, 245, 240, 230};
constexpr int32_t kStarColour = 255;
// For the first stage frames stars are drawn over anything.
constexpr int32_t kStarsOverEverythingUntil = 50;
// The drift before the warp rises until this counter.
constexpr int32_t kDriftRiseUntil = -40;
constexpr int32_t kPullOutRise = 20;
constexpr int32_t kDriftYFallsAfter = 100;
constexpr int32_t kDriftXFallsAfter = 30;
constexpr int32_t kDriftXFall = 2;
// The launch animation: 46 frames of 160 by 119 pixels, 16 to a sheet in
// rows of 4; the ship is shown until the counter reaches 57.
constexpr int32_t kFramesPerRow = 16;
constexpr int32_t kLastRow = 2, kLastColumn = 13;
constexpr int32_t kFrameW = 160, kFrameH = 120, kFrameDrawnH = 119;
constexpr int32_t kShipFramesUntil = 50, kZoomUntil = 56;
constexpr int32_t kMaxZoom = 7;
constexpr int32_t kLaunchShipFloor = 350, kLaunchShipSink = 5;
constexpr int32_t kZoomPctPerPhase = 5;
// The crafts on sheet 3.
constexpr int32_t kCraftSheet = 3;
constexpr int32_t kCraftAUntil = 30, kCraftBUntil = 55;
// The launch's engine sound at these stage frames.
constexpr int32_t kEngineVoice = 10, kEngineVolume = -80;

bool OnScreen(int32_t x, int32_t y) { return x >= 0 && x < kScreenW && y >= 0 && y < kScreenH; }

// The warp's rightward step by launch counter: 4, 8, 12, 16, then 20.
int32_t WarpStep(int32_t l) { return 4 * std::min(5, l / 2 + 1); }

void MoveStar(int32_t i, int32_t l) {
  auto& sf = StarField;
  const auto& ls = LaunchScene;
  const auto& fc = FrameClock;
  const auto& ss = ScrollState;
  if (l < kWarpFirst) {
    sf.X[i] += 2;
    if (l > kDriftRiseUntil) sf.Y[i] -= 1;
  } else if (l <= kWarpLast) {
    sf.X[i] += WarpStep(l);
    sf.Y[i] += 10;
  } else if (l <= kPullOutLast) {
    sf.X[i] += ls.StarDriftX;
    sf.Y[i] -= kPullOutRise;
    if (i > kMiddleStarsLast) sf.Y[i] -= kPullOutRise;
  } else {
    if (ls.StarDriftY > 0) sf.Y[i] += ls.StarDriftY;
    const bool near = i <= kNearStarsLast;
    const bool middle = !near && i <= kMiddleStarsLast;
    const bool far = !near && !middle && i <= kFarStarsLast;
    if (ss.ChaseMode != 0) {
      if (near && fc.Cycle2 == 1) sf.Y[i] += ss.ScrollSpeed / 2;
      if (middle) sf.Y[i] += ss.ScrollSpeed / 4;
      if (far) sf.Y[i] += ss.ScrollSpeed / 8;
    } else if (ls.StarDriftY == 0 && ss.ScrollSpeed != 0) {
      if ((near && fc.Cycle2 == 1) || (middle && fc.Cycle4 == 1) || (far && fc.Cycle8 == 1)) sf.Y[i] += 1;
    }
  }
  if (sf.X[i] < kWrapLow) sf.X[i] += kWrapSpanX;
  if (sf.X[i] > kWrapRight) sf.X[i] -= kWrapSpanX;
  if (sf.Y[i] < kWrapLow) sf.Y[i] += kWrapSpanY;
  if (sf.Y[i] > kWrapBottom) sf.Y[i] -= kWrapSpanY;
}

void MoveCrafts(int32_t l) {
  auto& ls = LaunchScene;
  if (l < kWarpFirst) {
    ls.IntroCraftAX += 3;
    ls.IntroCraftBX += 3;
    if (l > kDriftRiseUntil) {
      ls.IntroCraftAY -= 2;
      ls.IntroCraftBY -= 2;
    }
  } else if (l <= kWarpLast) {
    ls.IntroCraftAX += 2 * WarpStep(l);
    ls.IntroCraftBX += 2 * WarpStep(l);
    ls.IntroCraftAY += 15;
    ls.IntroCraftBY += 15;
  } else if (l <= kPullOutLast) {
    ls.IntroCraftBX += 40;
  }
}

// Stars, and the crafts that move with them; false when the back buffer
// could not be locked.
bool DrawStars(int32_t l) {
  BackBufferPixels px;
  if (!px.Locked()) return false;
  auto& sf = StarField;
  const bool streaks = kStreakFirst < l && l < kStreakLast;
  const bool over_everything = FrameClock.StageFrame < kStarsOverEverythingUntil;
  for (int32_t i = 0; i < kStarsDrawn; ++i) {
    const int32_t x = sf.X[i], y = sf.Y[i];
    if (streaks) {
      const int32_t dx = (x - sf.PrevX[i]) / 5, dy = (y - sf.PrevY[i]) / 5;
      for (int32_t k = 1; k <= 4; ++k) {
        const int32_t sx = x + k * dx, sy = y + k * dy;
        if (OnScreen(sx, sy)) px.Put(sx, sy, kStreakColours[k - 1]);
      }
    }
    sf.PrevX[i] = x;
    sf.PrevY[i] = y;
    if (OnScreen(x, y) && px.Inside(x, y) && (px.At(x, y) == 0 || over_everything)) px.Put(x, y, kStarColour);
    MoveStar(i, l);
    if (i == 1) MoveCrafts(l);
  }
  auto& ls = LaunchScene;
  if (l > kDriftYFallsAfter && FrameClock.Cycle8 == 1 && ls.StarDriftY > 0) --ls.StarDriftY;
  if (l > kDriftXFallsAfter && ls.StarDriftX > 0) ls.StarDriftX -= kDriftXFall;
  return true;
}

}  // namespace

void DrawStarfieldAndIntroShip(int32_t launch_counter, int32_t ship) {
  const int32_t l = launch_counter;
  // The launch frame, held at its last one.
  const int32_t p = l < 0 ? 0 : l;
  int32_t row = p / kFramesPerRow, col = p % kFramesPerRow;
  if ((row == kLastRow && col >= kLastColumn) || row > kLastRow) {
    row = kLastRow;
    col = kLastColumn;
  }
  const int32_t f = kFramesPerRow * row + col;
  // Without the back buffer nothing moves or is drawn this frame.
  if (!DrawStars(l)) return;

  auto& ls = LaunchScene;
  const auto& fc = FrameClock;
  const bool has_ship = ship >= 0 && ship < kLaunchShipEntries;
  // The launching ship drifts, then sinks to its place.
  if (has_ship) {
    if (row <= 1) {
      ls.LaunchShipX[ship] += ls.LaunchVelX;
      ls.LaunchShipY[ship] += ls.LaunchVelY;
    } else if (ls.LaunchShipY[ship] < kLaunchShipFloor) {
      ls.LaunchShipY[ship] += kLaunchShipSink;
    }
  }
  if (fc.StageFrame % 10 == 2 && ls.LaunchVelX < 0) ++ls.LaunchVelX;
  if (fc.StageFrame % 8 == 2 && ls.LaunchVelY < 0) ++ls.LaunchVelY;
  // The first craft recedes.
  if (l < kCraftAUntil) {
    media::DrawScaled(kCraftSheet, ls.IntroCraftAX, ls.IntroCraftAY, 5, 1, 198, 190, media::kBlitColourKeyed,
                      ls.IntroCraftAScaleX, ls.IntroCraftAScaleY);
    ++ls.IntroCraftAScaleX;
    ++ls.IntroCraftAScaleY;
  }
  // The second craft passes.
  if (0 < l && l < kCraftBUntil)
    media::BltSprite(kCraftSheet, ls.IntroCraftBX, ls.IntroCraftBY, 212, 14, 384, 182, media::kBlitColourKeyed);
  // The ship, and where play will find it.
  if (has_ship) {
    const int32_t sx = ls.LaunchShipX[ship] + (row == kLastRow ? 4 : 0);
    const int32_t sy = ls.LaunchShipY[ship];
    const int32_t sheet = f / kFramesPerRow;
    const int32_t left = kFrameW * (f % 4), top = kFrameH * ((f % kFramesPerRow) / 4);
    const int32_t right = left + kFrameW - 1, bottom = top + kFrameDrawnH - 1;
    auto& shp = ShipState;
    if (l < kShipFramesUntil) {
      if (l >= 0) {
        media::BltSprite(sheet, sx, sy, left, top, right, bottom, media::kBlitColourKeyed);
      } else {
        // From under a third of its size at -50 to full size at 0.
        const int32_t pct = 100 - kZoomPctPerPhase * l;
        media::DrawScaled(sheet, sx, sy, left, top, right, bottom, media::kBlitColourKeyed, pct, pct);
      }
      shp.ShipX = sx + 15;
      shp.ShipY = sy;
    } else if (l <= kZoomUntil) {
      ls.LaunchZoom = std::min(ls.LaunchZoom + 1, kMaxZoom);
      media::DrawScaled(sheet, sx + ls.LaunchZoom / 2, sy, left, top, right, bottom, media::kBlitColourKeyed,
                        100 + ls.LaunchZoom, 100 + ls.LaunchZoom);
      shp.ShipX = sx + 14;
      shp.ShipY = sy + 5;
    }
  }
  // The engine.
  if (fc.StageFrame == 50 || fc.StageFrame == 80 || fc.StageFrame == 92) {
    media::SoundRequest.SeVolumeOffset = kEngineVolume;
    media::PlaySe(kEngineVoice);
  }
}

}  // namespace game
