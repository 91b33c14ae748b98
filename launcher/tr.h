// The trace dialog frm_tr: asks for a recorded game or the replay of one,
// which the launcher's Timer1 then starts, and lists and deletes the trace
// files of the data directory.
#pragma once
#include <string>

#include "platform/forms.h"

class Tfrm_tr : public vcl::TForm {
 public:
  Tfrm_tr();

  vcl::TPanel Panel2{this, "Panel2"};
  vcl::TLabel Label14{&Panel2, "Label14"};
  vcl::TLabel Label1{this, "Label1"};
  vcl::TLabel Label8{this, "Label8"};
  vcl::TLabel Label5{this, "Label5"};
  vcl::TLabel Label6{this, "Label6"};
  vcl::TLabel Label7{this, "Label7"};
  vcl::TBitBtn BitBtn1{this, "BitBtn1"};
  vcl::TPanel Panel1{this, "Panel1"};
  vcl::TPopupMenu PopupMenu1{"PopupMenu1"};
  vcl::TMenuItem Delete1{&PopupMenu1, "Delete1"};
  vcl::TFileListBox FileListBox1{&Panel1, "FileListBox1"};
  vcl::TLabel Label3{this, "Label3"};
  vcl::TLabel Label4{this, "Label4"};
  vcl::TBitBtn BitBtn2{this, "BitBtn2"};

  // The list shows the edition's trace files; both run as the dialog shows.
  void FormShow();
  void FormActivate();
  // A recorded game, or the replay of the selected file, for Timer1.
  void BitBtn1Click();
  void BitBtn2Click();
  // Deletes the selected file at once.
  void Delete1Click();
  // Without a pending request the launcher is enabled again; with one it
  // stays disabled for the game Timer1 is about to start.
  void FormHide();
};

extern Tfrm_tr* frm_tr;

namespace launcher {

// The mask the list starts with before the dialog first shows.
extern const char* const kTraceListStoredMask;  // "*.tr"

// True for a bare file name in the data directory (no '/', no NUL, not "."
// or "..") with the edition's trace extension: the only names the dialog
// loads or deletes, and every one its list can show.
bool IsTraceFileName(const std::string& name);

}  // namespace launcher
