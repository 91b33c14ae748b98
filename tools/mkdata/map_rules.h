// What a stage map may hold. The game draws every character kind from one
// image surface, and each stage fills the surfaces with its own sheets, so a
// kind is only usable on stages whose sheets carry its pictures; before a
// boss, and in the rows fed during the fights and the stage-3 chase, the
// surfaces 2, 3 and 7 hold boss pictures instead. CheckMap applies these
// rules; the data tool refuses to write a map that breaks one, and the tests
// run it over the written files.
#pragma once
#include <cstdint>
#include <string>

namespace mkdata::maps {

constexpr int kMapRows = 1000;
constexpr int kMapCols = 40;
constexpr int kMapBytes = kMapRows * kMapCols + 1;  // plus the spare byte
constexpr int kChecksumFileBytes = 44;
constexpr int kStageCount = 5;  // practice, stages 1 to 4

// A character lives from its row being fed until it has scrolled below the
// play area: fed at y -200, freed past y 680, one row per 16 pixels.
constexpr int kRowsOnScreen = 56;
// Kinds that take pool slots from 100 up compete with the emitters (whose
// beams need slots below 159) and with capsules and enemies above 160; this
// many in one screenful keeps those ranges free.
constexpr int kMaxLowSlotKindsPerScreen = 60;
constexpr int kMaxPooledKindsPerScreen = 120;

// Which image surface a kind is drawn from; -1 for kinds that stage maps may
// not use (inert, never drawn, or spawned only by other characters).
constexpr int SurfaceOfKind(int k) {
  switch (k) {
    case 4: case 5: case 6: case 11: case 12: case 13: case 14: case 15: case 16:
    case 17: case 18: case 19:
    case 81: case 82: case 83: case 84: case 85: case 86: case 91: case 92: case 93:
      return 0;
    case 21: case 22: case 23: case 24: case 25: case 26: case 38: case 41: case 42:
    case 43:
      return 6;
    case 31: case 32: case 33: case 66:
      return 2;
    case 51: case 52: case 53: case 54: case 55: case 56: case 61: case 62: case 63:
    case 64: case 65:
      return 3;
    case 34: case 35: case 36: case 37: case 68:
      return 7;
    default:
      return -1;
  }
}

// Kinds that move on their own, shoot or hurt: kept out of pre-scrolled rows.
constexpr bool IsEnemyKind(int k) {
  return k == 22 || (k >= 31 && k <= 38) || (k >= 41 && k <= 43) || (k >= 51 && k <= 56) ||
         (k >= 61 && k <= 68);
}

// Kinds whose first pool slot is 100 (bricks, falling-brick crates, the
// stage-3 emplacements).
constexpr bool TakesLowSlots(int k) { return k == 21 || k == 26 || (k >= 62 && k <= 65); }
constexpr bool TakesPoolSlots(int k) { return k >= 21; }

// Rows a non-scrolling giant stays in play after it is fed.
constexpr int LifetimeRows(int k) {
  return k == 37 ? 160 : k == 68 ? 90 : kRowsOnScreen;
}

struct StageRules {
  int stage;            // -1 practice, 1 to 4
  const char* file;     // the map file
  const char* source;   // its source under data/maps/
  unsigned surfaces;    // bit s: surface s holds this stage's pictures
  int stop_row;         // scrolling stops here (-1: never)
  int boss_sheet_row;   // from here the boss sheets replace surfaces 2, 3, 7 (-1: none)
  int chase_first, chase_last;  // rows fed again in the stage-3 chase (-1: none)
  int prescroll_rows;   // rows fed before the first frame
  bool carrier, walker, ornament;
};

constexpr unsigned Bits(int a, int b, int c, int d, int e) {
  return (1u << a) | (1u << b) | (1u << c) | (1u << d) | (1u << e);
}

// Surface 3 holds the orb sheet only on stage 3 ("char2.ord"); elsewhere it
// holds the intro craft. Stage 4 keeps whatever surface 7 held before.
inline constexpr StageRules kStages[kStageCount] = {
    {-1, "map_ren.map", "practice.txt", Bits(0, 1, 2, 6, 7), 347, -1, -1, -1, 0, false, false,
     false},
    {1, "map01.map", "stage1.txt", Bits(0, 1, 2, 6, 7), 556, 552, -1, -1, 0, false, false, false},
    {2, "map02.map", "stage2.txt", Bits(0, 1, 2, 6, 7), 740, 734, -1, -1, 11, true, false, true},
    {3, "map03.map", "stage3.txt", Bits(0, 1, 2, 3, 6) | (1u << 7), 640, 634, 640, 710, 11,
     false, true, false},
    {4, "map04.map", "stage4.txt", Bits(0, 1, 2, 6, 6), -1, -1, -1, -1, 11, false, false, false},
};

// The byte sum the game compares a loaded map with: all 40001 bytes as
// unsigned values, wrapping at 2^32.
inline uint32_t MapByteSum(const uint8_t* map) {
  uint32_t sum = 0;
  for (int i = 0; i < kMapBytes; ++i) sum += map[i];
  return sum;
}

// Returns "" when the map keeps every rule of its stage, else the first
// broken rule with its row and column.
inline std::string CheckMap(const uint8_t* map, const StageRules& s) {
  auto where = [&](int r, int c) {
    return " (" + std::string(s.file) + " row " + std::to_string(r) + " column " +
           std::to_string(c) + ", kind " + std::to_string(map[r * kMapCols + c]) + ")";
  };
  if (map[kMapBytes - 1] != 0) return "spare byte is not 0 (" + std::string(s.file) + ")";
  // Rows from which on only surfaces 0, 1 and 6 are safe.
  const int fights_from = s.chase_first >= 0 ? s.chase_first : s.stop_row;
  for (int r = 0; r < kMapRows; ++r) {
    int left_emitters = 0, right_emitters = 0;
    for (int c = 0; c < kMapCols; ++c) {
      const int k = map[r * kMapCols + c];
      if (k == 0) continue;
      const int surface = SurfaceOfKind(k);
      if (surface < 0) return "kind no map may place" + where(r, c);
      if (!(s.surfaces & (1u << surface))) return "kind not on this stage's sheets" + where(r, c);
      if (k == 37 && !s.carrier) return "carrier on a stage without it" + where(r, c);
      if (k == 68 && !s.walker) return "walker on a stage without it" + where(r, c);
      if (k == 17 && !s.ornament) return "stage-2 ornament elsewhere" + where(r, c);
      if (k == 15 && s.ornament) return "small block A shares kind 17's picture" + where(r, c);
      if (r < s.prescroll_rows && IsEnemyKind(k)) return "enemy in a pre-scrolled row" + where(r, c);
      if (s.stop_row >= 0 && r >= s.stop_row && s.chase_first < 0)
        return "row past the stop row" + where(r, c);
      if (s.chase_last >= 0 && r > s.chase_last) return "row past the chase rows" + where(r, c);
      const bool boss_surface = surface == 2 || surface == 3 || surface == 7;
      if (boss_surface && s.boss_sheet_row >= 0 && r + LifetimeRows(k) > s.boss_sheet_row)
        return "boss sheets replace this kind's pictures while it is on screen" + where(r, c);
      if (boss_surface && fights_from >= 0 && r >= fights_from)
        return "kind from a boss surface in a fight row" + where(r, c);
      if (k == 64) ++left_emitters;
      if (k == 65) ++right_emitters;
    }
    if (left_emitters != right_emitters)
      return "beam emitters not in pairs (" + std::string(s.file) + " row " + std::to_string(r) +
             ")";
  }
  // Slot pressure, one screenful at a time.
  for (int top = 0; top + kRowsOnScreen <= kMapRows; ++top) {
    int low = 0, pooled = 0;
    for (int r = top; r < top + kRowsOnScreen; ++r)
      for (int c = 0; c < kMapCols; ++c) {
        const int k = map[r * kMapCols + c];
        // A brick crate bursts into five bricks; a core brings six satellites.
        low += k == 25 ? 5 : TakesLowSlots(k) ? 1 : 0;
        pooled += TakesPoolSlots(k) ? (k == 25 || k == 26 ? 6 : k == 62 ? 7 : 1) : 0;
      }
    if (low > kMaxLowSlotKindsPerScreen)
      return "too many bricks on one screen from row " + std::to_string(top) + " (" + s.file + ")";
    if (pooled > kMaxPooledKindsPerScreen)
      return "too many characters on one screen from row " + std::to_string(top) + " (" + s.file +
             ")";
  }
  return "";
}

}  // namespace mkdata::maps
