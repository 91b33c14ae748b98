#include "platform/font_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace platform::fonts {

namespace {

constexpr uint32_t Tag(const char (&t)[5]) {
  return (uint32_t{static_cast<uint8_t>(t[0])} << 24) | (uint32_t{static_cast<uint8_t>(t[1])} << 16) |
         (uint32_t{static_cast<uint8_t>(t[2])} << 8) | uint32_t{static_cast<uint8_t>(t[3])};
}

// Big-endian reads that the caller has bounded.
struct Bytes {
  const uint8_t* p;
  size_t n;
  bool Has(uint64_t at, uint64_t len) const { return at <= n && len <= n - at; }
  uint32_t U8(size_t at) const { return p[at]; }
  uint32_t U16(size_t at) const { return (uint32_t{p[at]} << 8) | p[at + 1]; }
  int32_t S16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint32_t U32(size_t at) const { return (U16(at) << 16) | U16(at + 2); }
};

// Reads one value after another through a stretch of the file (a glyph);
// a read that would pass the stretch's end fails and reads nothing.
struct Cursor {
  const Bytes& b;
  size_t at;    // the stretch's first byte in the file
  uint64_t len;
  uint64_t p;   // the next byte, counted from at
  bool U8(uint32_t& v) {
    if (p + 1 > len) return false;
    v = b.U8(at + p);
    p += 1;
    return true;
  }
  bool U16(uint32_t& v) {
    if (p + 2 > len) return false;
    v = b.U16(at + p);
    p += 2;
    return true;
  }
  bool S16(int32_t& v) {
    uint32_t u = 0;
    if (!U16(u)) return false;
    v = static_cast<int16_t>(u);
    return true;
  }
};

struct Table {
  size_t at = 0, len = 0;
  bool present = false;
};

struct Font {
  Bytes b;
  Table head, hhea, hmtx, maxp, cmap, loca, glyf, cff;
  uint32_t glyphs = 0;
  bool long_loca = false;
  int32_t line = 0;  // ascent - descent, the unit the builder scales by
};

bool IsFontTag(uint32_t tag) {
  return tag == 0x00010000u || tag == Tag("true") || tag == Tag("OTTO") || tag == 0x31000000u;
}

std::string Directory(Font& f, size_t at) {
  const Bytes& b = f.b;
  if (!b.Has(at, 12)) return "table directory cut short";
  if (!IsFontTag(b.U32(at))) return "not a TrueType or OpenType font";
  const uint32_t count = b.U16(at + 4);
  if (count == 0 || count > kMaxTables) return "implausible number of tables";
  if (!b.Has(at + 12, uint64_t{count} * 16)) return "table directory cut short";
  for (uint32_t i = 0; i < count; ++i) {
    const size_t r = at + 12 + i * 16;
    const uint32_t tag = b.U32(r), off = b.U32(r + 8), len = b.U32(r + 12);
    if (!b.Has(off, len)) return "a table lies outside the file";
    Table* t = tag == Tag("head")   ? &f.head
               : tag == Tag("hhea") ? &f.hhea
               : tag == Tag("hmtx") ? &f.hmtx
               : tag == Tag("maxp") ? &f.maxp
               : tag == Tag("cmap") ? &f.cmap
               : tag == Tag("loca") ? &f.loca
               : tag == Tag("glyf") ? &f.glyf
               : tag == Tag("CFF ") ? &f.cff
                                    : nullptr;
    if (t != nullptr) *t = {off, len, true};
  }
  return {};
}

std::string Metrics(Font& f) {
  const Bytes& b = f.b;
  if (!f.head.present || !f.hhea.present || !f.hmtx.present || !f.maxp.present || !f.cmap.present)
    return "a required table is missing";
  if (f.head.len < 54) return "head table too short";
  const int32_t loca_format = b.S16(f.head.at + 50);
  if (loca_format != 0 && loca_format != 1) return "bad glyph location format";
  f.long_loca = loca_format == 1;
  if (f.maxp.len < 6) return "maxp table too short";
  f.glyphs = b.U16(f.maxp.at + 4);
  if (f.glyphs == 0) return "no glyphs";
  if (f.hhea.len < 36) return "hhea table too short";
  f.line = b.S16(f.hhea.at + 4) - b.S16(f.hhea.at + 6);
  if (f.line <= 0) return "bad line height";
  const uint32_t long_metrics = b.U16(f.hhea.at + 34);
  if (long_metrics == 0) return "no horizontal metrics";
  const uint64_t need = uint64_t{long_metrics} * 4 + (f.glyphs > long_metrics ? uint64_t{f.glyphs - long_metrics} * 2 : 0);
  if (f.hmtx.len < need) return "hmtx table too short";
  return {};
}

constexpr const char* kPastGlyphs = "character map names a glyph the font lacks";
constexpr const char* kCutShort = "glyph cut short";

// One character-map subtable as the builder looks characters up in it; the
// glyph it finds is then looked up in the metrics unchecked.
std::string CharacterMap(const Font& f, size_t at) {
  const Bytes& b = f.b;
  const size_t end = f.cmap.at + f.cmap.len;
  if (at >= end || end - at < 4) return "character map cut short";
  const uint32_t format = b.U16(at);
  // Lookups stay inside the subtable's own declared length.
  uint64_t declared = b.U16(at + 2);
  if (format == 12 || format == 13) {
    if (end - at < 8) return "character map cut short";
    declared = b.U32(at + 4);
  }
  if (declared > end - at) return "character map cut short";
  const size_t room = static_cast<size_t>(declared);
  const size_t sub_end = at + room;
  switch (format) {
    case 0:
      if (room < 262) return "character map cut short";
      // The builder takes every byte of the declared length as a glyph.
      for (size_t p = at + 6; p < sub_end; ++p)
        if (b.U8(p) >= f.glyphs) return kPastGlyphs;
      return {};
    case 2:
      return "unsupported character map";  // the builder stops at an assert on it
    case 6: {
      if (room < 10) return "character map cut short";
      const uint32_t count = b.U16(at + 8);
      if (room < 10 + 2 * uint64_t{count}) return "character map cut short";
      for (uint32_t i = 0; i < count; ++i)
        if (b.U16(at + 10 + 2 * size_t{i}) >= f.glyphs) return kPastGlyphs;
      return {};
    }
    case 4: {
      if (room < 14) return "character map cut short";
      const uint32_t seg2 = b.U16(at + 6);
      const uint32_t segs = seg2 / 2;
      if (segs == 0 || (seg2 & 1) != 0) return "bad character map segments";
      const uint64_t arrays = 14 + uint64_t{seg2} * 4 + 2;
      if (room < arrays) return "character map cut short";
      // The binary search trusts these three; they must be the ones the
      // segment count implies.
      uint32_t range = 2, selector = 0;
      while (range * 2 <= seg2) range *= 2, ++selector;
      if (b.U16(at + 8) != range || b.U16(at + 10) != selector || b.U16(at + 12) != seg2 - range)
        return "bad character map search fields";
      const size_t ends = at + 14, starts = ends + seg2 + 2, deltas = starts + seg2, offsets = starts + seg2 * 2;
      // Glyph numbers the subtable holds past the font's glyphs, counted every
      // other byte from its start, so that a segment's run is checked at once
      // however the segments overlap.
      std::vector<uint32_t> past(room + 2, 0);
      for (size_t p = 0; p + 2 <= room; ++p) past[p + 2] = past[p] + (b.U16(at + p) >= f.glyphs ? 1 : 0);
      for (uint32_t i = 0; i < segs; ++i) {
        const uint32_t last = b.U16(ends + 2 * i), first = b.U16(starts + 2 * i), ro = b.U16(offsets + 2 * i);
        if (last < first) return "bad character map segment";
        if (ro == 0) {
          // The builder adds the delta modulo 65536: no glyph past the
          // font's, which a run through 0xFFFF always reaches.
          const uint32_t lo = (first + b.U16(deltas + 2 * i)) & 0xFFFF;
          if (lo + (last - first) >= f.glyphs) return kPastGlyphs;
          continue;
        }
        const uint64_t from = offsets + 2 * i + ro;
        if (from + 2 * uint64_t{last - first} + 2 > sub_end) return "character map points outside itself";
        // The builder takes these words as they are, without the delta.
        const size_t p = static_cast<size_t>(from) - at, q = p + 2 * size_t{last - first};
        if (past[q + 2] - past[p] != 0) return kPastGlyphs;
      }
      return {};
    }
    case 12:
    case 13: {
      if (room < 16) return "character map cut short";
      const uint64_t groups = b.U32(at + 12);
      if (room < 16 + groups * 12) return "character map cut short";
      for (uint64_t i = 0; i < groups; ++i) {
        const size_t g = at + 16 + static_cast<size_t>(i) * 12;
        const uint32_t first = b.U32(g), last = b.U32(g + 4), glyph = b.U32(g + 8);
        if (last < first) continue;  // the builder never matches it
        if (uint64_t{glyph} + (format == 12 ? last - first : 0) >= f.glyphs) return kPastGlyphs;
      }
      return {};
    }
    default:
      return "unsupported character map";
  }
}

std::string CharacterMaps(const Font& f) {
  const Bytes& b = f.b;
  if (f.cmap.len < 4) return "cmap table too short";
  const uint32_t count = b.U16(f.cmap.at + 2);
  if (f.cmap.len < 4 + uint64_t{count} * 8) return "cmap table too short";
  bool any = false;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t r = f.cmap.at + 4 + i * 8;
    const uint32_t platform = b.U16(r), encoding = b.U16(r + 2);
    // The subtables the builder may pick: Unicode, or Microsoft's Unicode.
    if (platform != 0 && !(platform == 3 && (encoding == 1 || encoding == 10))) continue;
    const uint64_t at = uint64_t{f.cmap.at} + b.U32(r + 4);
    if (at >= f.cmap.at + f.cmap.len) return "character map outside the cmap table";
    if (std::string why = CharacterMap(f, static_cast<size_t>(at)); !why.empty()) return why;
    any = true;
  }
  return any ? std::string() : "no Unicode character map";
}

