#include "game/ball_prog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/sound.h"

namespace game {

BallTableTable BallTable;

namespace {

// The balls look ahead in this many sub-steps of their velocity.
constexpr int32_t kSubSteps = 8;
constexpr double kSubStepDivisor = 8.0;
// Cooldowns a bounce starts.
constexpr int32_t kXBounceFrames = 5;
constexpr int32_t kYBounceFrames = 2;
constexpr int32_t kStuckBounceFrames = 5;
constexpr int32_t kBounceSoundFrames = 3;
// Top of the play field: a ball rising above it is turned down at most this fast.
constexpr int32_t kTopEdgeY = 15;
constexpr int32_t kTopEdgeMaxDY = -10;
// Side walls of stage 1 and practice turn balls back until this frame.
constexpr int32_t kSideWallsBallEndFrame = 800;
constexpr int32_t kSideWallReach = 40;
// Floating while the stage clears or the ship is destroyed.
constexpr int32_t kFloatStep = 2;
constexpr int32_t kFloatTopY = -150;
// Stuck escape: frames stuck before it, the search and the push it gives.
constexpr int32_t kStuckFrames = 3;
constexpr int32_t kStuckSearchSteps = 20;
constexpr int32_t kStuckSearchStride = 4;
constexpr int32_t kStuckPush = 8;
constexpr int32_t kStuckSideProbe = 8;
// The returning ball: the band it snaps to the ship in, and its steps.
constexpr int32_t kReturnSnap = 21;
constexpr int32_t kReturnStepX = 16;
// The paddle.
constexpr double kPaddleDamping = 0.6;
constexpr int32_t kPaddleLift = 3;
constexpr int32_t kCentreShotDY = -20;
constexpr int32_t kPowerShotDY = -25;
constexpr int32_t kPushUpDY = -10;
constexpr int32_t kPaddleHitFrames = 4;
constexpr int32_t kZeroDxBounces = 3;
constexpr int32_t kZeroDxKick = 2;
constexpr int32_t kPowerShotTrail = 20;
// Sparks of the paddle, the power shot and the stuck escape.
constexpr int32_t kSparkSpeedRange = 4;  // speeds 3..6
constexpr int32_t kSparkLife = 10;
constexpr int32_t kPaddleSparks = 10;
constexpr int32_t kPowerShotSparks = 30;
// Effects.
constexpr int kSeShot = 1, kSeBounce = 3, kSePaddle = 6, kSeLastBallLost = 17;
constexpr int kClipBallLost = 4;
constexpr int32_t kCentrePanX = 320;
// Aura particles of the balls.
constexpr int32_t kAuraKind = 4;
constexpr int32_t kAuraLastSlot = 540;
// The ball sheet on image surface 1.
constexpr int32_t kBallSurface = 1;
constexpr int32_t kBallFrames = 19;
constexpr int32_t kBallFramesPerRow = 12;
constexpr int32_t kBallSize = 50;
constexpr int32_t kBallLookOffsetY = 100;
constexpr int32_t kHaloOffset = 34;
constexpr int32_t kHaloTop = 213, kHaloBottom = 279;
constexpr int32_t kHalo1Left = 293, kHalo1Right = 359;
constexpr int32_t kHalo2Left = 365, kHalo2Right = 431;
constexpr int32_t kGlowOffset = 40;
constexpr int32_t kGlowLeft = 282, kGlowWidth = 80, kGlowPitch = 81;
constexpr int32_t kGlowTop = 371, kGlowBottom = 451;
constexpr int32_t kGlowFastAbove = 100, kGlowMediumAbove = 50;
// A flying ball marks 6 by 6 hit cells around its centre.
constexpr int32_t kHitMarkOffset = 24;
constexpr int32_t kHitMarkExtra = 5;

bool ShipDestroyed() { return PlayCounters.ShipDestroyedCounter > 0; }
bool StageClearing() { return ScrollState.StageClearCounter > 0; }

// A terrain probe as the balls see it: character bodies are not there.
int32_t Probe(int32_t x, int32_t y) {
  const int32_t v = GetTerrainCell(x, y);
  return v >= 21 && v <= 99 ? 0 : v;
}

void RemoveAuras(int32_t group) {
  auto& pp = ParticlePool;
  for (int32_t s = 1; s <= kAuraLastSlot; ++s)
    if (pp.Kind[s] == kAuraKind && (group == 0 || pp.Group[s] == group)) pp.Kind[s] = 0;
}

void Sparks(int32_t i, int32_t core, int32_t glow, int32_t count) {
  SpawnSparks(BallTable.X[i] + ShipState.ViewOffsetX, BallTable.Y[i], -1, -1, kSparkSpeedRange, core, glow,
              kSparkLife, count);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The frame's bounce requests, gathered before they touch the velocity.
struct Bounce {
  bool flip_x = false, flip_y = false;
  bool left = false, right = false, up = false, down = false;
};

void ReturnToShip(int32_t i) {
  auto& b = BallTable;
  const auto& ship = ShipState;
  InputState.FireHoldCounter = 0;
  // Hover toward the ship's height: each test sees the previous one's result.
  const int32_t near = b.Y[i] < ship.ShipY ? 5 : -5;
  const int32_t far = b.Y[i] < ship.ShipY ? 10 : -10;
  if (b.DY[i] < near) b.DY[i] += 1;
  if (b.DY[i] > near) b.DY[i] -= 1;
  if (b.DY[i] < far) b.DY[i] += 3;
  if (b.DY[i] > far) b.DY[i] -= 3;
  if (b.X[i] + kReturnSnap >= ship.ShipX && b.X[i] - kReturnSnap <= ship.ShipX) {
    b.X[i] = ship.ShipX;
    b.DX[i] = 0;
  }
  if (b.X[i] + kReturnSnap < ship.ShipX) {
    b.X[i] += kReturnStepX;
    b.Y[i] += ScrollState.ScrollSpeed;
    b.DX[i] = b.DY[i] = 0;
  }
  if (b.X[i] - kReturnSnap > ship.ShipX) {
    b.X[i] -= kReturnStepX;
    b.Y[i] += ScrollState.ScrollSpeed;
    b.DX[i] = b.DY[i] = 0;
  }
}

void LoseBall(int32_t i) {
  auto& b = BallTable;
  auto& pc = PlayCounters;
  auto& pu = PowerUpState;
  const bool destroyed = ShipDestroyed();
  if (i == pu.PowerBallIndex) pu.PowerBallCharges = pu.PowerBallTimer = pu.PowerBallBeamTimer = 0;
  if (!destroyed) {
    media::SoundRequest.SeVolumeOffset = 0;
    media::SetPanFromX(kCentrePanX);
    media::PlayVoiceClip(kClipBallLost);
  }
  b.Y[i] = destroyed ? kBallDestroyedY : kBallReturnY;
  b.X[i] = ShipState.ShipX;
  b.DX[i] = 0;
  b.DY[i] = 1;
  b.State[i] = kBallReturning;
  RemoveAuras(i);
  int32_t active = 0;
  for (int32_t k = 1; k <= kMaxBalls; ++k)
    if (b.Active[k] == 1) ++active;
  const bool only = active <= 1;
  if (!only) {
    b.Active[i] = 0;
  } else {
    // A ball put below the loss line while the ship is destroyed is lost
    // again every frame; that must not drain the stock the destruction
    // found.
    if (!destroyed) {
      --pc.BallStock;
      ++pc.BallsLost;
    }
    RemoveAuras(0);
  }
  if (pc.BallStock < 0) b.Active[i] = 0;
  if (only && !destroyed && pc.OutOfBallsCounter == 0) media::PlaySeAt(kSeLastBallLost, b.X[i]);
  InputState.FireHoldCounter = 0;
}

// Looks ahead along the velocity in sub-steps and gathers the bounces.
// px, py end at the last probed position.
void LookAhead(int32_t i, Bounce& bn, int32_t& px, int32_t& py, int32_t& boss_code) {
  auto& b = BallTable;
  const double sx = b.DX[i] / kSubStepDivisor;
  const double sy = b.DY[i] / kSubStepDivisor;
  double fx = b.X[i];
  double fy = b.Y[i] + ScrollState.ScrollSpeed;
  for (int32_t step = 0; step < kSubSteps; ++step) {
    fx += sx;
    fy += sy;
    px = static_cast<int32_t>(std::trunc(fx));
    py = static_cast<int32_t>(std::trunc(fy));
    const int32_t left[3] = {Probe(px - 12, py), Probe(px - 4, py - 2), Probe(px - 4, py + 2)};
    const int32_t right[3] = {Probe(px + 12, py), Probe(px + 4, py - 2), Probe(px + 4, py + 2)};
    const int32_t down[3] = {Probe(px, py + 12), Probe(px - 2, py + 4), Probe(px + 2, py + 4)};
    const int32_t up[3] = {Probe(px, py - 12), Probe(px - 2, py - 4), Probe(px + 2, py - 4)};
    auto boss = [&](const int32_t (&g)[3]) {
      if (g[0] >= kTerrainBossFirst || g[1] >= kTerrainBossFirst || g[2] >= kTerrainBossFirst)
        boss_code = g[0] != 0 ? g[0] : g[1] != 0 ? g[1] : g[2];
    };
    auto reads = [](const int32_t (&g)[3], int32_t code) { return g[0] == code || g[1] == code || g[2] == code; };
    auto solid = [](const int32_t (&g)[3]) { return g[0] > 1 || g[1] > 1 || g[2] > 1; };

    boss(left);
    if (sx <= 0 && reads(left, kFaceRight)) {
      bn.flip_x = bn.right = true;
      b.XBounceCooldown[i] = kXBounceFrames;
      b.YBounceCooldown[i] = 0;
      return;
    }
    if (sx < 0 && !bn.flip_x && b.XBounceCooldown[i] <= 0 && solid(left)) {
      bn.flip_x = true;
      b.XBounceCooldown[i] = kXBounceFrames;
      b.YBounceCooldown[i] = 0;
    }
    boss(right);
    if (sx > 0 && reads(right, kFaceLeft)) {
      bn.flip_x = bn.left = true;
      b.XBounceCooldown[i] = kXBounceFrames;
      b.YBounceCooldown[i] = 0;
      return;
    }
    if (sx > 0 && !bn.flip_x && b.XBounceCooldown[i] <= 0 && solid(right)) {
      bn.flip_x = true;
      b.XBounceCooldown[i] = kXBounceFrames;
      b.YBounceCooldown[i] = 0;
    }
    boss(down);
    if (sy >= 0 && reads(down, kFaceUp)) {
      bn.flip_y = bn.up = true;
      b.YBounceCooldown[i] = kYBounceFrames;
      return;
    }
    if (sy >= 0 && !bn.flip_y && b.YBounceCooldown[i] <= 0 && solid(down)) {
      bn.flip_y = true;
      b.YBounceCooldown[i] = kYBounceFrames;
    }
    boss(up);
    if (sy < 0 && reads(up, kFaceDown)) {
      bn.flip_y = bn.down = true;
      b.YBounceCooldown[i] = kYBounceFrames;
      return;
    }
    if (sy < 0 && !bn.flip_y && b.YBounceCooldown[i] <= 0 && solid(up)) {
      bn.flip_y = true;
      b.YBounceCooldown[i] = kYBounceFrames;
    }
    // A horizontal bounce alone goes on looking; a vertical one ends it.
    if (bn.flip_y) return;
  }
}

void EscapeStuck(int32_t i, Bounce& bn, int32_t px, int32_t py) {
  auto& b = BallTable;
  const int32_t c[3] = {Probe(px, py), Probe(px - kStuckSideProbe, py), Probe(px + kStuckSideProbe, py)};
  if (c[0] == 0 && c[1] == 0 && c[2] == 0) {
    b.StuckCounter[i] = 0;
    return;
  }
  if (!(c[0] > 1 || c[1] > 1 || c[2] > 1) || ShipDestroyed() || StageClearing() || b.State[i] != kBallFlying)
    return;
  if (++b.StuckCounter[i] <= kStuckFrames) return;
  for (int32_t k = 1; k <= kStuckSearchSteps; ++k) {
    const bool below = Probe(px, py + kStuckSearchStride * k) == 0;
    if (below || Probe(px, py - kStuckSearchStride * k) == 0) {
      bn.down = below;
      bn.up = !below;
      b.DY[i] = kStuckPush;
      b.StuckCounter[i] = 0;
      b.YBounceCooldown[i] = kStuckBounceFrames;
      Sparks(i, 254, 254, kPaddleSparks);
      break;
    }
  }
  // Sideways too, whatever the vertical search found.
  for (int32_t k = 1; k <= kStuckSearchSteps; ++k) {
    const bool right = Probe(px + kStuckSearchStride * k, py) == 0;
    if (right || Probe(px - kStuckSearchStride * k, py) == 0) {
      bn.right = right;
      bn.left = !right;
      b.DX[i] = kStuckPush;
      b.StuckCounter[i] = 0;
      b.XBounceCooldown[i] = kStuckBounceFrames;
      Sparks(i, 254, 254, kPaddleSparks);
      break;
    }
  }
}

void PowerShot(int32_t i) {
  auto& b = BallTable;
  b.DY[i] = kPowerShotDY;
  Sparks(i, 255, 251, kPowerShotSparks);
}

void FinishPowerShot(int32_t i) {
  auto& b = BallTable;
  media::PlaySeAt(kSeShot, b.X[i]);
  b.PaddleContactHold[i] = 1;
  b.PowerShotWindow[i] = 0;
  b.TrailCounter[i] = kPowerShotTrail;
}

void PaddleBounce(int32_t i) {
  auto& b = BallTable;
  const auto& ship = ShipState;
  const int32_t off = b.X[i] - ship.ShipX + 1;
  const int32_t depth = std::abs(off) / 4;  // the paddle's top curves down toward its ends
  if (!(b.X[i] >= ship.ShipX - 80 && b.X[i] <= ship.ShipX + 85 && b.Y[i] - depth >= ship.ShipY - 50 &&
        b.Y[i] - depth <= ship.ShipY + 10))
    return;
  b.XBounceCooldown[i] = b.YBounceCooldown[i] = 0;
  if (b.DY[i] >= 0)
    b.DY[i] = ship.ShipVelY - static_cast<int32_t>(std::trunc(b.DY[i] * kPaddleDamping)) - kPaddleLift;
  b.DX[i] = Clamp(static_cast<int32_t>(std::trunc(b.DX[i] * kPaddleDamping)) + off / 4, -kPaddleMaxDX, kPaddleMaxDX);
  b.Look[i] = off < 0 ? 0 : 1;
  b.PaddleContactHold[i] = 0;
  if (b.X[i] >= ship.ShipX - 40 && b.X[i] <= ship.ShipX + 45 && b.Y[i] >= ship.ShipY - 30) b.DY[i] = kCentreShotDY;
  b.State[i] = kBallFlying;
  media::PlaySeAt(kSePaddle, b.X[i]);
  Sparks(i, 255, 251, kPaddleSparks);
  b.TrailCounter[i] = 0;
  if (b.PowerShotWindow[i] > 0) {
    PowerShot(i);
    SpawnCharacter(kind::TrailPuff, b.X[i], b.Y[i], 0, 1);
    FinishPowerShot(i);
  }
  if (b.DX[i] != 0) {
    b.ZeroDxCounter[i] = 0;
  } else if (++b.ZeroDxCounter[i] >= kZeroDxBounces) {
    // Straight up and down for ever would leave nothing to hit.
    b.DX[i] = b.X[i] <= ship.ShipX ? kZeroDxKick : -kZeroDxKick;
    b.ZeroDxCounter[i] = 0;
  }
  b.PaddleHitTimer[i] = kPaddleHitFrames;
  b.XBounceCooldown[i] = b.YBounceCooldown[i] = 0;
}

void ShipContact(int32_t i) {
  auto& b = BallTable;
  const auto& ship = ShipState;
  const int32_t x = b.X[i], y = b.Y[i], sx = ship.ShipX, sy = ship.ShipY;
  // A ball inside the ship's body is pushed out upward, box by box.
  const bool boxes[3] = {x >= sx - 80 && x <= sx + 85 && y >= sy - 15 && y <= sy,
                         x >= sx - 60 && x <= sx + 65 && y >= sy - 15 && y <= sy + 10,
                         x >= sx - 25 && x <= sx + 30 && y >= sy - 10 && y <= sy + 40};
  for (bool inside : boxes) {
    if (!inside) continue;
    b.DY[i] = kPushUpDY;
    b.PaddleContactHold[i] = b.XBounceCooldown[i] = b.YBounceCooldown[i] = 0;
  }
  if (b.PaddleContactHold[i] > 0)
    --b.PaddleContactHold[i];
  else
    PaddleBounce(i);
  // Button A within a few frames after the bounce still counts.
  if (b.PowerShotWindow[i] > 0 && b.PaddleHitTimer[i] > 0) {
    PowerShot(i);
    FinishPowerShot(i);
  }
  if (b.TrailCounter[i] > 0) {
    --b.TrailCounter[i];
    SpawnCharacter(kind::TrailPuff, b.X[i], b.Y[i], 0, 1);
  }
}

}  // namespace

bool IsBallInPlay(int32_t i) { return i >= 1 && i <= kMaxBalls && BallTable.Active[i] == 1; }

void MoveBall(int32_t i) {
  if (i < 1 || i > kMaxBalls) return;
  auto& b = BallTable;
  const auto& ss = ScrollState;
  if (FrameClock.StageFrame < kBallStartFrame) return;

  int32_t px = b.X[i], py = b.Y[i] + ss.ScrollSpeed;
  Bounce bn;
  int32_t boss_code = 0;

  if (b.State[i] == kBallReturning) ReturnToShip(i);
  if (b.Y[i] > kBallLossBelowY || b.X[i] < kBallLossLeftX || b.X[i] > kBallLossRightX) LoseBall(i);
  if (b.Y[i] < kTopEdgeY && b.DY[i] < 0) {
    bn.flip_y = true;
    if (b.DY[i] < kTopEdgeMaxDY) b.DY[i] = kTopEdgeMaxDY;
  }
  if (b.State[i] == kBallFlying) LookAhead(i, bn, px, py, boss_code);
  if (b.XBounceCooldown[i] > 0) --b.XBounceCooldown[i];
  if (b.YBounceCooldown[i] > 0) --b.YBounceCooldown[i];

  // The closing side walls: the sound comes every frame the ball is there.
  if (FrameClock.StageFrame < kSideWallsBallEndFrame && ss.Stage <= 1) {
    if (b.X[i] < SideWalls.LeftWall + kSideWallReach) {
      media::PlaySeAt(kSeBounce, b.X[i]);
      if (b.DX[i] < 0) bn.flip_x = true;
    }
    if (b.X[i] > SideWalls.RightWall - kSideWallReach) {
      media::PlaySeAt(kSeBounce, b.X[i]);
      if (b.DX[i] > 0) bn.flip_x = true;
    }
  }
  if (StageClearing()) bn.flip_x = bn.flip_y = false;

  if (b.BounceSoundCooldown[i] > 0) --b.BounceSoundCooldown[i];
  if (bn.flip_x || bn.flip_y) {
    if (!ShipDestroyed() && !StageClearing() && b.BounceSoundCooldown[i] <= 0) {
      media::PlaySeAt(kSeBounce, b.X[i]);
      b.BounceSoundCooldown[i] = kBounceSoundFrames;
    }
    if (bn.flip_x) b.DX[i] = -b.DX[i];
    if (bn.flip_y) b.DY[i] = -b.DY[i];
  }

  EscapeStuck(i, bn, px, py);

  if (bn.left) b.DX[i] = -std::abs(b.DX[i]);
  if (bn.right) b.DX[i] = std::abs(b.DX[i]);
  if (bn.up) b.DY[i] = -std::abs(b.DY[i]);
  if (bn.down) b.DY[i] = std::abs(b.DY[i]);

  if (ss.Stage > 0) {
    b.DX[i] = Clamp(b.DX[i], -kBallMaxDX, kBallMaxDX);
    b.DY[i] = std::min(b.DY[i] + 1, kBallMaxDY);
  } else if (ss.Stage == -1) {
    b.DX[i] = Clamp(b.DX[i], -kPracticeBallMaxDX, kPracticeBallMaxDX);
    b.DY[i] = std::min(b.DY[i] + 1, kPracticeBallMaxDY);
  }

  const bool frozen = StageClearing() || ShipDestroyed();
  if (!frozen) {
    b.X[i] += b.DX[i];
    b.Y[i] += b.DY[i];
    ShipContact(i);
  } else {
    // The ball floats away while the stage clears or the ship goes down.
    b.Y[i] -= kFloatStep;
    if (b.Y[i] < kFloatTopY) b.Y[i] = kFloatTopY;
  }

  if (b.HitFlag[i] > 0) --b.HitFlag[i];
  // Once per active ball per frame, touched or not: the boss counts calls.
  HitBoss(boss_code, i);
}

void DrawBall(int32_t x, int32_t y, int32_t i, int32_t /*mode*/, int32_t look) {
  if (i < 1 || i > kMaxBalls) return;
  auto& b = BallTable;
  const auto& fc = FrameClock;
  const auto& pu = PowerUpState;
  if (++b.AnimFrame[i] >= kBallFrames) b.AnimFrame[i] = 0;
  const int32_t sx = (b.AnimFrame[i] % kBallFramesPerRow) * kBallSize;
  const int32_t sy = (b.AnimFrame[i] / kBallFramesPerRow) * kBallSize + (look == 1 ? kBallLookOffsetY : 0);
  auto ball = [&] {
    media::BltSprite(kBallSurface, x - kBallSize / 2, y - kBallSize / 2, sx, sy, sx + kBallSize - 1,
                     sy + kBallSize - 1, media::kBlitColourKeyed);
  };
  if (b.State[i] != kBallReturning) ball();
  if (b.State[i] == kBallReturning || StageClearing() || ShipDestroyed()) {
    // A ball that does not play blinks inside an alternating halo.
    if (fc.Cycle2 == 1) {
      ball();
      media::BltSprite(kBallSurface, x - kHaloOffset, y - kHaloOffset, kHalo1Left, kHaloTop, kHalo1Right,
                       kHaloBottom, media::kBlitColourKeyed);
    }
    if (fc.Cycle2 == 2)
      media::BltSprite(kBallSurface, x - kHaloOffset, y - kHaloOffset, kHalo2Left, kHaloTop, kHalo2Right,
                       kHaloBottom, media::kBlitColourKeyed);
  }
  if (pu.PowerBallCharges > 0 && i == pu.PowerBallIndex) {
    // The glow beats faster while more time is left; once the time is up
    // the charges still show with the slowest beat.
    const int32_t c = pu.PowerBallTimer > kGlowFastAbove     ? fc.Cycle4
                      : pu.PowerBallTimer > kGlowMediumAbove ? fc.Cycle3
                                                             : fc.Cycle2;
    const int32_t left = kGlowLeft + kGlowPitch * (c - 1);
    media::BltSprite(kBallSurface, x - kGlowOffset, y - kGlowOffset, left, kGlowTop, left + kGlowWidth - 1,
                     kGlowBottom, media::kBlitColourKeyed);
  }
  if (b.State[i] > 0) MarkHitCells(x - kHitMarkOffset, y - kHitMarkOffset, kHitMarkExtra, kHitMarkExtra, i);
}

void AddBall(int32_t x, int32_t y) {
  auto& b = BallTable;
  for (int32_t i = 1; i <= kMaxBalls; ++i) {
    if (b.Active[i] != 0) continue;
    // Cooldowns, the stuck count and the timers stay as the slot's last
    // ball left them.
    b.Active[i] = 1;
    b.X[i] = x;
    b.Y[i] = y;
    b.DX[i] = b.DY[i] = b.Look[i] = b.AnimFrame[i] = b.ZeroDxCounter[i] = 0;
    b.PaddleContactHold[i] = b.HitFlag[i] = b.PowerShotWindow[i] = b.TrailCounter[i] = 0;
    b.State[i] = kBallFlying;
    return;
  }
}

}  // namespace game
