/*
 * Draws numbers from one shared seed that each call advances, so the same seed and the same calls
 * repeat the same numbers.
 */
#include "game/random.h"

namespace game {

RandomGeneratorTable RandomGenerator;

namespace {
constexpr uint32_t kMultiplier = 134775813u;
}  // namespace

void SetRandSeed(int32_t seed) { RandomGenerator.RandSeed = seed; }

int32_t Random(int32_t n) {
  const uint32_t seed = static_cast<uint32_t>(RandomGenerator.RandSeed) * kMultiplier + 1u;
  RandomGenerator.RandSeed = static_cast<int32_t>(seed);
  // The upper half scales the seed to the range: seed 0x80000000 with n 10 gives 5.
  const uint64_t product = uint64_t{seed} * uint64_t{static_cast<uint32_t>(n)};
  return static_cast<int32_t>(static_cast<uint32_t>(product >> 32));
}

}  // namespace game