// Walks every TrueType outline as the rasteriser will: points, flags and
// coordinates inside the glyph's bytes, composite parts that exist, no part
// that contains itself, no glyph far larger than a line, and no point where
// the rasteriser would not clip it.
class Outlines {
 public:
  explicit Outlines(const Font& f) : f_(f), points_(f.glyphs, 0), state_(f.glyphs, kUnseen), extents_(f.glyphs) {}

  std::string Check() {
    const uint64_t entry = f_.long_loca ? 4 : 2;
    if (f_.loca.len < (uint64_t{f_.glyphs} + 1) * entry) return "loca table too short";
    uint32_t prev = 0;
    for (uint32_t g = 0; g <= f_.glyphs; ++g) {
      const uint32_t off = Offset(g);
      if (off < prev || off > f_.glyf.len) return "glyph locations out of order or outside glyf";
      prev = off;
    }
    for (uint32_t g = 0; g < f_.glyphs; ++g)
      if (std::string why = Visit(g, 0); !why.empty()) return why;
    return {};
  }

 private:
  static constexpr uint8_t kUnseen = 0, kOpen = 1, kDone = 2;
  static constexpr int kMaxDepth = 32;

  uint32_t Offset(uint32_t g) const {
    const Bytes& b = f_.b;
    return f_.long_loca ? b.U32(f_.loca.at + 4 * size_t{g}) : 2 * b.U16(f_.loca.at + 2 * size_t{g});
  }

