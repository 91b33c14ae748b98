// Choices the real back end makes about drawing: which GL drivers count as
// software (and get SDL's software renderer), and when a form's frame is
// drawn again.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl_redraw.h"
#include "platform/sdl_renderer_choice.h"

namespace {

TEST(SdlRedraw, RasterisersOnTheCpuAreToldFromGraphicsCards) {
  struct Case {
    const char* gl_renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"", true},  // no GL at all
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"SVGA3D; build: RELEASE;  LLVM;", false},  // drawn by the host's card
      {"virgl (Mesa Intel(R) Xe Graphics)", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::sdl::IsSoftwareGl(c.gl_renderer), c.software) << c.gl_renderer;
}

TEST(SdlRedraw, AFrameIsDrawnWhenItDiffersOrTheWindowLostItsPicture) {
  platform::sdl::ShownFrame shown;
  EXPECT_TRUE(shown.Changed(uint64_t{7})) << "the first frame";
  EXPECT_FALSE(shown.Changed(uint64_t{7})) << "the same frame again";
  EXPECT_TRUE(shown.Changed(uint64_t{8}));
  EXPECT_FALSE(shown.Changed(uint64_t{8}));
  shown.Forget();  // exposed, resized, new font texture
  EXPECT_TRUE(shown.Changed(uint64_t{8}));
  EXPECT_FALSE(shown.Changed(uint64_t{8}));
}

TEST(SdlRedraw, EveryByteAndItsPlaceCountInTheDigest) {
  // A blinking frame changes one colour byte of one vertex: that must show.
  unsigned char frame[64] = {};
  platform::sdl::Digest base;
  base.Add(frame, sizeof frame);
  for (size_t i = 0; i < sizeof frame; ++i) {
    frame[i] ^= 1;
    platform::sdl::Digest d;
    d.Add(frame, sizeof frame);
    EXPECT_NE(d.Value(), base.Value()) << "byte " << i;
    frame[i] ^= 1;
  }
  // The same bytes split differently between two lists are the same frame;
  // swapped lists are not.
  platform::sdl::Digest split;
  split.Add(frame, 10);
  split.Add(frame + 10, sizeof frame - 10);
  EXPECT_EQ(split.Value(), base.Value());
  const unsigned char a[2] = {1, 2}, b[2] = {3, 4};
  platform::sdl::Digest ab, ba;
  ab.Add(a, 2), ab.Add(b, 2);
  ba.Add(b, 2), ba.Add(a, 2);
  EXPECT_NE(ab.Value(), ba.Value());
}

}  // namespace
