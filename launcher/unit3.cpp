#include "launcher/unit3.h"

#include "launcher/main_form.h"
#include "launcher/sound_hookup.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/shell.h"

TForm3* Form3 = nullptr;

namespace launcher {

const char* const kHelpPage = "vuz_help.htm";
const char* const kManualDocument = "readme.doc";
int32_t ManualSelector = 0;
const char* const kFrontEndCaption = "ＺＵＢ　ＳＯＦＴ";
const char* const kNoBrowserManualText =
    "ブラウザでの説明書表示ができないようです。\r\nウインドウで説明書を開きます。";

namespace {

constexpr int kEffectFrontEndButton = 21;

std::string FullPath(const std::string& name) { return platform::CurrentDirectory() + "/" + platform::ResolveName(name); }

std::string Reason(const std::string& name) {
  return platform::FileExists(name) ? "アクセスが拒否されました。" : "指定されたファイルが見つかりません。";
}

// The document's lines; a newline at its end opens no further line.
std::vector<std::string> SplitDocument(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (uint8_t b : bytes) {
    if (b == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(b);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void ShowFileOpenError(const std::string& name) {
  platform::MessageBox("ファイル " + FullPath(name) + " を開けません。" + Reason(name), vcl::Application.Title,
                       platform::MB_OK | platform::MB_ICONERROR);
}

void ShowFileCreateError(const std::string& name) {
  platform::MessageBox("ファイル " + FullPath(name) + " を作成できません。" + Reason(name), vcl::Application.Title,
                       platform::MB_OK | platform::MB_ICONERROR);
}

}  // namespace launcher

TForm3::TForm3() : vcl::TForm("Form3") {
  Caption = "「Quillmere」";
  ClientWidth = 357;
  ClientHeight = 432;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  KeyPreview = true;
  RichEdit1.SetBounds(16, 10, 325, 374);
  RichEdit1.ReadOnly = true;
  RichEdit1.OnKeyDown = [this](uint16_t& key, vcl::TShiftState shift) { RichEdit1KeyDown(key, shift); };
  Button1.SetBounds(141, 396, 75, 25);
  Button1.Caption = "閉じる";
  Button1.OnClick = [this] { Button1Click(); };
  Panel1.Visible = false;
  OnShow = [this] { FormShow(); };
  OnHide = [this] { FormHide(); };
  OnKeyDown = [this](uint16_t& key, vcl::TShiftState shift) {
    FormKeyDown(key, shift);
    // Button1 is the window's cancel button.
    if (key == vcl::VK_ESCAPE && shift == vcl::ssNone) {
      key = 0;
      Button1.Click();
    }
  };
  // The window is made where the form stands when it first shows.
  PlaceViewer();
  FormCreate();
}

void TForm3::FormCreate() {}

void TForm3::PlaceViewer() {
  Left = vcl::Screen.Width / 2 - ClientWidth / 2 + launcher::kManualViewerOffset;
  Top = vcl::Screen.Height / 2 - ClientHeight / 2 + launcher::kManualViewerOffset;
}

void TForm3::FormShow() {
  using namespace launcher;
  PlaceViewer();
  RichEdit1.Lines.clear();
  // The text control comes first in the window, so it takes the keyboard.
  RichEdit1.SetFocus();
  if (ManualSelector != 1) return;
  bool ok = false;
  const std::vector<uint8_t> bytes = platform::ReadFileAll(kManualDocument, kManualDocumentMax, ok);
  if (!ok) {
    ShowFileOpenError(kManualDocument);
    return;
  }
  RichEdit1.Lines = SplitDocument(bytes);
}

void TForm3::FormHide() { platform::CloseIme(*this); }

void TForm3::Button1Click() { Hide(); }

void TForm3::FormKeyDown(uint16_t& key, vcl::TShiftState shift) {
  using namespace launcher;
  if (key != 'S' || shift != vcl::ssCtrl) return;
  if (ManualSelector == 1) {
    std::string text;
    for (const std::string& line : RichEdit1.Lines) text += line + "\n";
    if (!platform::WriteFileNew(platform::ResolveName(kManualDocument), text.data(), text.size()))
      ShowFileCreateError(kManualDocument);
  }
  platform::MessageBeep();
}

void TForm3::RichEdit1KeyDown(uint16_t& key, vcl::TShiftState shift) {
  if (key != 'E' || shift != vcl::ssCtrl) return;
  platform::MessageBeep();
  RichEdit1.ReadOnly = false;
}

void TForm1::BitBtn1Click() {
  using namespace launcher;
  ScrollBar1.SetFocus();
  PlayEffect(kEffectFrontEndButton);
  bool opened = platform::ShellOpen(platform::ResolveName(kHelpPage));
  // The developer's LOC box tries the viewer without a browser.
  if (CheckBox3.Checked()) opened = false;
  if (opened) return;
  platform::MessageBox(kNoBrowserManualText, kFrontEndCaption, platform::MB_OK);
  ManualSelector = 1;
  if (Form3 != nullptr) Form3->Show();
}
