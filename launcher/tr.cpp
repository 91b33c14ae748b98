#include "launcher/tr.h"

#include "game/trace.h"
#include "launcher/main_form.h"

Tfrm_tr* frm_tr = nullptr;

Tfrm_tr::Tfrm_tr() : vcl::TForm("frm_tr") {
  Caption = "トレース機能";
  ClientWidth = 433;
  ClientHeight = 216;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  CenterOnScreen();
  OnHide = [this] { FormHide(); };
}

void Tfrm_tr::FormHide() {
  if (game::TraceState.TraceRecord == 0 && game::TraceState.TraceReplay == 0 && Form1 != nullptr)
    Form1->Enabled = true;
}
