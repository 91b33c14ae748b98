/*
 * Builds a small modal dialog with two difficulty tick boxes and, when it closes, refreshes the
 * launcher's ball count; the boxes themselves hold the settings, and no handler here copies them
 * elsewhere.
 */
#include "launcher/himitsu.h"

#include <string>

#include "launcher/main_form.h"

TFrm_himitsu* Frm_himitsu = nullptr;

namespace {
constexpr vcl::TColor kGreen = 0x008000;
}  // namespace

TFrm_himitsu::TFrm_himitsu() : vcl::TForm("Frm_himitsu") {
  Caption = "難易度設定メニュー";
  ClientWidth = 340;
  ClientHeight = 140;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  CenterOnScreen();

  Label1.SetBounds(12, 10, 320, 13);
  Label1.Caption = "ここの設定を使用すると、得点が一切残らなくなります。";
  Label1.Font.Color = vcl::clBlue;
  Label2.SetBounds(12, 28, 320, 13);
  Label2.Caption = "名前の入力などもできませんので、ご注意下さい。";
  Label2.Font.Color = vcl::clBlue;
  CheckBox1.SetBounds(24, 54, 220, 17);
  CheckBox1.Caption = "自機をダメージに強くする。";
  CheckBox1.Font.Color = vcl::clRed;
  CheckBox2.SetBounds(24, 78, 220, 17);
  CheckBox2.Caption = "ボールの数を 20個にする。";
  CheckBox2.Font.Color = kGreen;
  Label3.SetBounds(12, 110, 200, 13);
  Label3.Caption = "できるだけ使わないでね。";
  Button1.SetBounds(252, 104, 75, 25);
  Button1.Caption = "閉じる";
  Button1.OnClick = [this] { Button1Click(); };

  OnClose = [this] { FormClose(); };
}

void TFrm_himitsu::Button1Click() { ModalResult = vcl::mrOk; }

void TFrm_himitsu::FormClose() {
  // The label is worked out afresh from the tick, so unticking brings back the bar's count:
  // position 2 gives "3". With no launcher form yet, just the result is set.
  if (Form1 != nullptr)
    Form1->Label6.Caption = CheckBox2.Checked() ? "20" : std::to_string(Form1->ScrollBar1.Position() + 1);
  ModalResult = vcl::mrOk;
}
