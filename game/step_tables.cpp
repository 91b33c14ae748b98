/*
 * Computes lookup tables for directions, circle points, random wobble and dot patterns, and reads
 * the direction ones back as integer steps. Until BuildStepTables has run, StepX and StepY return
 * 0 for every input. BuildRandomTables depends on the generator's state when it is called; the
 * other builders depend on constants alone. AngleTo yields whole degrees that index the direction
 * tables directly.
 */
#include "game/step_tables.h"

#include <cmath>
#include <cstring>

#include "game/random.h"

namespace game {

DirectionTablesTable DirectionTables;
CircleTablesTable CircleTables;
RandomTablesTable RandomTables;
DotStencilsTable DotStencils;

namespace {

// The tables were built with this short pi; traces replay against them, so
// it must stay. AngleTo uses the longer one.
constexpr long double kTablePi = 3.14159L;
constexpr long double kAnglePi = 3.1415926535L;

constexpr uint8_t kStencil6[kStencil6Size][kStencil6Size] = {
    {0, 1, 1, 1, 1, 0}, {1, 2, 2, 2, 2, 1}, {1, 2, 2, 2, 2, 1},
    {1, 2, 2, 2, 2, 1}, {1, 2, 2, 2, 2, 1}, {0, 1, 1, 1, 1, 0},
};
constexpr uint8_t kStencil7[kStencil7Size][kStencil7Size] = {
    {0, 0, 1, 1, 1, 0, 0}, {0, 1, 2, 2, 2, 1, 0}, {1, 2, 2, 2, 2, 2, 1}, {1, 2, 2, 2, 2, 2, 1},
    {1, 2, 2, 2, 2, 2, 1}, {0, 1, 2, 2, 2, 1, 0}, {0, 0, 1, 1, 1, 0, 0},
};

// The extended product goes through single precision first, then to the
// nearest integer with halves to even (the default rounding mode).
int8_t StepOf(long double product) {
  // 2.5 becomes 2 and 3.5 becomes 4. Speeds end at 100, so the result fits int8_t.
  const float single = static_cast<float>(product);
  return static_cast<int8_t>(std::nearbyint(single));
}

}  // namespace

void BuildRandomTables() {
  auto& t = RandomTables;
  for (int i = 0; i < kRandomTableSize; ++i) {
    t.RandA[i] = Random(6) - 3;
    t.RandB[i] = Random(200) - 100;
    t.RandC[i] = Random(100) - 50;
  }
}

void BuildStepTables() {
  auto& t = DirectionTables;
  for (int s = 0; s < kDirSpeeds; ++s) {
    for (int a = 0; a < kDirFilledAngles; ++a) {
      // The 90 added makes angle 0 point right: DX = s, DY = 0. Angle 90 gives DY = -s, up on a
      // screen whose y grows downward.
      const long double rad = static_cast<long double>(a + 90) * kTablePi / 180.0L;
      t.DirDX[a][s] = StepOf(sinl(rad) * static_cast<long double>(s));
      t.DirDY[a][s] = StepOf(cosl(rad) * static_cast<long double>(s));
    }
  }
}

void BuildDotStencils() {
  std::memcpy(DotStencils.Stencil6, kStencil6, sizeof kStencil6);
  std::memcpy(DotStencils.Stencil7, kStencil7, sizeof kStencil7);
}

void BuildCircleTables() {
  auto& t = CircleTables;
  for (int r = 0; r < kCircleRadii; ++r) {
    for (int k = 0; k < kCircleSteps; ++k) {
      const long double u = static_cast<long double>(k) * kTablePi / 180.0L / 2.0L;
      const long double rr = static_cast<long double>(r);
      // Truncation and the short pi both show: k = 180, r = 1 gives just under 6 and is stored as
      // 5.
      t.CircleDX[k][r] = static_cast<int16_t>(truncl(sinl(u) * rr * 6.0L));
      t.CircleDY[k][r] = static_cast<int16_t>(truncl(cosl(u) * rr * 6.0L));
    }
  }
}

int32_t StepX(int32_t angle, int32_t speed) {
  // Angles 366 to 400 pass this check but read unfilled entries, so they also give 0.
  if (angle < 0 || angle >= kDirAngles || speed < 0 || speed >= kDirSpeeds) return 0;
  return DirectionTables.DirDX[angle][speed];
}

int32_t StepY(int32_t angle, int32_t speed) {
  if (angle < 0 || angle >= kDirAngles || speed < 0 || speed >= kDirSpeeds) return 0;
  return DirectionTables.DirDY[angle][speed];
}

int32_t AngleTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const long double dx = (static_cast<long double>(x1) - static_cast<long double>(x2)) / 2.0L;
  long double dy = (static_cast<long double>(y1) - static_cast<long double>(y2)) / 2.0L;
  const bool dy_negative = dy < 0.0L;
  // Avoids dividing by zero on a level line; two equal points come out as 90.
  if (dy == 0.0L) dy = 0.001L;
  long double f = atanl(dx / dy) / (kAnglePi / 180.0L);
  if (f < 0.0L) f += 360.0L;
  // atanl covers only half a turn. For a target 10 left and 10 below, -45 becomes 315, then 495,
  // then 585, and the remainder is 225.
  if (dy_negative) f += 180.0L;
  const long long whole = std::llrint(f + 90.0L);
  return static_cast<int32_t>(whole % 360);
}

// Through unsigned arithmetic so the most negative value wraps to itself
// instead of overflowing.
int32_t AbsInt(int32_t x) { return x >= 0 ? x : static_cast<int32_t>(0u - static_cast<uint32_t>(x)); }

}  // namespace game
