// Tables computed once at start-up that make movement integer arithmetic:
// direction steps, circle points, fixed random wobble and the dot stencils;
// with the angle between two points and the integer absolute value.
#pragma once
#include <cstdint>

namespace game {

constexpr int kDirAngles = 401;      // 0..400 reserved
constexpr int kDirFilledAngles = 366;  // 0..365 filled, the rest stays 0
constexpr int kDirSpeeds = 101;      // speed index 0..100
constexpr int kCircleSteps = 721;    // half-degree steps 0..720
constexpr int kCircleRadii = 101;    // radius index 0..100, 6 pixels a unit
constexpr int kRandomTableSize = 256;
constexpr int kStencil6Size = 6;
constexpr int kStencil7Size = 7;

// Per-frame x and y steps of something moving at speed s (pixels a frame)
// in direction a (degrees, 0 right, 90 up): DirDX[a][s], DirDY[a][s].
struct DirectionTablesTable {
  int8_t DirDX[kDirAngles][kDirSpeeds] = {};
  int8_t DirDY[kDirAngles][kDirSpeeds] = {};
};
extern DirectionTablesTable DirectionTables;

// Offsets from a circle's centre of its point at k/2 degrees for radius r:
// CircleDX[k][r], CircleDY[k][r]; k = 0 lies straight below the centre.
struct CircleTablesTable {
  int16_t CircleDX[kCircleSteps][kCircleRadii] = {};
  int16_t CircleDY[kCircleSteps][kCircleRadii] = {};
};
extern CircleTablesTable CircleTables;

// Fixed random numbers for the beams' wobble, the same in every run:
// RandA -3..2, RandB -100..99, RandC -50..49.
struct RandomTablesTable {
  int32_t RandA[kRandomTableSize] = {};
  int32_t RandB[kRandomTableSize] = {};
  int32_t RandC[kRandomTableSize] = {};
};
extern RandomTablesTable RandomTables;

// Cell values of the dot stencils.
constexpr uint8_t kStencilClear = 0, kStencilOutline = 1, kStencilCore = 2;

// The looks of rings, particles and bullets, [row][column] from the top.
struct DotStencilsTable {
  uint8_t Stencil6[kStencil6Size][kStencil6Size] = {};
  uint8_t Stencil7[kStencil7Size][kStencil7Size] = {};
};
extern DotStencilsTable DotStencils;

// Draws the 768 numbers of RandomTables from the generator, index by index
// (A, B, C, then the next index). Start-up calls it right after seeding.
void BuildRandomTables();
// Fills DirectionTables (the same result every call).
void BuildStepTables();
void BuildDotStencils();
void BuildCircleTables();

// Direction from point 1 toward point 2, 0..359 (0 right, 90 up).
int32_t AngleTo(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The per-frame steps of a direction and speed; outside the tables nothing
// moves (0), so a stray angle or speed can never read past them.
int32_t StepX(int32_t angle, int32_t speed);
int32_t StepY(int32_t angle, int32_t speed);
int32_t AbsInt(int32_t x);

}  // namespace game
