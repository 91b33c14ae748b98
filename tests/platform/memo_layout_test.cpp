// A memo left alone lays out nothing again: its lines carry a revision that
// every change renews, the wrapped lines are kept while revision, width and
// font stay, and only the lines in sight are drawn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/forms.h"
#include "platform/imgui_painter.h"
#include "platform/line_break.h"

namespace {

using platform::WrapCache;
using platform::WrapKey;
using platform::WrappedLine;

TEST(MemoLayout, EveryChangeOfTheLinesAndOnlyAChangeGivesANewRevision) {
  vcl::TForm form("MemoRevisionForm");
  vcl::TMemo memo(&form, "Memo");
  vcl::TMemo other(&form, "Other");
  EXPECT_NE(memo.Lines.Revision(), other.Lines.Revision()) << "two empty memos";
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"SetText", [&] { memo.SetText("一行目\r\n二行目\n"); }},
      {"SetText of the same text", [&] { memo.SetText("一行目\r\n二行目\n"); }},
      {"SetText of nothing", [&] { memo.SetText(""); }},
      {"an edit", [&] { memo.ApplyEdit("edited\nlines"); }},
      {"assigned a vector", [&] { memo.Lines = std::vector<std::string>{"a", "b"}; }},
      {"assigned the same lines", [&] { memo.Lines = {"a", "b"}; }},
      {"assigned another memo's lines", [&] { memo.Lines = other.Lines; }},
      {"a line added", [&] { memo.Lines.push_back("c"); }},
      {"cleared", [&] { memo.Lines.clear(); }},
  };
  for (const auto& c : changes) {
    const uint64_t before = memo.Lines.Revision();
    c.change();
    EXPECT_NE(memo.Lines.Revision(), before) << c.what;
    EXPECT_NE(memo.Lines.Revision(), other.Lines.Revision()) << c.what;
  }
  // Reading leaves it.
  memo.SetText("x\r\ny");
  const uint64_t now = memo.Lines.Revision();
  EXPECT_EQ(memo.Text(), "x\r\ny");
  EXPECT_EQ(memo.Lines, (std::vector<std::string>{"x", "y"}));
  std::string seen;
  for (const std::string& line : memo.Lines) seen += line;
  EXPECT_EQ(seen + memo.Lines[1], "xyy");
  EXPECT_EQ(memo.Lines.Revision(), now);
}

// One pixel a character: "ab cd ef" at 4 breaks at its spaces, "abcdef"
// (no break allowed) is cut where it runs over, an empty line is one empty
// line.
const std::vector<std::string> kLines = {"abcdef", "", "ab cd ef"};
const std::vector<WrappedLine> kWrapped = {{0, 0, 4}, {0, 4, 6}, {1, 0, 0}, {2, 0, 2}, {2, 3, 5}, {2, 6, 8}};

TEST(MemoLayout, LinesAreWrappedAgainOnlyWhenTheirKeyChanges) {
  int measured = 0;
  const platform::CharWidth width = [&measured](char32_t) {
    ++measured;
    return 1.0f;
  };
  WrapCache cache;
  WrapKey key{7, 4, 12, &kLines, 100};
  ASSERT_TRUE(cache.Update(key, kLines, width));
  EXPECT_EQ(cache.Wrapped(), kWrapped);
  EXPECT_GT(measured, 0);
  measured = 0;
  for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(cache.Update(key, kLines, width));
  EXPECT_EQ(measured, 0) << "nothing is measured while the key stays";
  EXPECT_EQ(cache.Builds(), 1u);
  const struct {
    const char* what;
    std::function<void(WrapKey&)> change;
  } changes[] = {
      {"revision", [](WrapKey& k) { k.revision = 8; }},
      {"width", [](WrapKey& k) { k.width = 5; }},
      {"font size", [](WrapKey& k) { k.px = 14; }},
      {"font", [](WrapKey& k) { k.font = &kWrapped; }},
      {"glyphs of the font", [](WrapKey& k) { k.glyphs = 101; }},
  };
  uint64_t builds = cache.Builds();
  for (const auto& c : changes) {
    c.change(key);
    EXPECT_TRUE(cache.Update(key, kLines, width)) << c.what;
    EXPECT_FALSE(cache.Update(key, kLines, width)) << c.what;
    EXPECT_EQ(cache.Builds(), ++builds) << c.what;
  }
  // At width 5 "abcdef" is cut after five and "ab cd ef" breaks after "cd".
  EXPECT_EQ(cache.Wrapped(), (std::vector<WrappedLine>{{0, 0, 5}, {0, 5, 6}, {1, 0, 0}, {2, 0, 5}, {2, 6, 8}}));
}

