#include "launcher/main_form.h"

TForm1* Form1 = nullptr;

namespace {
void Place(vcl::TControl& c, int left, int top, int width, int height) {
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
}
}  // namespace

TForm1::TForm1() : vcl::TForm("Form1") {
  Caption = "「Quillmere」 Special 復刻版 (Windows7/8対応） Ver.1.04";
  ClientWidth = 557;
  ClientHeight = 338;
  Color = vcl::clBlack;
  KeyPreview = true;
  Font.Name = "ＭＳ Ｐゴシック";
  Font.Height = 12;

  Place(Panel1, 0, 0, 557, 338);
  Place(Panel2, -3, 0, 564, 343);
  Place(Panel3, 7, 241, 548, 95);
  Panel3.Color = vcl::clNavy;
  Place(Shape1, 174, 13, 207, 45);
  Shape1.BrushColor = 0x800080;  // purple
  Shape1.PenColor = vcl::clYellow;
  Place(BitBtn2, 182, 17, 193, 36);
  BitBtn2.Caption = "Quillmere　起動";
  BitBtn2.Hint = "設定画面を終了し、「Quillmere」を起動します。";
  BitBtn2.ShowHint = true;
  BitBtn2.Font.Bold = true;
  BitBtn2.Font.Height = 16;
  BitBtn2.OnClick = [this] { BitBtn2Click(); };
  Place(Label4, 122, 69, 320, 14);
  Label4.Caption = "ESCキーで この画面に戻れます。";
  Label4.Font.Color = vcl::clYellow;
  Place(ComboBox1, 32, 60, 106, 20);
  ComboBox1.Items = {"通常プレイ", "２面からプレイ", "３面からプレイ"};
  ComboBox1.Hint = "始める面を選べます。";
  ComboBox1.ShowHint = true;
  Place(ComboBox2, 8, 65, 216, 20);
  ComboBox2.Items = {"標準のゲーム速度（一般向け）", "快速（ゲーマー向け）", "高速（マニア向け）",
                     "激速（変態向け）", "超速（もう無理）"};
  ComboBox2.ItemIndex = 0;
  ScrollBar1.Max = 8;
  ScrollBar1.SetPosition(2);
  ScrollBar2.Max = 10;
  ScrollBar2.SetPosition(10);
  Panel6.Visible = false;
  Edit5.Visible = false;
  Button11.Visible = false;
  Memo2.Visible = false;
  CheckBox3.Visible = false;
  CheckBox1.Visible = false;
  Image0.Visible = false;
  Memo1.Visible = false;
  Button5.Visible = false;
  Place(Image9, 308, 24, 17, 33);

  Timer1.Interval = 1000;
  Timer1.OnTimer = [this] { Timer1Timer(); };
  OnShow = [this] { FormShow(); };
  OnKeyDown = [this](uint16_t& key, vcl::TShiftState shift) { FormKeyDown(key, shift); };
  OnKeyUp = [this](uint16_t& key, vcl::TShiftState shift) { FormKeyUp(key, shift); };
}

void TForm1::FormShow() {
  BitBtn2.SetFocus();
  if (ComboBox1.ItemIndex < 0) ComboBox1.ItemIndex = 0;
}

void TForm1::Timer1Timer() {
  Shape1.BrushColor = Shape1.BrushColor == vcl::clRed ? 0x800080 : vcl::clRed;
}
