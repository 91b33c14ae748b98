// Font files are checked before the font builder sees them: a damaged,
// endless or hostile file is refused with a reason and the launcher falls
// back to the default Japanese font, then to the built-in one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

// Turns the first simple glyph into a composite of one part; more_flags 0x20
// says another part follows.
void MakeComposite(Bytes& b, uint32_t part, uint32_t more_flags) {
  const uint32_t g = FirstGlyph(b);
  const size_t at = GlyphAt(b, g);
  const size_t len = GlyphAt(b, g + 1) - at;
  Put16(b, at, 0xFFFF);
  Put16(b, at + 10, 0x0003 | more_flags);  // word arguments, an offset
  Put16(b, at + 12, part);
  Put32(b, at + 14, 0);
  // The rest of the old outline is padding now, except where a further part
  // was promised: then every part after the first promises one more, up to
  // the glyph's last byte, so that the last promise runs past the glyph.
  const uint8_t again[8] = {0, 0x23, uint8_t(part >> 8), uint8_t(part), 0, 0, 0, 0};
  for (size_t i = 18; i < len; ++i) b[at + i] = more_flags != 0 ? again[(i - 18) % 8] : 0;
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
    const char* why;  // the reason given: the check that catches this damage
  };
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "too short to be a font"},
      {"one byte", [](Bytes& b) { b.resize(1); }, "too short to be a font"},
      {"garbage", [](Bytes& b) { for (size_t i = 0; i < 4096; ++i) b[i] = static_cast<uint8_t>(i * 131 + 7); b.resize(4096); }, "not a TrueType or OpenType font"},
      {"all zero", [](Bytes& b) { b.assign(65536, 0); }, "not a TrueType or OpenType font"},
      {"cut inside the directory", [](Bytes& b) { b.resize(40); }, "table directory cut short"},
      {"cut inside the tables", [](Bytes& b) { b.resize(b.size() / 2); }, "a table lies outside the file"},
      {"no tables", [](Bytes& b) { Put16(b, 4, 0); }, "implausible number of tables"},
      {"table count past the file", [](Bytes& b) { Put16(b, 4, 0xFFFF); }, "implausible number of tables"},
      {"a table offset past the end", [](Bytes& b) { Put32(b, Record(b, "hmtx") + 8, 0xFFFFFFF0u); }, "a table lies outside the file"},
      {"a table length that wraps", [](Bytes& b) { Put32(b, Record(b, "glyf") + 12, 0xFFFFFFFFu); }, "a table lies outside the file"},
      {"no cmap", [](Bytes& b) { std::memcpy(&b[Record(b, "cmap")], "xmap", 4); }, "a required table is missing"},
      {"no loca", [](Bytes& b) { std::memcpy(&b[Record(b, "loca")], "xoca", 4); }, "glyf table without loca"},
      // The builder reads CFF outlines past the table and the file.
      {"CFF outlines", [](Bytes& b) { std::memcpy(&b[Record(b, "glyf")], "CFF ", 4); }, "CFF outlines are not supported"},
      {"bad location format", [](Bytes& b) { Put16(b, TableAt(b, "head") + 50, 7); }, "bad glyph location format"},
      {"no glyphs", [](Bytes& b) { Put16(b, TableAt(b, "maxp") + 4, 0); }, "no glyphs"},
      {"zero line height", [](Bytes& b) { Put32(b, TableAt(b, "hhea") + 4, 0); }, "bad line height"},
      {"metrics for more glyphs than hmtx holds", [](Bytes& b) { Put16(b, TableAt(b, "hhea") + 34, 0xFFFF); }, "hmtx table too short"},
      {"character map search fields that walk off", [](Bytes& b) { Put16(b, Format4(b) + 8, 0xFFFE); }, "bad character map search fields"},
      {"character map subtable outside cmap", [](Bytes& b) { const size_t c = TableAt(b, "cmap"); for (uint32_t i = 0; i < Get16(b, c + 2); ++i) Put32(b, c + 8 + i * 8, 0x7FFFFFF0u); }, "character map outside the cmap table"},
      {"character map range offset outside the map", [](Bytes& b) {
         const size_t m = Format4(b);
         const uint32_t seg2 = Get16(b, m + 6);
         Put16(b, m + 14 + seg2 * 3 + 2, 0xFFF0);  // the first segment's idRangeOffset
       }, "character map points outside itself"},
      // The builder looks the glyph a character maps to up in the metrics
      // unchecked: a glyph past the font's reads past the file.
      {"character map naming a glyph the font lacks", [](Bytes& b) {
         const size_t m = Format4(b);
         const uint32_t seg2 = Get16(b, m + 6), first = Get16(b, m + 16 + seg2);
         Put16(b, m + 16 + 2 * seg2, (0xFFF0 - first) & 0xFFFF);  // the first segment's idDelta
         Put16(b, m + 16 + 3 * seg2, 0);                           // and no idRangeOffset
       }, "character map names a glyph the font lacks"},
      {"glyph locations out of order", [](Bytes& b) {
         const size_t loca = TableAt(b, "loca");
         const bool long_loca = Get16(b, TableAt(b, "head") + 50) == 1;
         if (long_loca) Put32(b, loca + 8, 0xFFFFFF00u); else Put16(b, loca + 4, 0xFFFF);
       }, "glyph locations out of order or outside glyf"},
      {"simple glyph with more points than bytes", [](Bytes& b) {
         const size_t g = GlyphAt(b, FirstGlyph(b));
         const uint32_t contours = Get16(b, g);
         Put16(b, g + 10 + 2 * (contours - 1), 0xFFFE);
       }, "glyph cut short"},
      {"simple glyph contours out of order", [](Bytes& b) {
         const size_t g = GlyphAt(b, FirstGlyph(b));
         Put16(b, g + 10, 0xFFF0);
       }, "glyph contours out of order"},
      // The rasteriser reads the point after an off-curve start.
      {"glyph ending in a lone off-curve point", [](Bytes& b) { MakeLonePoint(b, 0x00); }, "glyph ends in a lone off-curve point"},
      {"huge glyph box", [](Bytes& b) {
         const size_t g = GlyphAt(b, FirstGlyph(b));
         Put16(b, g + 2, 0x8000);
         Put16(b, g + 6, 0x7FFF);
       }, "implausible glyph box"},
      {"composite glyph that contains itself", [](Bytes& b) { MakeComposite(b, FirstGlyph(b), 0); }, "a composite glyph contains itself"},
      {"composite glyph naming a missing glyph", [](Bytes& b) { MakeComposite(b, 0xFFFF, 0); }, "composite glyph names a missing glyph"},
      {"composite glyph whose part runs past it", [](Bytes& b) { MakeComposite(b, FirstGlyph(b, FirstGlyph(b) + 1), 0x20); }, "glyph cut short"},
      // The rasteriser stops at an assert on these two.
      {"composite glyph placing its part by points", [](Bytes& b) {
         const uint32_t g = FirstGlyph(b);
         MakeComposite(b, g + 1, 0);
         Put16(b, GlyphAt(b, g) + 10, 0x0001);
       }, "composite glyph places a part by its points"},
      {"high-byte character map", [](Bytes& b) { Put16(b, Format4(b), 2); }, "unsupported character map"},
      // A box that tops out at the baseline gives a bitmap whose first row
      // is the baseline's, where the rasteriser stops at an assert on an
      // edge above it instead of clipping it.
      {"glyph point above the baseline in a box that ends at it", [](Bytes& b) { MakePointInBox(b, 5, 0); }, "glyph points above a box that ends at the baseline"},
      {"glyph point above a box that ends below the baseline", [](Bytes& b) { MakePointInBox(b, 1, -1); }, "glyph points above a box that ends at the baseline"},
      {"composite part above the baseline in a box that ends at it", [](Bytes& b) { MakeDroppedPart(b, 0, 0); }, "glyph points above a box that ends at the baseline"},
      {"collection whose first font is outside it", [](Bytes& b) {
         b = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0x7F, 0, 0, 0};
       }, "table directory cut short"},
      {"collection of no fonts", [](Bytes& b) { b = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }, "bad font collection header"},
      {"collection pointing at its own header", [](Bytes& b) {
         b = {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
       }, "not a TrueType or OpenType font"},
  };
  for (const Case& c : cases) {
    Bytes b = font;
    c.damage(b);
    EXPECT_EQ(FontProblem(b.data(), b.size()), c.why) << c.what;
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

// A font of kTinyGlyphs empty glyphs (numbers 0 to kTinyGlyphs - 1) whose
// one character map, Microsoft's Unicode, is the subtable given.
constexpr uint32_t kTinyGlyphs = 40;
Bytes TinyFont(const Bytes& map) {
  Bytes head(54, 0), hhea(36, 0), maxp(6, 0), hmtx(4 * kTinyGlyphs, 0), loca(2 * (kTinyGlyphs + 1), 0), glyf(4, 0);
  Put32(head, 0, 0x00010000);
  Put32(head, 12, 0x5F0F3CF5);  // the magic number
  Put16(head, 18, 1000);        // units per em
  Put16(hhea, 4, 800);          // ascent
  Put16(hhea, 6, 0xFF38);       // descent -200
  Put16(hhea, 34, kTinyGlyphs);
  Put32(maxp, 0, 0x00005000);
  Put16(maxp, 4, kTinyGlyphs);
  Bytes cmap(12, 0);
  Put16(cmap, 2, 1);  // one subtable
  Put16(cmap, 4, 3);  // Microsoft
  Put16(cmap, 6, 1);  // Unicode
  Put32(cmap, 8, 12);
  cmap.insert(cmap.end(), map.begin(), map.end());
  const std::pair<const char*, const Bytes*> tables[] = {{"cmap", &cmap}, {"glyf", &glyf}, {"head", &head},
                                                         {"hhea", &hhea}, {"hmtx", &hmtx}, {"loca", &loca},
                                                         {"maxp", &maxp}};
  Bytes f(12 + 16 * std::size(tables), 0);
  Put32(f, 0, 0x00010000);
  Put16(f, 4, static_cast<uint32_t>(std::size(tables)));
  for (size_t i = 0; i < std::size(tables); ++i) {
    const size_t r = 12 + 16 * i;
    std::memcpy(&f[r], tables[i].first, 4);
    Put32(f, r + 8, static_cast<uint32_t>(f.size()));
    Put32(f, r + 12, static_cast<uint32_t>(tables[i].second->size()));
    f.insert(f.end(), tables[i].second->begin(), tables[i].second->end());
    f.resize((f.size() + 3) & ~size_t{3});
  }
  return f;
}

// Character maps of each format the check reads, in which the characters
// A to C (one character in format 0) map to glyphs ending in glyph g.
Bytes Format0Map(uint32_t g) {
  Bytes m(262, 0);
  Put16(m, 2, 262);
  m[6 + 'A'] = static_cast<uint8_t>(g);
  return m;
}
// Two segments: A to C, then the closing 0xFFFF (delta 1: glyph 0).
Bytes Format4Map(uint32_t delta, uint32_t range_offset, const Bytes& glyphs) {
  Bytes m(32, 0);
  Put16(m, 0, 4);
  Put16(m, 6, 4);   // two segments
  Put16(m, 8, 4);   // search range
  Put16(m, 10, 1);  // entry selector
  Put16(m, 12, 0);  // range shift
  Put16(m, 14, 'C'), Put16(m, 16, 0xFFFF);  // ends
  Put16(m, 20, 'A'), Put16(m, 22, 0xFFFF);  // starts
  Put16(m, 24, delta), Put16(m, 26, 1);     // deltas
  Put16(m, 28, range_offset);               // from here to the glyphs
  m.insert(m.end(), glyphs.begin(), glyphs.end());
  Put16(m, 2, static_cast<uint32_t>(m.size()));
  return m;
}
Bytes Format4ByDelta(uint32_t g) { return Format4Map((g - 'C') & 0xFFFF, 0, {}); }
Bytes Format4ByArray(uint32_t g) { return Format4Map(0, 4, {0, 1, 0, 2, uint8_t(g >> 8), uint8_t(g)}); }
Bytes Format6Map(uint32_t g) {
  Bytes m(16, 0);
  Put16(m, 0, 6);
  Put16(m, 2, 16);
  Put16(m, 6, 'A');
  Put16(m, 8, 3);
  Put16(m, 10, 1), Put16(m, 12, 2), Put16(m, 14, g);
  return m;
}
// One group A to C: glyphs counted up from its first (12) or one for all (13).
Bytes GroupMap(uint32_t format, uint32_t first_glyph) {
  Bytes m(28, 0);
  Put16(m, 0, format);
  Put32(m, 4, 28);
  Put32(m, 12, 1);
  Put32(m, 16, 'A'), Put32(m, 20, 'C'), Put32(m, 24, first_glyph);
  return m;
}
Bytes Format12Map(uint32_t g) { return GroupMap(12, g - 2); }
Bytes Format13Map(uint32_t g) { return GroupMap(13, g); }

// The builder looks up the glyph a character maps to unchecked: the font's
// last glyph is one it has, its glyph count the first it lacks.
TEST(FontFile, ACharacterMapMayNameTheLastGlyphButNotTheGlyphCount) {
  const struct {
    const char* what;
    Bytes (*map)(uint32_t last_glyph);
  } maps[] = {
      {"format 0", Format0Map},     {"format 4 by delta", Format4ByDelta}, {"format 4 by glyph array", Format4ByArray},
      {"format 6", Format6Map},     {"format 12", Format12Map},            {"format 13", Format13Map},
  };
  for (const auto& m : maps) {
    const Bytes last = TinyFont(m.map(kTinyGlyphs - 1)), count = TinyFont(m.map(kTinyGlyphs));
    EXPECT_EQ(FontProblem(last.data(), last.size()), "") << m.what;
    EXPECT_EQ(FontProblem(count.data(), count.size()), "character map names a glyph the font lacks") << m.what;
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
  const std::pair<std::string, std::string> bad[] = {
      {one, "too short to be a font"},
      {garbage, "not a TrueType or OpenType font"},
      {fifo, "not a regular file"},
      {sparse, "larger than 64 MiB"},
      {dir.path(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir.path() + "/missing.ttf", std::strerror(ENOENT)},
  };
  for (const auto& [path, reason] : bad) {
    EXPECT_FALSE(platform::fonts::LoadFontFile(path, out, why)) << path;
    EXPECT_EQ(why, reason) << path;
    EXPECT_TRUE(out.empty()) << path;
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