TEST(MemoLayout, WrappedLinesStandOneAfterAnotherWithAGapAfterEachSourceLine) {
  WrapCache cache;
  cache.Update({1, 4, 10, nullptr, 0}, kLines, [](char32_t) { return 1.0f; });
  ASSERT_EQ(cache.Wrapped(), kWrapped);
  // Lines 10 high, 4 between source lines: tops 0, 10 | 24 | 38, 48, 58.
  const float tops[] = {0, 10, 24, 38, 48, 58};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(cache.Top(k, 10, 4), tops[k]) << k;
  EXPECT_EQ(cache.Height(10, 4), 68);
  const struct {
    float top, bottom;
    size_t first, last;
  } views[] = {
      {-100, 1000, 0, 6},  // all of it
      {15, 40, 1, 4},      // the second line's lower half to the third's top
      {20, 24, 2, 2},      // only the gap after the first source line
      {0, 10, 0, 1},       // exactly the first line
      {9.5f, 10.5f, 0, 2},
      {68, 100, 6, 6},  // below the end
  };
  for (const auto& v : views) {
    size_t first = 99, last = 99;
    cache.Visible(v.top, v.bottom, 10, 4, first, last);
    EXPECT_EQ(first, v.first) << v.top << ".." << v.bottom;
    EXPECT_EQ(last, v.last) << v.top << ".." << v.bottom;
  }
  WrapCache none;
  none.Update({1, 4, 10, nullptr, 0}, {}, [](char32_t) { return 1.0f; });
  EXPECT_TRUE(none.Wrapped().empty());
  EXPECT_EQ(none.Height(10, 4), 0);
}

// The manual viewer's memo drawn by the real painter, frame after frame.
class MemoPainting : public ::testing::Test {
 protected:
  MemoPainting() {
    form_.ClientWidth = 357;
    form_.ClientHeight = 432;
    memo_.SetBounds(16, 10, 325, 374);
    memo_.ReadOnly = true;
  }
  static std::string Document(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i)
      text += "■" + std::to_string(i) + " 宇宙空間にたまったゴミを掃除するのが、あなたの任務です。Break the blocks.\r\n";
    return text;
  }
  // Frames until the font has every character and the scroll bar stands.
  int Settle() {
    int vertices = 0;
    for (int i = 0; i < 6; ++i) vertices = view_.Frame();
    return vertices;
  }
  uint64_t Builds() const { return view_.Memo(memo_)->wrap.Builds(); }

  vcl::TForm form_{"MemoPaintingForm"};
  vcl::TMemo memo_{&form_, "RichEdit1"};
  platform::sdl::OffscreenForm view_{form_};
};

TEST_F(MemoPainting, AnUnchangedMemoIsNotLaidOutAgain) {
  memo_.SetText(Document(20000));
  Settle();
  ASSERT_NE(view_.Memo(memo_), nullptr);
  const uint64_t settled = Builds();
  EXPECT_GT(view_.Memo(memo_)->wrap.Wrapped().size(), memo_.Lines.size()) << "the lines are wider than the memo";
  for (int i = 0; i < 20; ++i) view_.Frame();
  EXPECT_EQ(Builds(), settled) << "frames of an unchanged memo";

  // The same text put in again is a change; it is laid out once.
  memo_.SetText(Document(20000));
  view_.Frame();
  EXPECT_EQ(Builds(), settled + 1);
  for (int i = 0; i < 10; ++i) view_.Frame();
  EXPECT_EQ(Builds(), settled + 1);

  memo_.Width -= 40;
  view_.Frame();
  EXPECT_EQ(Builds(), settled + 2) << "a narrower memo";
  for (int i = 0; i < 10; ++i) view_.Frame();
  EXPECT_EQ(Builds(), settled + 2);

  // The editor keeps its joined text the same way.
  memo_.ReadOnly = false;
  Settle();
  const uint64_t joined = view_.Memo(memo_)->joined_revision;
  EXPECT_EQ(joined, memo_.Lines.Revision());
  EXPECT_EQ(view_.Memo(memo_)->joined.size(), memo_.Text().size() - memo_.Lines.size() + 1) << "joined by \\n, not \\r\\n";
  EXPECT_EQ(Builds(), settled + 2) << "the editor wraps nothing";
}

TEST_F(MemoPainting, OnlyTheLinesInSightAreDrawn) {
  // Both documents fill the memo and more; one is 300 times longer.
  memo_.SetText(Document(60));
  const int short_document = Settle();
  memo_.SetText(Document(18000));
  const int long_document = Settle();
  EXPECT_GT(short_document, 1000) << "the text is drawn at all";
  EXPECT_EQ(long_document, short_document) << "the same picture";
  // 370 pixels hold 31 lines of 12 pixels and one cut at the bottom, fewer
  // with the gaps between source lines.
  const platform::sdl::MemoCache& cache = *view_.Memo(memo_);
  EXPECT_EQ(cache.drawn_first, 0u);
  EXPECT_GE(cache.drawn_last, 25u);
  EXPECT_LE(cache.drawn_last, 32u);
}

}  // namespace
