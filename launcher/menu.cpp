/*
 * Lays out the dialog in its constructor, then ticks its boxes from a key mask and a flag byte in
 * the shared GameSettings; closing turns the boxes back into those bytes. The constructor ends by
 * reading the record, so the record must be loaded before the form is built.
 */
#include "launcher/menu.h"

#include "launcher/settings_files.h"

Tfrm_menu* frm_menu = nullptr;

Tfrm_menu::Tfrm_menu() : vcl::TForm("frm_menu") {
  Caption = "トラブル対処用・特殊設定メニュー";
  ClientWidth = 360;
  ClientHeight = 150;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  CenterOnScreen();

  Label1.SetBounds(16, 12, 200, 13);
  Label1.Caption = "キーボード・トラブル対策";
  Label1.Font.Color = vcl::clRed;
  Label1.Font.Bold = true;
  Label2.SetBounds(16, 32, 320, 13);
  Label2.Caption = "キーの同時押しによる誤判定に対処します。";
  Label2.Font.Color = vcl::clBlue;
  CheckBox1.SetBounds(32, 56, 200, 17);
  CheckBox1.Caption = "スペースキーの無効化";
  CheckBox2.SetBounds(32, 80, 200, 17);
  CheckBox2.Caption = "Ｃキーの無効化";
  CheckBox3.SetBounds(32, 104, 200, 17);
  CheckBox3.Caption = "ENTERキーの無効化";
  CheckBox3.Visible = false;
  Label3.SetBounds(16, 160, 320, 13);
  Label3.Caption = "グラフィック・アクセラレータのトラブル対策";
  Label3.Visible = false;
  CheckBox4.SetBounds(32, 180, 320, 17);
  CheckBox4.Caption = "バックサーフェスの数を増やしてみる。（処理の重さが改善されないとき）";
  CheckBox4.Visible = false;
  BitBtn1.SetBounds(136, 112, 88, 27);
  BitBtn1.Caption = "閉じる";
  BitBtn1.ModalResult = vcl::mrOk;

  OnClose = [this] { FormClose(); };
  FormCreate();
}

void Tfrm_menu::FormCreate() {
  using namespace launcher;
  // A mask of 3 ticks CheckBox1 and CheckBox2 and leaves CheckBox3 clear.
  const uint8_t keys = GameSettings.Bytes[kSetKeyDisableMask];
  if (keys & kKeyDisableSpace) CheckBox1.SetChecked(true);
  if (keys & kKeyDisableC) CheckBox2.SetChecked(true);
  if (keys & kKeyDisableEnter) CheckBox3.SetChecked(true);
  if (GameSettings.Bytes[kSetMoreBackSurfaces] == 1) CheckBox4.SetChecked(true);
}

void Tfrm_menu::FormClose() {
  using namespace launcher;
  // The byte is built anew, so bits other than these three are dropped. The hidden CheckBox3
  // carries a stored Enter bit through: mask 5 with Space unticked is saved as 4.
  GameSettings.Bytes[kSetKeyDisableMask] = static_cast<uint8_t>(
      (CheckBox1.Checked() ? kKeyDisableSpace : 0) | (CheckBox2.Checked() ? kKeyDisableC : 0) |
      (CheckBox3.Checked() ? kKeyDisableEnter : 0));
  MoreBackSurfaces = CheckBox4.Checked() ? 1 : 0;
  GameSettings.Bytes[kSetMoreBackSurfaces] = static_cast<uint8_t>(MoreBackSurfaces);
}
