// Font files are checked before the font builder sees them: a damaged,
// endless or hostile file is refused with a reason and the launcher falls
// back to the default Japanese font, then to the built-in one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/font_file.h"
#include "platform/imgui_fonts.h"
#include "test_util.h"

namespace {

using platform::fonts::FontProblem;
using Bytes = std::vector<uint8_t>;

const std::string kIpaFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

Bytes ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  Bytes b(f ? static_cast<size_t>(f.tellg()) : 0);
  f.seekg(0);
  f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return b;
}

uint32_t Get16(const Bytes& b, size_t at) { return (uint32_t{b[at]} << 8) | b[at + 1]; }
uint32_t Get32(const Bytes& b, size_t at) { return (Get16(b, at) << 16) | Get16(b, at + 2); }
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  Put16(b, at, v >> 16);
  Put16(b, at + 2, v & 0xFFFF);
}

// The directory record of a table (its offset is at +8, its length at +12).
size_t Record(const Bytes& b, const char* tag) {
  const uint32_t n = Get16(b, 4);
  for (uint32_t i = 0; i < n; ++i)
    if (std::memcmp(&b[12 + i * 16], tag, 4) == 0) return 12 + i * 16;
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t TableAt(const Bytes& b, const char* tag) { return Get32(b, Record(b, tag) + 8); }

// The Unicode format-4 character map of the font.
size_t Format4(const Bytes& b) {
  const size_t cmap = TableAt(b, "cmap");
  for (uint32_t i = 0; i < Get16(b, cmap + 2); ++i) {
    const size_t sub = cmap + Get32(b, cmap + 4 + i * 8 + 4);
    if (Get16(b, sub) == 4) return sub;
  }
  ADD_FAILURE() << "no format 4 map";
  return 0;
}

// Where a glyph's outline is, and the first simple one from a glyph number on.
size_t GlyphAt(const Bytes& b, uint32_t g) {
  const bool long_loca = Get16(b, TableAt(b, "head") + 50) == 1;
  const size_t loca = TableAt(b, "loca");
  return TableAt(b, "glyf") + (long_loca ? Get32(b, loca + 4 * g) : 2 * Get16(b, loca + 2 * g));
}
uint32_t FirstGlyph(const Bytes& b, uint32_t from = 0) {
  for (uint32_t g = from; g < Get16(b, TableAt(b, "maxp") + 4); ++g) {
    const size_t at = GlyphAt(b, g);
    if (GlyphAt(b, g + 1) - at >= 40 && static_cast<int16_t>(Get16(b, at)) > 1) return g;
  }
  ADD_FAILURE() << "no simple glyph";
  return 0;
}

// Turns the first simple glyph into a composite of one part (a part of
// zero: the glyph itself); more_flags 0x20 says another part follows.
void MakeComposite(Bytes& b, uint32_t part, uint32_t more_flags) {
  const uint32_t g = FirstGlyph(b);
  const size_t at = GlyphAt(b, g);
  const size_t len = GlyphAt(b, g + 1) - at;
  Put16(b, at, 0xFFFF);
  Put16(b, at + 10, 0x0003 | more_flags);  // word arguments, an offset
  Put16(b, at + 12, part == 0 ? g : part);
  Put32(b, at + 14, 0);
  // The rest of the old outline is padding now, except where a further part
  // was promised: its flags then sit at the very end.
  for (size_t i = 18; i < len; ++i) b[at + i] = 0;
  if (more_flags != 0) Put16(b, at + len - 2, 0x0021);
}

// Turns the first simple glyph into one contour of a single point, on the
// curve or off it as the flag says.
void MakeLonePoint(Bytes& b, uint8_t flag) {
  const size_t at = GlyphAt(b, FirstGlyph(b));
  const size_t len = GlyphAt(b, FirstGlyph(b) + 1) - at;
  Put16(b, at, 1);       // one contour
  Put16(b, at + 10, 0);  // ending at point 0
  Put16(b, at + 12, 0);  // no instructions
  b[at + 14] = flag;     // word coordinates follow
  for (size_t i = 15; i < len; ++i) b[at + i] = 0;
}

// Sets a glyph's declared box: left, bottom, right, top.
void PutBox(Bytes& b, size_t glyph, int16_t x0, int16_t y0, int16_t x1, int16_t y1) {
  const int16_t box[] = {x0, y0, x1, y1};
  for (size_t i = 0; i < 4; ++i) Put16(b, glyph + 2 + 2 * i, static_cast<uint16_t>(box[i]));
}

// A lone on-curve point at (0, y) in a box from -100 to top.
void MakePointInBox(Bytes& b, int16_t y, int16_t top) {
  const size_t at = GlyphAt(b, FirstGlyph(b));
  MakeLonePoint(b, 0x01);
  Put16(b, at + 17, static_cast<uint16_t>(y));
  PutBox(b, at, -100, -100, 100, top);
}

// The first simple glyph made a composite of the second one moved down by
// drop, in a box from -2000 to top.
void MakeDroppedPart(Bytes& b, int16_t drop, int16_t top) {
  const uint32_t g = FirstGlyph(b);
  MakeComposite(b, FirstGlyph(b, g + 1), 0);
  const size_t at = GlyphAt(b, g);
  Put16(b, at + 16, static_cast<uint16_t>(-drop));
  PutBox(b, at, -2000, -2000, 2000, top);
}

TEST(FontFile, RefusesDamagedFontsForTheReasonTheBuilderWouldFailOn) {
  const Bytes font = ReadAll(kIpaFont);
  ASSERT_GT(font.size(), 1000u) << "the Japanese font package is missing";
  EXPECT_EQ(FontProblem(font.data(), font.size()), "");

  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"one byte", [](Bytes& b) { b.resize(1); }},
      {"garbage", [](Bytes& b) { for (size_t i = 0; i < 4096; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7); b.resize(4096); }},
      {"all zero", [](Bytes& b) { b.assign(65536, 0); }},
      {"cut inside the directory", [](Bytes& b) { b.resize(40); }},
      {"cut inside the tables", [](Bytes& b) { b.resize(b.size() / 2); }},
      {"no tables", [](Bytes& b) { Put16(b, 4, 0); }},
      {"table count past the file", [](Bytes& b) { Put16(b, 4, 0xFFFF); }},
      {"a table offset past the end", [](Bytes& b) { Put32(b, Record(b, "hmtx") + 8, 0xFFFFFFF0u); }},
      {"a table length that wraps", [](Bytes& b) { Put32(b, Record(b, "glyf") + 12, 0xFFFFFFFFu); }},
      {"no cmap", [](Bytes& b) { std::memcpy(&b[Record(b, "cmap")], "xmap", 4); }},
      {"no loca", [](Bytes& b) { std::memcpy(&b[Record(b, "loca")], "xoca", 4); }},
      // The builder reads CFF outlines past the table and the file.
      {"CFF outlines", [](Bytes& b) { std::memcpy(&b[Record(b, "glyf")], "CFF ", 4); }},
      {"bad location format", [](Bytes& b) { Put16(b, TableAt(b, "head") + 50, 7); }},
      {"no glyphs", [](Bytes& b) { Put16(b, TableAt(b, "maxp") + 4, 0); }},
      {"zero line height", [](Bytes& b) { Put32(b, TableAt(b, "hhea") + 4, 0); }},
      {"metrics for more glyphs than hmtx holds", [](Bytes& b) { Put16(b, TableAt(b, "hhea") + 34, 0xFFFF); }},
      {"character map search fields that walk off", [](Bytes& b) { Put16(b, Format4(b) + 8, 0xFFFE); }},
      {"character map subtable outside cmap", [](Bytes& b) { const size_t c = TableAt(b, "cmap"); for (uint32_t i = 0; i < Get16(b, c + 2); ++i) Put32(b, c + 8 + i * 8, 0x7FFFFFF0u); }},
      {"character map range offset outside the map", [](Bytes& b) {
         const size_t m = Format4(b);
         const uint32_t seg2 = Get16(b, m + 6);
         Put16(b, m + 14 + seg2 * 3 + 2, 0xFFF0);  // the first segment's idRangeOffset
       }},
      // The builder looks the glyph a character maps to up in the metrics
      // unchecked: a glyph past the font's reads past the file.
      {"character map naming a glyph the font lacks", [](Bytes& b) {
         const size_t m = Format4(b);
         const uint32_t seg2 = Get16(b, m + 6), first = Get16(b, m + 16 + seg2);
         Put16(b, m + 16 + 2 * seg2, (0xFFF0 - first) & 0xFFFF);  // the first segment's idDelta
         Put16(b, m + 16 + 3 * seg2, 0);                           // and no idRangeOffset
       }},
      {"glyph locations out of order", [](Bytes& b) {
         const size_t loca = TableAt(b, "loca");
         const bool long_loca = Get16(b, TableAt(b, "head") + 50) == 1;
         if (long_loca) Put32(b, loca + 8, 0xFFFFFF00u); else Put16(b, loca + 4, 0xFFFF);
       }},
      {"simple glyph with more points than bytes", [](Bytes& b) {
         const size_t g = GlyphAt(b, FirstGlyph(b));
         const uint32_t contours = Get16(b, g);
         Put16(b, g + 10 + 2 * (contours - 1), 0xFFFE);
       }},
      {"simple glyph contours out of order", [](Bytes& b) {
         const size_t g = GlyphAt(b, FirstGlyph(b));
         Put16(b, g + 10, 0xFFF0);
       }},
      // The rasteriser reads the point after an off-curve start.
      {"glyph ending in a lone off-curve point", [](Bytes& b) { MakeLonePoint(b, 0x00); }},
      {"huge glyph box", [](Bytes& b) {
         const size_t g = GlyphAt(b, FirstGlyph(b));
         Put16(b, g + 2, 0x8000);
         Put16(b, g + 6, 0x7FFF);
       }},
      {"composite glyph that contains itself", [](Bytes& b) { MakeComposite(b, FirstGlyph(b), 0); }},
      {"composite glyph naming a missing glyph", [](Bytes& b) { MakeComposite(b, 0xFFFF, 0); }},
      {"composite glyph whose part runs past it", [](Bytes& b) { MakeComposite(b, 0, 0x20); }},
      // The rasteriser stops at an assert on these two.
      {"composite glyph placing its part by points", [](Bytes& b) {
         const uint32_t g = FirstGlyph(b);
         MakeComposite(b, g + 1, 0);
         Put16(b, GlyphAt(b, g) + 10, 0x0001);
       }},
      {"high-byte character map", [](Bytes& b) { Put16(b, Format4(b), 2); }},
      // A box that tops out at the baseline gives a bitmap whose first row
      // is the baseline's, where the rasteriser stops at an assert on an
      // edge above it instead of clipping it.
      {"glyph point above the baseline in a box that ends at it", [](Bytes& b) { MakePointInBox(b, 5, 0); }},
      {"glyph point above a box that ends below the baseline", [](Bytes& b) { MakePointInBox(b, 1, -1); }},
      {"composite part above the baseline in a box that ends at it", [](Bytes& b) { MakeDroppedPart(b, 0, 0); }},
      {"collection whose first font is outside it", [](Bytes& b) {
         b = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7F, 0, 0, 0};
       }},
      {"collection of no fonts", [](Bytes& b) { b = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }},
      {"collection pointing at its own header", [](Bytes& b) {
         b = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
       }},
  };
  for (const Case& c : cases) {
    Bytes b = font;
    c.damage(b);
    EXPECT_NE(FontProblem(b.data(), b.size()), "") << c.what;
  }

  // A collection whose first font is the good one is taken (offsets count
  // from the start of the file).
  Bytes ttc = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
  ttc.insert(ttc.end(), font.begin(), font.end());
  const size_t tables = Get16(font, 4);
  for (size_t i = 0; i < tables; ++i) Put32(ttc, 16 + 12 + i * 16 + 8, Get32(ttc, 16 + 12 + i * 16 + 8) + 16);
  EXPECT_EQ(FontProblem(ttc.data(), ttc.size()), "");

  // A well-formed composite passes: the checks are not merely strict.
  Bytes composite = font;
  MakeComposite(composite, FirstGlyph(font) + 1, 0);
  EXPECT_EQ(FontProblem(composite.data(), composite.size()), "");
  Bytes on_curve = font;
  MakeLonePoint(on_curve, 0x01);
  EXPECT_EQ(FontProblem(on_curve.data(), on_curve.size()), "");
  // Points outside their box are clipped wherever the box reaches above the
  // baseline or the points stay below it, as in real composite glyphs.
  const int16_t part_top = static_cast<int16_t>(Get16(font, GlyphAt(font, FirstGlyph(font, FirstGlyph(font) + 1)) + 8));
  ASSERT_GT(part_top, 0) << "the part must reach above the baseline";
  const std::function<void(Bytes&)> clipped[] = {
      [](Bytes& b) { MakePointInBox(b, 500, 1); },
      [](Bytes& b) { MakePointInBox(b, 0, 0); },
      [](Bytes& b) { MakePointInBox(b, -50, -80); },
      [part_top](Bytes& b) { MakeDroppedPart(b, part_top, 0); },
      [part_top](Bytes& b) { MakeDroppedPart(b, 0, static_cast<int16_t>(part_top / 2)); },
  };
  for (size_t i = 0; i < std::size(clipped); ++i) {
    Bytes b = font;
    clipped[i](b);
    EXPECT_EQ(FontProblem(b.data(), b.size()), "") << "clipped case " << i;
  }
}

