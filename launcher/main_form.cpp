/*
 * Lays out the launcher window and ties its controls to the settings, the dialogs and the start of
 * a game. The constructor places the controls and hooks their handlers. A one-second timer blinks
 * the start button's frame and picks up games the trace dialog has requested through
 * game::TraceState. The ball count is shared with the difficulty dialog: moving the bar rewrites
 * the label and clears that dialog's twenty-ball box, and closing the dialog rewrites the label.
 */
#include "launcher/main_form.h"

#include <string>

#include "game/play.h"
#include "game/trace.h"
#include "launcher/himitsu.h"
#include "launcher/menu.h"
#include "launcher/ranking.h"
#include "launcher/score_table.h"
#include "launcher/sound_hookup.h"
#include "launcher/tr.h"
#include "platform/files.h"
#include "platform/msgbox.h"

// The constructor does not set this, so code that can run before the form exists must test it, as
// the difficulty dialog does.
TForm1* Form1 = nullptr;

namespace launcher {
const char* const kNormalCaption = "「Quillmere」 Special 復刻版 (Windows7/8対応） Ver.1.04";
const char* const kScoreAttackCaption = "「Quillmere」 スコアアタック！ Ver.1.55";
}  // namespace launcher

namespace {

constexpr vcl::TColor kAqua = 0xFFFF00;
// Effects of the launcher's buttons and hidden keys.
constexpr int kEffectHiddenKey = 15;
constexpr int kEffectClearScores = 18;
constexpr int32_t kScreenCentreX = 320;
constexpr uint16_t kVkAtSign = 0xC0;  // the at-sign key of a Japanese keyboard
constexpr uint16_t kVkSlash = 0xBF;

// Sets the text and the switch together, since the VCL shows no hint for a control whose ShowHint
// is off.
void SetHint(vcl::TControl& c, const char* hint) {
  c.Hint = hint;
  c.ShowHint = true;
}

}  // namespace