  std::string Visit(uint32_t g, int depth) {
    if (state_[g] == kDone) return {};
    if (state_[g] == kOpen || depth > kMaxDepth) return "a composite glyph contains itself";
    state_[g] = kOpen;
    std::string why = Glyph(g, depth);
    state_[g] = kDone;
    return why;
  }

  std::string Glyph(uint32_t g, int depth) {
    const Bytes& b = f_.b;
    const uint32_t from = Offset(g), to = Offset(g + 1);
    if (from == to) return {};
    const size_t at = f_.glyf.at + from, len = to - from;
    if (len < 10) return kCutShort;
    const int32_t contours = b.S16(at);
    const int64_t w = int64_t{b.S16(at + 6)} - b.S16(at + 2), h = int64_t{b.S16(at + 8)} - b.S16(at + 4);
    if (w < 0 || h < 0 || w > kMaxGlyphLines * int64_t{f_.line} || h > kMaxGlyphLines * int64_t{f_.line})
      return "implausible glyph box";
    if (contours == 0) return {};
    if (contours > 0) {
      const uint64_t head = 10 + 2 * uint64_t(contours);
      if (len < head + 2) return kCutShort;
      int64_t last = -1, before_last = -1;
      for (int32_t c = 0; c < contours; ++c) {
        const int64_t e = b.U16(at + 10 + 2 * size_t(c));
        if (e <= last) return "glyph contours out of order";
        before_last = last;
        last = e;
      }
      const uint64_t n = static_cast<uint64_t>(last) + 1;
      Cursor r{b, at, len, head + 2 + b.U16(at + head)};
      // Flags first (with repeats), then the x and then the y coordinates.
      std::vector<uint8_t> flags;
      flags.reserve(n);
      while (flags.size() < n) {
        uint32_t fl = 0, repeat = 0;
        if (!r.U8(fl) || ((fl & 8) != 0 && !r.U8(repeat))) return kCutShort;
        for (uint32_t k = 0; k <= repeat && flags.size() < n; ++k) flags.push_back(static_cast<uint8_t>(fl));
      }
      // The x and then the y coordinates, each a delta from the last.
      Extent e;
      for (int axis = 0; axis < 2; ++axis) {
        const uint8_t short_bit = axis == 0 ? 2 : 4, same_bit = axis == 0 ? 16 : 32;
        int32_t v = 0;
        for (uint8_t fl : flags) {
          if ((fl & short_bit) != 0) {
            uint32_t d = 0;
            if (!r.U8(d)) return kCutShort;
            v += (fl & same_bit) != 0 ? static_cast<int32_t>(d) : -static_cast<int32_t>(d);
          } else if ((fl & same_bit) == 0) {
            int32_t d = 0;
            if (!r.S16(d)) return kCutShort;
            v += d;
          }
          // The rasteriser keeps each point in 16 bits.
          v = static_cast<int16_t>(v);
          e.Add(axis, v);
        }
      }
      if (std::string why = InBox(at, e); !why.empty()) return why;
      extents_[g] = e;
      // The rasteriser starts a contour that begins off the curve from the
      // point after it: past its points when that is the glyph's last.
      if (before_last + 1 == last && (flags.back() & 1) == 0) return "glyph ends in a lone off-curve point";
      points_[g] = static_cast<uint32_t>(n + 2 * uint64_t(contours));
      return points_[g] > kMaxGlyphPoints ? "glyph too complex" : std::string();
    }
    Cursor r{b, at, len, 10};
    uint64_t total = 0;
    Extent e;
    for (bool more = true; more;) {
      uint32_t fl = 0, part = 0;
      if (!r.U16(fl) || !r.U16(part)) return kCutShort;
      // Parts placed by matching points stop the rasteriser at an assert.
      if ((fl & 2) == 0) return "composite glyph places a part by its points";
      // The part's placement as the rasteriser reads it, in single floats.
      float mtx[6] = {1, 0, 0, 1, 0, 0};
      if ((fl & 1) != 0) {
        int32_t dx = 0, dy = 0;
        if (!r.S16(dx) || !r.S16(dy)) return kCutShort;
        mtx[4] = static_cast<float>(dx);
        mtx[5] = static_cast<float>(dy);
      } else {
        uint32_t dx = 0, dy = 0;
        if (!r.U8(dx) || !r.U8(dy)) return kCutShort;
        mtx[4] = static_cast<float>(static_cast<int8_t>(dx));
        mtx[5] = static_cast<float>(static_cast<int8_t>(dy));
      }
      const int scales = (fl & 8) != 0 ? 1 : (fl & 0x40) != 0 ? 2 : (fl & 0x80) != 0 ? 4 : 0;
      int32_t raw[4] = {};
      for (int i = 0; i < scales; ++i)
        if (!r.S16(raw[i])) return kCutShort;
      auto scale = [&](int i) { return static_cast<float>(raw[i]) / 16384.0f; };
      if (scales == 1) mtx[0] = mtx[3] = scale(0);
      if (scales == 2) mtx[0] = scale(0), mtx[3] = scale(1);
      if (scales == 4) mtx[0] = scale(0), mtx[1] = scale(1), mtx[2] = scale(2), mtx[3] = scale(3);
      if (part >= f_.glyphs) return "composite glyph names a missing glyph";
      if (std::string why = Visit(part, depth + 1); !why.empty()) return why;
      if (std::string why = Place(extents_[part], mtx, e); !why.empty()) return why;
      total += points_[part];
      if (total > kMaxGlyphPoints) return "glyph too complex";
      more = (fl & 0x20) != 0;
    }
    points_[g] = static_cast<uint32_t>(total);
    if (std::string why = InBox(at, e); !why.empty()) return why;
    extents_[g] = e;
    return {};
  }

