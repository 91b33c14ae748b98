// The palette, the font, the ship, ball, display and launch sheets, the
// full-screen pictures and the launcher files as the data tool wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "media/ord_codec.h"
#include "sheet_data.h"
#include "test_util.h"
#include "tools/mkdata/layout_a_bak.h"
#include "tools/mkdata/layout_ball.h"
#include "tools/mkdata/layout_font.h"
#include "tools/mkdata/layout_keiki.h"
#include "tools/mkdata/layout_my.h"
#include "tools/mkdata/layout_my_main.h"

namespace {

using testutil::At;
using testutil::Bytes;
using testutil::Picture;
using testutil::ReadData;
using testutil::Solid;
using mkdata::LayoutRect;
using mkdata::SheetLayout;

// The size comes from a alone and b gives only its origin, so b should be a cell of the same size.
// Stops at the first pixel that differs.
bool SameCells(const Bytes& pic, const LayoutRect& a, const LayoutRect& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (At(pic, a.left + x, a.top + y) != At(pic, b.left + x, b.top + y)) return false;
  return true;
}

// Sheets count from 0 and hold sixteen launch frames each, so sheet 1 gives frames 16 to 31. The
// min cuts the last sheet short where the launch ends before its sixteen are full.
std::vector<LayoutRect> LaunchRects(int sheet) {
  std::vector<LayoutRect> v;
  for (int f = sheet * 16; f < std::min(mkdata::kLaunchFrames, sheet * 16 + 16); ++f)
    v.push_back(mkdata::LaunchFrameRect(f));
  return v;
}

// A file with the rectangles that must hold a picture on it.
struct Sheet {
  std::string file;
  std::vector<LayoutRect> rects;
};

// N is deduced from the table, so a row added to a layout is tested without a change here.
template <size_t N>
std::vector<LayoutRect> Rects(const LayoutRect (&a)[N]) {
  return {a, a + N};
}

// The list that the stream and rectangle tests walk; a sheet left out of it is checked by neither.
std::vector<Sheet> Sheets() {
  std::vector<Sheet> s = {
      {"font.ord", Rects(mkdata::kFontLayout)},
      {"ball.ord", Rects(mkdata::kBallLayout)},
      {"my_main.ord", Rects(mkdata::kMyMainLayout)},
      {"a_bak.ord", Rects(mkdata::kABakLayout)},
      {"my1.ord", LaunchRects(0)},
      {"my2.ord", LaunchRects(1)},
      {"my3.ord", LaunchRects(2)},
  };
  for (const char* k : {"keiki.ord", "keiki_r.ord", "keiki2.ord", "keiki3.ord", "keiki4.ord"})
    s.push_back({k, Rects(mkdata::kKeikiLayout)});
  // The five keiki files are the last entries at this point, so size - 3 is the third of them.
  // This must stay ahead of the loop below, which appends more sheets and would shift the index.
  s[s.size() - 3].rects.push_back(mkdata::kKeikiStage2Ornament);  // keiki2
  for (const char* p : {"title.ord", "title2.ord", "help1j.ord", "help2j.ord", "help3j.ord", "yokoku.ord"})
    s.push_back({p, {{"picture", 0, 0, 638, 478}}});
  return s;
}

TEST(SheetsA, StreamsFitTheReaderAndRoundTrip) {
  for (const Sheet& s : Sheets()) testutil::ExpectStreamFitsAndRoundTrips(s.file);
}

TEST(SheetsA, EveryRectangleIsOnTheSheetAndHoldsAPicture) {
  for (const Sheet& s : Sheets()) {
    const Bytes pic = Picture(s.file);
    for (const LayoutRect& r : s.rects) {
      EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right < 640 && r.bottom < 480 && r.left <= r.right &&
                  r.top <= r.bottom)
          << s.file << " " << r.name;
      // The expectation above records a failure but lets the loop go on; this skip then keeps
      // Solid from running over the right edge into the next row or past the last row of the
      // picture.
      if (r.right >= 640 || r.bottom >= 480) continue;
      // A sprite fills a fair part of its cell, not a stray pixel.
      EXPECT_GT(Solid(pic, r), r.Width() * r.Height() / 50) << s.file << " " << r.name;
    }
  }
}

