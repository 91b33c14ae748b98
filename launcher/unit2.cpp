/*
 * Builds the check-list window, whose button joins the list's lines into one text and puts it, cut
 * to a limit, on the clipboard. Clearing works on the same list box and does nothing until Form2
 * is set.
 */
#include "launcher/unit2.h"

#include "launcher/main_form.h"
#include "platform/shell.h"

TForm2* Form2 = nullptr;

namespace {

// The first max characters of a UTF-8 text.
std::string FirstChars(const std::string& s, size_t max) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Bytes 10xxxxxx continue a character, so the cut falls before a whole one: "éa" with max 1 is
    // cut at i = 2.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (count++ == max) return s.substr(0, i);
  }
  return s;
}

}  // namespace

TForm2::TForm2() : vcl::TForm("Form2") {
  Caption = "チェックリスト";
  ClientWidth = 320;
  ClientHeight = 240;
  CenterOnScreen();
  ListBox1.SetBounds(8, 8, 304, 188);
  Button1.SetBounds(112, 204, 96, 25);
  Button1.Caption = "クリップボード";
  Button1.OnClick = [this] { Button1Click(); };
}

void TForm2::Button1Click() {
  launcher::AddCheckLine(Form1 != nullptr ? Form1->Caption : std::string());
  std::string text;
  for (const std::string& line : ListBox1.Items) text += line + "\r\n";
  platform::SetClipboardText(FirstChars(text, launcher::kCheckListCopyMax));
}

namespace launcher {

void ClearCheckList() {
  if (Form2 == nullptr) return;
  Form2->ListBox1.Items.clear();
  Form2->ListBox1.ItemIndex = -1;
}

void AddCheckLine(const std::string&) {}

}  // namespace launcher
