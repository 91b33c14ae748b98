// Where wrapped launcher text may break. Japanese runs without spaces may
// break between any two characters, except that closing punctuation, small
// kana and the prolonged-sound mark never start a line and opening brackets
// never end one; Latin text breaks at spaces. Pure functions over UTF-8, so
// the rule is tested without a font.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct ImFont;

namespace platform {

// A character that may not begin a line: 。、」）ー, small kana and the like.
bool NeverStartsLine(char32_t c);
// A character that may not end a line: the opening brackets （「『【〔.
bool NeverEndsLine(char32_t c);

// Whether a soft line break may come between two neighbouring characters.
bool BreakAllowed(char32_t before, char32_t after);

// The width of one character in pixels.
using CharWidth = std::function<float(char32_t)>;

// One line of wrapped text: bytes [begin, end) of the text, without the
// spaces at a soft break or the '\n' of a hard one.
struct LineSpan {
  size_t begin, end;
};

// Breaks UTF-8 text into lines no wider than max_width, at the last allowed
// break that fits; '\n' always breaks. Spaces at a soft break hang past the
// edge and are left out of both lines. A line with no allowed break that
// fits is cut where it runs over, at least one character a line, so the
// result is never empty and every character is on some line.
std::vector<LineSpan> WrapLines(std::string_view text, float max_width, const CharWidth& width);

// The same lines joined by '\n', ready to draw unwrapped.
std::string WrapText(std::string_view text, float max_width, const CharWidth& width);

// The advance of each character in an ImGui font drawn at px pixels, as
// ImGui itself adds them up when it draws a line (line_break_imgui.cpp).
CharWidth FontAdvance(const ImFont& font, float px);

// One line of a wrapped list of lines: bytes [begin, end) of source line
// `line`.
struct WrappedLine {
  uint32_t line, begin, end;
  bool operator==(const WrappedLine&) const = default;
};

// Everything the wrapping of a list of lines depends on besides the rule:
// the lines' revision, the width, and the font with the size it is drawn at
// and the number of glyphs it had (a rebuilt font may measure differently).
struct WrapKey {
  uint64_t revision = 0;
  float width = 0, px = 0;
  const void* font = nullptr;
  int glyphs = 0;
  bool operator==(const WrapKey&) const = default;
};

// A list of lines wrapped once and kept while its key stays the same, laid
// out top to bottom: wrapped line k stands line_height * k + gap * (its
// source line) below the top, a gap after each source line.
class WrapCache {
 public:
  // Wraps the lines again when the key is not that of the last wrapping;
  // true when it did.
  bool Update(const WrapKey& key, const std::vector<std::string>& lines, const CharWidth& width);
  // Every wrapped line in order; empty for an empty list.
  const std::vector<WrappedLine>& Wrapped() const { return wrapped_; }
  // How many times lines were wrapped since this cache was made.
  uint64_t Builds() const { return builds_; }

  // The top of wrapped line k (k < Wrapped().size()).
  float Top(size_t k, float line_height, float gap) const;
  // From the top of the first line to the bottom of the last.
  float Height(float line_height, float gap) const;
  // The wrapped lines [first, last) that show between top and bottom.
  void Visible(float top, float bottom, float line_height, float gap, size_t& first, size_t& last) const;

 private:
  WrapKey key_;
  bool valid_ = false;
  std::vector<WrappedLine> wrapped_;
  uint32_t source_lines_ = 0;
  uint64_t builds_ = 0;
};

// WrapText measured in an ImGui font drawn at px pixels: what every wrapped
// control draws in place of ImGui's own wrapping, which breaks Japanese
// anywhere (line_break_imgui.cpp).
std::string WrapForFont(const ImFont& font, float px, std::string_view text, float max_width);

}  // namespace platform
