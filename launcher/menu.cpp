#include "launcher/menu.h"

#include "launcher/settings_files.h"

Tfrm_menu* frm_menu = nullptr;

Tfrm_menu::Tfrm_menu() : vcl::TForm("frm_menu") {
  Caption = "トラブル対処用・特殊設定メニュー";
  ClientWidth = 360;
  ClientHeight = 150;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  CenterOnScreen();

  Label1.Left = 16, Label1.Top = 12, Label1.Width = 200, Label1.Height = 13;
  Label1.Caption = "キーボード・トラブル対策";
  Label1.Font.Color = vcl::clRed;
  Label1.Font.Bold = true;
  Label2.Left = 16, Label2.Top = 32, Label2.Width = 320, Label2.Height = 13;
  Label2.Caption = "キーの同時押しによる誤判定に対処します。";
  Label2.Font.Color = vcl::clBlue;
  CheckBox1.Left = 32, CheckBox1.Top = 56, CheckBox1.Width = 200, CheckBox1.Height = 17;
  CheckBox1.Caption = "スペースキーの無効化";
  CheckBox2.Left = 32, CheckBox2.Top = 80, CheckBox2.Width = 200, CheckBox2.Height = 17;
  CheckBox2.Caption = "Ｃキーの無効化";
  CheckBox3.Left = 32, CheckBox3.Top = 104, CheckBox3.Width = 200, CheckBox3.Height = 17;
  CheckBox3.Caption = "ENTERキーの無効化";
  CheckBox3.Visible = false;
  Label3.Left = 16, Label3.Top = 160, Label3.Width = 320, Label3.Height = 13;
  Label3.Caption = "グラフィック・アクセラレータのトラブル対策";
  Label3.Visible = false;
  CheckBox4.Left = 32, CheckBox4.Top = 180, CheckBox4.Width = 320, CheckBox4.Height = 17;
  CheckBox4.Caption = "バックサーフェスの数を増やしてみる。（処理の重さが改善されないとき）";
  CheckBox4.Visible = false;
  BitBtn1.Left = 136, BitBtn1.Top = 112, BitBtn1.Width = 88, BitBtn1.Height = 27;
  BitBtn1.Caption = "閉じる";
  BitBtn1.ModalResult = vcl::mrOk;

  OnClose = [this] { FormClose(); };
  FormCreate();
}

void Tfrm_menu::FormCreate() {
  using namespace launcher;
  const uint8_t keys = GameSettings.Bytes[kSetKeyDisableMask];
  if (keys & kKeyDisableSpace) CheckBox1.SetChecked(true);
  if (keys & kKeyDisableC) CheckBox2.SetChecked(true);
  if (keys & kKeyDisableEnter) CheckBox3.SetChecked(true);
  if (GameSettings.Bytes[kSetMoreBackSurfaces] == 1) CheckBox4.SetChecked(true);
}

void Tfrm_menu::FormClose() {
  using namespace launcher;
  GameSettings.Bytes[kSetKeyDisableMask] = static_cast<uint8_t>(
      (CheckBox1.Checked() ? kKeyDisableSpace : 0) | (CheckBox2.Checked() ? kKeyDisableC : 0) |
      (CheckBox3.Checked() ? kKeyDisableEnter : 0));
  MoreBackSurfaces = CheckBox4.Checked() ? 1 : 0;
  GameSettings.Bytes[kSetMoreBackSurfaces] = static_cast<uint8_t>(MoreBackSurfaces);
}
