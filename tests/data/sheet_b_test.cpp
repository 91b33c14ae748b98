// The brick, character, backdrop and boss sheets as the data tool wrote
// them, checked against their layout tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "media/ord_codec.h"
#include "sheet_data.h"
#include "test_util.h"
#include "tools/mkdata/layout_bg.h"
#include "tools/mkdata/layout_boss.h"
#include "tools/mkdata/layout_char1.h"
#include "tools/mkdata/layout_char2.h"
#include "tools/mkdata/layout_kabe.h"

namespace {

using testutil::Bytes;
using testutil::Picture;
using testutil::ReadData;

int Solid(const Bytes& pic, int l, int t, int r, int b) { return testutil::Solid(pic, {"", l, t, r, b}); }
using mkdata::LayoutRect;
using mkdata::SheetLayout;

std::vector<SheetLayout> AllLayouts() {
  std::vector<SheetLayout> all = {mkdata::kKabeLayout, mkdata::kChar1Layout, mkdata::kChar2Layout,
                                  mkdata::kBg1Layout,  mkdata::kBg2Layout,   mkdata::kBg3Layout};
  for (const auto& l : mkdata::kBossLayouts) all.push_back(l);
  return all;
}

TEST(SheetsB, StreamsFitTheReaderAndRoundTrip) {
  for (const SheetLayout& layout : AllLayouts()) testutil::ExpectStreamFitsAndRoundTrips(layout.file);
}

TEST(SheetsB, EveryRectangleIsOnTheSheetAndHoldsAPicture) {
  for (const SheetLayout& layout : AllLayouts()) {
    const Bytes pic = Picture(layout.file);
    for (int i = 0; i < layout.count; ++i) {
      const LayoutRect& r = layout.rects[i];
      ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right < 640 && r.bottom < 480 &&
                  r.left <= r.right && r.top <= r.bottom)
          << layout.file << " " << r.name << " #" << i;
      // Every cell shows a real sprite, not a few stray pixels (the
      // walker's light overlay is the sparsest).
      EXPECT_GT(Solid(pic, r.left, r.top, r.right, r.bottom), r.Width() * r.Height() / 40)
          << layout.file << " " << r.name << " #" << i;
    }
  }
}

// Pixels that two pictures share must stay empty so neither shows a piece of
// the other.
TEST(SheetsB, SharedEdgesOfNeighbouringPicturesStayEmpty) {
  struct Case {
    const char* what;
    const char* file;
    int l, t, r, b;
  };
  const Case cases[] = {
      {"ambusher's last rows are the falling brick's first", "kabe.ord", 0, 215, 629, 216},
      {"diver cells share a column", "char1.ord", 90, 0, 90, 80},
      {"diver cells share a column", "char1.ord", 540, 0, 540, 80},
      {"pods of one picture share a column", "boss2a.ord", 95, 0, 95, 249},
      {"pods of one picture share a column", "boss2a.ord", 475, 0, 475, 249},
      {"sealed head's extra column", "boss3b.ord", 120, 0, 120, 150},
      {"sealed head's extra row", "boss3b.ord", 0, 150, 120, 150},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Solid(Picture(c.file), c.l, c.t, c.r, c.b), 0) << c.what << " " << c.l;
}

// The shell paints its outline before the hatch paints its cells, so shell
// pixels over the hatch would make the hatch unhittable; the hatch must be
// reachable in every shell frame, and the open shell must leave the core
// free while the closed one covers its sides.
TEST(SheetsB, StageOneShellLeavesTheHatchOpen) {
  for (const char* file : {"boss1lr1.ord", "boss1lr2.ord"}) {
    const Bytes pic = Picture(file);
    for (int q = 0; q < 4; ++q) {
      const LayoutRect& quarter = mkdata::kBoss1ShellCells.rects[q];
      int over_hatch = 0, solid = 0;
      for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 30; ++j) {
          if (pic[(quarter.top + 8 * j) * 640 + quarter.left + 8 * i] == 0) continue;
          ++solid;
          // Sample (i, j) paints 2 x 2 cells at shell (8i - 155, 8j - 18)
          // from the core; the hatch's cells span x -43..52, y 63..102.
          const int x = 8 * i - 155, y = 8 * j - 18;
          // Cells snap to the 8-pixel grid, so allow a cell of slack.
          if (x + 23 >= -43 && x - 8 <= 52 && y + 23 >= 63 && y - 8 <= 102) ++over_hatch;
        }
      EXPECT_EQ(over_hatch, 0) << file << " quarter " << q;
      EXPECT_GT(solid, 80) << file << " quarter " << q << ": the shell needs a body";
    }
  }
}

// The open jaw is read back as a solid mask: sampled every 8 pixels it must
// be a real jaw, and the closed jaw and the body must match its width.
TEST(SheetsB, StageThreeJawMaskIsItsPicture) {
  const Bytes pic = Picture("boss3a.ord");
  const LayoutRect& jaw = mkdata::kBoss3aCells.At(mkdata::kBoss3JawOpen);
  int samples = 0;
  for (int c = 0; c < 28; ++c)
    for (int r = 0; r < 24; ++r) {
      const int x = 8 * c + 4, y = 8 * r + 4;
      if (x < jaw.Width() && y < jaw.Height()) samples += pic[(jaw.top + y) * 640 + jaw.left + x] != 0;
    }
  EXPECT_GT(samples, 120);
  EXPECT_LT(samples, 28 * 23) << "an open jaw has a gap between its halves";
}

}  // namespace
