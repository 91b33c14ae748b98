#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "launcher/unit2.h"
#include "launcher/unit3.h"
#include "launcher_fixture.h"
#include "platform/shell.h"

namespace {

using namespace launcher;
using platform::headless::Messages;
using platform::headless::PushKeyDown;

class ManualViewer : public testutil::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    platform::headless::ResetShell();
    ManualSelector = 0;
  }
  static void WriteText(const std::string& name, const std::string& text) {
    testutil::WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  static std::string ReadText(const std::string& name) {
    const auto b = testutil::ReadBytes(name);
    return {b.begin(), b.end()};
  }
};

TEST_F(ManualViewer, BrowserShowsTheManualWhenItCan) {
  Start();
  Form1->BitBtn1.Click();
  ASSERT_EQ(platform::headless::ShellOpenRequests().size(), 1u);
  EXPECT_EQ(platform::headless::ShellOpenRequests()[0], dir_.path() + "/vuz_help.htm");
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(Form3->Visible);
  EXPECT_EQ(ManualSelector, 0);
  EXPECT_TRUE(Form1->ScrollBar1.Focused());
}

TEST_F(ManualViewer, WithoutABrowserTheViewerShowsTheDocument) {
  WriteText("readme.doc", "■操作\r\n矢印キーで移動\n\nZUB SOFT\n");
  Start();
  // No browser, and the developer's LOC box, lead to the viewer alike.
  for (bool loc : {false, true}) {
    platform::headless::SetShellOpenFails(!loc);
    Form1->CheckBox3.SetChecked(loc);
    Form3->Hide();
    Form3->RichEdit1.Lines = {"stale"};
    const size_t shown = Messages().size();
    Form1->BitBtn1.Click();
    ASSERT_EQ(Messages().size(), shown + 1) << loc;
    EXPECT_EQ(Messages().back().text, "ブラウザでの説明書表示ができないようです。\r\nウインドウで説明書を開きます。");
    EXPECT_EQ(Messages().back().caption, "ＺＵＢ　ＳＯＦＴ");
    EXPECT_EQ(ManualSelector, 1);
    ASSERT_TRUE(Form3->Visible);
    EXPECT_FALSE(Form3->IsModal());
    // The whole document, its own line ends kept.
    EXPECT_EQ(Form3->RichEdit1.Text(), "■操作\r\n矢印キーで移動\n\nZUB SOFT\n");
    EXPECT_TRUE(Form3->RichEdit1.ReadOnly);
  }
  EXPECT_EQ(Form3->Left, vcl::Screen.Width / 2 - 357 / 2 + 50);
  EXPECT_EQ(Form3->Top, vcl::Screen.Height / 2 - 432 / 2 + 50);
  EXPECT_EQ(Form3->Caption, "「Quillmere」");
  EXPECT_FALSE(Form3->Panel1.Visible);
}