TForm1::TForm1() : vcl::TForm("Form1") {
  using namespace launcher;
  Caption = kNormalCaption;
  ClientWidth = 557;
  ClientHeight = 338;
  BorderStyle = vcl::TBorderStyle::bsSingle;
  Color = vcl::clBlack;
  // Lets the form's own key handlers see a key before the focused control does.
  KeyPreview = true;
  Font.Height = -12;

  Panel1.SetBounds(0, 0, 557, 338);
  Panel1.Color = vcl::clBlack;
  Panel1.Bevel = false;
  Panel2.SetBounds(-3, 0, 564, 343);
  Label7.SetBounds(14, 8, 160, 16);
  Label7.Caption = "Quillmereの設定";
  Label7.Font.Color = vcl::clRed;
  Label7.Font.Bold = true;

  Panel4.SetBounds(8, 27, 233, 209);
  Panel4.Color = vcl::clSilver;
  CheckBox4.SetBounds(8, 13, 160, 17);
  CheckBox4.Caption = "ＢＧＭをOFFにする。";
  SetHint(CheckBox4, "ＢＧＭを演奏しないようにします。");
  CheckBox4.OnClick = [this] { CheckBox4Click(); };
  BitBtn6.SetBounds(176, 7, 51, 25);
  BitBtn6.Caption = "ﾄﾗﾌﾞﾙ時";
  BitBtn6.GlyphFile = "glyph_trouble.bmp";
  SetHint(BitBtn6, "ハードウェアのトラブル時の設定です。");
  BitBtn6.OnClick = [this] { BitBtn6Click(); };
  CheckBox5.SetBounds(8, 38, 217, 17);
  CheckBox5.Caption = "アナログジョイスティックを使用";
  SetHint(CheckBox5, "微妙な動きで遊べますが、遊びづらいかも。");
  ComboBox2.SetBounds(8, 65, 217, 20);
  ComboBox2.Items = {"標準のゲーム速度（一般向け）", "快速（ゲーマー向け）", "高速（マニア向け）",
                     "激速（変態向け）", "超速（もう無理）"};
  ComboBox2.ItemIndex = 0;
  SetHint(ComboBox2, "お好みのゲーム速度を選んで下さい。");

  Label5.SetBounds(6, 106, 60, 13);
  Label5.Caption = "ボールの数";
  ScrollBar1.SetBounds(90, 102, 134, 17);
  ScrollBar1.Min = 0;
  ScrollBar1.SetMax(kBallBarMax);
  // The bar counts from 0, so position 2 stands for 3 balls. It is set before OnChange is
  // attached, so ScrollBar1Change does not run here and Label6 gets its "3" by hand below.
  ScrollBar1.SetPosition(2);
  SetHint(ScrollBar1, "ボールの数を１～５個の範囲で設定できます。");
  ScrollBar1.OnChange = [this] { ScrollBar1Change(); };
  ScrollBar1.OnKeyDown = [this](uint16_t& key, vcl::TShiftState shift) { ScrollBar1KeyDown(key, shift); };
  Label6.SetBounds(62, 105, 24, 13);
  Label6.Caption = "3";

  Label9.SetBounds(7, 146, 78, 13);
  Label9.Caption = "効果音の音量";
  ScrollBar2.SetBounds(89, 142, 135, 17);
  ScrollBar2.Min = 0;
  ScrollBar2.SetMax(10);
  ScrollBar2.SetPosition(10);
  SetHint(ScrollBar2, "効果音がうるさい場合、音量を下げることができます。");
  Label11.SetBounds(89, 160, 12, 13);
  Label11.Caption = "小";
  Label10.SetBounds(212, 160, 12, 13);
  Label10.Caption = "大";

  BitBtn4.SetBounds(8, 178, 69, 25);
  BitBtn4.Caption = "ﾈｯﾄﾗﾝｷﾝｸﾞ";
  BitBtn4.GlyphFile = "glyph_ranking.bmp";
  SetHint(BitBtn4, "インターネットを利用して、最高得点を登録できます。");
  BitBtn4.OnClick = [this] { BitBtn4Click(); };
  BitBtn7.SetBounds(79, 178, 47, 25);
  BitBtn7.Caption = "難易度";
  BitBtn7.GlyphFile = "glyph_difficulty.bmp";
  BitBtn7.OnClick = [this] { BitBtn7Click(); };
  BitBtn8.SetBounds(128, 178, 45, 25);
  BitBtn8.Caption = "ﾄﾚｰｽ";
  BitBtn8.GlyphFile = "glyph_trace.bmp";
  SetHint(BitBtn8, "プレイデータを記録・再生できます。");
  BitBtn8.OnClick = [this] { BitBtn8Click(); };
  BitBtn5.SetBounds(175, 178, 52, 25);
  BitBtn5.Caption = "ｽｺｱｸﾘｱ";
  BitBtn5.GlyphFile = "glyph_scoreclear.bmp";
  BitBtn5.Font.Color = vcl::clRed;
  SetHint(BitBtn5, "１０位までの得点を初期化します。");
  BitBtn5.OnClick = [this] { BitBtn5Click(); };

  Panel3.SetBounds(7, 241, 548, 95);
  Panel3.Color = vcl::clNavy;
  BitBtn1.SetBounds(33, 14, 100, 36);
  BitBtn1.Caption = "説明書";
  BitBtn1.GlyphFile = "glyph_manual.bmp";
  SetHint(BitBtn1, "ブラウザで説明書を表示します。");
  BitBtn1.OnClick = [this] { BitBtn1Click(); };
  Shape1.SetBounds(174, 13, 207, 45);
  Shape1.BrushColor = kBlinkPurple;
  Shape1.PenColor = vcl::clYellow;
  BitBtn2.SetBounds(182, 17, 193, 36);
  BitBtn2.Caption = "Quillmere　起動";
  BitBtn2.GlyphFile = "glyph_start.bmp";
  SetHint(BitBtn2, "設定画面を終了し、「Quillmere」を起動します。");
  BitBtn2.Font.Bold = true;
  BitBtn2.Font.Height = -16;
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
  ComboBox1.SetBounds(32, 60, 106, 20);
  ComboBox1.Items = {"通常プレイ", "２面からプレイ", "３面からプレイ"};
  SetHint(ComboBox1, "始める面を選べます。");
  Label4.SetBounds(122, 69, 320, 13);
  Label4.Caption = "ESCキーで この画面に戻れます。";
  Label4.Font.Color = vcl::clYellow;
  Label4.Alignment = vcl::TAlignment::taCenter;

  Panel5.SetBounds(246, 6, 307, 231);
  Panel5.Color = vcl::clBlue;
  Image8.SetBounds(3, 3, 300, 225);
  Image8.PictureFile = "launcher_pic.bmp";
  Image10.SetBounds(32, 150, 243, 38);
  Image10.PictureFile = "launcher_logo.bmp";
  Label2.SetBounds(206, 206, 90, 19);
  Label2.Caption = "ZUB SOFT";
  Label2.Font.Color = kAqua;
  Label2.Font.Bold = Label2.Font.Italic = true;
  Label2.Font.Height = -17;
  Label16.SetBounds(204, 124, 90, 22);
  Label16.Caption = "Special";
  Label16.Font.Color = kAqua;
  Label16.Font.Bold = Label16.Font.Italic = true;
  Label16.Font.Height = -20;

  Panel6.SetBounds(6, 6, 96, 136);
  Panel6.Visible = false;
  const char* const kMapCaptions[] = {"MAP 1", "MAP 2", "MAP 3", "MAP 4", "練習面"};
  vcl::TRadioButton* const radios[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4,
                                       &RadioButton5};
  // Rows are 20 pixels apart: i = 0 lands at y 6 and i = 4 at y 86, ending at 103, just above
  // CheckBox6 at 110.
  for (int i = 0; i < 5; ++i) {
    radios[i]->SetBounds(8, 6 + 20 * i, 80, 17);
    radios[i]->Caption = kMapCaptions[i];
  }
  RadioButton3.OnClick = [this] { RadioButton3Click(); };
  CheckBox6.SetBounds(8, 110, 84, 17);
  CheckBox6.Caption = "NO TITLE";
  CheckBox3.SetBounds(110, 6, 60, 17);
  CheckBox3.Caption = "LOC";
  CheckBox3.Visible = false;
  Edit5.SetBounds(110, 28, 80, 21);
  Edit5.Visible = false;
  Button11.SetBounds(196, 6, 60, 22);
  Button11.Caption = "TEST";
  Button11.Visible = false;
  Button11.OnClick = [this] { Button11Click(); };
  Memo2.SetBounds(110, 54, 190, 88);
  Memo2.Visible = false;

  // Never shown.
  CheckBox1.SetBounds(8, 345, 200, 17);
  CheckBox1.Caption = "VRAMサーフェスを使用する。";
  CheckBox1.Visible = false;
  Image0.Visible = false;
  Memo1.Visible = false;
  Memo1.Lines = RankingTemplate();
  Label1.SetBounds(8, 350, 200, 13);
  Label1.Caption = "遊戯の中止は、ESCです。";
  Label1.Visible = false;
  Button4.Caption = "CHECK";
  Button5.Caption = "PALET SAVE";
  Button6.Caption = "物　語";
  Button7.Caption = "終了";
  Button10.Caption = "トレースプレイ";
  for (vcl::TButton* b : {&Button4, &Button5, &Button6, &Button7, &Button10}) b->Visible = false;

  Image9.SetBounds(308, 24, 17, 33);
  Image9.PictureFile = "launcher_mark.bmp";

  Timer1.Interval = 1000;
  Timer1.Enabled = true;
  Timer1.OnTimer = [this] { Timer1Timer(); };
  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](uint16_t& key, vcl::TShiftState shift) { FormKeyDown(key, shift); };
  OnKeyUp = [this](uint16_t& key, vcl::TShiftState shift) { FormKeyUp(key, shift); };
}

