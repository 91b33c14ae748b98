/*
 * Checks the run-length coding of sheet pictures and the functions that load and save them as
 * files. A picture has one byte per pixel: in the stream a non-zero byte is a pixel of that
 * colour, and a zero byte is followed by the number of colour 0 pixels to write. The codec tests
 * work on memory alone. The file tests need the opened play field, since they move pictures
 * between files, staging buffers and surfaces.
 */
#include "media/ord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "media/media_fixture.h"
#include "media/sheets.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Decode(const Bytes& stream) {
  Bytes pic(media::kSheetPixels, 0xEE);  // stale bytes must not survive
  media::DecodeOrd(stream.data(), stream.size(), pic.data());
  return pic;
}

TEST(OrdCodec, DecodesTheFormat) {
  // Three zeros, then 5 and 7 at indexes 3 and 4, then runs of 255 and 45 zeros that cover 5 to
  // 304, which puts the 9 at index 305.
  const Bytes example = {0x00, 0x03, 0x05, 0x07, 0x00, 0xFF, 0x00, 0x2D, 0x09};
  const Bytes pic = Decode(example);
  EXPECT_EQ(Bytes(pic.begin(), pic.begin() + 5), (Bytes{0, 0, 0, 5, 7}));
  for (int i = 5; i < 305; ++i) ASSERT_EQ(pic[i], 0) << i;
  EXPECT_EQ(pic[305], 9);
  EXPECT_EQ(pic[306], 0) << "the rest of an early-ending stream is colour 0";
}

TEST(OrdCodec, OddStreams) {
  struct Case {
    const char* what;
    Bytes stream;
    int coloured_at;  // index of the one coloured pixel, or -1
  } cases[] = {
      {"lone trailing zero", {4, 0}, 0},
      {"0,0 adds no pixels", {0, 0, 6}, 0},
      {"empty", {}, -1},
      {"run across rows", {0, 255, 0, 255, 0, 125, 3}, 635},
  };
  // The runs of 255, 255 and 125 put the 3 at index 635. A zero at the very end has no count and
  // adds nothing.
  for (const auto& c : cases) {
    const Bytes pic = Decode(c.stream);
    int coloured = 0;
    // Counting over the whole picture also catches pixels the decoder failed to write, as they
    // would still hold 0xEE.
    for (int i = 0; i < media::kSheetPixels; ++i) coloured += pic[i] != 0;
    EXPECT_EQ(coloured, c.coloured_at < 0 ? 0 : 1) << c.what;
    if (c.coloured_at >= 0) {
      EXPECT_NE(pic[c.coloured_at], 0) << c.what;
    }
  }
  // Runs cross row boundaries: ten zeros from x 635 of row 0 end at x 4 of row 1.
  Bytes s(635, 1);
  // The 635 ones fill x 0 to 634, so the ten zeros cover indexes 635 to 644 and the 2 lands at
  // 645.
  s.insert(s.end(), {0, 10, 2});
  const Bytes pic = Decode(s);
  EXPECT_EQ(pic[634], 1);
  EXPECT_EQ(pic[639], 0);
  EXPECT_EQ(pic[640 + 4], 0);
  EXPECT_EQ(pic[640 + 5], 2);
}

TEST(OrdCodec, OverlongAndGarbageInputFillsThePictureOnly) {
  Bytes s(media::kSheetPixels + 5000, 7);
  s[100] = 0;
  s[101] = 255;  // a run in the middle of garbage
  const Bytes pic = Decode(s);
  EXPECT_EQ(pic[media::kSheetPixels - 1], 7);
  Bytes runs;
  // 2000 runs of 255 make 510000 pixels, more than the 307200 of a picture. The 1205th run has
  // room for only 180 and must be cut short there.
  for (int i = 0; i < 2000; ++i) runs.insert(runs.end(), {0, 255});
  EXPECT_EQ(Decode(runs)[media::kSheetPixels - 1], 0) << "runs stop at the picture's end";
}

