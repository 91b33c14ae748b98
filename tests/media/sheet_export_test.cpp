// The developer's export pass: a ".bmp" that cannot be read never puts the
// last sheet's picture over its ".ORD"; the pass names such pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/ord_codec.h"
#include "media/sheets.h"
#include "media_fixture.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> FileBytes(const std::string& name) {
  bool ok = false;
  return platform::ReadFileAll(name, 1 << 20, ok);
}

// An 8-bit picture of 2 by 1 pixels, both of the colour.
std::vector<uint8_t> SmallBitmap(uint8_t colour) {
  // 14 bytes of file header, 40 of picture header, 256 palette entries of 4 bytes and one row: two
  // pixels padded to 4 bytes. The pixels start at 14 + 40 + 1024 = 1078.
  std::vector<uint8_t> f(14 + 40 + 1024 + 4, 0);
  auto le32 = [&f](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) f[at + k] = static_cast<uint8_t>(v >> (8 * k));
  };
  f[0] = 'B';
  f[1] = 'M';
  le32(2, static_cast<uint32_t>(f.size()));
  le32(10, 14 + 40 + 1024);
  le32(14, 40);
  le32(18, 2);
  le32(22, 1);
  f[26] = 1;
  f[28] = 8;
  f[1078] = f[1079] = colour;
  return f;
}

uint8_t FirstPixelOfOrd(const std::string& name) {
  const auto e = FileBytes(name);
  std::vector<uint8_t> pic(media::kSheetPixels, 0);
  media::DecodeOrd(e.data(), e.size(), pic.data());
  return pic[0];
}

class SheetExport : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    media::OrdExportMode = 1;
  }
  void TearDown() override {
    media::OrdExportMode = 0;
    // The names of unread pictures are kept until this call, which hands them over and forgets
    // them. Without it one test's names would show up in the next test's text.
    media::OrdExportEndText();
    PlayFieldTest::TearDown();
  }
  // In export mode this load reads the sheet's ".bmp" and writes its ".ORD".
  static void Export(const char* sheet) { media::LoadSheet(0, sheet, 0, 0, 640, 480, media::kSheetToSurface); }
};

TEST_F(SheetExport, UnreadablePicturesLeaveTheirOrdAndAreNamedOnceAtTheEnd) {
  struct Case {
    const char* sheet;
    std::vector<uint8_t> bitmap;  // empty: no ".bmp" at all
    bool converted;
  } cases[] = {
      {"my1.ord", SmallBitmap(5), true},
      {"my2.ord", {}, false},
      {"my3.ord", Bytes("BM but nothing after"), false},
      {"kabe.ord", Bytes("not a picture"), false},
      {"bg1.ord", SmallBitmap(9), true},
  };
  for (const Case& c : cases) {
    const std::string base = media::SheetBaseName(c.sheet);
    // Plain text marks the old file, so a picture written over it would show.
    platform::WriteFileNew(base + ".ORD", "kept", 4);
    if (!c.bitmap.empty()) platform::WriteFileNew(base + ".bmp", c.bitmap.data(), c.bitmap.size());
  }
  // Twice over, as a pass loads some sheets more than once.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) Export(c.sheet);
  // The order of the cases matters: my2, my3 and kabe fail after my1 was converted with colour 5,
  // so a picture left in memory would be at hand to be written over them.
  for (const Case& c : cases) {
    const std::string ord = media::SheetBaseName(c.sheet) + ".ORD";
    if (c.converted) {
      EXPECT_EQ(FirstPixelOfOrd(ord), c.bitmap[1078]) << c.sheet;
    } else {
      EXPECT_EQ(FileBytes(ord), Bytes("kept")) << c.sheet << ": not the last sheet's picture";
    }
  }
  // Both passes fail on the same three pictures, yet each name appears once, in the order first
  // met.
  EXPECT_EQ(media::OrdExportEndText(),
            "ＯＲＤデータ出力終了\r\n\r\n次の画像が読めないため、ＯＲＤファイルはそのままです。\r\n"
            "my2.bmp\r\nmy3.bmp\r\nkabe.bmp");
  EXPECT_EQ(media::OrdExportEndText(), "ＯＲＤデータ出力終了") << "the next pass starts with no names";
}

TEST_F(SheetExport, APassWithoutPicturesBlanksNoSheet) {
  // Every sheet of the stage table is there as ".ORD", no ".bmp" at all.
  const char* sheets[] = {"my1", "my2", "my3", "a_bak", "my_main", "kabe", "bg1", "bg2", "bg3",
                          "help1j", "help2j", "help3j", "yokoku", "ball", "char1", "keiki", "keiki_r",
                          "keiki2", "keiki3", "keiki4", "char2", "boss1m", "boss1lr1", "boss1lr2",
                          "boss2a", "boss2b", "boss2l", "boss3a", "boss3b", "boss3c", "boss3d"};
  // Each file holds its own name, so a file overwritten with another's bytes shows too.
  for (const char* s : sheets) platform::WriteFileNew(std::string(s) + ".ORD", s, std::string(s).size());
  // In export mode this one call goes through sheets outside stage 1 as well, since every name in
  // the list has to turn up in the text.
  media::LoadStageSheets(1);
  for (const char* s : sheets) EXPECT_EQ(FileBytes(std::string(s) + ".ORD"), Bytes(s)) << s;
  const std::string text = media::OrdExportEndText();
  for (const char* s : sheets)
    EXPECT_NE(text.find("\r\n" + std::string(s) + ".bmp"), std::string::npos) << s;
}

}  // namespace
