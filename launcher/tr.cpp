/*
 * Runs the dialog that starts a recorded play, replays a chosen trace or deletes one. The buttons
 * pass a request to the game's trace code and close the dialog through ModalResult; the play
 * itself starts elsewhere. Replay and deletion both take the selected list entry and go on only if
 * IsTraceFileName accepts it.
 */
#include "launcher/tr.h"

#include <cctype>

#include "game/trace.h"
#include "launcher/main_form.h"
#include "launcher/startup.h"
#include "platform/files.h"

Tfrm_tr* frm_tr = nullptr;

namespace launcher {

const char* const kTraceListStoredMask = "*.tr";

namespace {

constexpr vcl::TColor kGreen = 0x008000;

void PlaceLabel(vcl::TLabel& l, int left, int top, const char* caption) {
  l.Left = left;
  l.Top = top;
  l.Caption = caption;
}

bool EndsWithNoCase(const std::string& s, const std::string& tail) {
  // Without this test the unsigned subtraction below would wrap and index far outside s.
  if (s.size() < tail.size()) return false;
  for (size_t i = 0; i < tail.size(); ++i) {
    // Lines the tail up with the end of s: for "demo.TR" and ".tr" the comparison starts at index
    // 4.
    const char a = s[s.size() - tail.size() + i], b = tail[i];
    // tolower is undefined for negative values, which bytes of Japanese names can be where char is
    // signed.
    if (std::tolower(static_cast<unsigned char>(a)) != std::tolower(static_cast<unsigned char>(b))) return false;
  }
  return true;
}

}  // namespace

bool IsTraceFileName(const std::string& name) {
  // A name without '/' and other than "." and ".." is an entry of the
  // current folder itself, whatever other dots or signs it holds.
  if (name.empty() || name == "." || name == "..") return false;
  // A slash could lead to another folder, as in "../a.tr", and a zero byte would end the name
  // early wherever it is used as a C string.
  if (name.find('/') != std::string::npos || name.find('\0') != std::string::npos) return false;
  return EndsWithNoCase(name, game::TraceExtension());
}

}  // namespace launcher

Tfrm_tr::Tfrm_tr() : vcl::TForm("frm_tr") {
  using launcher::PlaceLabel;
  Caption = "トレース機能";
  ClientWidth = 433;
  ClientHeight = 216;
  BorderStyle = vcl::TBorderStyle::bsDialog;
  CenterOnScreen();

  Panel2.SetBounds(8, 8, 200, 30);
  PlaceLabel(Label14, 12, 8, "プレイの記録・再現　");
  Label14.Font.Color = launcher::kGreen;
  Label14.Font.Bold = Label14.Font.Italic = true;
  Label14.Font.Height = -14;
  PlaceLabel(Label1, 8, 48, "※アナログジョイスティックでのプレイは");
  PlaceLabel(Label8, 20, 64, "記録できません。");
  PlaceLabel(Label5, 8, 88, "※プログラムに大幅な変更が生じた場合は、");
  PlaceLabel(Label6, 20, 104, "古い記録が正しく再生できない場合があり");
  PlaceLabel(Label7, 20, 120, "ます。");
  BitBtn1.SetBounds(24, 150, 160, 36);
  BitBtn1.Caption = "記録プレイ開始！";
  BitBtn1.Font.Color = vcl::clRed;
  BitBtn1.Font.Bold = true;
  // The handlers capture this, so the form must stay at the same address as long as they can be
  // called.
  BitBtn1.OnClick = [this] { BitBtn1Click(); };

  Panel1.SetBounds(252, 8, 173, 124);
  FileListBox1.SetBounds(4, 4, 165, 116);
  FileListBox1.Mask = launcher::kTraceListStoredMask;
  FileListBox1.PopupMenu = &PopupMenu1;
  Delete1.Caption = "削除";
  Delete1.OnClick = [this] { Delete1Click(); };
  PlaceLabel(Label3, 254, 136, "※マウスで選択後、右ボタンで");
  PlaceLabel(Label4, 266, 152, "ファイルの削除ができます。");
  BitBtn2.SetBounds(274, 174, 130, 32);
  BitBtn2.Caption = "記録の再生";
  BitBtn2.Font.Color = vcl::clBlue;
  BitBtn2.Font.Bold = true;
  BitBtn2.OnClick = [this] { BitBtn2Click(); };

  // The window gets the focus as it shows, so it is activated then too.
  OnShow = [this] {
    FormShow();
    FormActivate();
  };
  OnHide = [this] { FormHide(); };
}

void Tfrm_tr::FormShow() {
  FileListBox1.Update();
  // Replaces the mask set in the constructor with the extension IsTraceFileName tests, so the list
  // and that check agree.
  FileListBox1.Mask = std::string("*") + game::TraceExtension();
  FileListBox1.Update();
}

void Tfrm_tr::FormActivate() { FileListBox1.Update(); }

void Tfrm_tr::BitBtn1Click() {
  game::RequestTraceRecording();
  ModalResult = vcl::mrOk;
}

void Tfrm_tr::BitBtn2Click() {
  const int i = FileListBox1.ItemIndex;
  // ItemIndex is negative when nothing is selected; the second test covers an index left beyond
  // the end of a list that has become shorter.
  if (i < 0 || static_cast<int>(FileListBox1.Items.size()) < i + 1) return;
  // Only a trace file of the data directory itself is read.
  const std::string name = FileListBox1.Items[i];
  if (!launcher::IsTraceFileName(name)) return;
  game::RequestTraceReplay(name);
  ModalResult = vcl::mrOk;
}

void Tfrm_tr::Delete1Click() {
  const int i = FileListBox1.ItemIndex;
  if (i < 0 || static_cast<int>(FileListBox1.Items.size()) < i + 1) return;
  const std::string name = FileListBox1.Items[i];
  if (launcher::IsTraceFileName(name)) platform::DeleteFileNamed(name);
  // Refreshes the list even when the name was refused or the file could not be deleted, so it
  // shows what the folder holds.
  FileListBox1.Update();
}

// Gives the main window back only when the dialog closes with neither recording nor replay set;
// otherwise Form1 keeps its current state. Form1 may be null, hence the last test.
void Tfrm_tr::FormHide() {
  if (game::TraceState.TraceRecord == 0 && game::TraceState.TraceReplay == 0 && Form1 != nullptr)
    Form1->Enabled = true;
}
