// A play field opened on the headless back end inside a temporary folder
// that holds a palette file.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "media/play_window.h"
#include "media/surfaces.h"
#include "platform/forms.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "test_util.h"

namespace testutil {

inline void WritePaletteFile(const char* name = "pal256a.pal") {
  std::vector<uint8_t> pal(768);
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<uint8_t>(i * 7);
  platform::WriteFileNew(name, pal.data(), pal.size());
}

// The bounding box (inclusive) of non-zero back-buffer pixels; -1s if none.
struct DrawnBox {
  int l = -1, t = -1, r = -1, b = -1;
  bool operator==(const DrawnBox&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const DrawnBox& b) {
  return o << "(" << b.l << "," << b.t << ")-(" << b.r << "," << b.b << ")";
}

class PlayFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Init(platform::BackendKind::Headless);
    platform::headless::Reset();
    media::SpriteSurfaces = {};
    WritePaletteFile();
    media::PlayFieldWindow = &window_;
    media::InitDirectDraw();
    media::SetClipRect(0, 0, 639, 479);
  }
  void TearDown() override {
    media::ReleaseDirectDraw();
    media::PlayFieldWindow = nullptr;
  }

  platform::Surface8& Back() { return *media::SpriteSurfaces.BackBuffer; }
  platform::Surface8& Sheet(int i) { return *media::SpriteSurfaces.ImageSurfaces[i]; }
  // Fills a sheet rectangle (inclusive) with a colour.
  void Paint(int sheet, int l, int t, int r, int b, uint8_t c) {
    platform::ColourFill(Sheet(sheet), {l, t, r + 1, b + 1}, c);
  }
  using Box = DrawnBox;
  Box Drawn() {
    Box box;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Back().At(x, y) != 0) {
          if (box.l < 0 || x < box.l) box.l = x;
          if (box.t < 0) box.t = y;
          if (x > box.r) box.r = x;
          box.b = y;
        }
    return box;
  }

  TempDir dir_;
  vcl::TForm window_{"Form1"};
};

}  // namespace testutil
