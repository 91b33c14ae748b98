#include "platform/line_break.h"

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// Closing punctuation, small kana, iteration and prolonged-sound marks,
// full- and half-width alike.
constexpr std::u32string_view kNoStart =
    U")]},.:;!?"
    U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー゠"
    U"）］｝〕〉》」』】〙〗〟’”｠»‐–〜～"
    U"ぁぃぅぇぉっゃゅょゎゕゖ"
    U"ァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
    U"｡､｣･ｰﾞﾟｧｨｩｪｫｯｬｭｮ";

// Opening brackets and quotes.
constexpr std::u32string_view kNoEnd = U"([{（［｛〔〈《「『【〘〖〝‘“｟«｢";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Scripts written without spaces, which break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x3FFFD);
}

struct CodePoint {
  char32_t c;
  size_t at, length;  // its bytes in the text
};

// A malformed or cut sequence counts as one U+FFFD per byte, so every byte
// of the text lands on a line.
std::vector<CodePoint> Decode(std::string_view s) {
  std::vector<CodePoint> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = n != 0 && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      ok = (t & 0xC0) == 0x80;
      c = (c << 6) | (t & 0x3F);
    }
    if (!ok) {
      out.push_back({U'\uFFFD', i, 1});
      ++i;
      continue;
    }
    out.push_back({c, i, n});
    i += n;
  }
  return out;
}

}  // namespace

bool NeverStartsLine(char32_t c) { return kNoStart.find(c) != std::u32string_view::npos; }

bool NeverEndsLine(char32_t c) { return kNoEnd.find(c) != std::u32string_view::npos; }

bool BreakAllowed(char32_t before, char32_t after) {
  // Spaces stay at the end of the line they follow.
  if (IsSpace(after)) return false;
  if (NeverEndsLine(before) || NeverStartsLine(after)) return false;
  if (IsSpace(before)) return true;
  return BreaksAnywhere(before) || BreaksAnywhere(after);
}

std::vector<LineSpan> WrapLines(std::string_view text, float max_width, const CharWidth& width) {
  const std::vector<CodePoint> cps = Decode(text);
  const size_t n = cps.size();
  const auto byte_at = [&](size_t k) { return k < n ? cps[k].at : text.size(); };
  std::vector<LineSpan> lines;
  size_t i = 0;  // the code point the line starts with
  for (;;) {
    float w = 0;
    size_t last_break = 0;  // 0: no allowed break on this line yet
    size_t j = i;
    for (; j < n && cps[j].c != U'\n'; ++j) {
      if (j > i && BreakAllowed(cps[j - 1].c, cps[j].c)) last_break = j;
      const float a = width(cps[j].c);
      // A space never runs over: it hangs at the edge until the next
      // character decides where the line breaks.
      if (j > i && !IsSpace(cps[j].c) && w + a > max_width) break;
      w += a;
    }
    if (j == n) {
      lines.push_back({byte_at(i), text.size()});
      return lines;
    }
    if (cps[j].c == U'\n') {
      lines.push_back({byte_at(i), cps[j].at});
      i = j + 1;
      continue;
    }
    // Ran over at j: break at the last allowed place, else cut at j. Either
    // way the next line starts with a character that is not a space.
    const size_t next = last_break > i ? last_break : j;
    size_t end = next;
    while (end > i && IsSpace(cps[end - 1].c)) --end;
    lines.push_back({byte_at(i), byte_at(end)});
    i = next;
  }
}

std::string WrapText(std::string_view text, float max_width, const CharWidth& width) {
  std::string out;
  out.reserve(text.size() + 16);
  const std::vector<LineSpan> lines = WrapLines(text, max_width, width);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) out += '\n';
    out.append(text.substr(lines[k].begin, lines[k].end - lines[k].begin));
  }
  return out;
}

bool WrapCache::Update(const WrapKey& key, const std::vector<std::string>& lines, const CharWidth& width) {
  if (valid_ && key == key_) return false;
  key_ = key;
  valid_ = true;
  ++builds_;
  wrapped_.clear();
  source_lines_ = static_cast<uint32_t>(lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    for (const LineSpan& span : WrapLines(lines[i], key.width, width))
      wrapped_.push_back({static_cast<uint32_t>(i), static_cast<uint32_t>(span.begin), static_cast<uint32_t>(span.end)});
  return true;
}

float WrapCache::Top(size_t k, float line_height, float gap) const {
  return line_height * static_cast<float>(k) + gap * static_cast<float>(wrapped_[k].line);
}

float WrapCache::Height(float line_height, float gap) const {
  if (wrapped_.empty()) return 0;
  return line_height * static_cast<float>(wrapped_.size()) + gap * static_cast<float>(source_lines_ - 1);
}

void WrapCache::Visible(float top, float bottom, float line_height, float gap, size_t& first, size_t& last) const {
  // The tops grow with k, so the first line from lo on that holds is found
  // by halving.
  const auto first_from = [&](size_t lo, auto holds) {
    size_t hi = wrapped_.size();
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (holds(Top(mid, line_height, gap))) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  };
  first = first_from(0, [&](float y) { return y + line_height > top; });
  last = first_from(first, [&](float y) { return y >= bottom; });
}

}  // namespace platform
