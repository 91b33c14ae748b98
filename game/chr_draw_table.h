// What DrawCharacter does for each kind, as data: the image it cuts from
// which sheet and where it puts it, the terrain cells it paints, the box in
// which it touches the ship, how it pushes the ship back and how much it
// hurts. Plain constexpr tables, so the data kit can check its sheets
// against the rectangles without linking the game.
#pragma once
#include <cstdint>

namespace game::chr_draw {

// An inclusive source rectangle on a sheet.
struct SpriteRect {
  int32_t left, top, right, bottom;
  constexpr int32_t Width() const { return right - left + 1; }
  constexpr int32_t Height() const { return bottom - top + 1; }
};

// Which number picks the cell of an animated image.
enum class CellFrom : int32_t {
  Fixed,            // the source rectangle as it stands
  Frame,            // the frame the caller passes
  StageFrame,       // the stage clock
  StageFrameMod11,  // the stage clock mod 11 (shots)
  Phase,            // the slot's Phase (divers, loopers)
};

// What an image does beyond showing its rectangle or cell.
enum class ImageRule : int32_t {
  Plain,
  Stage2Only,      // drawn on stage 2 only
  HardBlockFlash,  // while Mode > 0: alt at alt_at, Mode counts to 2 and back to 0
  Cycle2Pair,      // source when Cycle2 is 1, alt when it is 2
  Cycle8Pair,      // source while Cycle8 < 5, else alt
  HomingCycle4,    // the top comes from kHomingShotTops by Cycle4
  Blinking,        // drawn only while Cycle15 > 3
  HelperPod,       // source in modes 1, 3, 5, alt in 2, 4, 6; glow in 1 and 2
  Walker,          // body, hatch light and two legs (constants below)
  Cluster,         // five orb cells (kClusterCells)
};

inline constexpr int32_t kNoEditorPhase = -1;

// One row of the image table. A cell c of an animation is the source
// rectangle moved by (c mod cells_per_row) * pitch_x and
// (c div cells_per_row) * pitch_y; cells_per_row 0 is one unbroken row.
struct CharacterImage {
  int32_t kind;
  int32_t sheet;
  int32_t at_x, at_y;  // top-left of the image relative to (ScreenX, Y)
  SpriteRect source;   // the rectangle, or cell 0 of an animation
  CellFrom cell_from;
  int32_t cells_per_row;
  int32_t pitch_x, pitch_y;
  ImageRule rule;
  SpriteRect alt;  // the second picture of the two-picture rules
  int32_t alt_at_x, alt_at_y;
  int32_t editor_phase;  // the map editor sets Phase to this first
};

inline constexpr SpriteRect kNoRect{0, 0, -1, -1};

constexpr CharacterImage Fixed(int32_t k, int32_t sheet, int32_t x, int32_t y, SpriteRect r,
                               ImageRule rule = ImageRule::Plain, SpriteRect alt = kNoRect, int32_t ax = 0,
                               int32_t ay = 0) {
  return {k, sheet, x, y, r, CellFrom::Fixed, 0, 0, 0, rule, alt, ax, ay, kNoEditorPhase};
}
// A pair of pixel numbers: a place, a size or a step.
struct XY {
  int32_t x, y;
};

// An animation row, written with designated initializers so it reads as its
// rule: cell c is a size.x by size.y picture whose top-left is
//   first + ((c mod per_row) * step.x, (c div per_row) * step.y),
// per_row 0 meaning one unbroken row (cell c at first.x + c * step.x).
struct Animation {
  int32_t kind;
  int32_t sheet;
  CellFrom from;  // the number that picks the cell
  XY at;          // top-left of the image relative to (ScreenX, Y)
  XY size;        // of one cell
  XY first;       // top-left of cell 0 on the sheet
  int32_t per_row;
  XY step;  // across to the next cell, down to the next row of cells
  int32_t editor_phase = kNoEditorPhase;
};
constexpr CharacterImage Cells(const Animation& a) {
  const SpriteRect cell0{a.first.x, a.first.y, a.first.x + a.size.x - 1, a.first.y + a.size.y - 1};
  return {a.kind,  a.sheet, a.at.x, a.at.y, cell0, a.from, a.per_row, a.step.x, a.step.y, ImageRule::Plain,
          kNoRect, 0,       0,      a.editor_phase};
}
constexpr CharacterImage Special(int32_t k, int32_t sheet, int32_t x, int32_t y, SpriteRect r, ImageRule rule,
                                 SpriteRect alt = kNoRect) {
  return {k, sheet, x, y, r, CellFrom::Fixed, 0, 0, 0, rule, alt, 0, 0, kNoEditorPhase};
}

using CF = CellFrom;
using IR = ImageRule;

// The images, by kind.
inline constexpr CharacterImage kCharacterImages[] = {
    Fixed(5, 0, -40, -40, {306, 5, 381, 75}),
    Fixed(4, 0, -32, -64, {95, 1, 161, 131}),
    Fixed(6, 0, -32, -64, {95, 1, 161, 131}),
    Fixed(11, 0, -32, -64, {95, 1, 161, 131}),
    Fixed(12, 0, -63, -30, {167, 6, 293, 66}),
    Fixed(13, 0, -35, -32, {168, 72, 241, 137}),
    Fixed(14, 0, -35, -32, {168, 72, 241, 137}),
    Fixed(16, 0, -35, -32, {168, 72, 241, 137}),
    Fixed(17, 0, -24, -37, {247, 76, 296, 151}, IR::Stage2Only),
    Fixed(15, 0, -28, -28, {243, 75, 285, 115}),
    Fixed(18, 0, -27, -27, {112, 148, 168, 201}),
    Fixed(19, 0, -27, -27, {190, 144, 245, 201}),
    Cells({.kind = 21, .sheet = 6, .from = CF::Frame, .at = {-35, -20},
           .size = {70, 40}, .first = {0, 0}, .per_row = 9, .step = {70, 40}}),
    Cells({.kind = 22, .sheet = 6, .from = CF::StageFrame, .at = {-35, -30},
           .size = {70, 57}, .first = {0, 160}, .per_row = 9, .step = {70, 0}}),
    Cells({.kind = 23, .sheet = 6, .from = CF::Frame, .at = {-35, -25},
           .size = {70, 49}, .first = {0, 215}, .per_row = 9, .step = {70, 50}}),
    Fixed(24, 6, -35, -35, {564, 319, 635, 389}, IR::HardBlockFlash, {555, 398, 634, 476}, -39, -39),
    Fixed(25, 6, -40, -22, {462, 421, 543, 477}),
    Fixed(26, 6, -40, -22, {372, 421, 453, 477}),
    Cells({.kind = 31, .sheet = 2, .from = CF::Phase, .at = {-45, -40},
           .size = {91, 81}, .first = {0, 0}, .per_row = 0, .step = {90, 0}, .editor_phase = 3}),
    Cells({.kind = 32, .sheet = 2, .from = CF::Phase, .at = {-40, -35},
           .size = {80, 70}, .first = {0, 81}, .per_row = 8, .step = {80, 70}, .editor_phase = 0}),
    Cells({.kind = 33, .sheet = 2, .from = CF::Frame, .at = {-35, -40},
           .size = {70, 80}, .first = {0, 300}, .per_row = 9, .step = {70, 80}}),
    Cells({.kind = 34, .sheet = 7, .from = CF::Frame, .at = {-30, -38},
           .size = {60, 76}, .first = {0, 0}, .per_row = 10, .step = {60, 76}}),
    Cells({.kind = 35, .sheet = 7, .from = CF::Frame, .at = {-40, -16},
           .size = {80, 39}, .first = {0, 152}, .per_row = 8, .step = {80, 40}}),
    Cells({.kind = 36, .sheet = 7, .from = CF::Frame, .at = {-16, -24},
           .size = {28, 56}, .first = {307, 82}, .per_row = 7, .step = {28, 0}}),
    Fixed(37, 7, -157, -60, {324, 234, 639, 355}, IR::Cycle2Pair, {324, 358, 639, 479}, -157, -60),
    Cells({.kind = 38, .sheet = 6, .from = CF::Frame, .at = {-13, -13},
           .size = {28, 28}, .first = {220, 124}, .per_row = 15, .step = {28, 0}}),
    Cells({.kind = 41, .sheet = 6, .from = CF::StageFrameMod11, .at = {-35, -20},
           .size = {70, 40}, .first = {0, 80}, .per_row = 9, .step = {70, 0}}),
    Special(42, 6, -18, -18, {1, 359, 38, 396}, IR::HomingCycle4),
    Special(43, 6, -18, -18, {40, 359, 77, 396}, IR::HomingCycle4),
    Special(44, 6, -18, -18, {79, 359, 116, 396}, IR::HomingCycle4),
    Cells({.kind = 51, .sheet = 3, .from = CF::Frame, .at = {-35, -32},
           .size = {70, 65}, .first = {0, 0}, .per_row = 9, .step = {70, 65}}),
    Cells({.kind = 57, .sheet = 3, .from = CF::Frame, .at = {-35, -32},
           .size = {70, 65}, .first = {0, 0}, .per_row = 9, .step = {70, 65}}),  // a satellite looks like an orb
    Special(55, 3, -35, -32, {0, 0, 69, 64}, IR::Cluster),
    Special(56, 3, -35, -32, {0, 0, 69, 64}, IR::Cluster),
    Cells({.kind = 61, .sheet = 3, .from = CF::Frame, .at = {-40, -40},
           .size = {80, 80}, .first = {0, 261}, .per_row = 8, .step = {80, 80}}),
    Fixed(62, 3, -31, -26, {355, 202, 417, 255}),
    Fixed(63, 3, -30, -26, {428, 202, 487, 254}),
    Fixed(64, 3, -33, -25, {497, 203, 563, 253}),
    Fixed(65, 3, -33, -25, {569, 203, 636, 253}),
    Fixed(66, 2, -33, -25, {431, 386, 517, 470}),
    Cells({.kind = 67, .sheet = 0, .from = CF::Frame, .at = {-12, -12},
           .size = {24, 24}, .first = {312, 107}, .per_row = 0, .step = {25, 0}}),
    Special(68, 7, -53, -95, {421, 240, 528, 431}, IR::Walker),
    Fixed(81, 0, -36, -24, {243, 237, 317, 286}, IR::Cycle8Pair, {319, 237, 393, 286}, -36, -24),
    Fixed(82, 0, -36, -24, {243, 288, 317, 337}, IR::Cycle8Pair, {319, 288, 393, 337}, -36, -24),
    Fixed(83, 0, -22, -23, {244, 413, 292, 469}),
    Fixed(84, 0, -36, -24, {243, 339, 317, 388}, IR::Cycle8Pair, {319, 339, 393, 388}, -36, -24),
    Fixed(85, 0, -33, -23, {441, 0, 507, 47}),
    Fixed(86, 0, -33, -23, {483, 418, 530, 464}),
    Fixed(91, 0, -28, -32, {443, 112, 500, 176}, IR::Blinking),
    Fixed(92, 0, -28, -32, {505, 112, 561, 176}, IR::Blinking),
    Fixed(93, 0, -28, -32, {566, 112, 623, 176}, IR::Blinking),
    Special(95, 0, -17, -13, {515, 0, 549, 27}, IR::HelperPod, {553, 0, 587, 27}),
    Cells({.kind = 1001, .sheet = 1, .from = CF::Frame, .at = {-35, -35},
           .size = {69, 69}, .first = {1, 206}, .per_row = 4, .step = {70, 70}}),
    Cells({.kind = 1002, .sheet = 1, .from = CF::Frame, .at = {-35, -35},
           .size = {69, 69}, .first = {1, 346}, .per_row = 0, .step = {70, 0}}),
};

// Homing shots: the top of their picture by Cycle4 = 1, 2, 3, 4.
inline constexpr int32_t kHomingShotTops[4] = {359, 399, 439, 399};
// Letters show while Cycle15 is above this.
inline constexpr int32_t kLetterShownAfterCycle15 = 3;
// Weapon capsules show their first picture while Cycle8 is below this.
inline constexpr int32_t kCapsuleFirstPictureBelowCycle8 = 5;

// The clusters' five orb cells: (dx, dy) added to the image's place, and the
// orb cell c (left (c mod 9) * 70, top (c div 9) * 65, 70 by 65).
struct ClusterCell {
  int32_t dx, dy, cell;
};
inline constexpr ClusterCell kClusterCells[2][5] = {
    {{-12, -15, 0}, {15, -15, 5}, {-15, 15, 18}, {12, 15, 30}, {0, 0, 12}},  // Cluster (55)
    {{-5, -15, 0}, {15, 0, 5}, {-15, 0, 18}, {5, 15, 30}, {0, 0, 12}},       // WideCluster (56)
};
inline constexpr int32_t kOrbCellsPerRow = 9;
inline constexpr int32_t kOrbCellWidth = 70, kOrbCellHeight = 65;

// The helper pod's glow, from sheet 1, in its flying modes on Cycle2 = 1.
inline constexpr int32_t kPodGlowSheet = 1;
inline constexpr SpriteRect kPodGlow{0, 346, 68, 414};
inline constexpr int32_t kPodGlowAtX = -35, kPodGlowAtY = -35;

// The walker (sheet 7): its body is the table's source; the hatch light
// shows on Cycle2 = 1; each leg is placed at its offset plus the leg point.
inline constexpr SpriteRect kWalkerLight{338, 439, 424, 478};
inline constexpr int32_t kWalkerLightAtX = -40, kWalkerLightAtY = -94;
inline constexpr SpriteRect kWalkerLeftLeg{335, 254, 413, 404};
inline constexpr SpriteRect kWalkerRightLeg{540, 253, 611, 404};
inline constexpr int32_t kWalkerLegAtX = -35, kWalkerLegAtY = -75;
// Where the map editor puts the legs before drawing.
inline constexpr int32_t kEditorLeftLegX = -70, kEditorLeftLegY = 10;
inline constexpr int32_t kEditorRightLegX = 70, kEditorRightLegY = 10;

// ---- Terrain marks and ship contact -------------------------------------

// Mark: MarkTerrainCells (wins over bodies; side faces always win).
// Keep: MarkTerrainCellsKeep (takes empty cells; walls also take bodies).
enum class MarkRule : int32_t { Mark, Keep };
// A mark's code that stands for the kind itself.
inline constexpr int32_t K = -1;

// (x, y) relative to (ScreenX, Y); extra_cols + 1 by extra_rows + 1 cells.
struct CellMark {
  MarkRule rule;
  int32_t x, y, extra_cols, extra_rows, code;
};

// How a touched character sends the ship back toward where it was at the
// start of the frame (ShipPrevX, ShipPrevY):
// W   y := prev + scroll; x := prev + 4 left of the ship, prev - 4 right of it
// Wb  as W, but y := prev - scroll when below the ship, x := prev + 4 also
//     when level with it (blocks 13, 14, 16)
// S8  y := prev + 8 when at or above the ship, else prev - 8; x := prev
//     when not level with it
// R2  y := prev + 2 * scroll when at or above the ship, else prev
// R2X R2, and x := prev when not level with it
// R2b y := prev + 2 * scroll either way; x := prev when not level with it
// Y8  as S8 without the x rule
// FB  y := prev + DY + 2 * scroll when at or above the ship, else
//     prev - DY - scroll (falling bricks)
enum class Push : int32_t { None, W, Wb, S8, R2, R2X, R2b, Y8, FB };

// Which of the ship's contact flags a touch sets.
enum class ContactFlag : int32_t { SideWall, Block };

inline constexpr int32_t kMaxMarksPerKind = 3;

// One row of the contact table. The ship touches the character while it is
// strictly inside (ScreenX +- box_w, Y - box_up .. Y + box_down).
struct CharacterContact {
  int32_t kind;
  int32_t mark_count;
  CellMark marks[kMaxMarksPerKind];
  int32_t box_w, box_up, box_down;
  Push push;
  ContactFlag flag;
  int32_t damage;            // 0: none
  bool consumed_on_contact;  // the shot is spent when it touches the ship
};

using MR = MarkRule;
constexpr CellMark Mark(int32_t x, int32_t y, int32_t c, int32_t r, int32_t code) {
  return {MR::Mark, x, y, c, r, code};
}
constexpr CellMark Keep(int32_t x, int32_t y, int32_t c, int32_t r, int32_t code) {
  return {MR::Keep, x, y, c, r, code};
}
constexpr CharacterContact Touch1(int32_t k, CellMark m, int32_t w, int32_t up, int32_t down, Push push,
                                  int32_t damage, bool consumed = false) {
  return {k, 1, {m, {}, {}}, w, up, down, push, ContactFlag::Block, damage, consumed};
}
constexpr CharacterContact Touch3(int32_t k, int32_t n, CellMark a, CellMark b, CellMark c, int32_t w, int32_t up,
                                  int32_t down, Push push, ContactFlag flag) {
  return {k, n, {a, b, c}, w, up, down, push, flag, 0, false};
}

using CFl = ContactFlag;
inline constexpr CellMark kNoMark{};

// Marks, in the order they are painted, and contact, by kind. Kinds without
// a row paint nothing and never touch the ship.
inline constexpr CharacterContact kCharacterContacts[] = {
    Touch3(4, 2, Mark(-16, -64, 5, 15, 4), Mark(16, -64, 1, 15, 6), kNoMark, 50, 80, 80, Push::W, CFl::SideWall),
    Touch3(6, 2, Mark(-24, -64, 5, 15, 6), Mark(-24, -64, 1, 15, 4), kNoMark, 50, 80, 80, Push::W, CFl::SideWall),
    Touch3(11, 3, Mark(-16, -56, 1, 14, 4), Keep(-8, -56, 2, 14, 11), Mark(8, -56, 1, 14, 6), 50, 80, 80, Push::W,
           CFl::Block),
    Touch3(12, 3, Mark(-64, -24, 15, 2, 8), Keep(-64, -8, 15, 2, 12), Mark(-64, 8, 15, 1, 2), 72, 30, 45, Push::W,
           CFl::Block),
    Touch3(13, 3, Keep(0, 0, 1, 1, 8), Keep(-24, -24, 5, 6, 13), Keep(-32, -8, 7, 1, 13), 40, 40, 40, Push::Wb,
           CFl::Block),
    Touch3(14, 3, Keep(0, 0, 1, 1, 8), Mark(-24, -24, 5, 6, 4), Keep(-32, -8, 7, 1, 13), 40, 40, 40, Push::Wb,
           CFl::Block),
    Touch3(16, 3, Keep(0, 0, 1, 1, 8), Mark(-24, -24, 5, 6, 6), Keep(-32, -8, 7, 1, 13), 40, 40, 40, Push::Wb,
           CFl::Block),
    Touch3(15, 1, Keep(-16, -16, 3, 3, 13), kNoMark, kNoMark, 24, 24, 24, Push::W, CFl::Block),
    Touch3(18, 1, Keep(-16, -16, 3, 3, 13), kNoMark, kNoMark, 24, 24, 24, Push::W, CFl::Block),
    Touch3(19, 1, Keep(-16, -16, 3, 3, 13), kNoMark, kNoMark, 24, 24, 24, Push::W, CFl::Block),
    Touch1(21, Keep(-32, -16, 7, 3, K), 55, 25, 25, Push::R2X, 10),
    Touch1(22, Keep(-32, -16, 7, 4, K), 55, 35, 35, Push::S8, 10),
    Touch1(23, Keep(-32, -16, 7, 4, K), 55, 35, 35, Push::FB, 2),
    Touch1(24, Keep(-32, -32, 7, 7, K), 35, 35, 35, Push::R2b, 10),
    Touch1(25, Keep(-40, -16, 9, 5, K), 40, 28, 28, Push::S8, 10),
    Touch1(26, Keep(-40, -16, 9, 5, K), 40, 28, 28, Push::S8, 10),
    Touch1(31, Keep(-32, -40, 8, 8, K), 32, 32, 32, Push::S8, 10),
    Touch1(32, Keep(-32, -32, 8, 8, K), 40, 32, 32, Push::S8, 10),
    Touch1(33, Keep(-32, -16, 7, 3, K), 35, 35, 35, Push::R2b, 20),
    Touch1(34, Keep(-24, -24, 5, 5, K), 30, 36, 36, Push::R2, 20),
    Touch1(35, Keep(-24, -16, 5, 3, K), 24, 20, 20, Push::R2, 20),
    Touch1(36, Keep(-16, -16, 2, 3, K), 32, 32, 32, Push::None, 20),
    Touch1(37, Keep(-144, -40, 17, 9, K), 130, 50, 50, Push::None, 50),
    Touch1(38, Keep(-16, -16, 2, 2, K), 32, 32, 32, Push::None, 10),
    Touch1(41, Keep(-32, -16, 7, 3, K), 32, 22, 22, Push::Y8, 4),
    Touch1(42, Keep(-16, -16, 4, 4, K), 32, 22, 22, Push::S8, 10, true),
    Touch1(43, Keep(-16, -16, 4, 4, K), 32, 22, 22, Push::S8, 10, true),
    Touch1(44, Keep(-16, -16, 4, 4, K), 32, 22, 22, Push::S8, 10, true),
    Touch1(51, Keep(-32, -16, 5, 3, 51), 32, 32, 32, Push::None, 10),
    Touch1(57, Keep(-32, -16, 5, 3, 51), 32, 32, 32, Push::None, 10),
    Touch1(55, Keep(-32, -32, 7, 7, K), 32, 32, 32, Push::None, 20),
    Touch1(56, Keep(-32, -32, 7, 7, K), 32, 32, 32, Push::None, 20),
    Touch1(61, Keep(-32, -16, 5, 3, K), 32, 32, 32, Push::None, 10),
    Touch1(62, Keep(-32, -16, 5, 3, K), 24, 24, 24, Push::None, 10),
    Touch1(66, Keep(-32, -16, 5, 3, K), 24, 24, 24, Push::None, 10),
    Touch1(63, Keep(-16, -23, 3, 3, K), 24, 24, 24, Push::None, 10),
    Touch1(64, Keep(-32, -20, 5, 3, K), 24, 24, 24, Push::None, 10),
    Touch1(65, Keep(-32, -20, 5, 3, K), 24, 24, 24, Push::None, 10),
    Touch1(67, Keep(-16, -16, 2, 2, K), 24, 24, 24, Push::None, 5),
    Touch1(68, Keep(-40, -88, 10, 18, K), 40, 80, 80, Push::None, 10),
    Touch1(81, Keep(-24, -24, 5, 5, K), 36, 24, 24, Push::S8, 0),
    Touch1(82, Keep(-24, -24, 5, 5, K), 36, 24, 24, Push::S8, 0),
    Touch1(83, Keep(-24, -24, 5, 5, K), 36, 24, 24, Push::S8, 0),
    Touch1(84, Keep(-24, -24, 5, 5, K), 36, 24, 24, Push::S8, 0),
    Touch1(85, Keep(-24, -24, 5, 5, K), 36, 24, 24, Push::S8, 0),
    Touch1(86, Keep(-24, -24, 5, 5, K), 36, 24, 24, Push::S8, 0),
    Touch1(91, Keep(-32, -32, 7, 3, K), 32, 32, 32, Push::S8, 0),  // letters mark also while blinked out
    Touch1(92, Keep(-32, -32, 7, 3, K), 32, 32, 32, Push::S8, 0),
    Touch1(93, Keep(-32, -32, 7, 3, K), 32, 32, 32, Push::S8, 0),
};

// Kinds the tables are indexed by: 0..kMaxDrawnKind.
inline constexpr int32_t kMaxDrawnKind = 1002;

// The probes of KeepShipOutOfBlocks: rows below the ship's centre, and the
// columns of each row, in the order they are read.
inline constexpr int32_t kBlockProbeRows[4] = {0, 8, 16, 24};
inline constexpr int32_t kBlockProbeColumns[3] = {-8, 0, 8};
// Terrain codes that hold the ship back (walls, blocks, faces, the pod bar).
inline constexpr int32_t kFirstSolidCode = 1, kLastSolidCode = 19;

}  // namespace game::chr_draw
