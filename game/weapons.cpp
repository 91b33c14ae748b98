#include "game/weapons.h"

#include <algorithm>

#include "game/ball_prog.h"
#include "game/beams.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/particles.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/ship.h"
#include "media/blit.h"
#include "media/sound.h"

namespace game {

PowerUpStateTable PowerUpState;
WeaponItemsTable WeaponItems;

namespace {

// Sounds.
constexpr int kSeKick = 10, kSeFire = 14, kSeMoreItems = 16, kSeRecall = 18, kSeAuras = 19;
constexpr int kClipRecall = 2, kClipFire = 3;
constexpr int32_t kKickVolumeOffset = -50;
// Items up to this kind (rings, bursts) fire with the beam sound.
constexpr int32_t kFireSoundLastKind = 83;
// Up to this stage frame A is silent and recalls nothing.
constexpr int32_t kQuietUntilFrame = 220;
// Up to this one items do not charge.
constexpr int32_t kChargeStartFrame = 200;
// The whole screen flashes when an item fires.
constexpr int32_t kFireFlashFrames = 3;
// The player's beam, traced four ways from the power ball.
constexpr int32_t kPlayerBeamKind = 1;
constexpr int32_t kBeamTrace = 1;
// Aura particles, removed before any weapon fires.
constexpr int32_t kAuraKind = 4;
constexpr int32_t kAuraLastSlot = 540;
// The ring weapon: a damaging ring and a harmless companion per ball.
constexpr int32_t kDamagingRingR0 = 4, kCompanionRingR0 = 1, kWeaponRingSpeed = 3;
constexpr int32_t kDamagingRingInner = 254, kCompanionRingInner = 250, kWeaponRingOutline = 252;
// The gauge: a bar from y 381 up by the charge, never above 259, drawn
// only once the left panel has slid in.
constexpr int32_t kGaugeLeft = 50, kGaugeRight = 60, kGaugeBottom = 381, kGaugeHighestTop = 259;
constexpr int32_t kGaugeColourA = 254, kGaugeColourB = 251;
constexpr int32_t kReadyIconFrame = 180;
constexpr int32_t kDisplaySheet = 0;

struct Sprite {
  int32_t x, y, l, t, r, b;
};
constexpr Sprite kFullMark = {62, 230, 206, 416, 235, 462};
constexpr Sprite kRingsIcon = {21, 409, 488, 286, 536, 317};
constexpr Sprite kBurstsIcon = {23, 409, 491, 320, 533, 352};
constexpr Sprite kAurasIcon = {23, 409, 491, 354, 533, 387};

void Blt(const Sprite& s) { media::BltSprite(kDisplaySheet, s.x, s.y, s.l, s.t, s.r, s.b, media::kBlitColourKeyed); }

bool ShipDestroyed() { return PlayCounters.ShipDestroyedCounter > 0; }
bool BallsOut() { return PlayCounters.OutOfBallsCounter > 0; }
bool StageClearing() { return ScrollState.StageClearCounter > 0; }

void SetRequest(int32_t volume_offset) {
  media::SoundRequest.SeVolumeOffset = volume_offset;
  media::SetPanFromX(ShipState.ShipX);
}

void RemoveAllAuras() {
  auto& pp = ParticlePool;
  for (int32_t s = 1; s <= kAuraLastSlot; ++s)
    if (pp.Kind[s] == kAuraKind) pp.Kind[s] = 0;
}

void PressA() {
  auto& ship = ShipState;
  ship.ShipY += kShipKickY;
  ship.ShipPrevY += kShipKickY;
  ship.ShipRecoil = kShipKickRecoil;
  for (int32_t i = 1; i <= kMaxBalls; ++i)
    if (BallTable.Active[i] == 1) BallTable.PowerShotWindow[i] = kPowerShotWindow;
  SetRequest(kKickVolumeOffset);
  if (FrameClock.StageFrame > kQuietUntilFrame && !ShipDestroyed() && !BallsOut()) media::PlaySe(kSeKick);
}

// Takes the first item out of the queue; the rest move up one place.
void ShiftQueue() {
  auto& wi = WeaponItems;
  const int32_t old_count = std::min(wi.ItemCount, kWeaponItemPlaces);
  for (int32_t p = 2; p <= old_count; ++p) {
    wi.ItemKind[p - 1] = wi.ItemKind[p];
    wi.ItemX[p - 1] = wi.ItemX[p];
    wi.ItemY[p - 1] = wi.ItemY[p];
  }
  if (old_count >= 1) wi.ItemKind[old_count] = 0;
  wi.ItemCount = old_count - 1;
}

void PressB() {
  auto& wi = WeaponItems;
  auto& pu = PowerUpState;
  int32_t c = wi.ItemCharge;
  // While the power ball has charges and time, B fires its beams and the
  // item waits.
  if (pu.PowerBallCharges > 0 && pu.PowerBallTimer > 0 && !StageClearing()) {
    c = 0;
    --pu.PowerBallCharges;
    SetRequest(0);
    media::PlaySe(kSeFire);
    pu.PowerBallBeamTimer = kPowerBallBeamFrames;
  }
  if (c > kItemMinCharge && wi.ItemCount > 0 && !ShipDestroyed() && !BallsOut() && !StageClearing()) {
    media::PlayVoiceClip(kClipFire);
    ScreenFlash.FlashTimer252 = kFireFlashFrames;
    const int32_t first = wi.ItemKind[1];
    SetRequest(0);
    if (first <= kFireSoundLastKind) media::PlaySe(kSeFire);
    SetRequest(0);
    if (first == kItemAuras) media::PlaySe(kSeAuras);
    wi.WeaponToFire = first;
    wi.WeaponLevel = wi.ItemCharge;
    wi.ItemCharge = 0;
    ShiftQueue();
    SetRequest(0);
    if (wi.ItemCount > 0) media::PlaySe(kSeMoreItems);
  }
}

void RecallBalls() {
  auto& b = BallTable;
  auto& in = InputState;
  auto& pu = PowerUpState;
  if (in.FireHoldCounter <= kRecallHoldFrames || ShipDestroyed() || BallsOut() ||
      FrameClock.StageFrame <= kQuietUntilFrame || pu.RecallStock <= 0)
    return;
  bool recalled = false;
  for (int32_t i = 1; i <= kMaxBalls; ++i) {
    if (b.State[i] == kBallReturning || b.Active[i] != 1 || b.Y[i] >= kRecallLowestY) continue;
    media::SoundRequest.SeVolumeOffset = 0;
    media::PlaySe(kSeRecall);
    b.State[i] = kBallReturning;
    media::PlayVoiceClip(kClipRecall);
    in.FireHoldCounter = 0;
    recalled = true;
  }
  // One recall however many balls came back.
  if (recalled) --pu.RecallStock;
}

}  // namespace

void MarkPowerBallBeams() {
  auto& pu = PowerUpState;
  if (pu.PowerBallBeamTimer <= 0) return;
  --pu.PowerBallBeamTimer;
  // A power-ball capsule taken by a weapon with no ball in play leaves the
  // weapon's hit value here: the beams then have no ball to come from.
  const int32_t i = pu.PowerBallIndex;
  if (!IsBallInPlay(i)) return;
  BeamAttack(BallTable.X[i] + ShipState.ViewOffsetX, BallTable.Y[i], kPlayerBeamKind, kBeamTrace);
}

void HandleButtons() {
  auto& in = InputState;
  auto& wi = WeaponItems;
  auto& pu = PowerUpState;
  // Button A: each press kicks once; holding it counts toward a recall.
  if (in.ButtonA == 1) {
    ++in.FireHoldCounter;
    if (in.ButtonALatch == 0) {
      PressA();
      in.ButtonALatch = 1;
    }
  }
  // The power ball's time runs down.
  if (pu.PowerBallTimer > 0) --pu.PowerBallTimer;
  // Button B.
  if (in.ButtonB == 1 && in.ButtonBLatch == 0) {
    PressB();
    in.ButtonBLatch = 1;
  }
  // Only the first item charges.
  if (FrameClock.StageFrame > kChargeStartFrame && wi.ItemCount > 0)
    wi.ItemCharge = std::min(wi.ItemCharge + 1, kItemFullCharge);
  // Button A let go: the hold count and its latch reset.
  if (in.ButtonA == 0) {
    in.FireHoldCounter = 0;
    in.ButtonALatch = 0;
  }
  // A long enough hold recalls the balls.
  RecallBalls();
  // Button B let go: its latch resets.
  if (in.ButtonB == 0) in.ButtonBLatch = 0;
}

void FireWeaponItem() {
  auto& wi = WeaponItems;
  const auto& b = BallTable;
  if (wi.WeaponToFire <= 0) return;
  const int32_t level = wi.WeaponLevel;
  switch (wi.WeaponToFire) {
    case kItemRings:
      RemoveAllAuras();
      for (int32_t i = 1; i <= kMaxBalls; ++i) {
        if (b.Active[i] != 1) continue;
        SpawnRing(b.X[i], b.Y[i], kDamagingRingR0, kWeaponRingSpeed, level / 2, kDamagingRingInner,
                  kWeaponRingOutline, kRingDamaging);
        SpawnRing(b.X[i], b.Y[i], kCompanionRingR0, kWeaponRingSpeed, level / 2, kCompanionRingInner,
                  kWeaponRingOutline, kRingHarmless);
      }
      break;
    case kItemBursts:
      RemoveAllAuras();
      for (int32_t i = 1; i <= kMaxBalls; ++i)
        if (b.Active[i] == 1) SpawnBurst(b.X[i], b.Y[i], level, 1);
      BurstState.BurstActive = 1;
      break;
    case kItemAuras:
      RemoveAllAuras();
      for (int32_t i = 1; i <= kMaxBalls; ++i)
        if (b.Active[i] == 1) SpawnBallAura(i);
      BurstState.BurstActive = 1;
      break;
    default:
      break;
  }
  wi.WeaponToFire = 0;
}

void DrawChargeGauge() {
  const auto& wi = WeaponItems;
  const auto& fc = FrameClock;
  const int32_t top = std::max(kGaugeBottom - wi.ItemCharge, kGaugeHighestTop);
  if (HudState.HudSlide[0] == 0 && wi.ItemCharge > 0) {
    media::FillRectClipped(kGaugeLeft, top, kGaugeRight, kGaugeBottom, fc.Cycle2 == 1 ? kGaugeColourA : kGaugeColourB);
    if (fc.Cycle4 >= 2 && wi.ItemCharge >= kItemFullCharge) Blt(kFullMark);
  }
  if (fc.StageFrame > kReadyIconFrame && wi.ItemCharge >= kItemFullCharge) {
    switch (wi.ItemKind[1]) {
      case kItemRings: Blt(kRingsIcon); break;
      case kItemBursts: Blt(kBurstsIcon); break;
      case kItemAuras: Blt(kAurasIcon); break;
      default: break;
    }
  }
}

}  // namespace game
