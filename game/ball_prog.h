// The balls: gravity, bounces off walls, blocks and the ship, loss and return.
#pragma once
#include <cstdint>

namespace game {

constexpr int kBallSlots = 101;
constexpr int kMaxBalls = 5;

// The balls in play, slots 1 to 5 (x without the view offset).
struct BallTableTable {
  int32_t X[kBallSlots] = {}, Y[kBallSlots] = {};
  int32_t Active[kBallSlots] = {};
  int32_t DX[kBallSlots] = {}, DY[kBallSlots] = {};
  int32_t Look[kBallSlots] = {};
  int32_t StuckCounter[kBallSlots] = {};
  int32_t AnimFrame[kBallSlots] = {};
  int32_t ZeroDxCounter[kBallSlots] = {};
  int32_t PaddleContactHold[kBallSlots] = {};
  int32_t XBounceCooldown[kBallSlots] = {}, YBounceCooldown[kBallSlots] = {};
  int32_t HitFlag[kBallSlots] = {};
  int32_t State[kBallSlots] = {};  // -1 launched from above, 0 returning, 1 flying
  int32_t PowerShotWindow[kBallSlots] = {};
  int32_t PaddleHitTimer[kBallSlots] = {};
  int32_t TrailCounter[kBallSlots] = {};
  int32_t BounceSoundCooldown[kBallSlots] = {};
};
extern BallTableTable BallTable;

void MoveBall(int32_t i);
void DrawBall(int32_t x, int32_t y, int32_t i, int32_t mode, int32_t look);

}  // namespace game
