/*
 * Checks what drawing one character does: the cells it paints in the terrain grid, how it pushes
 * and damages the ship, and which piece of which picture sheet reaches the screen. The tests set
 * the shared global tables by hand, call DrawCharacter through a small helper, then read the same
 * tables or the back surface again. State persists between draws inside a test, so loops clear
 * whatever would leak into their next case. The order of draws matters too, because earlier marks
 * decide overwrites and can cancel a later push. The last tests compare the image table with the
 * catalogue and with literal values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cell_grid.h"
#include "game/chr_catalogue.h"
#include "game/chr_draw.h"
#include "game/chr_draw_table.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "media/blit.h"
#include "media/media_fixture.h"

namespace {

using namespace game;

// The slot used when a test names none. Tests that need a Mode, Phase or DY write it to this slot
// before drawing.
constexpr int kSlot = 5;
constexpr int kX = 320, kY = 240;  // where the patterns are drawn

// Zeroes the tables, then sets stage and scroll speed to 1, so a push that adds the scroll gives a
// visible 1 px. The ship ends up at (0, 0), not out of reach, which is why tests without contact
// also call ShipAway.
void ResetState() {
  CharacterPool = {};
  TerrainGrid = {};
  HitGrid = {};
  ShipState = {};
  ScrollState = {};
  ScrollState.Stage = 1;
  ScrollState.ScrollSpeed = 1;
  FrameClock = {};
  MapEditor = {};
  PlaySettings = {};
  PlayCounters = {};
}

// The ship far from everything.
void ShipAway() {
  ShipState.ShipX = ShipState.ShipPrevX = -2000;
  ShipState.ShipY = ShipState.ShipPrevY = -2000;
}

// Stores the kind in the pool before drawing, so a test can later see whether the draw freed the
// slot. Other fields of the slot keep their values, which lets a case prepare them first and also
// lets them leak into the next draw.
void Draw(int32_t k, int32_t x = kX, int32_t y = kY, int32_t frame = 0, int32_t slot = kSlot) {
  CharacterPool.Kind[slot] = k;
  DrawCharacter(k, x, y, frame, slot);
}

// Turns a cell code into one character so that patterns can be compared as text. Codes 11 to 19
// print their last digit, so 13 becomes '3'. Codes without a case of their own, such as 21, become
// '#', so '#' does not tell two bodies apart.
char CodeChar(int32_t code) {
  switch (code) {
    case 0: return '.';
    case 2: return 'v';
    case 4: return '<';
    case 6: return '>';
    case 8: return '^';
    default: return code >= 11 && code <= 19 ? char('0' + code - 10) : '#';
  }
}

// The terrain cells of columns c0..c1 and rows r0..r1, a line per row.
std::vector<std::string> Cells(int c0, int r0, int c1, int r1) {
  // Both ends are inclusive: columns 36 to 43 give a string of eight characters.
  std::vector<std::string> rows;
  for (int r = r0; r <= r1; ++r) {
    std::string line;
    for (int c = c0; c <= c1; ++c) line += CodeChar(TerrainGrid[c + r * kGridColumns]);
    rows.push_back(line);
  }
  return rows;
}

// Counts over the whole table, not just the cells on screen, so a mark that strays far from its
// pattern is noticed as well.
int PaintedCells() {
  int n = 0;
  for (int32_t v : TerrainGrid.Cells) n += v != 0;
  return n;
}

// Tests of the painted cells only. The ship is kept out of reach so that no contact interferes.
class CharacterMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetState();
    ShipAway();
  }
};

// The expected cells as text, with inclusive corner cells c0, r0 and c1, r1. The number of strings
// has to equal r1 - r0 + 1, and their length c1 - c0 + 1.
struct WallPattern {
  int32_t kind;
  int c0, r0, c1, r1;
  std::vector<std::string> rows;
};

// Walls and blocks lay several marks whose overwrite rules decide the
// faces; drawn at (320, 240), cell (40, 30).
TEST_F(CharacterMarks, WallAndBlockPatterns) {
  // One row of each upright wall: side4 is four cells of code 4 and two of code 6, side6 is two
  // and four, and the pillar has a single cell of code 11 between its faces.
  const std::string side4 = "<<<<>>", side6 = "<<>>>>", pillar = "<<1>>";
  const WallPattern cases[] = {
      {4, 38, 22, 43, 37, std::vector<std::string>(16, side4)},
      {6, 37, 22, 42, 37, std::vector<std::string>(16, side6)},
      {11, 38, 23, 42, 37, std::vector<std::string>(15, pillar)},
      {12, 32, 27, 47, 32,
       {std::string(16, '^'), std::string(16, '^'), std::string(16, '^'), std::string(16, '2'),
        std::string(16, '2'), std::string(16, 'v')}},
      {13, 36, 27, 43, 33,
       {".333333.", ".333333.", "33333333", "3333^^33", ".333^^3.", ".333333.", ".333333."}},
      {14, 36, 27, 43, 33,
       {".<<<<<<.", ".<<<<<<.", "3<<<<<<3", "3<<<<<<3", ".<<<<<<.", ".<<<<<<.", ".<<<<<<."}},
      {16, 36, 27, 43, 33,
       {".>>>>>>.", ".>>>>>>.", "3>>>>>>3", "3>>>>>>3", ".>>>>>>.", ".>>>>>>.", ".>>>>>>."}},
  };
  for (const auto& c : cases) {
    // Marks left by the previous kind would take part in the overwrite rules and change the
    // pattern, so each case starts on an empty grid.
    TerrainGrid = {};
    Draw(c.kind);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    EXPECT_EQ(Cells(c.c0, c.r0, c.c1, c.r1), c.rows);
    // Cells drawn as '.' are expected empty. Kind 13, for example, has 6 + 6 + 8 + 8 + 6 + 6 + 6 =
    // 46 painted cells, and the total over the grid must be the same 46.
    int inside = 0;
    for (const auto& row : c.rows)
      for (char ch : row) inside += ch != '.';
    EXPECT_EQ(PaintedCells(), inside);  // nothing outside the pattern
  }
}

// Here cols and rows are sizes counted from the top-left cell, unlike the inclusive corners of
// WallPattern.
struct BodyPattern {
  int32_t kind;
  int col, row, cols, rows, code;
};

// Bricks, enemies, shots and capsules paint one block of their own code.
TEST_F(CharacterMarks, BodyRectangles) {
  // The code usually equals the kind, but not for all: 15, 18 and 19 paint wall code 13, and 57
  // paints 51.
  const BodyPattern cases[] = {
      {15, 38, 28, 4, 4, 13},   {18, 38, 28, 4, 4, 13},   {19, 38, 28, 4, 4, 13},   {21, 36, 28, 8, 4, 21},
      {22, 36, 28, 8, 5, 22},   {23, 36, 28, 8, 5, 23},   {24, 36, 26, 8, 8, 24},   {25, 35, 28, 10, 6, 25},
      {26, 35, 28, 10, 6, 26},  {31, 36, 25, 9, 9, 31},   {32, 36, 26, 9, 9, 32},   {33, 36, 28, 8, 4, 33},
      {34, 37, 27, 6, 6, 34},   {35, 37, 28, 6, 4, 35},   {36, 38, 28, 3, 4, 36},   {37, 22, 25, 18, 10, 37},
      {38, 38, 28, 3, 3, 38},   {41, 36, 28, 8, 4, 41},   {42, 38, 28, 5, 5, 42},   {44, 38, 28, 5, 5, 44},
      {51, 36, 28, 6, 4, 51},   {57, 36, 28, 6, 4, 51},   {55, 36, 26, 8, 8, 55},   {56, 36, 26, 8, 8, 56},
      {61, 36, 28, 6, 4, 61},   {62, 36, 28, 6, 4, 62},   {66, 36, 28, 6, 4, 66},   {63, 38, 27, 4, 4, 63},
      {64, 36, 27, 6, 4, 64},   {65, 36, 27, 6, 4, 65},   {67, 38, 28, 3, 3, 67},   {68, 35, 19, 11, 19, 68},
      {81, 37, 27, 6, 6, 81},   {86, 37, 27, 6, 6, 86},   {91, 36, 26, 8, 4, 91},   {93, 36, 26, 8, 4, 93},
  };
  for (const auto& c : cases) {
    TerrainGrid = {};
    FrameClock.Cycle15 = 0;  // letters mark their cells also while blinked out
    Draw(c.kind);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    // The total and the cell-by-cell check work together: the loop proves that the rectangle is
    // filled, the count that nothing else is.
    EXPECT_EQ(PaintedCells(), c.cols * c.rows);
    for (int r = c.row; r < c.row + c.rows; ++r)
      for (int col = c.col; col < c.col + c.cols; ++col) ASSERT_EQ(TerrainGrid[col + r * kGridColumns], c.code);
  }
}

TEST_F(CharacterMarks, KindsWithoutMarksPaintNothing) {
  // The list mixes kinds that have pictures with numbers such as 0 and -4. Stage 2 matters for
  // kind 17, which shows its picture there but not on stage 1, so it is tested while visible.
  for (int32_t k : {0, 1, 3, 5, 7, 10, 17, 20, 27, 45, 87, 94, 95, 999, 1001, 1002, 1003, -4}) {
    ScrollState.Stage = 2;
    Draw(k);
    EXPECT_EQ(PaintedCells(), 0) << k;
  }
}

// Draws the same overlap in both orders and expects the same row: the four shared columns, 40 to
// 43, go to the wall whichever comes first.
TEST_F(CharacterMarks, BodiesNeverDisplaceWallsButWallsClaimBodies) {
  Draw(kind::Brick);                      // cols 36..43, rows 28..31 of code 21
  Draw(kind::SmallBlockA, kX + 16, kY);  // cols 40..43, rows 28..31 of code 13
  EXPECT_EQ(Cells(36, 28, 43, 28), std::vector<std::string>{"####3333"});
  TerrainGrid = {};
  Draw(kind::SmallBlockA, kX + 16, kY);
  Draw(kind::Brick);
  EXPECT_EQ(Cells(36, 28, 43, 28), std::vector<std::string>{"####3333"});
}

// ---- Ship contact -----------------------------------------------------

class ShipContact : public testutil::PlayFieldTest {
 protected:
  // Resets after the base fixture, so the tests start from this file's values whatever the base
  // set up.
  void SetUp() override {
    PlayFieldTest::SetUp();
    ResetState();
  }
  // Takes the previous position first, then the current one. Pushes are mostly worked out from the
  // previous position, so the tests keep the two different where that shows.
  static void ShipAt(int32_t prev_x, int32_t prev_y, int32_t x, int32_t y) {
    ShipState.ShipPrevX = prev_x;
    ShipState.ShipPrevY = prev_y;
    ShipState.ShipX = x;
    ShipState.ShipY = y;
  }
};

TEST_F(ShipContact, TheLaterWallInSlotOrderDecides) {
  // Two pillars left and right of a ship that moved from (300, 300) to
  // (310, 300); each pushes from the position before the move.
  ShipAt(300, 300, 310, 300);
  // The left pillar gives 300 + 4 = 304. The right one then gives 300 - 4 = 296, not 304 - 4 =
  // 300, which shows that the second push ignores the first.
  Draw(kind::WallPillar, 280, 300, 0, 50);
  EXPECT_EQ(ShipState.ShipX, 304);
  Draw(kind::WallPillar, 340, 300, 0, 51);
  EXPECT_EQ(ShipState.ShipX, 296);
  EXPECT_EQ(ShipState.ShipY, 301);  // the previous y plus the scroll
  EXPECT_EQ(ShipState.BlockContact, 1);
  EXPECT_EQ(ShipState.SideWallContact, 0);

  // The first pair's cells have to go, since a push into a wall already painted is taken back.
  // With the order reversed the left pillar has the last word.
  TerrainGrid = {};
  ShipAt(300, 300, 310, 300);
  Draw(kind::WallPillar, 340, 300, 0, 50);
  Draw(kind::WallPillar, 280, 300, 0, 51);
  EXPECT_EQ(ShipState.ShipX, 304);
}

// Side walls push by the same 4 px as a pillar but report through SideWallContact and leave
// BlockContact at 0.
TEST_F(ShipContact, SideWallPiecesSetTheirOwnFlag) {
  ShipAt(300, 300, 300, 300);
  Draw(kind::SideWallLeft, 260, 300);
  EXPECT_EQ(ShipState.SideWallContact, 1);
  EXPECT_EQ(ShipState.BlockContact, 0);
  EXPECT_EQ(ShipState.ShipX, 304);
}

TEST_F(ShipContact, APushIntoAnEarlierWallIsUndone) {
  // A wall painted earlier in the frame lies below the ship; a brick above
  // pushes the ship down into it, and the push is taken back.
  MarkTerrainCells(288, 320, 2, 0, 12);  // row 40: y 320..327
  // The current y of 290 differs from the previous 300, so the result tells where an undone push
  // returns to: the position just before this draw, not the previous frame's. The contact flag
  // stays set even though the move is cancelled.
  ShipAt(300, 300, 300, 290);
  Draw(kind::Brick, 300, 280);
  EXPECT_EQ(ShipState.ShipX, 300);
  EXPECT_EQ(ShipState.ShipY, 290);  // back where the brick's drawing began
  EXPECT_EQ(ShipState.BlockContact, 1);

  TerrainGrid = {};
  ShipAt(300, 300, 300, 290);
  Draw(kind::Brick, 300, 280);
  EXPECT_EQ(ShipState.ShipY, 302);  // without the wall the push stands
}

TEST_F(ShipContact, TheBoxIsStrict) {
  // The misses at 55 px come before the hit at 54 px, because nothing in the test clears
  // BlockContact once it is set.
  for (int32_t dx : {-55, 55}) {
    ShipAt(300, 300, 300 + dx, 300);
    Draw(kind::Brick, 300, 300);
    EXPECT_EQ(ShipState.BlockContact, 0) << dx;
    EXPECT_EQ(ShipState.ShipX, 300 + dx);
  }
  ShipAt(300, 300, 354, 300);
  Draw(kind::Brick, 300, 300);
  EXPECT_EQ(ShipState.BlockContact, 1);
  EXPECT_EQ(ShipState.ShipX, 300);  // not level: back to the previous x
}

TEST_F(ShipContact, HomingShotsAreSpentOnContact) {
  for (int32_t k : {42, 43, 44}) {
    CharacterPool = {};
    ShipAt(300, 300, 300, 310);
    // Damage adds up over the three kinds, so each is measured against the value before its own
    // draw.
    const int32_t damage = ShipState.ShipDamage;
    Draw(k, 300, 300, 0, 170);
    EXPECT_EQ(CharacterPool.Kind[170], kind::Free) << k;
    EXPECT_EQ(ShipState.ShipY, 308);  // pushed 8 px from the previous y
    EXPECT_EQ(ShipState.ShipDamage, damage + 10);
  }
  // Out of reach the shot stays.
  ShipAt(300, 300, 300, 400);
  Draw(42, 300, 300, 0, 170);
  EXPECT_EQ(CharacterPool.Kind[170], 42);
}

TEST_F(ShipContact, CapsulesAndLettersPushButNeverDamage) {
  for (int32_t k : {81, 82, 83, 84, 85, 86, 91, 92, 93}) {
    ShipAt(300, 300, 310, 290);
    // The flag is cleared for each kind so that an earlier push cannot satisfy the check. Damage
    // is deliberately comparable with 0 throughout, as none of the nine kinds adds any.
    ShipState.BlockContact = 0;
    FrameClock.Cycle15 = 1;  // letters blinked out still push
    Draw(k, 300, 300);
    SCOPED_TRACE(testing::Message() << "kind " << k);
    EXPECT_EQ(ShipState.ShipY, 292);  // below the ship: prev - 8
    EXPECT_EQ(ShipState.ShipX, 300);
    EXPECT_EQ(ShipState.BlockContact, 1);
    EXPECT_EQ(ShipState.ShipDamage, 0);
    EXPECT_EQ(CharacterPool.Kind[kSlot], k);  // touching collects nothing
  }
}

// One contact: dy is the character's own vertical step, scroll the map's speed, and the want
// fields the ship's position after the push.
struct PushCase {
  int32_t kind, char_y, dy, scroll;
  int32_t want_x, want_y, damage;
};

// Ship moved from (300, 300) to (310, 300); the character stands at x 300.
TEST_F(ShipContact, PushRulesAndDamage) {
  // Results are based on the previous position (300, 300). A falling brick with dy 6 and scroll 1
  // pushes down to 300 + 6 + 2 = 308 or up to 300 - 6 - 1 = 293. Where x ends at 310 the push left
  // it alone; 300 means it was put back, and 304 is a 4 px push to the right.
  const PushCase cases[] = {
      {kind::Brick, 290, 0, 1, 300, 302, 10},           // R2 with X, above: prev + 2 * scroll
      {kind::Brick, 310, 0, 1, 300, 300, 10},           // below: prev
      {kind::Rotor, 290, 0, 2, 310, 304, 20},           // R2 keeps x
      {kind::HardBlock, 310, 0, 1, 300, 302, 10},       // R2b: down either way
      {kind::Gunner, 310, 0, 0, 300, 300, 20},          //
      {kind::Shot, 290, 0, 1, 310, 308, 4},             // Y8 keeps x
      {kind::Shot, 310, 0, 1, 310, 292, 4},             //
      {kind::FallingBrick, 290, 6, 1, 310, 308, 2},     // FB: prev + DY + 2 * scroll
      {kind::FallingBrick, 310, 6, 1, 310, 293, 2},     // prev - DY - scroll
      {kind::Ambusher, 300, 0, 1, 300, 308, 10},        // S8: level counts as above
      {kind::Carrier, 300, 0, 1, 310, 300, 50},         // no push
      {kind::Block, 310, 0, 1, 304, 299, 0},            // W': below the ship: prev - scroll
      {kind::Block, 290, 0, 1, 304, 301, 0},            //
      {kind::WallBar, 290, 0, 1, 304, 301, 0},          // W
  };
  for (const auto& c : cases) {
    // A leftover DY, painted wall or damage total would change the next case's result, so all
    // three start again from zero.
    CharacterPool = {};
    TerrainGrid = {};
    ShipAt(300, 300, 310, 300);
    ShipState.ShipDamage = 0;
    ScrollState.ScrollSpeed = c.scroll;
    CharacterPool.DY[kSlot] = c.dy;
    FrameClock.Cycle2 = 1;
    Draw(c.kind, 300, c.char_y);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at y " << c.char_y);
    EXPECT_EQ(ShipState.ShipX, c.want_x);
    EXPECT_EQ(ShipState.ShipY, c.want_y);
    EXPECT_EQ(ShipState.ShipDamage, c.damage);
  }
}

// Level means that ship and character share the same x, leaving no side to choose. A Block then
// still pushes 4 px right, while SmallBlockB does not.
TEST_F(ShipContact, BlocksPushRightWhenLevel) {
  ShipAt(300, 300, 300, 300);
  Draw(kind::Block, 300, 290);
  EXPECT_EQ(ShipState.ShipX, 304);
  TerrainGrid = {};
  ShipAt(300, 300, 300, 300);
  Draw(kind::SmallBlockB, 300, 290);  // a plain wall push leaves x when level
  EXPECT_EQ(ShipState.ShipX, 300);
}

// ---- Pictures ---------------------------------------------------------

class CharacterImages : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    ResetState();
    ShipAway();
    // Every sheet pixel differs from its neighbours, so the colour at the
    // drawn corner tells which source pixel was cut.
    for (int s = 0; s < media::kImageSurfaceCount; ++s) {
      // Rows are addressed through the pitch, as a surface row may take more bytes than its 640
      // pixels.
      uint8_t* p = Sheet(s).Pixels();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) p[y * Sheet(s).Pitch() + x] = SourceColour(s, x, y);
    }
  }
  // Gives 1 to 250 and never 0, the colour Clear fills with, so sheet pixels stand out from the
  // background. One step right adds 3, one down 7 and one sheet 11, wrapping at 250. Sheet 6 at
  // (70, 40) gives 1 + 556 % 250 = 57.
  static uint8_t SourceColour(int s, int x, int y) { return uint8_t(1 + (x * 3 + y * 7 + s * 11) % 250); }
  void Clear() { media::FillRectClipped(0, 0, 639, 479, 0); }
};

// The prepare function runs after the reset, so it only has to set what differs from the default
// state.
struct ImageCase {
  int32_t kind, frame;
  void (*prepare)();
  int sheet, src_l, src_t, w, h;  // w 0: nothing drawn
};

TEST_F(CharacterImages, SourceRectanglesAndPlaces) {
  // Animated kinds turn a counter into a column and a row of cells. Kind 23 at frame 10, with 9
  // cells a row, is column 1 of row 1: x = 70, y = 215 + 50 = 265. Kind 32 at phase 9, with 8 a
  // row, lands at x = 80, y = 81 + 70 = 151.
  const ImageCase cases[] = {
      {21, 10, [] {}, 6, 70, 40, 70, 40},
      {23, 10, [] {}, 6, 70, 265, 70, 49},
      {41, 0, [] { FrameClock.StageFrame = 20; }, 6, 0, 80, 70, 40},  // (20 mod 11) mod 9 = 0
      {41, 0, [] { FrameClock.StageFrame = 19; }, 6, 560, 80, 70, 40},
      {22, 0, [] { FrameClock.StageFrame = 11; }, 6, 140, 160, 70, 57},
      {31, 0, [] { CharacterPool.Phase[kSlot] = 2; }, 2, 180, 0, 91, 81},
      {31, 0, [] { MapEditor.MapEditMode = 1; }, 2, 270, 0, 91, 81},  // the editor shows phase 3
      {32, 0, [] { CharacterPool.Phase[kSlot] = 9; }, 2, 80, 151, 80, 70},
      {24, 0, [] {}, 6, 564, 319, 72, 71},
      {37, 0, [] { FrameClock.Cycle2 = 2; }, 7, 324, 358, 316, 122},
      {37, 0, [] { FrameClock.Cycle2 = 0; }, 7, 0, 0, 0, 0},
      {81, 0, [] { FrameClock.Cycle8 = 4; }, 0, 243, 237, 75, 50},
      {81, 0, [] { FrameClock.Cycle8 = 5; }, 0, 319, 237, 75, 50},
      {43, 0, [] { FrameClock.Cycle4 = 3; }, 6, 40, 439, 38, 38},
      {91, 0, [] { FrameClock.Cycle15 = 4; }, 0, 443, 112, 58, 65},
      {91, 0, [] { FrameClock.Cycle15 = 3; }, 0, 0, 0, 0, 0},
      {17, 0, [] { ScrollState.Stage = 2; }, 0, 247, 76, 50, 76},
      {17, 0, [] {}, 0, 0, 0, 0, 0},
      {1001, 5, [] {}, 1, 71, 276, 69, 69},
      {1002, 3, [] {}, 1, 211, 346, 69, 69},
      {67, 2, [] {}, 0, 362, 107, 24, 24},
      {36, 9, [] {}, 7, 363, 82, 28, 56},
      {95, 0, [] { CharacterPool.Mode[kSlot] = 4; }, 0, 553, 0, 35, 28},
      {95, 0, [] {}, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    ResetState();
    ShipAway();
    c.prepare();
    // Wipes the previous case's picture, which would otherwise widen the measured box.
    Clear();
    Draw(c.kind, kX, kY, c.frame);
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " frame " << c.frame);
    const Box box = Drawn();
    if (c.w == 0) {
      EXPECT_EQ(box, Box{});
      continue;
    }
    // The box edges are inclusive, hence the + 1. Size and top-left colour together check the
    // source rectangle; the position on screen is not compared here.
    EXPECT_EQ(box.r - box.l + 1, c.w);
    EXPECT_EQ(box.b - box.t + 1, c.h);
    EXPECT_EQ(Back().At(box.l, box.t), SourceColour(c.sheet, c.src_l, c.src_t));
  }
}

// The draw itself counts the flash down through Mode. Two draws show the 80 px picture from x 281,
// the third the usual 72 px one from x 285, and Mode is back at 0 without any update pass.
TEST_F(CharacterImages, HardBlockFlashesForTwoFrames) {
  CharacterPool.Mode[kSlot] = 1;
  for (int i = 0; i < 3; ++i) {
    Clear();
    Draw(kind::HardBlock);
    const Box box = Drawn();
    EXPECT_EQ(box.l, kX + (i < 2 ? -39 : -35)) << i;
    EXPECT_EQ(box.r - box.l + 1, i < 2 ? 80 : 72) << i;
  }
  EXPECT_EQ(CharacterPool.Mode[kSlot], 0);
}

// Sheet and size are held in two tables that must agree, so changing one requires changing the
// other. For animated kinds the source is cell 0, so the bounds checked are those of the first
// cell only.
TEST_F(CharacterImages, SheetRectanglesMatchTheCatalogueSizes) {
  for (const auto& img : chr_draw::kCharacterImages) {
    const KindCatalogueEntry* e = FindKind(img.kind);
    ASSERT_NE(e, nullptr) << img.kind;
    EXPECT_EQ(img.sheet, e->sheet) << img.kind;
    EXPECT_EQ(img.source.Width(), e->width) << img.kind;
    EXPECT_EQ(img.source.Height(), e->height) << img.kind;
    EXPECT_GE(img.source.left, 0);
    EXPECT_LE(img.source.right, 639) << img.kind;
    EXPECT_LE(img.source.bottom, 479) << img.kind;
  }
}

// The animation rows as they stood before their fields were named: kind,
// sheet, place, cell size, cell source, cells a row, pitch, cell 0's
// top-left and the editor phase, by position. The named rows give the very
// same images, so the drawing and the map editor are unchanged.
TEST(CharacterImageTable, NamedAnimationRowsKeepTheirPositionalValues) {
  using chr_draw::CellFrom;
  // The editor phase defaults to none, so only kinds 31 and 32 give one. A phase of 0, as for kind
  // 32, is a real value and not the same as none.
  struct Positional {
    int32_t kind, sheet, x, y, w, h;
    CellFrom from;
    int32_t per_row, px, py, l, t, editor_phase = chr_draw::kNoEditorPhase;
  };
  // A vertical pitch of 0 with a cell count keeps the animation on one row and starts it over:
  // kind 36 at frame 9 shows cell 9 % 7 = 2, at x = 307 + 56 = 363, still at y = 82.
  constexpr Positional kBefore[] = {
      {21, 6, -35, -20, 70, 40, CellFrom::Frame, 9, 70, 40, 0, 0},
      {22, 6, -35, -30, 70, 57, CellFrom::StageFrame, 9, 70, 0, 0, 160},
      {23, 6, -35, -25, 70, 49, CellFrom::Frame, 9, 70, 50, 0, 215},
      {31, 2, -45, -40, 91, 81, CellFrom::Phase, 0, 90, 0, 0, 0, 3},
      {32, 2, -40, -35, 80, 70, CellFrom::Phase, 8, 80, 70, 0, 81, 0},
      {33, 2, -35, -40, 70, 80, CellFrom::Frame, 9, 70, 80, 0, 300},
      {34, 7, -30, -38, 60, 76, CellFrom::Frame, 10, 60, 76, 0, 0},
      {35, 7, -40, -16, 80, 39, CellFrom::Frame, 8, 80, 40, 0, 152},
      {36, 7, -16, -24, 28, 56, CellFrom::Frame, 7, 28, 0, 307, 82},
      {38, 6, -13, -13, 28, 28, CellFrom::Frame, 15, 28, 0, 220, 124},
      {41, 6, -35, -20, 70, 40, CellFrom::StageFrameMod11, 9, 70, 0, 0, 80},
      {51, 3, -35, -32, 70, 65, CellFrom::Frame, 9, 70, 65, 0, 0},
      {57, 3, -35, -32, 70, 65, CellFrom::Frame, 9, 70, 65, 0, 0},
      {61, 3, -40, -40, 80, 80, CellFrom::Frame, 8, 80, 80, 0, 261},
      {67, 0, -12, -12, 24, 24, CellFrom::Frame, 0, 25, 0, 312, 107},
      {1001, 1, -35, -35, 69, 69, CellFrom::Frame, 4, 70, 70, 1, 206},
      {1002, 1, -35, -35, 69, 69, CellFrom::Frame, 0, 70, 0, 1, 346},
  };
  int animations = 0;
  // Comparing the totals catches an animated row added to the table but not here; the loop below
  // catches one that was removed or altered. A new animation therefore needs an entry in both
  // places.
  for (const auto& img : chr_draw::kCharacterImages) animations += img.cell_from != CellFrom::Fixed;
  EXPECT_EQ(animations, static_cast<int>(std::size(kBefore))) << "an animation row without its old values";
  for (const Positional& o : kBefore) {
    SCOPED_TRACE(o.kind);
    const chr_draw::CharacterImage* found = nullptr;
    for (const auto& img : chr_draw::kCharacterImages)
      if (img.kind == o.kind) found = &img;
    ASSERT_NE(found, nullptr);
    const chr_draw::CharacterImage& img = *found;
    EXPECT_EQ(img.sheet, o.sheet);
    EXPECT_EQ(img.at_x, o.x);
    EXPECT_EQ(img.at_y, o.y);
    EXPECT_EQ(img.source.left, o.l);
    EXPECT_EQ(img.source.top, o.t);
    // Rectangles include their right and bottom pixels, so a cell 70 wide starting at 0 ends at
    // 69.
    EXPECT_EQ(img.source.right, o.l + o.w - 1);
    EXPECT_EQ(img.source.bottom, o.t + o.h - 1);
    EXPECT_EQ(img.cell_from, o.from);
    EXPECT_EQ(img.cells_per_row, o.per_row);
    EXPECT_EQ(img.pitch_x, o.px);
    EXPECT_EQ(img.pitch_y, o.py);
    // Animated rows use the plain rule and carry no alternative picture, so the remaining fields
    // must hold their empty values.
    EXPECT_EQ(img.rule, chr_draw::ImageRule::Plain);
    EXPECT_EQ(img.alt.left, chr_draw::kNoRect.left);
    EXPECT_EQ(img.alt.right, chr_draw::kNoRect.right);
    EXPECT_EQ(img.alt_at_x, 0);
    EXPECT_EQ(img.alt_at_y, 0);
    EXPECT_EQ(img.editor_phase, o.editor_phase);
  }
}

}  // namespace
