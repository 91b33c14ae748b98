// The play started from the launcher's start button: title, games, return.
#include "game/play.h"

#include <cstdlib>
#include <string>

#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/host.h"
#include "game/input.h"
#include "game/map_edit.h"
#include "game/play_state.h"
#include "game/run_switches.h"
#include "game/setup.h"
#include "game/step_tables.h"
#include "game/title.h"
#include "game/trace.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/joystick.h"
#include "media/music.h"
#include "media/palette.h"
#include "media/play_window.h"
#include "media/sheets.h"
#include "media/sound.h"
#include "media/surfaces.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

namespace game {

PlaySettingsTable PlaySettings;
PlayStateTable PlayState;

const char* const kStage1Marker = "Z68UDIRI.TXT";
const char* const kStage2Marker = "XVI.TXT";
const char* const kStage3Marker = "060.TXT";

// Replaces the file with three bytes; RunPlay's stage checks only ask whether the file exists, not
// what is in it.
void WriteStageMarker(const char* name) { platform::SaveFile(name, "ZUB", 3, platform::WriteMode::Whole); }

namespace {

// "NOW LOADING" and a double-byte ellipsis in the play field's encoding.
constexpr char kNowLoading[] = "NOW LOADING\x81\x63";
// Counted from before the first draw, so the sounds and the five opening frames are part of the
// ten seconds.
constexpr uint32_t kEndingPictureMs = 10000;
constexpr int kBlankFramesAtEnd = 5;

// Hooks into parts that are built elsewhere (dialogs, scores).
void CloseMusic() { media::MediaPlayer1.Close(); }
// Closes the player unless music is off (then it holds nothing of ours).
void CloseMusicUnlessOff() {
  // RunPlay calls this before the media layer opens, after each game and on the way back to the
  // launcher.
  if (media::SoundRequest.BgmOff != 1) media::MediaPlayer1.Close();
}
void PlayEffect(int n) { media::PlaySe(n); }
void StartMusic(int kind) { media::PlayMusic(kind, ScrollState.Stage); }
// The difficulty dialog's two options; either keeps the score out of the table.
void ReadDifficultyDialog(const LauncherWindow& w) {
  // Only ever raises ScoreNotKept and returns early without the dialog, so RunPlay must zero all
  // three fields before the call.
  auto& ps = PlaySettings;
  if (w.StrongShipBox == nullptr || w.TwentyBallsBox == nullptr) return;
  ps.StrongShipOption = w.StrongShipBox->Checked() ? 1 : 0;
  ps.TwentyBallsOption = w.TwentyBallsBox->Checked() ? 1 : 0;
  if (ps.StrongShipOption == 1 || ps.TwentyBallsOption == 1) ps.ScoreNotKept = 1;
}

// With a box absent the switches keep their earlier values. Whenever the title screen is about to
// run, RunPlay turns DisableEnterKey off again.
void ReadTroubleDialog(const LauncherWindow& w) {
  auto& in = InputState;
  if (w.SpaceOffBox == nullptr || w.COffBox == nullptr || w.EnterOffBox == nullptr) return;
  in.DisableSpaceKey = w.SpaceOffBox->Checked() ? 1 : 0;
  in.DisableCKey = w.COffBox->Checked() ? 1 : 0;
  in.DisableEnterKey = w.EnterOffBox->Checked() ? 1 : 0;
}

// True only for mode 2, which skips the title. Other positive modes still show it, though they too
// end after one game.
bool TraceGame() { return TraceState.TraceRecord == 2 || TraceState.TraceReplay == 2; }

void LoadFontSheet() { media::LoadSheet(4, "font.ord", 0, 0, 640, 480, media::kSheetToSurface); }

// Each path in RunPlay that skips the title loads the font sheet itself before coming here.
void ShowLoadingScreen() {
  media::LoadPalette(media::kPaletteFile);
  media::FillRectClipped(0, 0, 639, 479, 0);
  media::DrawFontText(1, 430, 430, kNowLoading, -1);
  media::PresentFrame();
  if (!media::QuitRequested) StartMusic(2);
  media::LoadPalette(media::kPaletteFile);
}

// The ending picture after the last stage: ten seconds, or until Esc.
void ShowEndingPicture() {
  media::LoadSheet(7, "yokoku.ord", 0, 0, 639, 479, media::kSheetToSurface);
  const uint32_t start = platform::GetTickCount();
  media::PlaySeAt(14, 320);
  media::PlaySeAt(16, 320);
  // The picture is drawn only in these five rounds; the wait below just handles messages and never
  // redraws it.
  for (int i = 0; i < 5; ++i) {
    vcl::Application.ProcessMessages();
    media::BltSprite(7, 0, 0, 0, 0, 639, 479, media::kBlitOpaque);
    media::PresentFrame();
  }
  // Drops an earlier quit request so the wait can start. One raised during the wait stays set and
  // makes RunPlay leave its game loop, while running out the time leads to another round.
  media::QuitRequested = 0;
  while (platform::TickDistance(platform::GetTickCount(), start) < kEndingPictureMs && !media::QuitRequested) {
    vcl::Application.ProcessMessages();
    platform::IdleWait(1);
  }
}

}  // namespace

// Runs in five phases: read the launcher, open the media layer, loop over games, close the media
// layer, restore the launcher. Nothing on the form is hidden or resized until the stage checks
// have passed, so their early returns have no window to restore.
void RunPlay(const LauncherWindow& w) {
  auto& ps = PlaySettings;
  auto& st = PlayState;
  auto& in = InputState;
  auto& ss = media::SpriteSurfaces;

  // A second start while a play runs changes nothing at all.
  if (ss.DirectDrawActive == 1) return;

  // A. On every click.
  DeveloperState.RelaunchRequest = 0;
  w.Form.Enabled = true;
  CloseMusic();
  st.TitleQuit = 0;
  in.AnalogFlag = 0;
  DeveloperState.BlankScreenTest = 0;
  // Zeroed first because ReadDifficultyDialog may return without writing, and is not called at all
  // for a trace; traces therefore run with both options off.
  ps.StrongShipOption = ps.TwentyBallsOption = ps.ScoreNotKept = 0;
  if (TraceState.TraceRecord == 0 && TraceState.TraceReplay == 0) ReadDifficultyDialog(w);
  // Item 1 starts at stage 2 and so needs the marker for stage 1; item 2 below needs the marker
  // for stage 2 in the same way.
  if (w.ComboBox1.ItemIndex == 1 && !platform::FileExists(kStage1Marker)) {
    PlayEffect(18);
    platform::ShowMessage("１面をクリアしないと遊べません。");
    return;
  }
  if (w.ComboBox1.ItemIndex == 2 && !platform::FileExists(kStage2Marker)) {
    PlayEffect(18);
    platform::ShowMessage("２面をクリアしないと遊べません。");
    return;
  }
  ReadTroubleDialog(w);
  if (w.CheckBox4.Checked()) media::SoundRequest.BgmOff = 1;
  in.AnalogFlag = w.CheckBox5.Checked() ? 1 : 0;
  // A trace overrides the check box and runs without the analog setting.
  if (TraceGame() || TraceState.TraceRecord > 0 || TraceState.TraceReplay > 0) in.AnalogFlag = 0;
  TitleState.TitleCursor = 1;
  TitleState.TitlePage = 1;
  // Stays 0 when none of the five buttons is checked, which leaves the stage to the later choices;
  // -1 is practice.
  ps.ForcedStage = 0;
  if (w.RadioButton1.Checked()) ps.ForcedStage = 1;
  if (w.RadioButton2.Checked()) ps.ForcedStage = 2;
  if (w.RadioButton3.Checked()) ps.ForcedStage = 3;
  if (w.RadioButton4.Checked()) ps.ForcedStage = 4;
  if (w.RadioButton5.Checked()) ps.ForcedStage = -1;
  // Linear in the slider: position 0 gives -2000, position 5 gives -1000 and position 10 gives 0.
  media::SoundRequest.EffectVolume = w.ScrollBar2.Position() * 200 - 2000;
  ps.BallCountSetting = w.ScrollBar1.Position();
  DeveloperState.BossTest = 0;
  PlayEffect(1);
  if (w.HideOtherWindows != nullptr) w.HideOtherWindows();
  DeveloperState.DebugOverlay = 0;
  StageMap = {};
  if (ss.PaletteHold != 1) w.Image9.Visible = false;
  // Stopped for the whole play and started again once the launcher is back.
  w.Timer1.Enabled = false;
  media::SoundRequest.SoundUnavailable = 0;

  // B. The media layer opens.
  CloseMusicUnlessOff();
  // From here a second start returns at the top. The flag must stay set until the last message
  // handling below is over, or a click handled there could start a play inside this one.
  ss.DirectDrawActive = 1;
  {
    // The call only sets thresholds here, so the position and buttons it hands back are dropped.
    int32_t x = 0, y = 0, b = 0;
    media::ReadJoystick(media::kJoystickSetThresholds, x, y, b, in.KeyState);
  }
  BuildStepTables();
  in.JoystickEnabled = 1;
  // 40 ms a frame is 25 frames a second.
  ps.TitleFramePeriodMs = 40;
  w.Form.BorderStyle = vcl::TBorderStyle::bsNone;
  w.Panel1.Visible = false;
  w.BitBtn2.Visible = false;
  w.Form.Color = vcl::clBlack;
  w.Form.WindowState = vcl::TWindowState::wsMaximized;
  w.Form.SetFocus();
  platform::ShowCursor(false);
  // The back buffer can be measured only after DirectDraw has been opened, so these two calls keep
  // this order.
  media::InitDirectDraw();
  media::MeasureBackBuffer();
  media::LoadPalette(media::kPaletteFile);
  media::QuitRequested = 0;

  // C. Games until the player quits.
  for (;;) {
    // Cleared every round, so a code 11 from the game before cannot bring up the ending after a
    // round that never reached the frame loop.
    PlayCounters.GameEndCode = 0;
    TitleState.PracticeChosen = 0;
    media::SetClipRect(0, 0, 639, 479);
    media::LoadPalette(media::kPaletteFile);
    PlayCounters.HiScore = PlayHost.HighScoreNumber(1);
    platform::SetCursorPos(639, 479);
    if (w.CheckBox6.Checked()) LoadFontSheet();
    // A trace game, a relaunch or CheckBox6 goes straight to the game; each of the three loads the
    // font sheet on its own.
    if (!TraceGame() && DeveloperState.RelaunchRequest != 1 && !w.CheckBox6.Checked()) {
      in.DisableEnterKey = 0;
      in.JoystickEnabled = 1;
      media::LoadPalette(media::kPaletteFile);
      StartMusic(1);
      media::LoadPalette(media::kPaletteFile);
      RunTitleScreen();
      if (media::QuitRequested) st.TitleQuit = 1;
    }
    ScrollState.Stage = 1;
    if (TraceGame()) {
      LoadFontSheet();
      // Changes the control itself, so the tests below find item 0 and take no stage from the
      // list.
      w.ComboBox1.ItemIndex = 0;
    }
    if (DeveloperState.RelaunchRequest == 1) LoadFontSheet();
    st.StartedPastStage1 = 0;
    // Later choices win: stage 1 is the default, then the forced stage, then the list, then
    // practice. With ForcedStage 4 and list item 1 the game starts at stage 2.
    if (ps.ForcedStage != 0) ScrollState.Stage = ps.ForcedStage;
    if (w.ComboBox1.ItemIndex == 1) ScrollState.Stage = 2, st.StartedPastStage1 = 1;
    if (w.ComboBox1.ItemIndex == 2) ScrollState.Stage = 3, st.StartedPastStage1 = 1;
    if (TitleState.PracticeChosen == 1) ScrollState.Stage = -1, st.StartedPastStage1 = 1;

    // A quit at the title still passes through loading and set-up; only the loading music and the
    // frame loop are skipped, and the round ends at the break below.
    ShowLoadingScreen();
    PrepareTrace();
    media::LoadPalette(media::kPaletteFile);
    in.JoystickEnabled = 1;
    st.NameEntryPending = st.NameEntryActive = st.NameEntryDone = 0;
    st.TenthPlaceScore = PlayHost.HighScoreNumber(10);
    media::LoadStageSheets(ScrollState.Stage);
    // Export mode needs the sheets loaded but no game, so it quits here; its closing message waits
    // for the launcher.
    if (media::OrdExportMode == 1) media::QuitRequested = 1;
    // The reset takes the frame period from the speed setting.
    SetupGame();
    platform::SetCursorPos(639, 479);
    // A trace game runs without the invincibility switch, for the rest of the run.
    if (TraceGame()) Invincible = 0;
    media::LoadPalette(media::kPaletteFile);
    if (!media::QuitRequested) RunFrameLoop();

    // D. After the game.
    CloseMusicUnlessOff();
    // Equal ticks mean there is no time span to measure, and the rate of the last measured game is
    // kept.
    if (st.TitleQuit != 1 && FrameClock.LastFrameTick != st.GameStartTick) {
      FrameClock.LastFrameTick = platform::GetTickCount();
      const int64_t ms = static_cast<int64_t>(FrameClock.LastFrameTick) - st.GameStartTick;
      // The product is taken in 64 bits because frames times 1000 passes 32 bits after 2,147,483
      // frames. For example, 1500 frames in 30000 ms give 50.
      if (ms != 0) st.FramesPerSecond = static_cast<int32_t>(int64_t{FrameClock.FramesDrawn} * 1000 / ms);
    }
    // Only a game that has just cleared the last stage shows the ending, not
    // a later practice game that ends while the earlier clear is remembered.
    if (PlayCounters.RunCompleted == 1 && PlayCounters.GameEndCode == kEndRunComplete) ShowEndingPicture();
    // Comes before the break, so a game the player quit goes through it as well.
    SaveTrace();
    // Recording or replaying covers a single game; otherwise the loop returns to the title until a
    // quit.
    if (TraceState.TraceRecord > 0 || TraceState.TraceReplay > 0 || media::QuitRequested) break;
  }

  // E. Back to the launcher.
  for (int i = 0; i < kBlankFramesAtEnd; ++i) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    media::PresentFrame();
  }
  media::ReleaseDirectDraw();
  platform::ShowCursor(true);
  CloseMusicUnlessOff();
  // Traces write no markers, so replaying a cleared stage does not open the next one.
  const bool trace_game = TraceState.TraceRecord > 0 || TraceState.TraceReplay > 0;
  if (!trace_game) {
    // The tests are cumulative: a last cleared stage of 2 writes the second marker and, unless
    // ScoreAttackEdition is 1, the first.
    if (st.LastStageCleared >= 1 && ScoreAttackEdition != 1) WriteStageMarker(kStage1Marker);
    if (st.LastStageCleared >= 2) WriteStageMarker(kStage2Marker);
    if (st.LastStageCleared >= 3) WriteStageMarker(kStage3Marker);
  }
  w.Form.WindowState = vcl::TWindowState::wsNormal;
  w.Panel1.Visible = true;
  w.BitBtn2.Visible = true;
  w.Label4.Caption = "描写速度 " + std::to_string(st.FramesPerSecond) + "/秒";
  // Handling messages can change the window state again, so it is checked after each of the ten
  // rounds.
  for (int i = 0; i < 10; ++i) {
    vcl::Application.ProcessMessages();
    if (w.Form.WindowState != vcl::TWindowState::wsNormal) w.Form.WindowState = vcl::TWindowState::wsNormal;
  }
  ss.DirectDrawActive = 0;
  w.Timer1.Enabled = true;
  w.BitBtn2.SetFocus();
  w.Image9.Visible = true;
  // Shown only now, with DirectDraw released and the window back to normal size.
  if (media::OrdExportMode == 1) {
    platform::ShowMessage(media::OrdExportEndText());
    media::OrdExportMode = 0;
  }
  w.Form.BorderStyle = vcl::TBorderStyle::bsSingle;
  w.Form.WindowState = vcl::TWindowState::wsNormal;
  // Held back in the same way until the launcher can show a message.
  if (st.MapChecksumFailed == 1) {
    media::PlaySeAt(17, 320);
    platform::ShowMessage("マップデータが不正です。");
  }
}

}  // namespace game
