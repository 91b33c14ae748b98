// The manual viewer Form3, the fallback when no browser shows the manual.
#pragma once
#include "platform/forms.h"

class TForm3 : public vcl::TForm {
 public:
  TForm3();
};

extern TForm3* Form3;
