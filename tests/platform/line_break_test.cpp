#include "platform/line_break.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using platform::BreakAllowed;
using platform::NeverEndsLine;
using platform::NeverStartsLine;
using platform::WrapText;

// Cells as on a terminal: Japanese two wide, the rest one.
float Cells(char32_t c) { return c >= 0x2E80 ? 2.0f : 1.0f; }

std::string Wrap(std::string_view text, float width) { return WrapText(text, width, Cells); }

TEST(LineBreak, ClosingMarksAndSmallKanaNeverStartALine) {
  for (char32_t c : std::u32string_view(U"。、」）ーぁぃぅぇぉっゃゅょァィゥェォッャュョ！？・：；』】〕，．］｝〉》"))
    EXPECT_TRUE(NeverStartsLine(c)) << static_cast<uint32_t>(c);
  for (char32_t c : std::u32string_view(U"（「『【〔"))
    EXPECT_TRUE(NeverEndsLine(c)) << static_cast<uint32_t>(c);
  for (char32_t c : std::u32string_view(U"あアカ漢aZ1「（"))
    EXPECT_FALSE(NeverStartsLine(c)) << static_cast<uint32_t>(c);
  for (char32_t c : std::u32string_view(U"あアカ漢aZ1」）。"))
    EXPECT_FALSE(NeverEndsLine(c)) << static_cast<uint32_t>(c);
}

TEST(LineBreak, BetweenTwoCharacters) {
  struct Case {
    char32_t before, after;
    bool allowed;
  } const kCases[] = {
      {U'任', U'務', true},   {U'で', U'す', true},   {U'す', U'。', false}, {U'あ', U'っ', false},
      {U'ア', U'ー', false},  {U'「', U'は', false},  {U'い', U'「', true},  {U'。', U'「', true},
      {U'a', U'b', false},    {U' ', U'b', true},     {U'a', U' ', false},  {U'a', U'漢', true},
      {U'漢', U'a', true},    {U'…', U'…', false},    {U'…', U'任', true},  {U' ', U')', false},
      {U'(', U'a', false},    {U'ｶ', U'ｯ', false},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(BreakAllowed(c.before, c.after), c.allowed)
        << static_cast<uint32_t>(c.before) << " " << static_cast<uint32_t>(c.after);
}

TEST(LineBreak, WrapsAtTheLastBreakTheRuleAllows) {
  struct Case {
    const char* text;
    float width;
    const char* lines;
  } const kCases[] = {
      // Broken anywhere, "。" would open the second line.
      {"…任務です。", 9, "…任務で\nす。"},
      {"…任務です。", 11, "…任務です。"},
      {"ああっ", 4, "あ\nあっ"},
      {"アイコーヒー", 6, "アイ\nコー\nヒー"},
      {"あいう「えお」", 8, "あいう\n「えお」"},
      {"「はい」。", 6, "「は\nい」。"},
      {"すごい！？", 8, "すご\nい！？"},
      {"東京・大阪", 4, "東\n京・\n大阪"},
      {"です、ね", 5, "で\nす、\nね"},
      // Latin text breaks at spaces, which hang and are dropped at the break.
      {"hello world", 8, "hello\nworld"},
      {"hello world", 11, "hello world"},
      {"a  b", 2, "a\nb"},
      {"read the 説明です", 10, "read the\n説明です"},
      // No allowed break that fits: cut where the line runs over.
      {"abcdefghij", 4, "abcd\nefgh\nij"},
      {"漢字", 0, "漢\n字"},
      // Hard breaks stay, empty lines included.
      {"ab\ncd", 10, "ab\ncd"},
      {"あ\n\nい", 10, "あ\n\nい"},
      {"", 10, ""},
  };
  for (const Case& c : kCases) EXPECT_EQ(Wrap(c.text, c.width), c.lines) << c.text << " at " << c.width;
}

// On every width that holds three characters no line starts with a mark
// that may not start one or ends with an opening bracket, and the lines put
// together are the text.
TEST(LineBreak, LongJapaneseTextKeepsTheRuleOnEveryWidth) {
  const std::string text =
      "この任務では、敵の基地「第三要塞」を破壊してください。ボールを打ち返し、ブロックを壊すと"
      "アイテムが出ます！　ショットは最大３つまで。がんばってね。";
  const auto is_mark_start = [](std::string_view line) {
    for (const char* mark : {"。", "、", "」", "ー", "っ", "ッ", "！", "ァ", "ョ"})
      if (line.substr(0, std::string_view(mark).size()) == mark) return true;
    return false;
  };
  for (float width = 6; width <= 40; width += 1) {
    SCOPED_TRACE(width);
    const auto lines = platform::WrapLines(text, width, Cells);
    std::string joined;
    size_t at = 0;
    for (const auto& l : lines) {
      const std::string_view line = std::string_view(text).substr(l.begin, l.end - l.begin);
      EXPECT_EQ(l.begin, at);
      at = l.end;
      joined += line;
      EXPECT_FALSE(is_mark_start(line)) << line;
      EXPECT_FALSE(line.ends_with("「")) << line;
    }
    EXPECT_EQ(joined, text);
  }
}

TEST(LineBreak, MalformedBytesAreKept) {
  const std::string bad = "ab\xE3\x81zz\xFF";
  EXPECT_EQ(Wrap(bad, 100), bad);
  EXPECT_EQ(Wrap(bad, 1), "a\nb\n\xE3\n\x81\nz\nz\n\xFF");
}

}  // namespace
