// Where wrapped launcher text may break. Japanese runs without spaces may
// break between any two characters, except that closing punctuation, small
// kana and the prolonged-sound mark never start a line and opening brackets
// never end one; Latin text breaks at spaces. Pure functions over UTF-8, so
// the rule is tested without a font.
#pragma once
#include <cstddef>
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

// WrapText measured in an ImGui font drawn at px pixels: what every wrapped
// control draws in place of ImGui's own wrapping, which breaks Japanese
// anywhere (line_break_imgui.cpp).
std::string WrapForFont(const ImFont& font, float px, std::string_view text, float max_width);

}  // namespace platform
