// The title's space scene, painted at any size (the launcher shows it small).
#pragma once
#include "tools/mkdata/scene.h"

namespace mkdata {

// Paints the scene over the whole image; its layout scales with the width.
void PaintTitleScene(RgbImage& img);

}  // namespace mkdata
