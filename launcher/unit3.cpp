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
const char* const kManualTooLargeText = "は大きすぎるため開けません（64MB まで）。保存もできません。";
const char* const kNoBrowserManualText =
    "ブラウザでの説明書表示ができないようです。\r\nウインドウで説明書を開きます。";

namespace {

constexpr int kEffectFrontEndButton = 21;

std::string Reason(const std::string& name) {
  return platform::FileExists(name) ? "アクセスが拒否されました。" : "指定されたファイルが見つかりません。";
}

}  // namespace

void ShowFileOpenError(const std::string& name) {
  platform::MessageBox("ファイル " + platform::FullPath(name) + " を開けません。" + Reason(name), vcl::Application.Title,
                       platform::MB_OK | platform::MB_ICONERROR);
}

void ShowFileCreateError(const std::string& name) {
  platform::MessageBox("ファイル " + platform::FullPath(name) + " を作成できません。" + Reason(name), vcl::Application.Title,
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
  RichEdit1.SetText("");
  DocumentRefused = false;
  // The text control comes first in the window, so it takes the keyboard.
  RichEdit1.SetFocus();
  if (ManualSelector != 1) return;
  std::vector<uint8_t> bytes;
  switch (platform::ReadWholeFile(kManualDocument, kManualDocumentMax, bytes)) {
    case platform::ReadResult::CannotOpen:
      ShowFileOpenError(kManualDocument);
      return;
    case platform::ReadResult::TooLarge:
      // Only part of it could be shown, and saving that part would cut the
      // document: it is neither shown nor saved.
      DocumentRefused = true;
      platform::MessageBox("ファイル " + platform::FullPath(kManualDocument) + " " + kManualTooLargeText, vcl::Application.Title,
                           platform::MB_OK | platform::MB_ICONERROR);
      return;
    case platform::ReadResult::Ok:
      break;
  }
  RichEdit1.SetText(std::string(bytes.begin(), bytes.end()));
}

void TForm3::FormHide() { platform::CloseIme(*this); }

void TForm3::Button1Click() { Hide(); }

void TForm3::FormKeyDown(uint16_t& key, vcl::TShiftState shift) {
  using namespace launcher;
  if (key != 'S' || shift != vcl::ssCtrl) return;
  // The document goes back exactly as the text control holds it, line ends
  // and all; a document too big to be shown is never written over.
  if (ManualSelector == 1 && !DocumentRefused) {
    const std::string text = RichEdit1.Text();
    platform::SaveFile(kManualDocument, text.data(), text.size(), platform::WriteMode::Whole);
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
