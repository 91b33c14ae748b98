/*
 * Pins the exact number stream of Random from two sides: the values it returns and the seed it
 * leaves in the shared RandomGenerator. Every draw changes that seed, so each test sets it before
 * drawing. A draw replaces the seed with seed * 134775813 + 1 modulo 2^32, then returns the upper
 * 32 bits of the new seed times the bound.
 */
#include <gtest/gtest.h>

#include "game/random.h"

namespace {

using game::Random;

TEST(Random, FirstDrawsFromTheStartSeed) {
  game::SetRandSeed(game::kStartRandSeed);
  const int32_t expected[] = {11, 34, 41, 64, 91, 95};
  for (int32_t e : expected) EXPECT_EQ(Random(100), e);
  EXPECT_EQ(game::RandomGenerator.RandSeed, -204413979);
}

TEST(Random, SeedStepAndUpperBitsOfTheProduct) {
  game::SetRandSeed(0);
  EXPECT_EQ(Random(1000), 0);  // seed 1: 1000 >> 32 is 0
  EXPECT_EQ(game::RandomGenerator.RandSeed, 1);
  game::SetRandSeed(-1);  // 0xFFFFFFFF * 134775813 + 1 wraps to -134775812
  Random(2);
  EXPECT_EQ(game::RandomGenerator.RandSeed, -134775812);
}

TEST(Random, ZeroAndNegativeBoundsStillAdvanceTheSeed) {
  game::SetRandSeed(5963);
  // The comma operator draws before it reads the seed, so this holds the seed one step after 5963.
  const int32_t after_one = (Random(10), game::RandomGenerator.RandSeed);
  game::SetRandSeed(5963);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(game::RandomGenerator.RandSeed, after_one);
  game::SetRandSeed(5963);
  // -1 is 0xFFFFFFFF unsigned: the upper bits of seed * (2^32 - 1).
  const uint32_t seed = static_cast<uint32_t>(after_one);
  const uint32_t want = static_cast<uint32_t>((uint64_t{seed} * 0xFFFFFFFFull) >> 32);
  EXPECT_EQ(Random(-1), static_cast<int32_t>(want));
  EXPECT_EQ(game::RandomGenerator.RandSeed, after_one);
}

TEST(Random, StaysBelowTheBound) {
  game::SetRandSeed(5963);
  for (int i = 0; i < 10000; ++i) {
    const int32_t v = Random(7);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
  }
}

}  // namespace
