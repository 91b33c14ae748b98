// The real back end falls back to the headless one when there is no screen,
// so the program and its tests run on machines without a display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/platform.h"

namespace {

TEST(SdlBackend, AVideoDriverThatShowsNothingMeansHeadless) {
  // SDL's dummy driver initialises fine but has no screen to show windows on.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  platform::Init(platform::BackendKind::Real);
  EXPECT_EQ(platform::Kind(), platform::BackendKind::Headless);
  EXPECT_TRUE(platform::IsHeadless());
  platform::Shutdown();
}

}  // namespace
