#include "game/chr_prog.h"

#include "game/play_state.h"
#include "game/ship.h"
#include "game/step_tables.h"

namespace game {

CharacterPoolTable CharacterPool;

namespace {

// Speeds of the four orb requests 51 to 54.
constexpr int32_t kOrbSteps[4] = {2, 5, 8, 12};
// A thrown (ballistic) orb keeps its age negative for this long.
constexpr int32_t kBallisticOrbAge = -10;
// Bomb throws by variant 0..5: (DX, DY).
constexpr int32_t kBombThrow[6][2] = {{0, -10}, {-8, -8}, {0, -10}, {8, -8}, {-5, -9}, {5, -9}};
// Straight shots by variant 0..7: (DX, DY); variant 4 keeps the default.
constexpr int32_t kShotSteps[8][2] = {{0, 2}, {0, 3}, {-1, 2}, {1, 2}, {0, 2}, {0, 8}, {-2, 8}, {2, 8}};
// Slow debris by variant 2..6: (DX, DY) of the carrier's shrapnel.
constexpr int32_t kDebrisThrow[5][2] = {{-4, -3}, {0, -3}, {4, -3}, {-2, -3}, {2, -3}};
// A missile's trail point that has not been laid yet.
constexpr int32_t kNoTrailPoint = -999;
constexpr int32_t kSatellitesPerCore = 6;
constexpr int32_t kSatelliteSpacing = 60;  // degrees between satellites

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// The kind-specific set-up of a fresh slot. Each test reads the kind now
// stored, so a kind rewritten by one test is not matched by a later one.
void SetUpKind(int32_t slot, int32_t variant) {
  auto& p = CharacterPool;
  const int32_t param = p.Param[slot];
  if ((p.Kind[slot] == kind::Brick || p.Kind[slot] == kind::FallingBrick) && variant == 3) {
    p.Aux[slot] = param;  // sideways push, 10 px a step
    p.Mode[slot] = 1;
    p.Param[slot] = 0;
  }
  if (p.Kind[slot] == kind::FallingBrick && variant != 3) {
    p.Mode[slot] = variant == 1 ? 1 : variant == 2 ? 2 : 0;
    p.DY[slot] = -2;
  }
  if (p.Kind[slot] == kind::Diver) {
    p.Angle[slot] = AngleTo(p.X[slot], p.Y[slot], ShipState.ShipX, ShipState.ShipY);
    p.Speed[slot] = (slot % 3) * 2 + 5;
    p.Phase[slot] = 3;
  }
  if (p.Kind[slot] == kind::Looper) {
    p.Angle[slot] = 270;
    p.Speed[slot] = (slot % 3) * 2 + 5;
  }
  if (p.Kind[slot] == kind::Gunner && variant == 2) p.Aux2[slot] = 2;
  if (p.Kind[slot] == kind::Rotor) {
    p.Speed[slot] = 1;
    p.Phase[slot] = slot % 10;
  }
  if (p.Kind[slot] == kind::Splitter) {
    p.Speed[slot] = 1;
    if (InRange(variant, 2, 4)) p.Mode[slot] = variant;
  }
  if (p.Kind[slot] == kind::Debris) {
    p.Phase[slot] = slot % 6;
    if (InRange(variant, 2, 6)) {
      p.Mode[slot] = 1;
      p.DX[slot] = kDebrisThrow[variant - 2][0];
      p.DY[slot] = kDebrisThrow[variant - 2][1];
    }
  }
  if (p.Kind[slot] == kind::Bomb && InRange(variant, 0, 5)) {
    p.DX[slot] = kBombThrow[variant][0];
    p.DY[slot] = kBombThrow[variant][1];
  }
  if (p.Kind[slot] == kind::Shot) {
    const int32_t v = InRange(variant, 0, 7) ? variant : 0;
    p.DX[slot] = kShotSteps[v][0];
    p.DY[slot] = kShotSteps[v][1];
  }
  if (InRange(p.Kind[slot], kind::HomingShot, kind::HomingShotC)) {
    if (variant == 2) p.DX[slot] = -4, p.DY[slot] = -4, p.Aux[slot] = 10;
    if (variant == 3) p.DX[slot] = 4, p.DY[slot] = -4, p.Aux[slot] = 10;
    if (variant == 4) p.Aux[slot] = 10;
    if (p.Kind[slot] != kind::HomingShot) p.Aux[slot] = 8;
  }
  if (p.Kind[slot] == kind::HelperPod && (variant == 1 || variant == 2)) p.Mode[slot] = variant;
  if (InRange(p.Kind[slot], kind::Orb, kind::OrbFastest)) {
    p.Aux[slot] = variant;
    p.DX[slot] = p.DY[slot] = kOrbSteps[p.Kind[slot] - kind::Orb];
    if (variant == kOrbBallistic) {
      p.Counter4[slot] = kBallisticOrbAge;
      p.DX[slot] = 0;
    }
    p.Kind[slot] = kind::Orb;
  }
  if (p.Kind[slot] == kind::Cluster) p.DX[slot] = p.DY[slot] = 5;
  if (p.Kind[slot] == kind::WideCluster) p.DX[slot] = p.DY[slot] = 7;
  if (p.Kind[slot] == kind::BeamPod) p.DY[slot] = 1;
  if (p.Kind[slot] == kind::Core && variant == 1) {
    // The satellites search from a higher slot, so they draw over their core.
    for (int32_t v = 2; v < 2 + kSatellitesPerCore; ++v)
      SpawnCharacter(kind::Core, p.X[slot], p.Y[slot], slot, v);
  }
  if (p.Kind[slot] == kind::Core && InRange(variant, 2, 7)) {
    p.Mode[slot] = p.Param[slot];  // the core's slot
    p.Angle[slot] = (variant - 2) * kSatelliteSpacing;
    p.Kind[slot] = kind::Satellite;
  }
  if (p.Kind[slot] == kind::Missile) {
    p.X0[slot] = p.Y0[slot] = kNoTrailPoint;
    p.PartX1[slot] = p.PartY1[slot] = kNoTrailPoint;
    p.PartX2[slot] = p.PartY2[slot] = kNoTrailPoint;
    p.PartX3[slot] = p.PartY3[slot] = kNoTrailPoint;
    p.Angle[slot] = AngleTo(p.X[slot], p.Y[slot], ShipState.ShipX, ShipState.ShipY);
    if (variant == 2 || variant == 3) p.Mode[slot] = variant;
  }
  if (p.Kind[slot] == kind::Walker) {
    p.DX[slot] = 8;
    p.PartX1[slot] = -30, p.PartY1[slot] = -20;
    p.PartX2[slot] = 30, p.PartY2[slot] = -20;
    p.VY100[slot] = 0;
  }
}

}  // namespace

int32_t CharacterStartSlot(int32_t k, int32_t variant) {
  // A chain of tests in a fixed order, each that holds replacing the
  // slot found so far; the order makes the layers and must stay.
  int32_t s = 1;
  if (ScrollState.Stage == 4) s = 15;
  if (k == kind::BackdropPiece) s = 1;
  if (k >= 21) s = 100;
  if (k >= 31) s = 180;
  if (k >= 41) s = 160;
  if (k == kind::Ambusher || k == kind::FallingBrick) s = 140;
  if (k == kind::HardBlock) s = 1;
  if (k == kind::BrickCrate) s = 180;
  if (k == kind::Carrier) s = 130;
  if (InRange(k, 50, 55)) s = 220;
  if (k == kind::Core && variant == 1) s = 100;
  if (InRange(k, kind::MissilePod, kind::BeamEmitterRight)) s = 100;
  if (k == kind::Hatch) s = 220;
  if (k == kind::Missile) s = 250;
  if (k == kind::RingCapsule || k == kind::BurstCapsule || k == kind::BallCapsule ||
      k == kind::PodCapsule || k == kind::PowerBallCapsule)
    s = 160;
  if (k == kind::LowCapsuleLike) s = 80;
  if (k == kind::WallPillar) s = 50;
  if (k == kind::WallBar) s = 40;
  if (InRange(k, kind::Block, kind::DeflectorRight)) s = 70;
  if (k == kind::Stage2Ornament) s = 1;
  if (k == kind::Walker) s = 260;
  if (k > kLastCharacterKind) s = 230;
  if (variant == kBottomLayerVariant && k > kLastCharacterKind) s = 1;
  return s;
}

int32_t SpawnCharacter(int32_t k, int32_t x, int32_t y, int32_t param, int32_t variant) {
  auto& p = CharacterPool;
  // Every brick request counts toward the stage's tally, placed or not.
  if (k == kind::Brick) ++PlayCounters.BricksTotal;

  int32_t slot = 0;
  for (int32_t s = CharacterStartSlot(k, variant); s <= kLastCharacterSlot; ++s) {
    if (p.Kind[s] == kind::Free) {
      slot = s;
      break;
    }
  }
  if (slot == 0) return 0;  // the range is full: dropped without a word

  p.X[slot] = x;
  p.Y[slot] = y;
  p.Param[slot] = param;
  p.Kind[slot] = k;
  p.X0[slot] = x;
  p.Y0[slot] = y;
  p.Counter1[slot] = p.Counter2[slot] = p.Counter3[slot] = p.Counter4[slot] = 0;
  p.Mode[slot] = p.Aux[slot] = p.Aux2[slot] = p.Phase[slot] = 0;
  p.DX[slot] = p.DY[slot] = 0;
  // Angle, Speed, the part points and VY100 are left to each kind, which
  // writes them before it reads them.
  SetUpKind(slot, variant);
  return InRange(k, kind::Orb, kind::OrbFastest) ? slot : 0;
}

void ClearCharacterPool() {
  for (int32_t s = kFirstCharacterSlot; s <= kLastCharacterSlot; ++s) CharacterPool.Kind[s] = kind::Free;
}

}  // namespace game
