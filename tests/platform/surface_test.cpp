/*
 * Checks that a 640-wide surface has a pitch above 640.
 */
#include <gtest/gtest.h>

#include "platform/surface.h"

namespace {

TEST(Surface8, HeadlessPitchIsWiderThanWidth) {
  platform::Surface8 s(640, 480);
  EXPECT_GT(s.Pitch(), 640);
}

}  // namespace
