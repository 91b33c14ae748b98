#include "game/boss01.h"

#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/step_tables.h"
#include "media/blit.h"
#include "media/music.h"
#include "media/sound.h"
#include "media/surfaces.h"
#include "platform/surface.h"

namespace game {

namespace {

// The entries of BossState this boss uses.
constexpr int kSelf = 0;    // Phase and the movement state
constexpr int kFrame = 1;   // the frame around the core
constexpr int kShell = 2;   // the shell; its sub-state and picture frame
constexpr int kCore = 3;    // the core, the boss's reference point; its drift
constexpr int kHatch = 4;   // the hatch below
constexpr int kArmed = 5;   // State: the hatch is armed
constexpr int kHatchShotCycle = 5, kVolleyCycle = 6, kLooseCalls = 7, kPhaseCalls = 8, kFallingShellTick = 9,
              kVolleysFired = 10, kFanFrames = 11, kCoreHits = kBossDeathStepEntry;

// Movement states of State[0]: pinned by the developer view, descending,
// opening, fighting.
constexpr int32_t kPinned = -1, kDescending = 0, kOpening = 1, kFighting = 2;
// Sub-states of the shell while fighting.
constexpr int32_t kShellClosing = 1, kShellClosed = 2, kShellOpening = 3, kShellOpen = 4;
// The hatch: attached, knocked loose and falling, gone.
constexpr int32_t kHatchAttached = 0, kHatchLoose = 1, kHatchGone = 2;

// Keypad directions of the drift.
constexpr int32_t kLeft = 4, kRight = 6, kDown = 2, kUp = 8;

// Shell picture frames: 1 closed to 8 open; none to show.
constexpr int32_t kNoShellFrame = 0, kShellShut = 1, kShellWide = 8, kShellArmsAfter = 4;

// The developer boss view pins the parts here.
constexpr int32_t kPinX = 320, kPinCoreY = 50, kPinFrameY = 100, kPinShellY = 350, kPinHatchY = 250;

// Timing, in frames (update) or hit calls (hit routine).
constexpr int32_t kHatchShotCycleLast = 150, kHatchShotsWithin = 30;
constexpr int32_t kVolleyCycleLast = 70, kVolleyAt = 5, kBrickVolleys = 5;
constexpr int32_t kHomingEvery = 50;
constexpr int32_t kFanEvery = 50, kFanMinY = 30;
constexpr int32_t kDescentEndY = 170, kOpenAtY = 150, kFightAtY = 110;
constexpr int32_t kShellStepFrames = 1, kShellClosedFrames = 30, kShellOpenFrames = 100;
constexpr int32_t kDriftChoiceFrames = 100;
constexpr int32_t kSwingTopY = 0, kSwingBottomY = 150, kLowSwingTopY = 100, kLowSwingBottomY = 300;
constexpr int32_t kFallStep = 2, kShellFallLimit = 600, kHatchOutY = 500, kHatchGoneY = 550;
constexpr int32_t kLooseHitCalls = 20, kPhaseHitCalls = 100, kCoreHitsToKill = 5;
constexpr int32_t kHatchPoints = 5000, kDeathPoints = 50000;
constexpr int32_t kShotVisibleY = -100;  // the hatch shot's sound only below this

// Sounds.
constexpr int kSeVolley = 7, kSeShellOpen = 8, kSeFan = 13, kSeBlast = 14, kSeBurst = 15, kSeShot = 22;

// Sprites on image surface 2 (inclusive rectangles) and where they are drawn
// relative to their part.
constexpr int32_t kPartsSurface = 2;
struct Sprite {
  int32_t l, t, r, b;
};
constexpr Sprite kFrameSprite{111, 1, 325, 136};
constexpr int32_t kFrameDrawDX = -107, kFrameDrawDY = -17;
constexpr Sprite kCoreSprite{5, 2, 103, 89};
constexpr int32_t kCoreDrawDX = -49, kCoreDrawDY = -43;
constexpr Sprite kHatchSprite{4, 98, 106, 142};
constexpr Sprite kHatchArmedSprite[2] = {{4, 144, 106, 187}, {4, 188, 106, 231}};
constexpr int32_t kHatchArmedSecondFrom = 4;  // Cycle8 from which the second look shows
constexpr int32_t kHatchDrawDX = -51, kHatchDrawDY = 55;
// The shell's current frame on the work surface, 319 by 239 pixels.
constexpr int32_t kShellW = 319, kShellH = 239;
constexpr int32_t kShellDrawDX = -155, kShellDrawDY = -10;
// Surfaces of shell frames 1..4 and 5..8: one quarter of the sheet each.
constexpr int32_t kShellSheetA = 3, kShellSheetB = 7;

// Terrain marks: top-left relative to the part, extra columns and rows.
constexpr int32_t kFrameMarkDX = -42, kFrameMarkDY = 3, kFrameMarkCols = 11, kFrameMarkRows = 10;
constexpr int32_t kCoreMarkDX = -41, kCoreMarkDY = -33, kCoreMarkCols = 11, kCoreMarkRows = 4;
constexpr int32_t kHatchMarkDX = -43, kHatchMarkDY = 63, kHatchMarkCols = 11, kHatchMarkRows = 4;
// The shell outline: every 8th pixel of the picture, 40 by 30 samples, each
// a 2 by 2 cell block.
constexpr int32_t kSampleStep = 8, kSampleCols = 40, kSampleRows = 30;
constexpr int32_t kOutlineDX = -155, kOutlineDY = -18;

// Where the hatch fires and bursts from, relative to the hatch.
constexpr int32_t kMuzzleDX = 1, kMuzzleDY = 65;
constexpr int32_t kBrickDX = 2, kBrickDY = 108;
// The frame's homing-shot guns and its burst point, relative to the frame.
constexpr int32_t kGunLeftDX = -49, kGunRightDX = 54, kGunSparkDY = 122, kGunShotDY = 117;
constexpr int32_t kFrameBurstDX = -14, kFrameBurstAboutDX = 1, kFrameBurstDY = 65;

BossStateTable& B() { return BossState; }
int32_t V() { return ShipState.ViewOffsetX; }

void Draw(const Sprite& s, int32_t x, int32_t y) {
  media::BltSprite(kPartsSurface, x, y, s.l, s.t, s.r, s.b, media::kBlitColourKeyed);
}

// An explosion with a random offset of -spread/2 .. spread/2 - 1 about
// (x, y), the y offset drawn first.
void ExplosionAbout(int32_t x, int32_t y, int32_t spread, int32_t param) {
  const int32_t dy = Random(spread) - spread / 2;
  const int32_t dx = Random(spread) - spread / 2;
  SpawnCharacter(kind::Explosion, x + dx, y + dy, param, 1);
}

// The hatch's and the frame's burst: an explosion at `at`, four more about
// `about`, sparks at `at` and the burst sound panned by `pan_x`.
void PartBurst(int32_t at_x, int32_t about_x, int32_t y, int32_t pan_x) {
  SpawnCharacter(kind::Explosion, at_x, y, 0, 1);
  for (int32_t param : {2, 1, 2, 1}) ExplosionAbout(about_x, y, 30, param);
  SpawnSparks(at_x, y, -1, -1, 5, 249, 249, 30, 60);
  media::PlaySeAt(kSeBurst, pan_x);
}

void HatchBurst() {
  auto& b = B();
  const int32_t x = b.X[kHatch] + kMuzzleDX;
  PartBurst(x, x, b.Y[kHatch] + kMuzzleDY, b.X[kHatch]);
}

void FrameBurst() {
  auto& b = B();
  PartBurst(b.X[kFrame] + kFrameBurstDX, b.X[kFrame] + kFrameBurstAboutDX, b.Y[kFrame] + kFrameBurstDY,
            b.X[kFrame]);
}

void Attack() {
  auto& b = B();
  const auto& fc = FrameClock;
  // Hatch shots: a burst of falling shots at the start of every 151 frames.
  if (++b.Count[kHatchShotCycle] > kHatchShotCycleLast) b.Count[kHatchShotCycle] = 0;
  if (fc.Cycle8 == 1 && b.Count[kHatchShotCycle] < kHatchShotsWithin && b.Aux[kShell] == kShellShut &&
      b.State[kHatch] <= kHatchLoose) {
    if (b.Y[kHatch] > kShotVisibleY) media::PlaySeAt(kSeShot, b.X[kCore]);
    SpawnCharacter(kind::Shot, b.X[kHatch] + kMuzzleDX, b.Y[kHatch] + kMuzzleDY, 0, 5);
  }
  // Volleys of the open shell: falling bricks first, then spreads of shots.
  if (++b.Count[kVolleyCycle] > kVolleyCycleLast) b.Count[kVolleyCycle] = 0;
  if (b.Aux[kShell] == kShellWide - 1) b.Count[kVolleyCycle] = 0;
  if (b.Count[kVolleyCycle] == kVolleyAt && b.Aux[kShell] == kShellWide && b.State[kHatch] <= kHatchLoose) {
    if (++b.Count[kVolleysFired] <= kBrickVolleys) {
      media::PlaySeAt(kSeVolley, b.X[kHatch]);
      constexpr int32_t kBricks[5][2] = {{-10, 3}, {-5, 3}, {0, 2}, {5, 3}, {10, 3}};
      for (const auto& p : kBricks)
        SpawnCharacter(kind::FallingBrick, b.X[kHatch] + kBrickDX, b.Y[kHatch] + kBrickDY, p[0], p[1]);
    } else {
      media::PlaySeAt(kSeShot, b.X[kCore]);
      for (int32_t v : {6, 7, 5}) SpawnCharacter(kind::Shot, b.X[kHatch] + kMuzzleDX, b.Y[kHatch] + kMuzzleDY, 0, v);
    }
  }
  // A homing pair from the frame's guns once the hatch is gone or the shell.
  const int32_t phase = b.Phase[kSelf];
  if (fc.StageFrame % kHomingEvery == 0 &&
      ((b.State[kHatch] == kHatchGone && phase == kBoss1Whole) || phase == kBoss1ShellGone)) {
    for (int32_t dx : {kGunLeftDX, kGunRightDX})
      SpawnSparks(b.X[kFrame] + dx, b.Y[kFrame] + kGunSparkDY, -1, -1, 3, 253, 249, 20, 40);
    for (int32_t dx : {kGunLeftDX, kGunRightDX})
      SpawnCharacter(kind::HomingShot, b.X[kFrame] + dx, b.Y[kFrame] + kGunShotDY, 1, 1);
  }
  // The bare core fires aimed fans of five lines.
  if (phase == kBoss1FrameGone) {
    ++b.Count[kFanFrames];
    if (b.Count[kFanFrames] >= kFanEvery && b.Y[kCore] > kFanMinY) {
      b.Count[kFanFrames] = 0;
      const int32_t a = AngleTo(b.X[kCore], b.Y[kCore], ShipState.ShipX, ShipState.ShipY);
      const int32_t angles[5] = {(a - 40 + 360) % 360, (a - 20 + 360) % 360, a, (a + 20) % 360, (a + 40) % 360};
      for (int32_t angle : angles) FireBullets(b.X[kCore] + V(), b.Y[kCore], angle, 13, 20, kBulletWallCrossing);
      media::PlaySeAt(kSeFan, b.X[kCore]);
    }
  }
}

// The shell's steps while fighting, each sub-state seeing what the one
// before it left.
void StepShell() {
  auto& b = B();
  const bool whole = b.Phase[kSelf] == kBoss1Whole;
  auto& sub = b.State[kShell];
  auto& frame = b.Aux[kShell];
  auto& since = b.Count[kShell];
  if (sub == kShellClosing && since > kShellStepFrames && whole) {
    since = 0;
    if (b.State[kHatch] > kHatchAttached) sub = kShellOpening;  // a loose hatch keeps it open
    if (b.State[kHatch] == kHatchAttached) --frame;
    if (frame < kShellShut) {
      frame = kShellShut;
      sub = kShellClosed;
    }
  }
  if (sub == kShellClosed && since > kShellClosedFrames) sub = kShellOpening;
  if (sub == kShellOpening && since > kShellStepFrames && whole) {
    since = 0;
    if (++frame > kShellWide) {
      frame = kShellWide;
      if (b.State[kHatch] == kHatchAttached) sub = kShellOpen;
    }
  }
  if (sub == kShellOpen && since > kShellOpenFrames) sub = kShellClosing;
}

// The descent: the shell shut until the core is down at 170; from 150 on
// the opening follows, on the next frame.
int32_t Descend() {
  auto& b = B();
  int32_t f = kNoShellFrame;
  if (b.Y[kCore] < kDescentEndY) {
    f = kShellShut;
    ++b.Y[kCore];
  }
  if (b.Y[kCore] >= kOpenAtY) b.State[kSelf] = kOpening;
  return f;
}

// The shell opens as the core rises after the ship; at 110 the fight begins.
int32_t Open() {
  auto& b = B();
  const int32_t ship_x = ShipState.ShipX;
  const int32_t f = b.Aux[kShell];
  if (++b.Count[kShell] > kShellStepFrames) {
    b.Count[kShell] = 0;
    ++b.Aux[kShell];
  }
  if (b.Aux[kShell] > kShellArmsAfter && b.State[kArmed] == 0) {
    b.State[kArmed] = 1;
    media::SoundRequest.SeVolumeOffset = 0;
    media::PlaySe(kSeShellOpen);
  }
  if (b.Aux[kShell] > kShellWide) b.Aux[kShell] = kShellWide;
  if (ship_x < b.X[kCore]) --b.X[kCore];
  if (ship_x > b.X[kCore]) ++b.X[kCore];
  --b.Y[kCore];
  if (b.Y[kCore] <= kFightAtY) {
    b.State[kSelf] = kFighting;
    b.State[kShell] = kShellClosing;
  }
  return f;
}

// The fight: the shell works, the core drifts after the ship and swings up
// and down. phase is the boss's phase as the frame's movement began.
int32_t Fight(int32_t phase) {
  auto& b = B();
  const int32_t ship_x = ShipState.ShipX;
  const int32_t f = b.Aux[kShell];
  ++b.Count[kShell];
  StepShell();
  // Drift after the ship, choosing a side every 101 frames.
  if (++b.Timer[kCore] > kDriftChoiceFrames) {
    b.Timer[kCore] = 0;
    if (b.X[kCore] > ship_x) b.DirX[kCore] = kLeft;
    if (b.X[kCore] < ship_x) b.DirX[kCore] = kRight;
  }
  if (phase <= kBoss1FrameGone) {
    if (b.DirX[kCore] == kLeft) --b.X[kCore];
    if (b.DirX[kCore] == kRight) ++b.X[kCore];
  }
  // Swing up and down: higher while the frame holds, lower once it is gone.
  auto& dir_y = b.DirY[kCore];
  const int32_t y = b.Y[kCore];
  if (y < kSwingTopY) dir_y = kDown;
  if (phase == kBoss1FrameGone && y < kLowSwingTopY) dir_y = kDown;
  if (y > kSwingBottomY && phase <= kBoss1ShellGone) dir_y = kUp;
  if (y > kLowSwingBottomY && phase == kBoss1FrameGone) dir_y = kUp;
  if (phase <= kBoss1FrameGone) {
    if (dir_y == kUp || dir_y == 0) --b.Y[kCore];
    if (dir_y == kDown) ++b.Y[kCore];
  }
  return f;
}

// Movement of the core; returns the shell frame to show (0 for none). The
// two hand-overs differ on purpose: a descent that ends leaves the opening
// to the next frame, while an opening that ends fights in the same frame
// (and shows the fight's shell frame). Pinned by the developer view, the
// core does not move.
int32_t Move() {
  auto& b = B();
  const int32_t phase = b.Phase[kSelf];
  if (b.State[kSelf] == kDescending) return Descend();
  int32_t f = kNoShellFrame;
  if (b.State[kSelf] == kOpening) f = Open();
  if (b.State[kSelf] == kFighting) f = Fight(phase);
  return f;
}

// The frame, the shell and the hatch follow the core until they fall away.
void FollowCore() {
  auto& b = B();
  const int32_t phase = b.Phase[kSelf];
  if (phase <= kBoss1ShellGone) {
    b.X[kFrame] = b.X[kCore];
    b.Y[kFrame] = b.Y[kCore];
  } else {
    b.Y[kFrame] += kFallStep;
  }
  if (phase == kBoss1Whole) {
    b.X[kShell] = b.X[kCore];
    b.Y[kShell] = b.Y[kCore];
  } else if (phase >= kBoss1ShellGone) {
    b.Y[kShell] += kFallStep;
    if (b.Y[kShell] > kShellFallLimit) b.Y[kShell] = kShellFallLimit;
  }
  if (b.State[kHatch] == kHatchAttached) {
    b.X[kHatch] = b.X[kCore];
    b.Y[kHatch] = b.Y[kCore];
  } else if (b.State[kHatch] == kHatchLoose) {
    b.Y[kHatch] += kFallStep;
    if (b.Y[kHatch] > kHatchOutY) {
      b.State[kHatch] = kHatchGone;
      b.Y[kHatch] = kHatchGoneY;
    }
  }
}

// Copies shell frame f (1..8) onto the work surface, opaque.
void CopyShellFrame(int32_t f) {
  auto& ss = media::SpriteSurfaces;
  const int32_t q = (f - 1) % 4;
  platform::Surface8* src = media::SurfaceByIndex(f <= 4 ? kShellSheetA : kShellSheetB);
  if (src == nullptr || !ss.WorkSurface) return;
  const int32_t l = (q % 2) * (kShellW + 1), t = (q / 2) * (kShellH + 1);
  platform::BltFast(*ss.WorkSurface, 0, 0, *src, {l, t, l + kShellW, t + kShellH}, false);
}

// The shell's solid outline, sampled from its picture on the work surface,
// so the balls bounce on its visible shape as it opens and closes.
void MarkShellOutline() {
  auto& b = B();
  platform::Surface8* work = media::SpriteSurfaces.WorkSurface.get();
  if (work == nullptr) return;
  const uint8_t* bits = media::LockWithRetries(*work, media::kLockRetries);
  if (bits == nullptr) return;  // no outline this frame
  const int32_t pitch = work->Pitch();
  media::SpriteSurfaces.LockPitch = pitch;
  const int32_t x0 = b.X[kShell] + kOutlineDX + V(), y0 = b.Y[kShell] + kOutlineDY;
  for (int32_t i = 0; i < kSampleCols; ++i)
    for (int32_t j = 0; j < kSampleRows; ++j)
      if (bits[static_cast<int64_t>(kSampleStep * j) * pitch + kSampleStep * i] != 0)
        MarkTerrainCellsKeep(x0 + kSampleStep * i, y0 + kSampleStep * j, 1, 1, kBoss1ShellCode);
  work->Unlock();
}

void DrawParts(int32_t f) {
  auto& b = B();
  const int32_t phase = b.Phase[kSelf];
  const int32_t v = V();
  const bool blink_on = FrameClock.Cycle2 == 1;
  // The frame: solid once the hatch is loose; it blinks as it falls.
  if (phase <= kBoss1ShellGone) {
    Draw(kFrameSprite, b.X[kFrame] + kFrameDrawDX + v, b.Y[kFrame] + kFrameDrawDY);
    if (b.State[kHatch] >= kHatchLoose)
      MarkTerrainCellsKeep(b.X[kFrame] + kFrameMarkDX + v, b.Y[kFrame] + kFrameMarkDY, kFrameMarkCols,
                           kFrameMarkRows, kBoss1FrameCode);
  } else if (blink_on) {
    Draw(kFrameSprite, b.X[kFrame] + kFrameDrawDX + v, b.Y[kFrame] + kFrameDrawDY);
  }
  // The shell's frame of this frame; with none the work surface keeps the last.
  if (f >= kShellShut && f <= kShellWide) CopyShellFrame(f);
  // Its outline and picture while whole; it blinks as it falls.
  if (phase <= kBoss1Whole) MarkShellOutline();
  if (phase <= kBoss1Whole || blink_on)
    media::BltSprite(media::kWorkSurfaceIndex, b.X[kShell] + kShellDrawDX + v, b.Y[kShell] + kShellDrawDY, 0, 0,
                     kShellW - 1, kShellH - 1, media::kBlitColourKeyed);
  // The core, until it dies.
  if (phase <= kBoss1FrameGone) {
    Draw(kCoreSprite, b.X[kCore] + kCoreDrawDX + v, b.Y[kCore] + kCoreDrawDY);
    MarkTerrainCellsKeep(b.X[kCore] + kCoreMarkDX + v, b.Y[kCore] + kCoreMarkDY, kCoreMarkCols, kCoreMarkRows,
                         kBoss1CoreCode);
  }
}

// Explosions, sparks, a blast and the burst sound where the core was hit.
void CoreHitBurst() {
  auto& b = B();
  const int32_t x = b.X[kCore], y = b.Y[kCore];
  SpawnCharacter(kind::Explosion, x, y, 0, 1);
  ExplosionAbout(x, y, 30, 2);
  ExplosionAbout(x, y, 30, 1);
  SpawnSparks(x, y, -1, -1, 5, 255, 251, 40, 20);
  const int32_t dx = Random(50) - 25;
  const int32_t dy = Random(50) - 25;
  DrawBossBlast(x + dx - 40, y + dy - 40);
  media::PlaySeAt(kSeBurst, x);
}

void Kill() {
  auto& b = B();
  for (int32_t slot = kFirstParticle; slot <= kBulletLast; ++slot) ParticlePool.Kind[slot] = kParticleFree;
  b.Phase[kSelf] = kBoss1Dying;
  ScrollState.StageClearCounter = 1;
  media::MediaPlayer1.Close();
  SpawnRing(b.X[kCore], b.Y[kCore], 1, 4, 100, 253, 252, kRingHarmless);
  SpawnRing(b.X[kCore], b.Y[kCore], 1, 5, 100, 251, 250, kRingHarmless);
  b.Count[kCoreHits] = 0;
  ScreenFlash.FlashTimer255 = 5;
  media::PlaySeAt(kSeBlast, 320);
}

}  // namespace

void UpdateBoss1() {
  auto& b = B();
  if (b.Phase[kSelf] == 0) b.Phase[kSelf] = kBoss1Whole;
  const bool pinned = DeveloperState.BossTest == 1;
  if (pinned) {
    b.X[kCore] = kPinX;
    b.Y[kCore] = kPinCoreY;
    b.State[kSelf] = kPinned;
    b.X[kFrame] = kPinX;
    b.Y[kFrame] = kPinFrameY;
    b.X[kShell] = kPinX;
    b.Y[kShell] = kPinShellY;
    b.X[kHatch] = kPinX;
    b.Y[kHatch] = kPinHatchY;
  }
  Attack();
  const int32_t f = Move();
  if (!pinned) FollowCore();
  DrawParts(f);
}

void DrawBoss1Hatch() {
  auto& b = B();
  if (b.State[kHatch] >= kHatchGone) return;
  const Sprite& look = b.State[kArmed] == 0 ? kHatchSprite
                                            : kHatchArmedSprite[FrameClock.Cycle8 < kHatchArmedSecondFrom ? 0 : 1];
  const int32_t v = V();
  Draw(look, b.X[kHatch] + kHatchDrawDX + v, b.Y[kHatch] + kHatchDrawDY);
  MarkTerrainCellsKeep(b.X[kHatch] + kHatchMarkDX + v, b.Y[kHatch] + kHatchMarkDY, kHatchMarkCols, kHatchMarkRows,
                       kBoss1HatchCode);
}

void HitBoss1(int32_t code, int32_t /*ball*/) {
  auto& b = B();
  // Nothing counts or reacts while the ship is being destroyed.
  if (PlayCounters.ShipDestroyedCounter > 0) return;
  if (b.State[kHatch] == kHatchLoose) ++b.Count[kLooseCalls];
  // The loose hatch is destroyed by a later hit.
  if (code == kBoss1HatchCode && b.State[kHatch] == kHatchLoose && b.Count[kLooseCalls] > kLooseHitCalls) {
    b.State[kHatch] = kHatchGone;
    AddScoreWithPopup(b.X[kHatch] + kMuzzleDX, b.Y[kHatch] + kMuzzleDY, kHatchPoints, kScoreShown);
    HatchBurst();
    ScreenFlash.FlashTimer252 = 5;
  }
  // An armed hatch is knocked loose.
  if (code == kBoss1HatchCode && b.State[kHatch] == kHatchAttached && b.State[kArmed] == 1) {
    b.State[kHatch] = kHatchLoose;
    HatchBurst();
    ScreenFlash.FlashTimer252 = 5;
  }
  // A hit on the hatch during the descent opens the boss at once.
  if (code == kBoss1HatchCode && b.State[kSelf] == kDescending) {
    b.State[kSelf] = kOpening;
    b.State[kArmed] = 1;
    const int32_t x = b.X[kHatch] + kMuzzleDX, y = b.Y[kHatch] + kMuzzleDY;
    SpawnCharacter(kind::Explosion, x, y, 0, 1);
    ExplosionAbout(x, y, 30, 2);
    ExplosionAbout(x, y, 30, 1);
    SpawnSparks(x, y, -1, -1, 5, 249, 249, 30, 60);
    media::PlaySeAt(kSeBurst, b.X[kHatch]);
    AddScoreWithPopup(b.X[kHatch], b.Y[kHatch], kHatchPoints, kScoreShown);
    ScreenFlash.FlashTimer252 = 5;
  }
  // Once the hatch is loose, a frame hit after 100 calls drops the shell.
  if (b.Phase[kSelf] == kBoss1Whole && b.State[kHatch] >= kHatchLoose) {
    if (++b.Count[kPhaseCalls] > kPhaseHitCalls && code == kBoss1FrameCode) {
      b.Phase[kSelf] = kBoss1ShellGone;
      FrameBurst();
      ScreenFlash.FlashTimer252 = 5;
      b.Count[kPhaseCalls] = 0;
    }
  }
  // The falling shell closes one frame every second call.
  if (b.Phase[kSelf] >= kBoss1ShellGone) {
    if (++b.Count[kFallingShellTick] > 1) b.Count[kFallingShellTick] = 0;
    if (b.Count[kFallingShellTick] == 0 && --b.Aux[kShell] < kShellShut) b.Aux[kShell] = kShellShut;
  }
  // A frame or core hit after 100 more calls drops the frame.
  if (b.Phase[kSelf] == kBoss1ShellGone && b.State[kHatch] >= kHatchLoose) {
    if (++b.Count[kPhaseCalls] > kPhaseHitCalls && (code == kBoss1FrameCode || code == kBoss1CoreCode)) {
      b.Phase[kSelf] = kBoss1FrameGone;
      FrameBurst();
      ScreenFlash.FlashTimer252 = 5;
      b.Count[kPhaseCalls] = 0;
    }
  }
  // The bare core dies of its fifth hit.
  if (b.Phase[kSelf] == kBoss1FrameGone) {
    if (code == kBoss1CoreCode) {
      ++b.Count[kCoreHits];
      CoreHitBurst();
    }
    if (b.Count[kCoreHits] >= kCoreHitsToKill) Kill();
  }
  if (b.Phase[kSelf] == kBoss1Dying) BossDeathStep(b.X[kCore], b.Y[kCore], kDeathPoints);
}

}  // namespace game
