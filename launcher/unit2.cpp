#include "launcher/unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : vcl::TForm("Form2") {
  Caption = "チェックリスト";
  ClientWidth = 320;
  ClientHeight = 240;
  CenterOnScreen();
}