void TForm1::FormShow() {
  BitBtn2.SetFocus();
  // The constructor picks no row for ComboBox1, so the first showing selects normal play; later
  // showings keep the player's choice.
  if (ComboBox1.ItemIndex < 0) ComboBox1.ItemIndex = 0;
}

void TForm1::Timer1Timer() {
  using game::TraceState;
  // Comes before the modal check, so the frame goes on blinking while a dialog is open. The first
  // tick turns the constructor's purple to red, the next turns it back.
  Shape1.BrushColor = Shape1.BrushColor == launcher::kBlinkRed ? launcher::kBlinkPurple : launcher::kBlinkRed;
  // A game asked for by the trace dialog starts here, outside the dialog
  // and outside any other modal loop.
  if (vcl::ModalLoopOpen()) return;
  if (TraceState.TraceRecord == 1) {
    // Goes from requested (1) to running (2) before the game starts, because PrepareTrace,
    // RecordOrReplayTraceFrame and SaveTrace record nothing in state 1. It must stay 2 until the
    // game is over and then return to 0, or the next ordinary game would be recorded too.
    TraceState.TraceRecord = 2;
    BitBtn2Click();
    TraceState.TraceRecord = 0;
  }
  if (TraceState.TraceReplay == 1) {
    // The same steps for a replay. RequestTraceReplay has already loaded the buffer, and
    // PrepareTrace keeps it because a running replay does not count as a recording.
    TraceState.TraceReplay = 2;
    BitBtn2Click();
    TraceState.TraceReplay = 0;
  }
}