// Writes the bytes to a file of the temporary folder; returns its path.
std::string WriteFile(const testutil::TempDir& dir, const std::string& name, const Bytes& bytes) {
  const std::string path = dir.path() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(FontFile, ReadsOnlyBoundedRegularFilesAndNeverBlocks) {
  testutil::TempDir dir;
  const Bytes font = ReadAll(kIpaFont);
  const std::string good = WriteFile(dir, "good.ttf", font);
  const std::string one = WriteFile(dir, "one.ttf", {0});
  const std::string garbage = WriteFile(dir, "garbage.ttf", Bytes(5000, 0x5A));
  const std::string fifo = dir.path() + "/pipe.ttf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = dir.path() + "/huge.ttf";
  {
    std::ofstream(sparse).put('x');
    ASSERT_EQ(truncate(sparse.c_str(), static_cast<off_t>(platform::fonts::kMaxFontFileBytes) + 1), 0);
  }
  std::vector<char> out;
  std::string why;
  EXPECT_TRUE(platform::fonts::LoadFontFile(good, out, why)) << why;
  EXPECT_EQ(out.size(), font.size());
  for (const std::string& bad : {one, garbage, fifo, sparse, dir.path(), std::string("/dev/zero"),
                                 dir.path() + "/missing.ttf"}) {
    EXPECT_FALSE(platform::fonts::LoadFontFile(bad, out, why)) << bad;
    EXPECT_NE(why, "") << bad;
    EXPECT_TRUE(out.empty()) << bad;
  }
}

TEST(FontFile, ABadChosenFontFallsBackToTheDefaultThenToTheBuiltInOne) {
  testutil::TempDir dir;
  const std::string garbage = WriteFile(dir, "garbage.ttf", Bytes(5000, 0x5A));
  setenv("QM_FONT", garbage.c_str(), 1);
  {
    platform::sdl::FontSet fonts({dir.path() + "/missing.ttf", kIpaFont});
    EXPECT_EQ(fonts.FontFile(), kIpaFont);
    fonts.Need("ハイスコア", platform::sdl::kDefaultFontPixels);
    EXPECT_TRUE(fonts.RebuildIfNeeded());
    ImFont* f = fonts.Get(platform::sdl::kDefaultFontPixels);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->FindGlyphNoFallback(0x30CF), nullptr);  // "ハ"
  }
  {
    // Every file bad: the built-in font still gives the windows their text.
    platform::sdl::FontSet fonts({"/dev/zero", dir.path(), garbage});
    EXPECT_EQ(fonts.FontFile(), "");
    EXPECT_TRUE(fonts.RebuildIfNeeded());
    ImFont* f = fonts.Get(platform::sdl::kDefaultFontPixels);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->FindGlyphNoFallback('A'), nullptr);
  }
  unsetenv("QM_FONT");
}

TEST(FontFile, FontsAreBuiltAtTheScreenScaleAndDrawnAtTheFormSize) {
  unsetenv("QM_FONT");
  platform::sdl::FontSet fonts({kIpaFont});
  fonts.SetScale(2);
  fonts.RebuildIfNeeded();
  ImFont* f = fonts.Get(platform::sdl::kDefaultFontPixels);
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->FontSize, 2.0f * platform::sdl::kDefaultFontPixels);
  EXPECT_FLOAT_EQ(f->FontSize * f->Scale, static_cast<float>(platform::sdl::kDefaultFontPixels));
}

}  // namespace
