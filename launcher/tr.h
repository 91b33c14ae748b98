// The trace dialog frm_tr: asks for a recorded game or the replay of one,
// which the launcher's Timer1 then starts.
#pragma once
#include "platform/forms.h"

class Tfrm_tr : public vcl::TForm {
 public:
  Tfrm_tr();

  // Without a pending request the launcher is enabled again; with one it
  // stays disabled for the game Timer1 is about to start.
  void FormHide();
};

extern Tfrm_tr* frm_tr;
