// The launch frames "my1.ord", "my2.ord", "my3.ord" (image surfaces 0 to 2
// at the start of stage 1, until the stage display uploads the stage's own
// sheets): 46 pictures of the ship's launch, frame f on sheet f div 16 at
// (160 (f mod 4), 120 ((f mod 16) div 4)), 160 x 119 pixels. The last frames
// show the level ship at (14, 0) of the cell, where play takes it over.
#pragma once
#include "tools/mkdata/layout.h"

namespace mkdata {

inline constexpr int kLaunchFrames = 46;
inline constexpr int kLaunchCellWidth = 160;
inline constexpr int kLaunchCellHeight = 119;

constexpr LayoutRect LaunchFrameRect(int f) {
  const int left = 160 * (f % 4), top = 120 * ((f % 16) / 4);
  return {"launch frame", left, top, left + kLaunchCellWidth - 1, top + kLaunchCellHeight - 1};
}

}  // namespace mkdata