TEST_F(ManualViewer, KeysOfTheViewer) {
  WriteText("readme.doc", "one\ntwo\n");
  Start();
  ManualSelector = 1;
  Form3->Show();
  ASSERT_EQ(Form3->RichEdit1.Text(), "one\ntwo\n");
  Form3->RichEdit1.Lines = {"edited"};

  // Only Ctrl+S saves.
  for (vcl::TShiftState shift : {vcl::TShiftState(vcl::ssCtrl | vcl::ssShift), vcl::ssAlt, vcl::ssNone}) {
    PushKeyDown('S', shift);
    Pump();
    EXPECT_EQ(ReadText("readme.doc"), "one\ntwo\n") << int{shift};
  }
  PushKeyDown('S', vcl::ssCtrl);
  Pump();
  EXPECT_EQ(ReadText("readme.doc"), "edited") << "exactly what the control holds";

  // Ctrl+E makes the text editable, but only from the text itself.
  Form3->Button1.SetFocus();
  PushKeyDown('E', vcl::ssCtrl);
  Pump();
  EXPECT_TRUE(Form3->RichEdit1.ReadOnly);
  Form3->RichEdit1.SetFocus();
  PushKeyDown('E', vcl::ssCtrl | vcl::ssShift);
  Pump();
  EXPECT_TRUE(Form3->RichEdit1.ReadOnly);
  PushKeyDown('E', vcl::ssCtrl);
  Pump();
  EXPECT_FALSE(Form3->RichEdit1.ReadOnly);

  // Esc closes; the next showing reloads the document and stays editable.
  PushKeyDown(vcl::VK_ESCAPE);
  Pump();
  EXPECT_FALSE(Form3->Visible);
  Form3->RichEdit1.Lines = {"lost"};
  Form3->Show();
  EXPECT_EQ(Form3->RichEdit1.Lines, std::vector<std::string>{"edited"});
  EXPECT_FALSE(Form3->RichEdit1.ReadOnly);
  Form3->Button1.Click();
  EXPECT_FALSE(Form3->Visible);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ManualViewer, DocumentIsReadAndWrittenOnlyForTheManualButton) {
  WriteText("readme.doc", "text\n");
  Start();
  // Shown otherwise, the viewer stays empty and Ctrl+S writes nothing.
  Form3->Show();
  EXPECT_TRUE(Form3->RichEdit1.Lines.empty());
  Form3->RichEdit1.Lines = {"other"};
  PushKeyDown('S', vcl::ssCtrl);
  Pump();
  EXPECT_EQ(ReadText("readme.doc"), "text\n");
  Form3->Hide();

  // A missing document is reported and leaves an empty page.
  std::filesystem::remove("readme.doc");
  platform::headless::SetShellOpenFails(true);
  Form1->BitBtn1.Click();
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[1].text.find("readme.doc"), std::string::npos);
  EXPECT_EQ(Messages()[1].flags, platform::MB_OK | platform::MB_ICONERROR);
  EXPECT_TRUE(Form3->Visible);
  EXPECT_TRUE(Form3->RichEdit1.Lines.empty());

  // A save that fails is reported too.
  std::filesystem::create_directory("readme.doc");
  PushKeyDown('S', vcl::ssCtrl);
  Pump();
  ASSERT_EQ(Messages().size(), 3u);
  EXPECT_NE(Messages()[2].text.find("readme.doc"), std::string::npos);
}

TEST_F(ManualViewer, ASaveWithoutAnEditWritesTheSameBytes) {
  // Bigger than the old read limit, with its own line ends and no final one.
  std::string big;
  while (big.size() <= (size_t{5} << 20)) big += "説明書の行\r\n";
  big += "last";
  const std::string documents[] = {"one\r\ntwo\r\n", "one\ntwo", "mixed\r\nends\nhere\r\n\r\n", "", "\n", big};
  Start();
  ManualSelector = 1;
  for (const std::string& doc : documents) {
    WriteText("readme.doc", doc);
    Form3->Show();
    EXPECT_EQ(Form3->RichEdit1.Text().size(), doc.size());
    PushKeyDown('S', vcl::ssCtrl);
    Pump();
    EXPECT_TRUE(ReadText("readme.doc") == doc) << doc.substr(0, 40);
    Form3->Hide();
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ManualViewer, ADocumentBeyondTheLimitIsRefusedAndNeverSavedOver) {
  WriteText("readme.doc", "head");
  ASSERT_EQ(truncate("readme.doc", static_cast<off_t>(kManualDocumentMax) + 1), 0);
  Start();
  ManualSelector = 1;
  Form3->Show();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].text, "ファイル " + dir_.path() + "/readme.doc " + kManualTooLargeText);
  EXPECT_TRUE(Form3->RichEdit1.Lines.empty());
  Form3->RichEdit1.SetText("typed");
  PushKeyDown('S', vcl::ssCtrl);
  Pump();
  EXPECT_EQ(std::filesystem::file_size("readme.doc"), kManualDocumentMax + 1);
  std::ifstream f("readme.doc", std::ios::binary);
  std::string first(4, '\0');
  f.read(first.data(), 4);
  EXPECT_EQ(first, "head");
  EXPECT_EQ(Messages().size(), 1u);
  // A document that fits again is shown and saved as usual.
  WriteText("readme.doc", "small\r\n");
  Form3->Hide();
  Form3->Show();
  PushKeyDown('S', vcl::ssCtrl);
  Pump();
  EXPECT_EQ(ReadText("readme.doc"), "small\r\n");
}