TEST(SheetsA, PicturesAreComposedNotFlat) {
  for (const char* p : {"title.ord", "title2.ord", "help1j.ord", "help2j.ord", "help3j.ord", "yokoku.ord"}) {
    const Bytes pic = Picture(p);
    // Collects palette indexes, not shades: two indexes with the same colour count twice.
    std::set<uint8_t> colours(pic.begin(), pic.end());
    EXPECT_GT(colours.size(), 40u) << p;
    // Opaque pages: the title draws them without a colour key.
    EXPECT_GT(Solid(pic, {"page", 0, 0, 638, 478}), 639 * 479 * 9 / 10) << p;
  }
}

// Mean brightness of a rectangle through the palette.
double Brightness(const Bytes& pic, const Bytes& pal, const LayoutRect& r) {
  // The weights add up to 1, so a white pixel counts 255, while pure red counts 76.5 and pure
  // green about 150. Because green is the third byte of an entry, the large weight goes with e[2].
  double sum = 0;
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x) {
      const uint8_t* e = &pal[3 * At(pic, x, y)];
      sum += 0.3 * e[0] + 0.59 * e[2] + 0.11 * e[1];  // red, blue, green
    }
  return sum / (r.Width() * r.Height());
}

TEST(SheetsA, HelpPagesLeaveTheirMenuRowReadable) {
  // The title draws "ON-LINE HELP" at (240, 433) over each help page.
  const Bytes pal = ReadData("pal256a.pal");
  // Colour 255 reads bytes 765 to 767, so the full 768 must be there before any pixel is looked
  // up.
  ASSERT_EQ(pal.size(), 768u);
  for (const char* p : {"help1j.ord", "help2j.ord", "help3j.ord"})
    EXPECT_LT(Brightness(Picture(p), pal, {"menu row", 236, 430, 430, 462}), 40.0) << p;
}

TEST(SheetsA, PaletteSuitsTheEffectColoursAndIsStoredRedBlueGreen) {
  const Bytes pal = ReadData("pal256a.pal");
  ASSERT_EQ(pal.size(), 768u);
  // Entry i starts at byte 3 * i: colour 249 has its red at 747, blue at 748 and green at 749.
  auto red = [&](int i) { return pal[3 * i]; };
  auto blue = [&](int i) { return pal[3 * i + 1]; };
  auto green = [&](int i) { return pal[3 * i + 2]; };
  auto luma = [&](int i) { return 0.3 * red(i) + 0.59 * green(i) + 0.11 * blue(i); };
  // The bytes are added as ints, so the sum is 0 only if all three are 0.
  EXPECT_EQ(red(0) + green(0) + blue(0), 0) << "colour 0 is the transparent black";
  EXPECT_EQ(red(255), 255);
  EXPECT_EQ(green(255), 255);
  EXPECT_EQ(blue(255), 255);
  // Star streaks fade from the star through 254, 245, 240 to 230.
  EXPECT_GT(luma(254), luma(245));
  EXPECT_GT(luma(245), luma(240));
  EXPECT_GT(luma(240), luma(230));
  EXPECT_GT(luma(230), 20.0) << "the far streak still shows on black";
  // Glows and flashes are bright and distinct.
  for (int i = 249; i <= 255; ++i) {
    EXPECT_GT(luma(i), 80.0) << i;
    // Starting j above i compares each pair once, 21 pairs for the seven colours.
    for (int j = i + 1; j <= 255; ++j)
      EXPECT_FALSE(red(i) == red(j) && green(i) == green(j) && blue(i) == blue(j)) << i << " " << j;
  }
  // The damage flash is red and the cyan glow green-blue: a swapped byte
  // order in the file would turn them.
  EXPECT_GT(red(249), 2 * green(249));
  EXPECT_GT(red(249), 2 * blue(249));
  EXPECT_GT(green(251), red(251));
  EXPECT_GT(blue(251), red(251));
  // The four checks before this one treat green and blue alike and would still hold with the two
  // swapped. This one tells a red, blue, green file from a red, green, blue one.
  EXPECT_GT(blue(251), green(251));
}