  // The least box around a glyph's points as the rasteriser will have them.
  struct Extent {
    int32_t lo[2] = {INT32_MAX, INT32_MAX}, hi[2] = {INT32_MIN, INT32_MIN};
    bool Empty() const { return lo[0] > hi[0]; }
    void Add(int axis, int32_t v) {
      lo[axis] = std::min(lo[axis], v);
      hi[axis] = std::max(hi[axis], v);
    }
  };

  // The rasteriser sizes a glyph's bitmap by its declared box and clips
  // points above it, except when the bitmap's top row starts at the baseline
  // (a box that tops out at or just below it): there an edge wholly above the
  // baseline stops it at an assert. Real fonts do place composite parts
  // outside their box, on every side (the rasteriser scales a part's offset
  // too), so only a point above the baseline in such a box is refused.
  std::string InBox(size_t at, const Extent& e) const {
    if (!e.Empty() && f_.b.S16(at + 8) <= 0 && e.hi[1] > 0) return "glyph points above a box that ends at the baseline";
    return {};
  }

  // Adds a part's points, placed as the rasteriser places them: each point
  // through the matrix in single floats, cut towards zero to 16 bits. That is
  // monotonic in each coordinate, so the corners of the part's extent bound it.
  static std::string Place(const Extent& part, const float (&mtx)[6], Extent& out) {
    if (part.Empty()) return {};
    const float m = static_cast<float>(std::sqrt(static_cast<double>(mtx[0] * mtx[0] + mtx[1] * mtx[1])));
    const float n = static_cast<float>(std::sqrt(static_cast<double>(mtx[2] * mtx[2] + mtx[3] * mtx[3])));
    for (int cx = 0; cx < 2; ++cx)
      for (int cy = 0; cy < 2; ++cy) {
        const float x = static_cast<float>(cx == 0 ? part.lo[0] : part.hi[0]);
        const float y = static_cast<float>(cy == 0 ? part.lo[1] : part.hi[1]);
        const float nx = m * (mtx[0] * x + mtx[2] * y + mtx[4]);
        const float ny = n * (mtx[1] * x + mtx[3] * y + mtx[5]);
        if (!(nx > -32769.0f && nx < 32768.0f && ny > -32769.0f && ny < 32768.0f))
          return "composite glyph places a part out of range";
        out.Add(0, static_cast<int32_t>(nx));
        out.Add(1, static_cast<int32_t>(ny));
      }
    return {};
  }

