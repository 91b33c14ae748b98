// What the play reaches outside its own library: the high-score table, the
// launcher's settings and the launcher window. The play never includes the
// launcher; the launcher fills PlayHost in at start-up and hands a
// LauncherWindow to each start of play.
#pragma once
#include <cstdint>
#include <string>

#include "platform/forms.h"

namespace game {

// The high-score table as the play shows it: places 1..10, each record
// starting with its score in 8 digits.
constexpr int kTopPlaces = 10;
constexpr int kScoreDigits = 8;

// The launcher's services. Until the launcher connects them the play sees an
// empty table that takes no entry, no speed setting and no marker file.
struct PlayHostTable {
  // The score of place 1..10.
  int32_t (*HighScoreNumber)(int place) = [](int) { return int32_t{0}; };
  // The record of place 1..10 as stored.
  std::string (*ScoreRecordText)(int place) = [](int) { return std::string(); };
  // Enters a score; returns its place 1..10, or 0 when it does not enter.
  int32_t (*InsertHighScore)(int32_t score, const std::string& name) = [](int32_t, const std::string&) {
    return int32_t{0};
  };
  // The launcher's game-speed entry; -1 while there is no launcher window.
  int32_t (*GameSpeedEntry)() = [] { return int32_t{-1}; };
  // The name of the developer marker file; empty for none.
  std::string (*DeveloperMarkerFile)() = [] { return std::string(); };
};
extern PlayHostTable PlayHost;

// The launcher window as its start button hands it to the play: the form
// that becomes the play field, the controls the play reads and changes, and
// what it reads or hides of the other windows (null when one does not exist).
struct LauncherWindow {
  vcl::TForm& Form;
  vcl::TPanel& Panel1;  // every control the play hides
  vcl::TBitBtn& BitBtn2;  // the start button
  vcl::TComboBox& ComboBox1;  // the start stage
  vcl::TCheckBox& CheckBox4;  // music off
  vcl::TCheckBox& CheckBox5;  // analog joystick
  vcl::TCheckBox& CheckBox6;  // developer: no title
  // Developer: maps 1 to 4 and the practice stage.
  vcl::TRadioButton& RadioButton1;
  vcl::TRadioButton& RadioButton2;
  vcl::TRadioButton& RadioButton3;
  vcl::TRadioButton& RadioButton4;
  vcl::TRadioButton& RadioButton5;
  vcl::TScrollBar& ScrollBar1;  // the ball count
  vcl::TScrollBar& ScrollBar2;  // the effect volume
  vcl::TImage& Image9;
  vcl::TTimer& Timer1;
  vcl::TLabel& Label4;  // the frame rate after play
  // The difficulty dialog's boxes: stronger ship, twenty balls.
  const vcl::TCheckBox* StrongShipBox = nullptr;
  const vcl::TCheckBox* TwentyBallsBox = nullptr;
  // The trouble-shooting dialog's boxes: Space, C and Enter off.
  const vcl::TCheckBox* SpaceOffBox = nullptr;
  const vcl::TCheckBox* COffBox = nullptr;
  const vcl::TCheckBox* EnterOffBox = nullptr;
  // Hides the check list and the manual viewer and empties the check list,
  // at every start.
  void (*HideOtherWindows)() = nullptr;
};

}  // namespace game
