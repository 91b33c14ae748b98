// The trouble-shooting dialog frm_menu: switches the Space and C keys off for
// keyboards that misread keys pressed together. Its boxes live in the
// settings record and so last between runs.
#pragma once
#include "platform/forms.h"

class Tfrm_menu : public vcl::TForm {
 public:
  Tfrm_menu();

  vcl::TLabel Label1{this, "Label1"};
  vcl::TLabel Label2{this, "Label2"};
  vcl::TCheckBox CheckBox1{this, "CheckBox1"};  // Space off: byte 5 bit 0
  vcl::TCheckBox CheckBox2{this, "CheckBox2"};  // C off: bit 1
  vcl::TCheckBox CheckBox3{this, "CheckBox3"};  // Enter off: bit 2, never shown
  vcl::TLabel Label3{this, "Label3"};
  vcl::TCheckBox CheckBox4{this, "CheckBox4"};  // byte 7, never shown
  vcl::TBitBtn BitBtn1{this, "BitBtn1"};

  // Ticks the boxes from the settings record (read before this form is
  // made); boxes are only ever ticked here.
  void FormCreate();
  // Every close: the boxes back into the record.
  void FormClose();
};

extern Tfrm_menu* frm_menu;
