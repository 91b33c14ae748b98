// The difficulty dialog Frm_himitsu: a stronger ship and twenty balls, for
// the current run only; a game started with either keeps no score.
#pragma once
#include "platform/forms.h"

class TFrm_himitsu : public vcl::TForm {
 public:
  TFrm_himitsu();

  vcl::TLabel Label1{this, "Label1"};
  vcl::TLabel Label2{this, "Label2"};
  vcl::TCheckBox CheckBox1{this, "CheckBox1"};  // stronger ship
  vcl::TCheckBox CheckBox2{this, "CheckBox2"};  // twenty balls
  vcl::TLabel Label3{this, "Label3"};
  vcl::TButton Button1{this, "Button1"};

  void Button1Click();
  // Every close: the launcher's ball count shows "20" or the bar's count.
  void FormClose();
};

extern TFrm_himitsu* Frm_himitsu;