TEST(SheetsA, FontHasEveryGlyphInItsCellAndBlankIsEmpty) {
  const Bytes pic = Picture("font.ord");
  std::set<std::pair<int, int>> style_colours;
  for (int s = 0; s < 6; ++s) {
    const auto& f = mkdata::kFontCells[s];
    std::vector<int> counts(256, 0);
    // The 62 glyphs lie in two rows: codes 32 to 60 in the first, 61 to 93 in the second. 'A' is
    // 65 and so stands in column 4 of the second row.
    for (int c = 32; c <= 93; ++c) {
      const bool first = c <= 60;
      const int x = (first ? c - 32 : c - 61) * f.cell_width;
      const int y = first ? f.first_row_y : f.second_row_y;
      // Layout rectangles include their right and bottom edges. The right edge stops one short of
      // the next cell, while the bottom takes in one row beyond cell_height.
      const LayoutRect cell{"glyph", x, y, x + f.cell_width - 1, y + f.cell_height};
      const int solid = Solid(pic, cell);
      if (c == ' ') {
        EXPECT_EQ(solid, 0) << "style " << s + 1;
      }
      else EXPECT_GT(solid, 8) << "style " << s + 1 << " char " << static_cast<char>(c);
      // Only digits and capitals vote on the style's colour; the other characters are checked for
      // ink alone.
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
        for (int yy = cell.top; yy <= cell.bottom; ++yy)
          for (int xx = cell.left; xx <= cell.right; ++xx) ++counts[At(pic, xx, yy)];
    }
    // Background pixels would otherwise outvote the ink.
    counts[0] = 0;
    // Outline inks aside, the most used colour names the style.
    for (int ink : {246, 247, 248}) counts[ink] = 0;
    // The index of the largest count is the colour itself; on a tie the lower index wins.
    const int main_colour = static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
    style_colours.insert({main_colour, s});
  }
  // The pairs differ by style even when two styles share a colour, so the colours are gathered
  // again on their own: six are left only if no two styles share one.
  std::set<int> distinct;
  for (const auto& [colour, s] : style_colours) distinct.insert(colour);
  EXPECT_EQ(distinct.size(), 6u) << "six styles in six colours";
}

TEST(SheetsA, AnimationFramesDiffer) {
  // Neighbouring frames of every animation show different pictures.
  struct Run {
    std::string file;
    std::vector<LayoutRect> frames;
  };
  std::vector<Run> runs;
  std::vector<LayoutRect> balls0, balls1, banks, explosions, puffs, glows;
  for (int f = 0; f < mkdata::kBallFrames; ++f) {
    // Twelve cells of 50 pixels to a row: frame 13 lies at left 50, top 50. The second set of
    // balls repeats the same grid 100 pixels lower.
    const int l = (f % 12) * 50, t = (f / 12) * 50;
    balls0.push_back({"ball", l, t, l + 49, t + 49});
    balls1.push_back({"ball", l, t + 100, l + 49, t + 149});
  }
  for (int b = 0; b < mkdata::kShipBanks; ++b) banks.push_back(mkdata::kMyMainLayout[b]);
  // These runs are picked by position in kBallLayout: 15 to 21, 22 to 25 and 7 to 10. Reordering
  // that table would silently compare unrelated pictures.
  for (int f = 0; f < 7; ++f) explosions.push_back(mkdata::kBallLayout[15 + f]);
  for (int f = 0; f < 4; ++f) puffs.push_back(mkdata::kBallLayout[22 + f]);
  for (int f = 0; f < 4; ++f) glows.push_back(mkdata::kBallLayout[7 + f]);
  runs = {{"ball.ord", balls0}, {"ball.ord", balls1}, {"my_main.ord", banks},
          {"ball.ord", explosions}, {"ball.ord", puffs}, {"ball.ord", glows}};
  for (int sheet = 0; sheet < 3; ++sheet) {
    // The third sheet begins at launch frame 32, so only frames 32 to 37 are compared there; later
    // ones may repeat. The other two sheets must supply all sixteen frames, as the copy below
    // takes that many.
    const auto frames = LaunchRects(sheet);
    // The launch ends holding still on the level picture.
    runs.push_back({"my" + std::to_string(sheet + 1) + ".ord",
                    std::vector<LayoutRect>(frames.begin(), frames.begin() + (sheet == 2 ? 6 : 16))});
  }
  for (const Run& run : runs) {
    const Bytes pic = Picture(run.file);
    // Written as i + 1 < size because size() - 1 would wrap to a huge number for an empty run. The
    // last frame is not compared with the first.
    for (size_t i = 0; i + 1 < run.frames.size(); ++i)
      EXPECT_FALSE(SameCells(pic, run.frames[i], run.frames[i + 1])) << run.file << " frame " << i;
  }
}