TEST_F(ManualViewer, LineBreaksTypedTakeTheDocumentsKind) {
  // The edited lines as the control's editor hands them back, joined by
  // "\n": lines left alone keep their breaks, new breaks take the kind of
  // the document's first line.
  struct Case {
    std::string document, edited, saved;
  } cases[] = {
      {"l1\r\nl2\r\n", "l1\nX\nl2\n", "l1\r\nX\r\nl2\r\n"},
      {"l1\r\nl2\r\n", "l1ABC\nl2\n", "l1ABC\r\nl2\r\n"},
      {"l1\r\nl2", "l1\nl2\n\nend", "l1\r\nl2\r\n\r\nend"},
      {"l1\r\nl2\nl3", "l1\nl2\nl3!", "l1\r\nl2\nl3!"},
      {"l1\r\nl2\r\nl3\r\n", "l1l2\nl3\n", "l1l2\r\nl3\r\n"},
      {"l1\nl2\n", "l1\nnew\nl2\n", "l1\nnew\nl2\n"},
      {"", "a\nb", "a\nb"},
      {"l1\r\nl2\r\n", "l2\n", "l2\r\n"},
      {"a\r\nb\r\n", "a\nb", "a\r\nb"},
  };
  for (const Case& c : cases) {
    vcl::TMemo memo(nullptr, "Memo");
    memo.SetText(c.document);
    EXPECT_EQ(memo.Text(), c.document);
    memo.ApplyEdit(c.edited);
    EXPECT_EQ(memo.Text(), c.saved) << c.edited;
  }
}

TEST_F(ManualViewer, CheckListCopiesItsLinesToTheClipboard) {
  Start();
  EXPECT_EQ(Form2->Caption, "チェックリスト");
  EXPECT_FALSE(Form2->Visible);
  platform::SetClipboardText("before");
  Form2->Button1.Click();
  EXPECT_EQ(platform::headless::ClipboardText(), "");

  Form2->ListBox1.Items = {"a", "ｂ"};
  Form2->Button1.Click();
  EXPECT_EQ(platform::headless::ClipboardText(), "a\r\nｂ\r\n");

  // Cut to 10000 characters, never inside one.
  Form2->ListBox1.Items = {std::string(9999, 'x') + "あい"};
  Form2->Button1.Click();
  EXPECT_EQ(platform::headless::ClipboardText(), std::string(9999, 'x') + "あ");

  ClearCheckList();
  EXPECT_TRUE(Form2->ListBox1.Items.empty());
  AddCheckLine("ignored");
  EXPECT_TRUE(Form2->ListBox1.Items.empty());
}

// The real opener is started with an argument vector: a path full of shell
// syntax reaches it as one plain argument.
class BrowserOpener : public ::testing::Test {
 protected:
  testutil::TempDir dir_;
  std::string MakeOpener(int exit_code) {
    const std::string path = dir_.path() + "/opener";
    std::ofstream f(path);
    f << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << dir_.path() << "/args\"\nexit " << exit_code << "\n";
    f.close();
    chmod(path.c_str(), 0700);
    return path;
  }
  // The opener runs on its own: its report is waited for, up to ten seconds.
  std::string Args() {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream f(dir_.path() + "/args");
      std::string got((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      if (!got.empty()) return got;
      usleep(10000);
    }
    return "";
  }
};

TEST_F(BrowserOpener, PassesThePathAsOneArgumentAndReportsFailures) {
  const std::string page = "page $(touch pwned) ; `touch pwned2`.htm";
  std::ofstream(dir_.path() + "/" + page) << "<HTML>";
  EXPECT_TRUE(platform::OpenWithProgram(MakeOpener(0), page));
  EXPECT_EQ(Args(), "1|" + dir_.path() + "/" + page);
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/pwned2"));

  // A name that looks like an option is still a path of ours.
  std::ofstream(dir_.path() + "/-h") << "x";
  std::filesystem::remove(dir_.path() + "/args");
  EXPECT_TRUE(platform::OpenWithProgram(MakeOpener(0), "-h"));
  EXPECT_EQ(Args(), "1|" + dir_.path() + "/-h");

  EXPECT_FALSE(platform::OpenWithProgram(dir_.path() + "/no-such-opener", page));
  std::filesystem::remove(dir_.path() + "/args");
  EXPECT_FALSE(platform::OpenWithProgram(MakeOpener(0), "missing.htm"));
  EXPECT_FALSE(std::filesystem::exists(dir_.path() + "/args"));
}

}  // namespace
