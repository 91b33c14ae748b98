// The check-list window Form2: diagnostic lines with a button that copies
// them to the clipboard. No control shows it; the play empties its list at
// every game start.
#pragma once
#include <string>

#include "platform/forms.h"

class TForm2 : public vcl::TForm {
 public:
  TForm2();

  vcl::TListBox ListBox1{this, "ListBox1"};
  vcl::TButton Button1{this, "Button1"};

  // Puts the lines, each ended by CR LF, on the clipboard (the first 10000
  // characters of them).
  void Button1Click();
};

extern TForm2* Form2;

namespace launcher {

// The clipboard copy keeps at most this many characters.
constexpr size_t kCheckListCopyMax = 10000;

// Empties the check list; the play calls it at every game start.
void ClearCheckList();
// Where diagnostic lines were once added; it adds nothing.
void AddCheckLine(const std::string& text);

}  // namespace launcher
