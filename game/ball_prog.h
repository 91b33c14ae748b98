// The balls: gravity, bounces off walls, blocks and the ship, loss and return.
#pragma once
#include <cstdint>

namespace game {

constexpr int kBallSlots = 101;
constexpr int kMaxBalls = 5;

// Ball states.
constexpr int32_t kBallLaunched = -1;  // drops in from above, passes terrain
constexpr int32_t kBallReturning = 0;  // follows the ship, passes terrain
constexpr int32_t kBallFlying = 1;     // full physics, marked in the hit grid

// Nothing of a ball moves before this stage frame.
constexpr int32_t kBallStartFrame = 200;
// A ball beyond these lines is lost.
constexpr int32_t kBallLossBelowY = 520;
constexpr int32_t kBallLossLeftX = -30, kBallLossRightX = 670;
// Where a lost ball comes back from, and where it waits while the ship is
// destroyed.
constexpr int32_t kBallReturnY = -100;
constexpr int32_t kBallDestroyedY = 550;
// Speed limits after gravity: stages, then the practice stage.
constexpr int32_t kBallMaxDX = 15, kBallMaxDY = 25;
constexpr int32_t kPracticeBallMaxDX = 10, kPracticeBallMaxDY = 15;
constexpr int32_t kPaddleMaxDX = 10;
// What the character hit test sets HitFlag to.
constexpr int32_t kBallHitFlag = 3;
// A fresh press of button A opens this window on every ball.
constexpr int32_t kPowerShotWindow = 5;

// The balls in play, slots 1 to 5; slot 0 and 6 to 100 are never balls.
// X is stored without the view offset (drawn at X + ViewOffsetX), Y is the
// screen y. The character hit test writes DY, PaddleContactHold, HitFlag.
struct BallTableTable {
  int32_t X[kBallSlots] = {}, Y[kBallSlots] = {};
  int32_t Active[kBallSlots] = {};
  int32_t DX[kBallSlots] = {}, DY[kBallSlots] = {};  // pixels a frame, DY down
  int32_t Look[kBallSlots] = {};  // sprite set: 1 when last met at or right of the ship's centre
  int32_t StuckCounter[kBallSlots] = {};
  int32_t AnimFrame[kBallSlots] = {};  // 0..18
  int32_t ZeroDxCounter[kBallSlots] = {};  // paddle bounces in a row that left DX 0
  int32_t PaddleContactHold[kBallSlots] = {};  // frames the paddle bounce is skipped
  int32_t XBounceCooldown[kBallSlots] = {}, YBounceCooldown[kBallSlots] = {};
  int32_t HitFlag[kBallSlots] = {};
  int32_t State[kBallSlots] = {};  // -1 launched from above, 0 returning, 1 flying
  int32_t PowerShotWindow[kBallSlots] = {};
  int32_t PaddleHitTimer[kBallSlots] = {};
  int32_t TrailCounter[kBallSlots] = {};
  int32_t BounceSoundCooldown[kBallSlots] = {};
};
extern BallTableTable BallTable;

// One frame of physics for the active ball i (1..5).
void MoveBall(int32_t i);
// Draws ball i at (x, y) on the screen and, while it is not returning,
// marks it in the hit grid. The frame loop passes 0 for the fourth argument.
void DrawBall(int32_t x, int32_t y, int32_t i, int32_t mode, int32_t look);
// A flying ball at rest at (x, y) in the first free slot; none when five fly.
void AddBall(int32_t x, int32_t y);

// True when i names a ball slot (1..5) that is in play. The power ball's
// index may hold a weapon's hit value; nothing may be fired from it then.
bool IsBallInPlay(int32_t i);

}  // namespace game
