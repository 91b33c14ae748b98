/*
 * Feeds small palette files, a marked font sheet and one-colour picture sheets to the media
 * routines and reads single pixels or palette entries back. Each input carries a mark: a glyph
 * cell is filled with its character code, and a sheet has its own number at pixel 0. One pixel in
 * the back buffer, a surface or an image buffer therefore tells which source it came from. The
 * marks must be in place before the call under test, and 0 means that nothing was drawn or loaded.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "media/blit.h"
#include "media/font.h"
#include "media/media_fixture.h"
#include "media/palette.h"
#include "media/play_window.h"
#include "media/sheets.h"

namespace {

class PaletteTest : public testutil::PlayFieldTest {};

TEST_F(PaletteTest, EntriesAreRedBlueGreen) {
  std::vector<uint8_t> bytes(1000, 0);
  bytes[0] = 0xFF;
  bytes[1] = 0x00;
  bytes[2] = 0x80;
  // 767 is 255 * 3 + 2, the third byte of the last entry, so it has to come out as green: each
  // entry is stored as red, blue, green.
  bytes[767] = 0x11;
  bytes[768] = 0x22;  // beyond the 256 entries: ignored
  platform::WriteFileNew("p.pal", bytes.data(), bytes.size());
  media::LoadPalette("p.pal");
  const auto& e = media::SpriteSurfaces.PaletteEntries;
  EXPECT_EQ(e[0].red, 255);
  EXPECT_EQ(e[0].green, 128);
  EXPECT_EQ(e[0].blue, 0);
  EXPECT_EQ(e[255].green, 0x11);
  EXPECT_EQ(platform::GetDisplayPalette()[0].green, 128) << "attached to the display";
}

TEST_F(PaletteTest, CaptureRoundTripsAndHoldStopsLoads) {
  media::LoadPalette(media::kPaletteFile);
  const auto before = media::SpriteSurfaces.PaletteEntries;
  media::SaveSystemPalette();
  media::LoadPalette(media::PaletteCaptureFile());
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(media::SpriteSurfaces.PaletteEntries[i].red, before[i].red);
    EXPECT_EQ(media::SpriteSurfaces.PaletteEntries[i].blue, before[i].blue);
  }
  media::SpriteSurfaces.PaletteHold = 1;
  // Taken after the earlier loads, so only a palette made under the hold can change it. A load
  // that ignored the hold would also halt on the missing file.
  const int made = media::SpriteSurfaces.PalettesCreated;
  media::LoadPalette("does-not-exist.pal");  // not even opened
  EXPECT_EQ(media::SpriteSurfaces.PalettesCreated, made);
}

TEST_F(PaletteTest, MissingFileIsFatal) {
  EXPECT_THROW(media::LoadPalette("nope.pal"), platform::ProgramHalt);
  EXPECT_EQ(platform::headless::Messages().back().text, "FILE NOT FOUND nope.pal");
}

class FontTest : public testutil::PlayFieldTest {
 protected:
  // Marks every glyph cell of the font sheet with its character code.
  void SetUp() override {
    PlayFieldTest::SetUp();
    for (int s = 0; s < media::kFontStyles; ++s) {
      const auto& f = media::kFontStyleTable[s];
      for (int c = 32; c <= 93; ++c) {
        // Codes 32 to 60 fill the first row of cells and 61 to 93 the second, each row counted
        // from its own first code. 'A' is 65, so it lies in column 65 - 61 = 4 of the second row.
        const bool first = c <= 60;
        const int x = (c - (first ? 32 : 61)) * f.cell_width;
        const int y = first ? f.first_row_y : f.second_row_y;
        Paint(4, x, y, x + f.cell_width - 1, y + f.cell_height, static_cast<uint8_t>(c));
      }
    }
  }
};

TEST_F(FontTest, GlyphsComeFromTheirCellsAndAdvance) {
  media::DrawFontText(1, 10, 20, "A", -1);
  EXPECT_EQ(Drawn(), (Box{10, 20, 24, 46})) << "15 by 27 pixels";
  EXPECT_EQ(Back().At(10, 20), 'A');
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  // The text takes the edges of both rows: '<' (60) ends the first, '=' (61) begins the second and
  // ']' (93) ends it. Four steps of 12 put the last column at 3 * 12 + 11 = 47.
  media::DrawFontText(4, 0, 0, "0<=]", -1);
  EXPECT_EQ(Back().At(0, 0), '0');
  EXPECT_EQ(Back().At(12, 0), '<');
  EXPECT_EQ(Back().At(24, 0), '=');
  EXPECT_EQ(Back().At(36, 14), ']');
  EXPECT_EQ(Drawn(), (Box{0, 0, 47, 14})) << "12 by 15 pixels";
}

TEST_F(FontTest, UndrawableBytesStillStep) {
  // Eleven characters and two bytes above 93 make thirteen steps of 15, so the '!' starts at x =
  // 195. The probe at x = 168 lies inside the first of the two empty steps.
  media::DrawFontText(2, 0, 100, "NOW LOADING\x81\x63!", -1);
  EXPECT_EQ(Back().At(0, 100), 'N');
  EXPECT_EQ(Back().At(15 * 13, 100), '!') << "the double-byte ellipsis leaves two empty steps";
  EXPECT_EQ(Back().At(15 * 11 + 3, 105), 0);
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  media::DrawFontText(1, 0, 0, "abcA", -1);
  EXPECT_EQ(Back().At(45, 0), 'A') << "lower case draws nothing but steps";
  // An advance of -1 takes the step from the style; 14 is used as given. 'A' covers columns 0 to
  // 14, and 'B', drawn after it, takes over column 14.
  media::DrawFontText(1, 0, 200, "AB", 14);
  EXPECT_EQ(Back().At(14, 200), 'B') << "advance 14 overlaps one column";
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  media::DrawFontText(7, 0, 0, "A", -1);
  media::DrawFontText(0, 0, 0, "A", -1);
  media::DrawFontText(1, 0, 0, "", -1);
  EXPECT_EQ(Drawn(), Box{});
}

class SheetTest : public testutil::PlayFieldTest {
 protected:
  // Every sheet of the stage table, each a picture of one colour at pixel 0.
  void WriteSheets() {
    const char* names[] = {"my1", "my2", "my3", "a_bak", "my_main", "kabe", "bg1", "bg2", "bg3",
                           "ball", "char1", "keiki", "keiki_r", "keiki2", "keiki3", "keiki4", "char2",
                           "boss1m", "boss1lr1", "boss1lr2", "boss2a", "boss2b", "boss2l", "boss3a",
                           "boss3b", "boss3c", "boss3d"};
    int colour = 1;
    for (const char* n : names) {
      std::vector<uint8_t> pic(media::kSheetPixels, 0);
      pic[0] = static_cast<uint8_t>(colour);
      // Numbers start at 1 because operator[] gives 0 for an unlisted name and a blank sheet holds
      // 0 too; a sheet named in an expectation must be in the list above.
      colour_of_[n] = colour++;
      const auto e = media::EncodeOrd(pic.data());
      platform::WriteFileNew(std::string(n) + ".ord", e.data(), e.size());
    }
  }
  int Surf(int i) { return Sheet(i).At(0, 0); }
  int Buf(int i) { return media::ImageBuffers.ImageBuffer[i][0]; }
  std::map<std::string, int> colour_of_;
};

TEST_F(SheetTest, StageTablePutsEachSheetInItsPlace) {
  WriteSheets();
  struct Expect {
    int stage;
    std::vector<std::pair<int, const char*>> surfaces, buffers;
  } cases[] = {
      {1,
       {{0, "my1"}, {1, "my2"}, {2, "my3"}, {3, "a_bak"}, {5, "my_main"}, {6, "kabe"}, {7, "bg1"}},
       {{1, "keiki"}, {2, "ball"}, {3, "char1"}, {4, "boss1m"}, {5, "boss1lr1"}, {6, "boss1lr2"}}},
      {-1, {{0, "my1"}, {7, "bg1"}}, {{1, "keiki_r"}}},
      {2, {{0, "keiki2"}, {1, "ball"}, {2, "char1"}, {3, "a_bak"}, {7, "bg2"}}, {{4, "boss2a"}, {6, "boss2l"}}},
      {3, {{0, "keiki3"}, {3, "char2"}, {7, "bg3"}}, {{1, "boss3d"}, {5, "boss3b"}}},
      {4, {{0, "keiki4"}, {7, "bg3"}}, {}},  // stage 4 keeps the backdrop it had
  };
  // The cases share one state and run in order: stage 4 finds in surface 7 what stage 3 loaded
  // there. Moving a case can change what later ones should see.
  for (const auto& c : cases) {
    media::LoadStageSheets(c.stage);
    for (auto [i, n] : c.surfaces) EXPECT_EQ(Surf(i), colour_of_[n]) << "stage " << c.stage << " surface " << i;
    for (auto [i, n] : c.buffers) EXPECT_EQ(Buf(i), colour_of_[n]) << "stage " << c.stage << " buffer " << i;
  }
}

TEST_F(SheetTest, QuitStopsLoadingAndBaseNamesAreTrimmed) {
  WriteSheets();
  media::QuitRequested = 1;
  media::LoadStageSheets(1);
  EXPECT_EQ(Surf(0), 0);
  media::QuitRequested = 0;
  EXPECT_EQ(media::SheetBaseName("  my1.ord"), "my1");
  EXPECT_EQ(media::SheetBaseName("title"), "");
  media::LoadSheet(0, "  my1.ord", 0, 0, 640, 480, media::kSheetToSurface);
  EXPECT_EQ(Surf(0), colour_of_["my1"]);
  EXPECT_THROW(media::LoadSheet(0, "my1", 0, 0, 640, 480, media::kSheetToSurface), platform::ProgramHalt)
      << "no dot: an empty base name cannot be opened";
}

TEST_F(SheetTest, BandsCopyFortyEightRows) {
  for (int i = 0; i < media::kSheetPixels; ++i) media::ImageBuffers.ImageBuffer[3][i] = 5;
  media::CopyImageBand(2, 9, 3);
  // Band 9 starts at row 9 * 48 = 432 and ends at 479, the last row, so row 431 must stay blank.
  EXPECT_EQ(Sheet(2).At(0, 431), 0);
  EXPECT_EQ(Sheet(2).At(0, 432), 5);
  EXPECT_EQ(Sheet(2).At(639, 479), 5);
  media::CopyImageBand(2, 10, 3);
  media::CopyImageBand(2, -1, 3);
  media::CopyImageBand(2, 0, 7);
  EXPECT_EQ(Sheet(2).At(0, 0), 0) << "bands outside 0..9 and buffers outside 1..6 copy nothing";
}

}  // namespace
