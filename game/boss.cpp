#include "game/boss.h"

#include "game/boss01.h"
#include "game/boss02.h"
#include "game/boss03.h"
#include "game/chr_prog.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "media/blit.h"
#include "media/music.h"
#include "media/sound.h"

namespace game {

BossStateTable BossState;

const char* const kBossWarningText = "PRECAUTION!!";

namespace {

constexpr int32_t kCentreX = 320;  // pan of the sounds that belong to no part
constexpr int kWarningSe = 12, kDeathBlastSe = 14, kDeathRumbleSe = 15;

// The death sequence's bands, in colour 251 across the screen.
constexpr int32_t kBandColour = 251;
constexpr int32_t kBandSteps = 20;
constexpr int32_t kScreenRight = 639;

// Steps of the death sequence that do something once.
constexpr int32_t kFirstRingsStep = 15, kFirstVolleyStep = 45, kSecondVolleyStep = 75, kBlastStep = 90,
                  kPointsStep = 98, kClearFieldStep = 99;

// The blast picture on image surface 1, one per Cycle4 phase 1..4 (inclusive).
constexpr int32_t kBlastSurface = 1;
constexpr int32_t kBlastSize = 80;
constexpr int32_t kBlastTop = 288, kBlastBottom = 367;
constexpr int32_t kBlastLeft[4] = {282, 363, 444, 525};

}  // namespace

bool BossActive() {
  const auto& ss = ScrollState;
  const bool test = DeveloperState.BossTest == 1;
  switch (ss.Stage) {
    case 1: return ss.MapRow > kBossRowStage1 || test;
    case 2: return ss.MapRow > kBossRowStage2 || test;
    case 3: return ss.MapRow > kBossRowStage3 || test;
    default: return false;
  }
}

namespace {

// The boss's first frame warns once, as soon as music is on and neither the
// ship's destruction nor the out-of-balls sequence runs.
void CheckBossWarning() {
  auto& ss = ScrollState;
  const auto& pc = PlayCounters;
  if (ss.BossWarned != 0 || media::SoundRequest.BgmOff != 0 || pc.ShipDestroyedCounter != 0 ||
      pc.OutOfBallsCounter != 0)
    return;
  media::SoundRequest.SeVolumeOffset = 0;
  media::SetPanFromX(kCentreX);
  media::PlaySe(kWarningSe);
  SetMessage(kBossWarningSlot, kBossWarningText, kBossWarningX, kBossWarningY, kBossWarningFrames);
  media::PlayMusic(media::kMusicBoss);
  ss.BossWarned = 1;
}

// Two harmless rings about the centre, inner and outline colours given.
void DeathRings(int32_t x, int32_t y, int32_t speed1, int32_t speed2, int32_t inner1, int32_t outline1,
                int32_t inner2, int32_t outline2) {
  constexpr int32_t kStartRadius = 1, kEndRadius = 100;
  SpawnRing(x, y, kStartRadius, speed1, kEndRadius, inner1, outline1, kRingHarmless);
  SpawnRing(x, y, kStartRadius, speed2, kEndRadius, inner2, outline2, kRingHarmless);
}

void DeathBlast(int32_t x, int32_t y) {
  media::SetPanFromX(kCentreX);
  media::PlaySe(kDeathBlastSe);
  ScreenFlash.FlashTimer255 = 3;
  DeathRings(x, y, 3, 4, 249, 252, 251, 250);
}

// Every character of kinds 1..99 gives way to three explosions.
void ExplodeEveryCharacter() {
  auto& cp = CharacterPool;
  for (int32_t slot = kFirstCharacterSlot; slot <= kLastCharacterSlot; ++slot) {
    const int32_t k = cp.Kind[slot];
    if (k < 1 || k > 99) continue;
    // The explosions may take the slot just freed, so its place is read first.
    const int32_t cx = cp.X[slot], cy = cp.Y[slot];
    cp.Kind[slot] = kind::Free;
    SpawnCharacter(kind::Explosion, cx, cy, 0, 1);
    for (int32_t param : {1, 2}) {
      const int32_t dy = Random(100) - 50;
      const int32_t dx = Random(100) - 50;
      SpawnCharacter(kind::Explosion, cx + dx, cy + dy, param, 1);
    }
  }
}

}  // namespace

void BossDeathStep(int32_t x, int32_t y, int32_t points) {
  auto& count = BossState.Count[kBossDeathStepEntry];
  const int32_t s = ++count;
  if (s < kBandSteps) {
    const int32_t half = kBandSteps - s;   // the middle band's half height
    const int32_t gap = 80 - 4 * s;        // the outer bands close in
    media::FillRectClipped(0, y - half, kScreenRight, y + half, kBandColour);
    media::FillRectClipped(0, y - gap - half, kScreenRight, y - gap, kBandColour);
    media::FillRectClipped(0, y + gap, kScreenRight, y + gap + half, kBandColour);
  }
  if (s >= kBossDeathSteps) return;
  if (s == kBlastStep) DeathBlast(x, y);
  if (s == kClearFieldStep) ExplodeEveryCharacter();
  if (s == kFirstRingsStep) {
    ScreenFlash.FlashTimer255 = 3;
    DeathRings(x, y, 1, 2, 249, 252, 251, 250);
  }
  if (s == kBlastStep) DeathBlast(x, y);  // a second time: two blasts and four rings
  if (s == kPointsStep) {
    ScreenFlash.FlashTimer255 = 3;
    DeathRings(x, y, 1, 2, 254, 252, 250, 252);
    AddScoreWithPopup(x, y, points, kScoreShown);
  }
  if (FrameClock.Cycle8 == 1) {
    media::PlaySe(kDeathRumbleSe);  // pan and volume as the last play left them
    ScreenFlash.FlashTimer252 = 4;
  }
  if (s == kFirstVolleyStep || s == kSecondVolleyStep) {
    const int32_t first = s == kFirstVolleyStep ? 0 : 15;
    const int32_t vx = x + ShipState.ViewOffsetX;
    for (int32_t k = 0; k < 12; ++k) FireBullets(vx, y, 30 * k + first, 13, 10, kBulletHarmless);
  }
  if (FrameClock.Cycle2 == 1) {
    for (int i = 0; i < 3; ++i) {
      const int32_t dy = Random(150) - 75;
      const int32_t dx = Random(150) - 75;
      SpawnCharacter(kind::Explosion, x + dx, y + dy, 0, 1);
    }
    for (int i = 0; i < 2; ++i) {
      const int32_t dy = Random(50) - 25;
      const int32_t dx = Random(50) - 25;
      SpawnCharacter(kind::Explosion, x + dx, y + dy, 0, 1);
    }
    SpawnSparks(x, y, -1, -1, 5, 255, 251, 80, 20);
    const int32_t dx = Random(200) - 100;
    const int32_t dy = Random(200) - 100;
    DrawBossBlast(x + dx - kBlastSize / 2, y + dy - kBlastSize / 2);
  }
}

void DrawBossBlast(int32_t left, int32_t top) {
  const int32_t phase = FrameClock.Cycle4;
  if (phase < 1 || phase > 4) return;
  const int32_t l = kBlastLeft[phase - 1];
  media::BltSprite(kBlastSurface, left, top, l, kBlastTop, l + kBlastSize - 1, kBlastBottom,
                   media::kBlitColourKeyed);
}

void UpdateBoss() {
  if (!BossActive()) return;
  switch (ScrollState.Stage) {
    case 1: UpdateBoss1(); break;
    case 2: UpdateBoss2(); break;
    case 3: UpdateBoss3(); break;
    default: return;
  }
  CheckBossWarning();
}

void DrawBossTop() {
  if (ScrollState.Stage == 1 && BossActive()) DrawBoss1Hatch();
}

void HitBoss(int32_t code, int32_t ball) {
  if (!BossActive()) return;
  switch (ScrollState.Stage) {
    case 1: HitBoss1(code, ball); break;
    case 2: HitBoss2(code, ball); break;
    case 3: HitBoss3(code, ball); break;
    default: break;
  }
}

}  // namespace game