TEST(SheetsA, LaunchEndsOnTheLevelShipWherePlayTakesOver) {
  // Play puts the bank-8 picture where the last launch frame showed the ship
  // (14 pixels in from the frame's left): every ship pixel must match.
  const Bytes ship = Picture("my_main.ord");
  const Bytes launch = Picture("my3.ord");
  const LayoutRect& level = mkdata::kMyMainLayout[8];
  // Frame 45 is on the third sheet, since 45 / 16 is 2, which is why my3.ord is read above.
  const LayoutRect last = mkdata::LaunchFrameRect(45);
  int compared = 0, differ = 0;
  for (int y = 0; y < mkdata::kShipCellHeight; ++y)
    for (int x = 0; x < mkdata::kShipCellWidth; ++x) {
      const uint8_t v = At(ship, level.left + x, level.top + y);
      // Colour 0 is transparent in the ship picture, so whatever the launch frame shows there does
      // not matter.
      if (v == 0) continue;
      ++compared;
      differ += At(launch, last.left + 14 + x, last.top + y) != v;
    }
  // Without this an empty ship picture would pass, having nothing to compare.
  EXPECT_GT(compared, 2000);
  EXPECT_EQ(differ, 0);
}

TEST(SheetsA, LauncherFilesHaveTheirSizes) {
  struct Bmp {
    const char* file;
    int width, height;
  };
  for (const Bmp& b : {Bmp{"launcher_pic.bmp", 300, 225}, Bmp{"launcher_logo.bmp", 243, 38},
                       Bmp{"launcher_mark.bmp", 17, 33}, Bmp{"glyph_manual.bmp", 16, 16},
                       Bmp{"glyph_start.bmp", 16, 16}, Bmp{"glyph_ranking.bmp", 16, 16},
                       Bmp{"glyph_scoreclear.bmp", 16, 16}, Bmp{"glyph_trouble.bmp", 16, 16},
                       Bmp{"glyph_difficulty.bmp", 16, 16}, Bmp{"glyph_trace.bmp", 16, 16}}) {
    const Bytes d = ReadData(b.file);
    // The two BMP headers take 14 and 40 bytes; asserting them here keeps the fixed offsets below
    // inside the data.
    ASSERT_GE(d.size(), 54u) << b.file;
    EXPECT_EQ(d[0], 'B') << b.file;
    EXPECT_EQ(d[1], 'M') << b.file;
    int32_t w, h;
    uint16_t bits;
    // Copied out because offsets 18 and 22 are not aligned for a 32-bit read. The file stores
    // these fields lowest byte first, so the copy relies on a host that does the same.
    std::memcpy(&w, &d[18], 4);
    std::memcpy(&h, &d[22], 4);
    std::memcpy(&bits, &d[28], 2);
    EXPECT_EQ(w, b.width) << b.file;
    EXPECT_EQ(h, b.height) << b.file;
    EXPECT_EQ(bits, 24) << b.file;
    // Rows are padded to a multiple of 4 bytes: 243 pixels take 729 bytes, stored as 732, so the
    // 38 rows of the logo make 27816 and the file 27870.
    EXPECT_EQ(d.size(), 54u + static_cast<size_t>((w * 3 + 3) & ~3) * h) << b.file;
  }
}

TEST(SheetsA, ManualCoversControlsCapsulesScoringAndSettings) {
  const Bytes html = ReadData("vuz_help.htm");
  const Bytes text = ReadData("readme.doc");
  // The topics are searched as raw bytes, so both files must use the same encoding as the literals
  // below. The Ｚ is the full-width letter; a plain Z does not match it.
  const std::string h(html.begin(), html.end()), t(text.begin(), text.end());
  EXPECT_NE(h.find("<html"), std::string::npos);
  EXPECT_NE(h.find("charset=\"utf-8\""), std::string::npos);
  for (const char* topic : {"操作方法", "カプセル", "得点", "起動と設定", "ESC", "Ｚ"}) {
    EXPECT_NE(h.find(topic), std::string::npos) << topic;
    EXPECT_NE(t.find(topic), std::string::npos) << topic;
  }
  // Any '<' fails, even one meant as a less-than sign, so the text has to do without it.
  EXPECT_EQ(t.find('<'), std::string::npos) << "the viewer's copy is plain text";
}

}  // namespace
