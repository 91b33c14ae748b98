// The kinds of character: their numbers, names, where each starts in the
// pool (its draw layer), the sheet and image size it is drawn from and the
// code its body leaves in the terrain grid. Plain constexpr data, so the data
// kit can check its sheet layouts against it without linking the game.
#pragma once
#include <cstdint>

namespace game {

// Character kind numbers as the stage maps and the pool store them.
namespace kind {
inline constexpr int32_t Free = 0;
inline constexpr int32_t SideWallRight = 4;
inline constexpr int32_t BackdropPiece = 5;
inline constexpr int32_t SideWallLeft = 6;
inline constexpr int32_t WallPillar = 11;
inline constexpr int32_t WallBar = 12;
inline constexpr int32_t Block = 13;
inline constexpr int32_t DeflectorLeft = 14;
inline constexpr int32_t SmallBlockA = 15;
inline constexpr int32_t DeflectorRight = 16;
inline constexpr int32_t Stage2Ornament = 17;
inline constexpr int32_t SmallBlockB = 18;
inline constexpr int32_t SmallBlockC = 19;
inline constexpr int32_t Brick = 21;
inline constexpr int32_t Ambusher = 22;
inline constexpr int32_t FallingBrick = 23;
inline constexpr int32_t HardBlock = 24;
inline constexpr int32_t BrickCrate = 25;
inline constexpr int32_t FallingBrickCrate = 26;
inline constexpr int32_t Diver = 31;
inline constexpr int32_t Looper = 32;
inline constexpr int32_t Gunner = 33;
inline constexpr int32_t Rotor = 34;
inline constexpr int32_t Splitter = 35;
inline constexpr int32_t Debris = 36;
inline constexpr int32_t Carrier = 37;
inline constexpr int32_t Bomb = 38;
inline constexpr int32_t Shot = 41;
inline constexpr int32_t HomingShot = 42;  // 42, 43 and 44 are three looks of it
inline constexpr int32_t HomingShotB = 43;
inline constexpr int32_t HomingShotC = 44;
inline constexpr int32_t Orb = 51;  // requests 52, 53, 54 are faster orbs
inline constexpr int32_t OrbFast = 52;
inline constexpr int32_t OrbFaster = 53;
inline constexpr int32_t OrbFastest = 54;
inline constexpr int32_t Cluster = 55;
inline constexpr int32_t WideCluster = 56;
inline constexpr int32_t Satellite = 57;
inline constexpr int32_t BeamPod = 61;
inline constexpr int32_t Core = 62;
inline constexpr int32_t MissilePod = 63;
inline constexpr int32_t BeamEmitterLeft = 64;
inline constexpr int32_t BeamEmitterRight = 65;
inline constexpr int32_t Hatch = 66;
inline constexpr int32_t Missile = 67;
inline constexpr int32_t Walker = 68;
inline constexpr int32_t RingCapsule = 81;
inline constexpr int32_t BurstCapsule = 82;
inline constexpr int32_t BallCapsule = 83;
inline constexpr int32_t AuraCapsule = 84;
inline constexpr int32_t PodCapsule = 85;
inline constexpr int32_t PowerBallCapsule = 86;
inline constexpr int32_t LowCapsuleLike = 87;  // drifts like a capsule, never drawn
inline constexpr int32_t LetterA = 91;
inline constexpr int32_t LetterB = 92;
inline constexpr int32_t LetterC = 93;
inline constexpr int32_t MapCapsuleLike = 94;  // placed by maps, drifts, never drawn
inline constexpr int32_t HelperPod = 95;
inline constexpr int32_t Explosion = 1001;
inline constexpr int32_t TrailPuff = 1002;
}  // namespace kind

// Kinds above this are effects (explosions, puffs) that the bottom-layer
// variant can move under everything else.
inline constexpr int32_t kLastCharacterKind = 1000;
// Spawn variant that puts an effect kind into the bottom layer.
inline constexpr int32_t kBottomLayerVariant = -1;

// One row of the kind catalogue. A row may stand for a run of kinds
// (first..last) that behave alike.
struct KindCatalogueEntry {
  int32_t first, last;
  const char* name;
  bool on_maps;            // stage maps place it
  int32_t start_slot;      // first pool slot searched
  int32_t start_slot_stage4;
  int32_t sheet;           // image surface, -1 when never drawn
  int32_t width, height;   // one image in pixels
  int32_t body_code;       // terrain code of its body, 0 for none
};

inline constexpr int32_t kNoSheet = -1;

// Everything a stage can hold besides balls, boss parts and particles.
inline constexpr KindCatalogueEntry kKindCatalogue[] = {
    {1, 3, "inert kinds", true, 1, 15, kNoSheet, 0, 0, 0},
    {4, 4, "SideWallRight", true, 1, 15, 0, 67, 131, 4},
    {5, 5, "BackdropPiece", true, 1, 1, 0, 76, 71, 0},
    {6, 6, "SideWallLeft", true, 1, 15, 0, 67, 131, 6},
    {7, 10, "inert kinds", true, 1, 15, kNoSheet, 0, 0, 0},
    {11, 11, "WallPillar", true, 50, 50, 0, 67, 131, 11},
    {12, 12, "WallBar", true, 40, 40, 0, 127, 61, 12},
    {13, 13, "Block", true, 70, 70, 0, 74, 66, 13},
    {14, 14, "DeflectorLeft", true, 70, 70, 0, 74, 66, 4},
    {15, 15, "SmallBlockA", true, 70, 70, 0, 43, 41, 13},
    {16, 16, "DeflectorRight", true, 70, 70, 0, 74, 66, 6},
    {17, 17, "Stage2Ornament", true, 1, 1, 0, 50, 76, 0},
    {18, 18, "SmallBlockB", true, 1, 15, 0, 57, 54, 13},
    {19, 19, "SmallBlockC", true, 1, 15, 0, 56, 58, 13},
    {20, 20, "inert kind", false, 1, 15, kNoSheet, 0, 0, 0},
    {21, 21, "Brick", true, 100, 100, 6, 70, 40, 21},
    {22, 22, "Ambusher", true, 140, 140, 6, 70, 57, 22},
    {23, 23, "FallingBrick", true, 140, 140, 6, 70, 49, 23},
    {24, 24, "HardBlock", true, 1, 1, 6, 72, 71, 24},
    {25, 25, "BrickCrate", true, 180, 180, 6, 82, 57, 25},
    {26, 26, "FallingBrickCrate", true, 100, 100, 6, 82, 57, 26},
    {31, 31, "Diver", true, 180, 180, 2, 91, 81, 31},
    {32, 32, "Looper", true, 180, 180, 2, 80, 70, 32},
    {33, 33, "Gunner", true, 180, 180, 2, 70, 80, 33},
    {34, 34, "Rotor", true, 180, 180, 7, 60, 76, 34},
    {35, 35, "Splitter", true, 180, 180, 7, 80, 39, 35},
    {36, 36, "Debris", true, 180, 180, 7, 28, 56, 36},
    {37, 37, "Carrier", true, 130, 130, 7, 316, 122, 37},
    {38, 38, "Bomb", true, 180, 180, 6, 28, 28, 38},
    {41, 41, "Shot", true, 160, 160, 6, 70, 40, 41},
    {42, 42, "HomingShot", true, 160, 160, 6, 38, 38, 42},
    {43, 43, "HomingShot", true, 160, 160, 6, 38, 38, 43},
    {44, 44, "HomingShot", false, 160, 160, 6, 38, 38, 44},
    {51, 54, "Orb", true, 220, 220, 3, 70, 65, 51},
    {55, 55, "Cluster", true, 220, 220, 3, 70, 65, 55},
    {56, 56, "WideCluster", true, 160, 160, 3, 70, 65, 56},
    {57, 57, "Satellite", false, 160, 160, 3, 70, 65, 51},
    {61, 61, "BeamPod", true, 160, 160, 3, 80, 80, 61},
    {62, 62, "Core", true, 100, 100, 3, 63, 54, 62},  // variant 1; its satellites 160
    {63, 63, "MissilePod", true, 100, 100, 3, 60, 53, 63},
    {64, 64, "BeamEmitterLeft", true, 100, 100, 3, 67, 51, 64},
    {65, 65, "BeamEmitterRight", true, 100, 100, 3, 68, 51, 65},
    {66, 66, "Hatch", true, 220, 220, 2, 87, 85, 66},
    {67, 67, "Missile", false, 250, 250, 0, 24, 24, 67},
    {68, 68, "Walker", true, 260, 260, 7, 108, 192, 68},
    {81, 81, "RingCapsule", true, 160, 160, 0, 75, 50, 81},
    {82, 82, "BurstCapsule", true, 160, 160, 0, 75, 50, 82},
    {83, 83, "BallCapsule", true, 160, 160, 0, 49, 57, 83},
    {84, 84, "AuraCapsule", true, 160, 160, 0, 75, 50, 84},
    {85, 85, "PodCapsule", true, 160, 160, 0, 67, 48, 85},
    {86, 86, "PowerBallCapsule", true, 160, 160, 0, 48, 47, 86},
    {87, 87, "capsule-like", false, 80, 80, kNoSheet, 0, 0, 0},
    {88, 90, "capsule-like", false, 160, 160, kNoSheet, 0, 0, 0},
    {91, 91, "LetterA", true, 160, 160, 0, 58, 65, 91},
    {92, 92, "LetterB", true, 160, 160, 0, 57, 65, 92},
    {93, 93, "LetterC", true, 160, 160, 0, 58, 65, 93},
    {94, 94, "capsule-like", true, 160, 160, kNoSheet, 0, 0, 0},
    {95, 95, "HelperPod", false, 160, 160, 0, 35, 28, 0},
    {1001, 1001, "Explosion", false, 230, 230, 1, 69, 69, 0},  // bottom-layer variant: 1
    {1002, 1002, "TrailPuff", false, 230, 230, 1, 69, 69, 0},
};

// The catalogue row of a kind, or null for a kind without behaviour.
constexpr const KindCatalogueEntry* FindKind(int32_t k) {
  for (const auto& e : kKindCatalogue)
    if (k >= e.first && k <= e.last) return &e;
  return nullptr;
}

}  // namespace game
