// The check-list window Form2: diagnostic lines, never shown in this system;
// the play empties it at every game start.
#pragma once
#include "platform/forms.h"

class TForm2 : public vcl::TForm {
 public:
  TForm2();
};

extern TForm2* Form2;
