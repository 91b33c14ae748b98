/*
 * Opens the trace dialog with the launcher's own button and checks how it lists, replays, records
 * and deletes trace files in the current folder. The button's click returns only after the dialog
 * has closed, so WithDialog() runs the test's action from the pump hook, inside the dialog's loop,
 * and the action must end by closing the dialog. Replay and record requests are left in
 * game::TraceState with Form1 still disabled, and a test that goes on to open the dialog again
 * undoes that first. The last test checks the file-mask matcher without the launcher.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher_fixture.h"

namespace {

using namespace launcher;
using platform::headless::SetPumpHook;

class TraceDialog : public testutil::LauncherTest {
 protected:
  // Opens the dialog from the launcher's button; act runs inside it once.
  void WithDialog(std::function<void()> act) {
    // The action sits in a shared holder, so each copy of the hook sees when it has been taken.
    auto pending = std::make_shared<std::function<void()>>(std::move(act));
    SetPumpHook([pending](int) {
      if (!*pending) return;
      // The action is taken out and the holder emptied before it runs. If it pumps messages
      // itself, the hook is entered again and must find nothing to do.
      auto run = std::move(*pending);
      *pending = nullptr;
      run();
    });
    Form1->BitBtn8.Click();
    SetPumpHook(nullptr);
  }
  // ASSERT_NE leaves only this function. When the name is not listed the test is marked as failed,
  // but the caller carries on without a new selection.
  static void Select(const std::string& name) {
    const auto& items = frm_tr->FileListBox1.Items;
    const auto it = std::find(items.begin(), items.end(), name);
    ASSERT_NE(it, items.end()) << name;
    frm_tr->FileListBox1.Select(static_cast<int>(it - items.begin()));
  }
};

TEST_F(TraceDialog, ListsOnlyTheEditionsTraceFiles) {
  for (const char* name : {"0012340b.trs", "0012340a.trs", "0000500A.TRS", "0099999a.trf", "notes.txt", "x.tr",
                           "0012340a.trs.bak"})
    testutil::Touch(name);
  // A directory whose name fits the mask must not be listed.
  std::filesystem::create_directory("folder.trs");
  Start();
  // The form starts with a mask that fits neither edition. The right one is set when the dialog
  // opens, which is why the change of edition further down takes effect without a new start.
  EXPECT_EQ(frm_tr->FileListBox1.Mask, "*.tr");
  WithDialog([] {
    EXPECT_EQ(frm_tr->FileListBox1.Mask, "*.trs");
    EXPECT_EQ(frm_tr->FileListBox1.Items,
              (std::vector<std::string>{"0000500A.TRS", "0012340a.trs", "0012340b.trs"}));
    frm_tr->Close();
  });
  ScoreAttackEdition = 1;
  WithDialog([] {
    EXPECT_EQ(frm_tr->FileListBox1.Items, std::vector<std::string>{"0099999a.trf"});
    frm_tr->Close();
  });
  EXPECT_TRUE(Form1->Enabled);
}

TEST_F(TraceDialog, ReplayLoadsTheSelectedFileForTheTimer) {
  // The trace is 100 bytes followed by 50 more, so a length of 150 is expected after loading.
  std::vector<uint8_t> trace(100, 0);
  trace[1] = 4;
  for (int i = 0; i < 50; ++i) trace.push_back(static_cast<uint8_t>(i * 4));
  testutil::WriteBytes("0001000a.trs", trace);
  // This file is 50 bytes longer than the 100000 a replay may hold.
  testutil::WriteBytes("0002000a.trs", std::vector<uint8_t>(100050, 0x88));
  Start();

  // Nothing selected: the button does nothing and the dialog stays open.
  WithDialog([] {
    frm_tr->BitBtn2.Click();
    EXPECT_TRUE(frm_tr->Visible);
    EXPECT_EQ(game::TraceState.TraceReplay, 0);
    frm_tr->Close();
  });
  EXPECT_TRUE(Form1->Enabled);

  // A stale byte beyond the end of the 150-byte file: loading must clear the rest of the buffer as
  // well.
  game::TraceBuffer.Bytes[500] = 9;
  WithDialog([] {
    Select("0001000a.trs");
    frm_tr->BitBtn2.Click();
  });
  EXPECT_EQ(game::TraceState.TraceReplay, 1);
  EXPECT_EQ(game::TraceState.TraceLength, 150);
  EXPECT_EQ(std::vector<uint8_t>(game::TraceBuffer.Bytes, game::TraceBuffer.Bytes + 150), trace);
  EXPECT_EQ(game::TraceBuffer.Bytes[500], 0);
  EXPECT_FALSE(frm_tr->Visible);
  EXPECT_EQ(frm_tr->ModalResult, vcl::mrOk);
  // The launcher stays disabled for the game the timer starts.
  EXPECT_FALSE(Form1->Enabled);

  // As the replayed game would on its return.
  game::TraceState.TraceReplay = 0;
  Form1->Enabled = true;
  WithDialog([] {
    Select("0002000a.trs");
    frm_tr->BitBtn2.Click();
  });
  // The length is capped, the last byte within the limit is loaded, and the byte just after it
  // stays 0.
  EXPECT_EQ(game::TraceState.TraceLength, 100000);
  EXPECT_EQ(game::TraceBuffer.Bytes[99999], 0x88);
  EXPECT_EQ(game::TraceBuffer.Bytes[100000], 0);
}

TEST_F(TraceDialog, RecordingRequestAndTheCloseBox) {
  Start();
  // The window's close box counts as a cancel: no request is made and the launcher is usable
  // again.
  WithDialog([] { platform::headless::PushCloseWindow(frm_tr); });
  EXPECT_EQ(game::TraceState.TraceRecord, 0);
  EXPECT_TRUE(Form1->Enabled);

  // A recording request closes the dialog but, like a replay, leaves the launcher disabled.
  WithDialog([] { frm_tr->BitBtn1.Click(); });
  EXPECT_EQ(game::TraceState.TraceRecord, 1);
  EXPECT_EQ(game::TraceState.TraceReplay, 0);
  EXPECT_FALSE(frm_tr->Visible);
  EXPECT_FALSE(Form1->Enabled);
}

TEST_F(TraceDialog, DeleteRemovesTheSelectedFileAtOnce) {
  testutil::Touch("0000100a.trs");
  testutil::Touch("0000200a.trs");
  Start();
  WithDialog([] {
    frm_tr->Delete1.Click();  // nothing selected
    EXPECT_EQ(frm_tr->FileListBox1.Items.size(), 2u);
    Select("0000100a.trs");
    frm_tr->Delete1.Click();
    EXPECT_EQ(frm_tr->FileListBox1.Items, std::vector<std::string>{"0000200a.trs"});
    // After a deletion nothing is selected, so a second click cannot remove the next file in the
    // list.
    EXPECT_EQ(frm_tr->FileListBox1.ItemIndex, -1);
    EXPECT_TRUE(frm_tr->Visible);
    frm_tr->Close();
  });
  EXPECT_FALSE(std::filesystem::exists("0000100a.trs"));
  EXPECT_TRUE(std::filesystem::exists("0000200a.trs"));
  EXPECT_EQ(frm_tr->PopupMenu1.Items().size(), 1u);
  EXPECT_EQ(frm_tr->Delete1.Caption, "削除");
}

// Every name the list shows is replayed and deleted, odd dots and signs
// included; anything that would reach outside the folder is neither.
TEST_F(TraceDialog, EveryListedNameIsReplayedAndDeleted) {
  // A name is judged by its ending and by whether it stays in the folder. Two dots inside a name
  // are harmless, and a backslash is an ordinary character where "/" separates folders.
  const std::vector<std::string> listed = {"my..run.trs", "..trs", ".trs", "a..b..trs", "x\\y.trs",
                                           "0000100a.TRS", "名前 1.trs", "-x.trs"};
  std::vector<uint8_t> trace(100, 0);
  trace.push_back(0x40);
  for (const std::string& name : listed) testutil::WriteBytes(name, trace);
  Start();
  for (const std::string& name : listed) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(IsTraceFileName(name));
    game::TraceState = {};
    WithDialog([&] {
      Select(name);
      frm_tr->BitBtn2.Click();
    });
    EXPECT_EQ(game::TraceState.TraceReplay, 1);
    EXPECT_EQ(game::TraceState.TraceLength, 101);
    // The replay request and the disabled form are undone by hand, as no game runs here to do it,
    // and the file can then be selected again for deletion.
    game::TraceState.TraceReplay = 0;
    Form1->Enabled = true;
    WithDialog([&] {
      Select(name);
      frm_tr->Delete1.Click();
      frm_tr->Close();
    });
    EXPECT_FALSE(std::filesystem::exists(name));
  }
}

TEST_F(TraceDialog, NamesReachingOutsideTheFolderAreNeitherLoadedNorDeleted) {
  std::filesystem::create_directory("sub");
  testutil::Touch("sub/0000100a.trs");
  testutil::Touch("keep.txt");
  testutil::Touch("0000100a.trf");
  Start();
  // The length is given because the text holds a zero byte, at which the plain constructor would
  // stop. A C file call would see only "a".
  const std::string with_nul("a\0b.trs", 7);
  for (const std::string& name : {std::string("sub/0000100a.trs"), std::string("../keep.trs"), std::string("keep.txt"),
                                  std::string("/etc/passwd"), std::string("."), std::string(".."), std::string(""),
                                  std::string("0000100a.trf"), std::string("sub/"), with_nul}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(IsTraceFileName(name));
    WithDialog([&] {
      // The names are put into the list by hand, since the dialog's own listing would not offer
      // them. This checks that the buttons test the name themselves.
      frm_tr->FileListBox1.Items = {name};
      frm_tr->FileListBox1.ItemIndex = 0;
      frm_tr->Delete1.Click();
      // The list is set up again in case the delete click changed it or dropped the selection.
      // Otherwise the replay button might be refused merely for want of a selection.
      frm_tr->FileListBox1.Items = {name};
      frm_tr->FileListBox1.ItemIndex = 0;
      frm_tr->BitBtn2.Click();
      EXPECT_TRUE(frm_tr->Visible);
      frm_tr->Close();
    });
    EXPECT_EQ(game::TraceState.TraceReplay, 0);
  }
  EXPECT_TRUE(std::filesystem::exists("sub/0000100a.trs"));
  EXPECT_TRUE(std::filesystem::exists("keep.txt"));
  EXPECT_TRUE(std::filesystem::exists("0000100a.trf"));
  // The same two names change places once the edition changes.
  ScoreAttackEdition = 1;
  EXPECT_TRUE(IsTraceFileName("0000100a.trf"));
  EXPECT_FALSE(IsTraceFileName("0000100a.trs"));
}

TEST(FileMask, WildcardsMatchInAnyCase) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // A mask has to cover the whole name. "*" may stand for nothing, as in ".trs", but "?" needs
  // exactly one character. For "abcbc" and "*bc" the first "bc" leaves two characters over, so the
  // matcher must go on to the second.
  for (const Case& c : {Case{"a.trs", "*.trs", true}, Case{"A.TRS", "*.trs", true}, Case{"a.trs.bak", "*.trs", false},
                        Case{"a.tr", "*.trs", false}, Case{"a.trs", "*.tr", false}, Case{".trs", "*.trs", true},
                        Case{"abc", "a?c", true}, Case{"ac", "a?c", false}, Case{"x.y.trs", "*.*", true},
                        Case{"abcbc", "*bc", true}, Case{"", "*", true}})
    EXPECT_EQ(vcl::MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

}  // namespace
