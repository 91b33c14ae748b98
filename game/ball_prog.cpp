#include "game/ball_prog.h"

namespace game {

BallTableTable BallTable;

void MoveBall(int32_t /*i*/) {}
void DrawBall(int32_t /*x*/, int32_t /*y*/, int32_t /*i*/, int32_t /*mode*/, int32_t /*look*/) {}

}  // namespace game
