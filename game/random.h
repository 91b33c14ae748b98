// The one random generator of the game. Every draw of the play, the set-up
// and the start-up comes from it, so a replayed trace sees the same numbers
// only when the play before it drew the same count.
#pragma once
#include <cstdint>

namespace game {

// Start-up seeds the generator with this, once per run.
constexpr int32_t kStartRandSeed = 5963;

// The generator's seed, advanced by every draw.
struct RandomGeneratorTable {
  int32_t RandSeed = 0;
};
extern RandomGeneratorTable RandomGenerator;

void SetRandSeed(int32_t seed);

// A number below n: seed := seed * 134775813 + 1 (mod 2^32), then the upper
// 32 bits of the 64-bit product of the new seed and n, both unsigned. n is
// taken as unsigned, so n <= 0 still advances the seed (0 gives 0).
int32_t Random(int32_t n);

}  // namespace game
