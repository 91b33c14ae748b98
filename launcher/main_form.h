// The launcher window Form1: the settings, the start button and the buttons
// of the front end. Play turns this same window into the play field.
#pragma once
#include <cstdint>

#include "platform/forms.h"

class TForm1 : public vcl::TForm {
 public:
  TForm1();

  // Panel1 holds every control that play hides.
  vcl::TPanel Panel1{this, "Panel1"};
  vcl::TPanel Panel2{&Panel1, "Panel2"};
  vcl::TLabel Label7{&Panel2, "Label7"};
  // The settings group.
  vcl::TPanel Panel4{&Panel2, "Panel4"};
  vcl::TCheckBox CheckBox4{&Panel4, "CheckBox4"};
  vcl::TBitBtn BitBtn6{&Panel4, "BitBtn6"};
  vcl::TCheckBox CheckBox5{&Panel4, "CheckBox5"};
  vcl::TComboBox ComboBox2{&Panel4, "ComboBox2"};
  vcl::TLabel Label5{&Panel4, "Label5"};
  vcl::TScrollBar ScrollBar1{&Panel4, "ScrollBar1"};
  vcl::TLabel Label6{&Panel4, "Label6"};
  vcl::TLabel Label9{&Panel4, "Label9"};
  vcl::TScrollBar ScrollBar2{&Panel4, "ScrollBar2"};
  vcl::TLabel Label11{&Panel4, "Label11"};
  vcl::TLabel Label10{&Panel4, "Label10"};
  vcl::TBitBtn BitBtn4{&Panel4, "BitBtn4"};
  vcl::TBitBtn BitBtn7{&Panel4, "BitBtn7"};
  vcl::TBitBtn BitBtn8{&Panel4, "BitBtn8"};
  vcl::TBitBtn BitBtn5{&Panel4, "BitBtn5"};
  // The start group.
  vcl::TPanel Panel3{&Panel2, "Panel3"};
  vcl::TBitBtn BitBtn1{&Panel3, "BitBtn1"};
  vcl::TShape Shape1{&Panel3, "Shape1"};
  vcl::TBitBtn BitBtn2{&Panel3, "BitBtn2"};
  vcl::TComboBox ComboBox1{&Panel3, "ComboBox1"};
  vcl::TLabel Label4{&Panel3, "Label4"};
  // The picture area.
  vcl::TPanel Panel5{&Panel2, "Panel5"};
  vcl::TImage Image8{&Panel5, "Image8"};
  vcl::TImage Image10{&Panel5, "Image10"};
  vcl::TLabel Label2{&Panel5, "Label2"};
  vcl::TLabel Label16{&Panel5, "Label16"};
  // Developer controls, shown at developer level 2 only.
  vcl::TPanel Panel6{&Panel5, "Panel6"};
  vcl::TRadioButton RadioButton1{&Panel6, "RadioButton1"};
  vcl::TRadioButton RadioButton2{&Panel6, "RadioButton2"};
  vcl::TRadioButton RadioButton3{&Panel6, "RadioButton3"};
  vcl::TRadioButton RadioButton4{&Panel6, "RadioButton4"};
  vcl::TRadioButton RadioButton5{&Panel6, "RadioButton5"};
  vcl::TCheckBox CheckBox6{&Panel6, "CheckBox6"};
  vcl::TCheckBox CheckBox3{&Panel5, "CheckBox3"};
  vcl::TEdit Edit5{&Panel5, "Edit5"};
  vcl::TButton Button11{&Panel5, "Button11"};
  vcl::TMemo Memo2{&Panel5, "Memo2"};
  // Never shown; stored, or used as scratch by the developer tools.
  vcl::TCheckBox CheckBox1{&Panel1, "CheckBox1"};
  vcl::TImage Image0{&Panel1, "Image0"};
  vcl::TMemo Memo1{&Panel1, "Memo1"};
  vcl::TLabel Label1{&Panel1, "Label1"};
  vcl::TButton Button4{&Panel1, "Button4"};
  vcl::TButton Button5{&Panel1, "Button5"};
  vcl::TButton Button6{&Panel1, "Button6"};
  vcl::TButton Button7{&Panel1, "Button7"};
  vcl::TButton Button10{&Panel1, "Button10"};
  // On the form itself.
  vcl::TImage Image9{this, "Image9"};
  vcl::TTimer Timer1{"Timer1"};

  // Start-up and shut-down: launcher/startup.cpp.
  void FormCreate();
  void FormDestroy();
  // The launcher's own handlers: launcher/main_form.cpp.
  void FormShow();
  void Timer1Timer();
  void ScrollBar1Change();
  void ScrollBar1KeyDown(uint16_t& key, vcl::TShiftState shift);
  void CheckBox4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn7Click();
  void BitBtn8Click();
  void RadioButton3Click();
  void Button11Click();
  // The manual: launcher/unit3.cpp; the ranking page: launcher/ranking.cpp.
  void BitBtn1Click();
  void BitBtn4Click();
  // The play: launcher/play_host.cpp hands them to game/play.cpp and game/input.cpp.
  void BitBtn2Click();
  void FormKeyDown(uint16_t& key, vcl::TShiftState shift);
  void FormKeyUp(uint16_t& key, vcl::TShiftState shift);
};

extern TForm1* Form1;

namespace launcher {

// The launcher's captions in the two editions.
extern const char* const kNormalCaption;
extern const char* const kScoreAttackCaption;
// The ball-count bar's range in the two editions.
constexpr int kBallBarMax = 8;
constexpr int kBallBarMaxScoreAttack = 4;
// What the hidden keys of the ball-count bar raise its range to.
constexpr int kBallBarMaxShift1 = 18;
constexpr int kBallBarMaxCtrlShiftAt = 98;
// Shape1's two colours while Timer1 blinks it.
constexpr vcl::TColor kBlinkPurple = 0x800080;
constexpr vcl::TColor kBlinkRed = vcl::clRed;

}  // namespace launcher