TEST(OrdCodec, EncodesRunsAndRoundTrips) {
  Bytes blank(media::kSheetPixels, 0);
  const Bytes e = media::EncodeOrd(blank.data());
  ASSERT_EQ(e.size(), 2410u) << "1204 runs of 255 and one of 180";
  EXPECT_EQ(e[e.size() - 2], 0);
  EXPECT_EQ(e[e.size() - 1], 180);

  Bytes full(media::kSheetPixels, 3);
  // Without zeros there is nothing to shorten, and the stream is as long as the picture.
  EXPECT_EQ(media::EncodeOrd(full.data()).size(), static_cast<size_t>(media::kSheetPixels));

  Bytes mixed(media::kSheetPixels);
  // A fixed starting value gives the same mixed picture on every run, with about a third of its
  // pixels coloured.
  uint32_t r = 12345;
  for (auto& p : mixed) {
    r = r * 1103515245 + 12345;
    p = (r >> 16) % 3 == 0 ? static_cast<uint8_t>(r >> 24) : 0;
  }
  const Bytes m = media::EncodeOrd(mixed.data());
  // The walk steps over each count together with its zero, so a count is never mistaken for the
  // start of another run.
  for (size_t i = 0; i + 1 < m.size(); ++i)
    if (m[i] == 0) {
      ASSERT_NE(m[++i], 0) << "never a run of 0";
    }
  EXPECT_EQ(Decode(m), mixed);
}

class OrdFileTest : public testutil::PlayFieldTest {};

TEST_F(OrdFileTest, LoadsIntoSurfaceThroughItsPitchOrIntoABuffer) {
  Bytes pic(media::kSheetPixels, 0);
  // The pixel at x 3, y 2. Lying below the first row, it would land elsewhere if the copy ignored
  // the surface's pitch.
  pic[640 * 2 + 3] = 44;
  const Bytes e = media::EncodeOrd(pic.data());
  platform::WriteFileNew("sheet.ORD", e.data(), e.size());
  media::LoadOrdFile("sheet.ORD", 5, media::kSheetToSurface);
  EXPECT_EQ(Sheet(5).At(3, 2), 44);
  EXPECT_EQ(media::ImageBuffers.ImageBuffer[0][640 * 2 + 3], 44) << "buffer 0 stages the copy";
  media::LoadOrdFile("sheet.ord", 6, media::kSheetToBuffer);  // case does not matter
  EXPECT_EQ(media::ImageBuffers.ImageBuffer[6][640 * 2 + 3], 44);
  EXPECT_EQ(Sheet(6).At(3, 2), 0) << "mode 3 leaves the surfaces alone";
}

TEST_F(OrdFileTest, SavesTheWorkSurface) {
  platform::Surface8& work = *media::SpriteSurfaces.WorkSurface;
  // The right and bottom edges are exclusive here, so pixel 20, 20 stays 0.
  platform::ColourFill(work, {10, 10, 20, 20}, 9);
  media::SaveSurfaceAsOrd("out.ORD");
  media::LoadOrdFile("out.ORD", 1, media::kSheetToSurface);
  EXPECT_EQ(Sheet(1).At(15, 15), 9);
  EXPECT_EQ(Sheet(1).At(20, 20), 0);
}

TEST_F(OrdFileTest, FailuresAreFatalWithTheirMessages) {
  EXPECT_THROW(media::LoadOrdFile("missing.ORD", 0, media::kSheetToSurface), platform::ProgramHalt);
  ASSERT_FALSE(platform::headless::Messages().empty());
  EXPECT_EQ(platform::headless::Messages().back().text, "FILE NOT OPEN (ORD_DATA_SET)");
  EXPECT_FALSE(platform::headless::DisplayOpen()) << "the desktop is given back first";
}

TEST_F(OrdFileTest, ASurfaceThatNeverLocksIsFatal) {
  Bytes pic(media::kSheetPixels, 1);
  const Bytes e = media::EncodeOrd(pic.data());
  platform::WriteFileNew("a.ORD", e.data(), e.size());
  Sheet(2).FailNextLocks(99);
  media::LoadOrdFile("a.ORD", 2, media::kSheetToSurface);  // the 100th try succeeds
  EXPECT_EQ(Sheet(2).At(0, 0), 1);
  // The load above used up all 99 failures, so this count starts afresh. 100 failures exhaust the
  // tries and end the program.
  Sheet(2).FailNextLocks(100);
  EXPECT_THROW(media::LoadOrdFile("a.ORD", 2, media::kSheetToSurface), platform::ProgramHalt);
  EXPECT_EQ(platform::headless::Messages().back().text, "ＤｉｒｅｃｔＸ使用不可(ORD_DATA_SET) ");
}

}  // namespace
