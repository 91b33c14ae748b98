// A dialog that gets its answer in the same pump as a due timer closes
// before the timer runs, and the launcher's timer starts no play while any
// modal loop runs.
#include <gtest/gtest.h>

#include "launcher_fixture.h"

namespace {

using namespace launcher;
namespace hl = platform::headless;

class ModalOrder : public testutil::LauncherTest {
 protected:
  // Stage 2 is not earned, so every start of play ends at the start gate
  // with its box; the box tells whether the start happened inside a modal
  // loop.
  void WatchStarts() {
    Form1->ComboBox1.ItemIndex = 1;
    hl::SetMessageBoxHook([this](const hl::ShownMessage&) { starts_.push_back(vcl::ModalLoopOpen()); });
  }
  std::vector<bool> starts_;
};

TEST_F(ModalOrder, TheTraceDialogClosesBeforeTheTimerOfTheSamePumpStartsThePlay) {
  std::vector<uint8_t> trace(150, 0);
  testutil::WriteBytes("0001000a.trs", trace);
  Start();
  WatchStarts();
  Pump();  // the timer counts from here
  struct Case {
    const char* name;
    bool replay, mouse;
  };
  const Case cases[] = {
      {"record, Enter", false, false},
      {"record, click", false, true},
      {"replay, Enter", true, false},
      {"replay, click", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    starts_.clear();
    Form1->Enabled = true;
    bool done = false;
    hl::SetPumpHook([&](int) {
      if (done) return;
      done = true;
      vcl::TButton* button = &frm_tr->BitBtn1;
      if (c.replay) {
        frm_tr->FileListBox1.Select(0);
        button = &frm_tr->BitBtn2;
      }
      button->SetFocus();
      // The launcher's timer is due in this very pump, with the answer.
      hl::AdvanceClock(1000);
      if (c.mouse) {
        hl::PushClick(button);
      } else {
        hl::PushKey(vcl::VK_RETURN);
      }
    });
    Form1->BitBtn8.Click();
    hl::SetPumpHook(nullptr);
    EXPECT_FALSE(frm_tr->Visible);
    EXPECT_TRUE(starts_.empty()) << "the play started inside the dialog";
    // The timer starts it from the launcher's own loop.
    Pump(1000);
    EXPECT_EQ(starts_, std::vector<bool>{false});
    EXPECT_EQ(game::TraceState.TraceRecord, 0);
    EXPECT_EQ(game::TraceState.TraceReplay, 0);
  }
}

TEST_F(ModalOrder, ARequestedGameWaitsForAnyModalLoopToEnd) {
  Start();
  WatchStarts();
  Pump();
  game::TraceState.TraceRecord = 1;
  const vcl::TColor before = Form1->Shape1.BrushColor;
  int pumps = 0;
  vcl::TColor blinked = before;
  hl::SetPumpHook([&](int) {
    if (++pumps <= 3) hl::AdvanceClock(1000);
    if (pumps == 2) blinked = Form1->Shape1.BrushColor;
    if (pumps == 4) Frm_himitsu->Button1.Click();
  });
  Form1->BitBtn7.Click();
  hl::SetPumpHook(nullptr);
  // The timer kept blinking inside the dialog, but the game waited.
  EXPECT_NE(blinked, before);
  EXPECT_TRUE(starts_.empty());
  EXPECT_EQ(game::TraceState.TraceRecord, 1);
  Pump(1000);
  EXPECT_EQ(starts_, std::vector<bool>{false});
  EXPECT_EQ(game::TraceState.TraceRecord, 0);
}

}  // namespace
