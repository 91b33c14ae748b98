#include "launcher/unit3.h"

TForm3* Form3 = nullptr;

TForm3::TForm3() : vcl::TForm("Form3") {
  Caption = "「Quillmere」";
  ClientWidth = 357;
  ClientHeight = 432;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  KeyPreview = true;
}