  const Font& f_;
  std::vector<uint32_t> points_;
  std::vector<uint8_t> state_;
  std::vector<Extent> extents_;
};

std::string OneFont(const Bytes& b, size_t at) {
  Font f{b, {}, {}, {}, {}, {}, {}, {}, {}};
  if (std::string why = Directory(f, at); !why.empty()) return why;
  if (std::string why = Metrics(f); !why.empty()) return why;
  if (std::string why = CharacterMaps(f); !why.empty()) return why;
  if (f.glyf.present) {
    if (!f.loca.present) return "glyf table without loca";
    return Outlines(f).Check();
  }
  // The builder reads CFF outlines without any bound (not even the table's
  // length), so such a font is refused rather than checked.
  if (f.cff.present) return "CFF outlines are not supported";
  return "no glyph outlines";
}

}  // namespace

std::string FontProblem(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 12) return "too short to be a font";
  if (size > kMaxFontFileBytes) return "too large";
  const Bytes b{data, size};
  if (b.U32(0) != Tag("ttcf")) return OneFont(b, 0);
  // A collection: the builder takes its first font.
  const uint32_t version = b.U32(4), count = b.U32(8);
  if (version != 0x00010000u && version != 0x00020000u) return "bad font collection header";
  if (count == 0 || count > kMaxCollectionFonts || !b.Has(12, uint64_t{count} * 4)) return "bad font collection header";
  return OneFont(b, b.U32(12));
}

bool LoadFontFile(const std::string& path, std::vector<char>& out, std::string& why) {
  out.clear();
  // The file layer's bounded read: regular files only, never waiting on a
  // pipe, refused past the limit without being read.
  std::vector<uint8_t> bytes;
  switch (ReadWholeFile(path, kMaxFontFileBytes, bytes)) {
    case ReadResult::TooLarge:
      why = "larger than 64 MiB";
      return false;
    case ReadResult::CannotOpen: {
      const int e = LastFileFailure().error;
      why = e == kNotRegularFile ? "not a regular file" : std::strerror(e);
      return false;
    }
    case ReadResult::Ok:
      break;
  }
  why = FontProblem(bytes.data(), bytes.size());
  if (!why.empty()) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

std::string ChooseFontFile(const std::string& wanted, const std::vector<std::string>& defaults, std::vector<char>& out) {
  std::string why;
  if (!wanted.empty()) {
    if (LoadFontFile(wanted, out, why)) return wanted;
    std::fprintf(stderr, "quillmere: font %s (QM_FONT) not used: %s; using the default font\n", wanted.c_str(),
                 why.c_str());
  }
  for (const std::string& path : defaults) {
    if (LoadFontFile(path, out, why)) return path;
    // A default font that is simply not installed is not worth a word.
    if (why != std::strerror(ENOENT))
      std::fprintf(stderr, "quillmere: font %s not used: %s\n", path.c_str(), why.c_str());
  }
  if (!wanted.empty() || !defaults.empty())
    std::fprintf(stderr, "quillmere: no usable Japanese font; using the built-in font (ASCII only)\n");
  out.clear();
  return {};
}

}  // namespace platform::fonts