void TForm1::ScrollBar1Change() {
  Label6.Caption = std::to_string(ScrollBar1.Position() + 1);
  // Choosing a count on the bar cancels the twenty balls, so the label and the box agree.
  if (Frm_himitsu != nullptr) Frm_himitsu->CheckBox2.SetChecked(false);
}

// Hidden keys, handled while the ball bar has the focus. The modifiers are compared as a whole, so
// Ctrl added to Shift+1 matches nothing. The first two change the bar's limit; the third writes
// both stage markers and leaves the bar alone.
void TForm1::ScrollBar1KeyDown(uint16_t& key, vcl::TShiftState shift) {
  using namespace launcher;
  constexpr vcl::TShiftState kCtrlShift = vcl::ssCtrl | vcl::ssShift;
  if (key == '1' && shift == vcl::ssShift) {
    PlayEffect(kEffectHiddenKey);
    ScrollBar1.SetMax(kBallBarMaxShift1);
  } else if (key == kVkAtSign && shift == kCtrlShift) {
    PlayEffect(kEffectHiddenKey);
    ScrollBar1.SetMax(kBallBarMaxCtrlShiftAt);
  } else if (key == kVkSlash && shift == kCtrlShift) {
    PlayEffect(kEffectHiddenKey);
    game::WriteStageMarker(game::kStage1Marker);
    game::WriteStageMarker(game::kStage2Marker);
  }
}

// The box is worded as switching the music off, so ticked passes 1 and cleared passes 0.
void TForm1::CheckBox4Click() { launcher::SetMusicOff(CheckBox4.Checked() ? 1 : 0); }

void TForm1::BitBtn5Click() {
  using namespace launcher;
  PlayEffectPannedForX(kEffectClearScores, kScreenCentreX);
  const int answer = platform::MessageBox("ハイスコアを初期化しますか？", "ＺＵＢ　ＳＯＦＴ",
                                          platform::MB_OKCANCEL | platform::MB_ICONWARNING);
  if (answer != platform::IDOK) return;
  // Removed first so that a longer file does not keep its tail; the player
  // said OK, so the table is reset whether or not the file was there.
  if (platform::FileExists(kScoreFile)) platform::DeleteFileNamed(kScoreFile);
  // The defaults go into the table before it is saved; the other way round would write the old
  // scores back to the file.
  SetDefaultScores();
  SaveHighScores();
}

void TForm1::BitBtn6Click() {
  if (frm_menu != nullptr) frm_menu->ShowModal();
}

void TForm1::BitBtn7Click() {
  // Nothing is read back here, because the dialog's FormClose updates Label6 itself.
  if (Frm_himitsu != nullptr) Frm_himitsu->ShowModal();
}

void TForm1::BitBtn8Click() {
  // Tested before the form is disabled, since with no dialog to show nothing here would enable it
  // again.
  if (frm_tr == nullptr) return;
  // The trace dialog enables the launcher again when it closes without a
  // request; otherwise the game Timer1 starts does.
  Enabled = false;
  // A request made in the dialog just sets a state; Timer1Timer acts on it once this modal loop
  // has ended.
  frm_tr->ShowModal();
}

// Picking MAP 3 ticks NO TITLE as well; picking another map afterwards does not untick it.
void TForm1::RadioButton3Click() { CheckBox6.SetChecked(true); }

void TForm1::Button11Click() { launcher::StopAndCloseMusic(); }
