/*
 * Drives the launcher's main window on the headless back end and checks what its controls, timer
 * and dialogs leave behind. Each test calls Start() first, which creates the forms, then acts
 * through clicks, queued keys or direct handler calls. Queued keys and timer ticks take effect
 * when Pump() runs the messages, on a clock that moves only when a test advances it. Dialogs are
 * answered from a pump hook, which has to be set before the click that opens them. Results are
 * read from the controls, GameSettings, TraceState and the marker files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/play.h"
#include "launcher_fixture.h"

namespace {

using namespace launcher;
using platform::headless::PushKeyDown;

// Adds nothing to the fixture; its name becomes the suite name of the tests below.
class LauncherWindow : public testutil::LauncherTest {};

TEST_F(LauncherWindow, HiddenKeysOfTheBallBarNeedTheirExactModifiers) {
  constexpr vcl::TShiftState kCS = vcl::ssCtrl | vcl::ssShift;
  // One key press and its outcome: max is the bar's Max afterwards, markers tells whether the
  // stage 1 and 2 files appear. Rows with 8 and false expect the press to do nothing.
  struct Case {
    uint16_t key;
    vcl::TShiftState shift;
    int max;
    bool markers;
  };
  const Case cases[] = {
      {'1', vcl::ssShift, 18, false}, {'1', vcl::ssNone, 8, false},  {'1', kCS, 8, false},
      {'1', vcl::ssShift | vcl::ssAlt, 8, false},
      {0xC0, kCS, 98, false},         {0xC0, vcl::ssShift, 8, false}, {0xC0, vcl::ssCtrl, 8, false},
      {0xC0, kCS | vcl::ssAlt, 8, false},
      {0xBF, kCS, 8, true},           {0xBF, vcl::ssCtrl, 8, false},  {0xBF, kCS | vcl::ssAlt, 8, false},
  };
  Start();
  for (const Case& c : cases) {
    // Files and range left by one row would spoil the next: after Shift+1 the Max stays 18 until
    // it is set back to kBallBarMax, which is 8.
    std::remove(game::kStage1Marker);
    std::remove(game::kStage2Marker);
    Form1->ScrollBar1.SetMax(kBallBarMax);
    Form1->ScrollBar1.SetFocus();
    PushKeyDown(c.key, c.shift);
    Pump();
    EXPECT_EQ(Form1->ScrollBar1.Max, c.max) << c.key << " " << int{c.shift};
    EXPECT_EQ(std::filesystem::exists(game::kStage1Marker), c.markers) << c.key << " " << int{c.shift};
    EXPECT_EQ(std::filesystem::exists(game::kStage2Marker), c.markers);
    EXPECT_FALSE(std::filesystem::exists(game::kStage3Marker));
    if (c.markers) {
      // Exactly three bytes, with no line end or terminating zero.
      EXPECT_EQ(testutil::ReadBytes(game::kStage1Marker), (std::vector<uint8_t>{'Z', 'U', 'B'}));
    }
  }

  // The keys act only while the bar has the focus.
  Form1->ScrollBar1.SetMax(kBallBarMax);
  // Shift+1 raised Max to 18 in the first row; with a button focused the same press must leave it
  // at 8.
  Form1->BitBtn1.SetFocus();
  PushKeyDown('1', vcl::ssShift);
  Pump();
  EXPECT_EQ(Form1->ScrollBar1.Max, 8);
}

TEST_F(LauncherWindow, BallBarShowsTheCountAndUndoesTwentyBalls) {
  Start();
  Frm_himitsu->CheckBox2.SetChecked(true);
  // The click on BitBtn7 returns only after the dialog has closed, so the hook presses the
  // dialog's button from inside that call.
  platform::headless::SetPumpHook([](int) { Frm_himitsu->Button1.Click(); });
  Form1->BitBtn7.Click();
  platform::headless::SetPumpHook(nullptr);
  EXPECT_EQ(Form1->Label6.Caption, "20");
  EXPECT_TRUE(Frm_himitsu->CheckBox2.Checked());

  // The label shows the position plus one, so 5 reads "6". Moving the bar also clears the
  // twenty-ball box, which would otherwise still claim the count.
  Form1->ScrollBar1.SetPosition(5);
  EXPECT_EQ(Form1->Label6.Caption, "6");
  EXPECT_FALSE(Frm_himitsu->CheckBox2.Checked());
  // Arrow keys move the focused bar; the range holds.
  Form1->ScrollBar1.SetFocus();
  // All three keys are handled in one pump: 5 goes to 6, End jumps to 8, and the last Right is
  // held at 8.
  PushKeyDown(vcl::VK_RIGHT);
  PushKeyDown(vcl::VK_END);
  PushKeyDown(vcl::VK_RIGHT);
  Pump();
  EXPECT_EQ(Form1->ScrollBar1.Position(), 8);
  EXPECT_EQ(Form1->Label6.Caption, "9");
}

TEST_F(LauncherWindow, TimerBlinksTheFrameAndStartsRequestedTracesInOrder) {
  Start();
  EXPECT_EQ(Form1->Shape1.BrushColor, kBlinkPurple);
  Pump();
  Pump(1000);
  EXPECT_EQ(Form1->Shape1.BrushColor, kBlinkRed);
  // One millisecond short of the second period, so the colour must not change yet.
  Pump(999);
  EXPECT_EQ(Form1->Shape1.BrushColor, kBlinkRed);
  Pump(1);
  EXPECT_EQ(Form1->Shape1.BrushColor, kBlinkPurple);

  // Both requests at once: the recorded game first, then the replay, each
  // running with its flag at 2 and cleared afterwards. The start gate's
  // refusal shows where each start happened.
  Form1->ComboBox1.ItemIndex = 1;
  game::TraceState.TraceRecord = 1;
  game::TraceState.TraceReplay = 1;
  std::vector<std::pair<int32_t, int32_t>> seen;
  // The hook runs while a start is being refused, so it records both flags as they stand during
  // that start.
  platform::headless::SetMessageBoxHook([&](const platform::headless::ShownMessage&) {
    seen.emplace_back(game::TraceState.TraceRecord, game::TraceState.TraceReplay);
  });
  // Called directly, so the clock need not move; the same call also turns the frame from purple to
  // red.
  Form1->Timer1Timer();
  EXPECT_EQ(Form1->Shape1.BrushColor, kBlinkRed);
  ASSERT_EQ(seen.size(), 2u);
  // The replay request is still waiting at 1 during the first start; by the second, the record
  // flag is already back to 0.
  EXPECT_EQ(seen[0], std::make_pair(2, 1));
  EXPECT_EQ(seen[1], std::make_pair(0, 2));
  EXPECT_EQ(game::TraceState.TraceRecord, 0);
  EXPECT_EQ(game::TraceState.TraceReplay, 0);
}

TEST_F(LauncherWindow, DialogsStoreTheirBoxesOnEveryClosePath) {
  Start();
  // The close button, with the launcher disabled while the dialog shows and
  // its timer still running.
  bool launcher_disabled = false;
  const vcl::TColor before = Form1->Shape1.BrushColor;
  int pumps = 0;
  platform::headless::SetPumpHook([&](int) {
    launcher_disabled = !Form1->Enabled;
    // 1500 ms passes one blink period but not two, so the colour flips once and differs from
    // before; two flips would restore it. Closing waits until the fifth pump, leaving a turn for
    // the tick.
    if (++pumps == 3) {
      frm_menu->CheckBox1.Click();
      platform::headless::AdvanceClock(1500);
    }
    if (pumps == 5) frm_menu->BitBtn1.Click();
  });
  Form1->BitBtn6.Click();
  EXPECT_TRUE(launcher_disabled);
  EXPECT_TRUE(Form1->Enabled);
  EXPECT_NE(Form1->Shape1.BrushColor, before);
  EXPECT_EQ(GameSettings.Bytes[kSetKeyDisableMask], kKeyDisableSpace);

  // The close box stores the boxes just the same.
  platform::headless::SetPumpHook([&](int) {
    // Click toggles the box, so the check keeps a repeated hook call from clearing it again.
    if (!frm_menu->CheckBox2.Checked()) frm_menu->CheckBox2.Click();
    platform::headless::PushCloseWindow(frm_menu);
  });
  Form1->BitBtn6.Click();
  EXPECT_FALSE(frm_menu->Visible);
  // CheckBox1 is still ticked from the first showing, so both bits are set.
  EXPECT_EQ(GameSettings.Bytes[kSetKeyDisableMask], kKeyDisableSpace | kKeyDisableC);

  // The difficulty dialog's close box sets the count from the bar.
  Frm_himitsu->CheckBox2.SetChecked(false);
  // A text the launcher would not write itself, so the "3" below proves the label was set again;
  // it stands for bar position 2.
  Form1->Label6.Caption = "x";
  platform::headless::SetPumpHook([](int) { platform::headless::PushCloseWindow(Frm_himitsu); });
  Form1->BitBtn7.Click();
  EXPECT_EQ(Form1->Label6.Caption, "3");
  EXPECT_EQ(Frm_himitsu->ModalResult, vcl::mrOk);
}

// Closes the trace dialog twice, first with no request and then with one set while it is open. A
// pending request keeps the launcher disabled after the dialog has gone.
TEST_F(LauncherWindow, TraceDialogReenablesTheLauncherOnlyWithoutARequest) {
  Start();
  platform::headless::SetPumpHook([](int) { platform::headless::PushCloseWindow(frm_tr); });
  Form1->BitBtn8.Click();
  EXPECT_TRUE(Form1->Enabled);

  platform::headless::SetPumpHook([](int) {
    game::TraceState.TraceRecord = 1;
    platform::headless::PushCloseWindow(frm_tr);
  });
  Form1->BitBtn8.Click();
  EXPECT_FALSE(Form1->Enabled);
}

TEST_F(LauncherWindow, SmallHandlers) {
  Start();
  Form1->CheckBox4.Click();
  EXPECT_EQ(MusicOff(), 1);
  Form1->CheckBox4.Click();
  EXPECT_EQ(MusicOff(), 0);
  Form1->RadioButton3.Click();
  EXPECT_TRUE(Form1->CheckBox6.Checked());
  EXPECT_FALSE(Form1->RadioButton1.Checked());
  // With nothing selected, FormShow picks the first entry; an existing choice, here 2, is kept.
  Form1->ComboBox1.ItemIndex = -1;
  Form1->FormShow();
  EXPECT_EQ(Form1->ComboBox1.ItemIndex, 0);
  Form1->ComboBox1.ItemIndex = 2;
  Form1->FormShow();
  EXPECT_EQ(Form1->ComboBox1.ItemIndex, 2);
}

TEST_F(LauncherWindow, ControlsAtTheirPlacesWithTheirTexts) {
  Start();
  const TForm1& f = *Form1;
  EXPECT_EQ(f.ClientWidth, 557);
  EXPECT_EQ(f.ClientHeight, 338);
  EXPECT_TRUE(f.KeyPreview);
  // Left and Top are compared as stored in the control, and the parent by address, so a control
  // moved to another panel fails even at the same coordinates.
  struct Place {
    const vcl::TControl* c;
    int left, top;
    const vcl::TWinControl* parent;
  };
  const Place places[] = {
      {&f.Panel2, -3, 0, &f.Panel1},   {&f.Panel4, 8, 27, &f.Panel2},    {&f.CheckBox4, 8, 13, &f.Panel4},
      {&f.BitBtn6, 176, 7, &f.Panel4}, {&f.CheckBox5, 8, 38, &f.Panel4}, {&f.ComboBox2, 8, 65, &f.Panel4},
      {&f.Label5, 6, 106, &f.Panel4},  {&f.ScrollBar1, 90, 102, &f.Panel4}, {&f.Label6, 62, 105, &f.Panel4},
      {&f.Label9, 7, 146, &f.Panel4},  {&f.ScrollBar2, 89, 142, &f.Panel4}, {&f.BitBtn4, 8, 178, &f.Panel4},
      {&f.BitBtn7, 79, 178, &f.Panel4}, {&f.BitBtn8, 128, 178, &f.Panel4}, {&f.BitBtn5, 175, 178, &f.Panel4},
      {&f.Panel3, 7, 241, &f.Panel2},  {&f.BitBtn1, 33, 14, &f.Panel3},   {&f.Shape1, 174, 13, &f.Panel3},
      {&f.BitBtn2, 182, 17, &f.Panel3}, {&f.ComboBox1, 32, 60, &f.Panel3}, {&f.Label4, 122, 69, &f.Panel3},
      {&f.Panel5, 246, 6, &f.Panel2},  {&f.Image9, 308, 24, &f},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.c->Left, p.left) << p.c->Name;
    EXPECT_EQ(p.c->Top, p.top) << p.c->Name;
    EXPECT_EQ(p.c->Parent(), p.parent) << p.c->Name;
  }
  EXPECT_EQ(f.BitBtn2.Caption, "Quillmere　起動");
  EXPECT_EQ(f.BitBtn2.Hint, "設定画面を終了し、「Quillmere」を起動します。");
  EXPECT_EQ(f.ComboBox2.Items.size(), 5u);
  EXPECT_EQ(f.ComboBox2.Items[4], "超速（もう無理）");
  EXPECT_EQ(f.ComboBox1.Items[2], "３面からプレイ");
  EXPECT_EQ(f.ScrollBar2.Max, 10);
  EXPECT_EQ(f.ScrollBar2.Position(), 10);
  EXPECT_FALSE(f.CheckBox1.Visible);
  EXPECT_FALSE(f.Panel6.Visible);

  // A hint shows once the mouse has rested 300 ms on its control.
  vcl::Application.MouseOver(&Form1->BitBtn5);
  // 299 ms is still too short; the next single millisecond completes the 300.
  Pump(299);
  EXPECT_EQ(vcl::Application.HintShown(), nullptr);
  Pump(1);
  EXPECT_EQ(vcl::Application.HintShown(), &Form1->BitBtn5);
  EXPECT_EQ(vcl::Application.HintShown()->Hint, "１０位までの得点を初期化します。");
}

}  // namespace
