// The manual viewer Form3, the fallback when no browser shows the manual:
// "readme.doc" read-only in a memo, which a developer may switch to editable
// (Ctrl+E) and save back (Ctrl+S). Also the launcher's manual button.
#pragma once
#include <cstdint>
#include <string>

#include "platform/forms.h"

// The viewer's text control: a memo that hands its keys to a handler first.
class TRichEdit : public vcl::TMemo {
 public:
  using vcl::TMemo::TMemo;
  vcl::TKeyEvent OnKeyDown;
  void KeyDown(uint16_t& Key, vcl::TShiftState Shift) override {
    if (OnKeyDown) OnKeyDown(Key, Shift);
  }
};

class TForm3 : public vcl::TForm {
 public:
  TForm3();

  TRichEdit RichEdit1{this, "RichEdit1"};
  vcl::TButton Button1{this, "Button1"};
  vcl::TPanel Panel1{this, "Panel1"};

  void FormCreate();
  void FormShow();
  void FormHide();
  void Button1Click();
  void FormKeyDown(uint16_t& key, vcl::TShiftState shift);
  void RichEdit1KeyDown(uint16_t& key, vcl::TShiftState shift);

  // The document was too big to be shown at the last showing, so Ctrl+S
  // must not write the empty page over it.
  bool DocumentRefused = false;

 private:
  // The screen centre moved right and down.
  void PlaceViewer();
};

extern TForm3* Form3;

namespace launcher {

extern const char* const kHelpPage;        // "vuz_help.htm", for the browser
extern const char* const kManualDocument;  // "readme.doc", for the viewer
// The viewer reads and writes the document only while this is 1; the manual
// button sets it just before it shows the viewer. 0 at start-up.
extern int32_t ManualSelector;

// The viewer's place: the screen centre moved this far right and down.
constexpr int kManualViewerOffset = 50;
// The document is read whole up to this size, far above any manual; a
// bigger one is refused, and then nothing is saved over it.
constexpr size_t kManualDocumentMax = size_t{64} << 20;
extern const char* const kManualTooLargeText;

// The messages of the launcher's front end.
extern const char* const kFrontEndCaption;  // "ＺＵＢ　ＳＯＦＴ"
extern const char* const kNoBrowserManualText;

// The form library's standard reports of a file that cannot be opened or
// created, named with its full path.
void ShowFileOpenError(const std::string& name);
void ShowFileCreateError(const std::string& name);

}  // namespace launcher
