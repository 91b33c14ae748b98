// What the play reaches in the launcher: its services, and the launcher
// window's handlers that hand the play its window and keys.
#include "launcher/play_host.h"

#include "game/host.h"
#include "game/input.h"
#include "game/play.h"
#include "launcher/himitsu.h"
#include "launcher/main_form.h"
#include "launcher/menu.h"
#include "launcher/options.h"
#include "launcher/score_table.h"
#include "launcher/unit2.h"
#include "launcher/unit3.h"

namespace launcher {

// Each service is a lambda without captures that looks up its data when called, so connecting may
// come before the forms and the options exist.
void ConnectPlayHost() {
  auto& host = game::PlayHost;
  host.HighScoreNumber = [](int place) { return HighScoreNumber(place); };
  host.ScoreRecordText = [](int place) { return ScoreRecordText(place); };
  host.InsertHighScore = [](int32_t score, const std::string& name) { return InsertHighScore(score, name); };
  // Form1 is null before the forms are made and again after they are freed; -1 then stands for "no
  // entry".
  host.GameSpeedEntry = [] { return Form1 != nullptr ? int32_t{Form1->ComboBox2.ItemIndex} : int32_t{-1}; };
  host.DeveloperMarkerFile = [] { return Options.DeveloperMarkerFile; };
}

}  // namespace launcher

void TForm1::BitBtn2Click() {
  // Designated initialisers must keep the order in which the target struct declares its fields, so
  // a new control goes in at its declared place. The boxes of the two dialogs are passed as
  // pointers, null while their dialog does not exist; CreateForms makes both dialogs only after
  // Form1's FormCreate.
  game::RunPlay({
      .Form = *this,
      .Panel1 = Panel1,
      .BitBtn2 = BitBtn2,
      .ComboBox1 = ComboBox1,
      .CheckBox4 = CheckBox4,
      .CheckBox5 = CheckBox5,
      .CheckBox6 = CheckBox6,
      .RadioButton1 = RadioButton1,
      .RadioButton2 = RadioButton2,
      .RadioButton3 = RadioButton3,
      .RadioButton4 = RadioButton4,
      .RadioButton5 = RadioButton5,
      .ScrollBar1 = ScrollBar1,
      .ScrollBar2 = ScrollBar2,
      .Image9 = Image9,
      .Timer1 = Timer1,
      .Label4 = Label4,
      .StrongShipBox = Frm_himitsu != nullptr ? &Frm_himitsu->CheckBox1 : nullptr,
      .TwentyBallsBox = Frm_himitsu != nullptr ? &Frm_himitsu->CheckBox2 : nullptr,
      .SpaceOffBox = frm_menu != nullptr ? &frm_menu->CheckBox1 : nullptr,
      .COffBox = frm_menu != nullptr ? &frm_menu->CheckBox2 : nullptr,
      .EnterOffBox = frm_menu != nullptr ? &frm_menu->CheckBox3 : nullptr,
      .HideOtherWindows =
          [] {
            // Either window may not exist yet, hence the tests.
            if (Form2 != nullptr) Form2->Hide();
            if (Form3 != nullptr) Form3->Hide();
            launcher::ClearCheckList();
          },
  });
}

void TForm1::FormKeyDown(uint16_t& key, vcl::TShiftState shift) { game::HandlePlayKeyDown(key, shift); }

// The shift state is not passed on for a release, only the key.
void TForm1::FormKeyUp(uint16_t& key, vcl::TShiftState) { game::HandlePlayerKeyUp(key); }
