/*
 * Plays the title from the typed introduction through the zooming menu to the closing squeeze, and
 * returns when a game row is chosen or a stop is requested. RunTitleScreen loads the sheets and
 * runs these stages in a fixed order, handing one TitleRun through them for latches, zoom and
 * frame pacing. TitleState carries what outlives a title, such as the visit count and the cursor
 * row. The introduction and the menu share the same caption slots, so the menu's texts may be set
 * only after the introduction has ended.
 */
#include "game/title.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/host.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/play_state.h"
#include "game/run_switches.h"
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
#include "platform/forms.h"

namespace game {

TitleStateTable TitleState;

namespace {

// Surfaces of the title's pictures; the font sheet also holds the logo and
// the menu cursor.
constexpr int32_t kTitlePictureSurface = 1;
constexpr int32_t kScoreViewSurface = 2;
constexpr int32_t kHelpSurface = 3;
constexpr int32_t kFontSurface = media::kFontSurface;

struct SheetRect {
  int32_t l, t, r, b;
};
constexpr SheetRect kLogo = {7, 282, 478, 363};
constexpr SheetRect kCursorFrames[2] = {{402, 173, 429, 204}, {429, 173, 456, 204}};
constexpr SheetRect kPage = {0, 0, 638, 478};
constexpr SheetRect kWholeSheet = {0, 0, 639, 479};

// The introduction's three lines and where they are typed.
struct IntroLine {
  const char* text;
  int32_t delay;  // the start of Shown: the first letter comes in frame 1 - delay
  int32_t style, x, y, advance;
};
constexpr IntroLine kIntroLines[3] = {
    {"ZUB SOFT PRESENTS", -20, 1, 200, 130, -1},
    {"CLEANING OF THE TRASH DONE IN THE SPACE.", -40, 3, 40, 190, 14},
    {"DRAVENKO.", -80, 2, 150, 250, -1},
};

// The menu: entry 1 is the game's name, entries 2..5 the rows.
constexpr int kNameLine = 1;
constexpr int32_t kNameLineDelay = -20;
constexpr const char* kNameLineText = "DRAVENKO.";
// The caption slot in line does not follow the row number: row 1 types into slot 5, while
// DrawMenuRows watches slot 2, the challenge row, to start the rise.
struct MenuRow {
  int line;
  const char* text;
  int32_t x, y, cursor_y, style;
};
// Rows 1 to 4 (index 0 unused).
constexpr MenuRow kMenuRows[5] = {
    {0, "", 0, 0, 0, 0},
    {5, "PRACTICE GAME", 233, 370, 367, 1},
    {2, "CHALLENGE GAME", 224, 395, 392, 1},
    {3, " SCORE VIEW", 240, 425, 422, 2},
    {4, "ON-LINE HELP", 240, 450, 447, 2},
};
constexpr int32_t kMenuRowAdvance = 15;
constexpr int32_t kCursorX = 180;
constexpr int32_t kMenuRiseMax = 17;
constexpr int32_t kMenuTypingFrame = 110;
constexpr int32_t kTopLineFrame = 150;
constexpr int32_t kSettleFrames = 6;

// The zoom: from 2000 per cent down to 100, the step falling from 60 to 20.
constexpr int32_t kZoomStart = 2000, kZoomStep = 60, kZoomStepMin = 20, kZoomFull = 100;
constexpr int32_t kZoomBorderColour = 211;
constexpr int32_t kLogoStart = 640, kLogoStep = 20, kLogoX = 80, kLogoY = 60;
// The exit: a flash, the squeeze up to 7000 per cent, then a vertical line.
constexpr int32_t kExitLogoStart = 80, kExitLogoStep = 10, kExitLogoY = 50;
constexpr int32_t kSqueezeStep = 10, kSqueezeStepGrowth = 8, kSqueezeEnd = 7000;
constexpr uint32_t kFlashHoldMs = 60;
constexpr int kLineFrames = 10;

// Stick readings that move the cursor, and the band that releases it.
constexpr int32_t kStickUp = 22000, kStickDown = 42000, kStickRelease = 9999;

// Sound effects.
constexpr int kSeMenuBegins = 10, kSeCursor = 6, kSeLogo = 7, kSePage = 21, kSeExit1 = 5, kSeExit2 = 4;

constexpr int kSelectKeys[4] = {kKeySpace, kKeyZ, kKeyC, kKeyEnter};

// State of one title, not kept between titles.
struct TitleRun {
  // Both zoom values are percentages of shrinking, not of growth: 2000 draws the picture at a
  // twentieth of its size, 100 at full size.
  int32_t zoom = kZoomStart, zoom_step = kZoomStep;
  int32_t frames = 0, toggle = 0, highlight = 1;
  // A latch marks a press already counted. It stays set until the key, button or stick is seen
  // released, so holding one down does not repeat its action.
  bool key_latch[4] = {};
  bool button_latch = false, stick_latch = false;
  bool score_view = false;
  // help_page is the page wanted and help_loaded the page last handled by LoadHelpPageIfChanged; 0
  // means no help page.
  int32_t help_page = 0, help_loaded = 0;
  bool logo_sound = false;
  bool presented = false;
  uint32_t last_present = 0;
};

void Pump() { vcl::Application.ProcessMessages(); }

// Pumps the message queue until ms have passed since the last presentation.
void WaitSinceLastPresent(TitleRun& run, uint32_t ms) {
  // Before the first presentation there is no time to measure from, so the first frame goes out at
  // once.
  if (!run.presented) return;
  vcl::PumpMessagesUntil(run.last_present, ms);
}

void Present(TitleRun& run) {
  // The time is taken before PresentFrame, so however long presenting takes counts toward the next
  // frame's wait instead of being added to it.
  run.last_present = platform::GetTickCount();
  run.presented = true;
  media::PresentFrame();
}

// A paced frame: wait, pump once more, present.
void PacedPresent(TitleRun& run, uint32_t ms) {
  WaitSinceLastPresent(run, ms);
  // For a first frame, which skips the wait, this is the only time messages are processed.
  Pump();
  Present(run);
}

void PlaySeAtFullVolume(int n) {
  // The offset lives in the shared SoundRequest, where the launch scene puts -80 for its engine,
  // so it is cleared before the sound is requested.
  media::SoundRequest.SeVolumeOffset = 0;
  media::PlaySe(n);
}

bool StopRequested() {
  return DeveloperState.RelaunchRequest == 1 || media::QuitRequested != 0 || media::OrdExportMode == 1;
}

bool KeyDown(int k) { return InputState.KeyState[k] == 1; }

void DrawFontSprite(int32_t x, int32_t y, const SheetRect& r) {
  media::BltSprite(kFontSurface, x, y, r.l, r.t, r.r, r.b, media::kBlitColourKeyed);
}

void DrawLogo(int32_t x, int32_t y) { DrawFontSprite(x, y, kLogo); }

// The first Shown letters of a caption line.
void DrawTyped(int line, int32_t style, int32_t x, int32_t y, int32_t advance) {
  const auto& c = CaptionLines;
  // Shown can be negative while a line is still delayed. Without the test below, a negative count
  // would turn into a huge string_view length; the minimum keeps it from running past the text.
  const int32_t shown = std::min<int32_t>(c.Shown[line], static_cast<int32_t>(std::strlen(c.Text[line])));
  if (shown > 0) media::DrawFontText(style, x, y, std::string_view(c.Text[line], shown), advance);
}

void SetTitleLine(int line, const char* text, int32_t shown) {
  SetCaptionLine(line, text);
  CaptionLines.Shown[line] = shown;
}

// A negative Shown counts up just like letters do, which is what makes the delay: from -20 it
// takes 21 calls until the first letter appears.
void Type(int line) {
  if (CaptionLines.Shown[line] < CaptionLines.Len[line]) ++CaptionLines.Shown[line];
}

void ClearPlayKeys() {
  for (int k = kKeyRight; k <= kKeyC; ++k) InputState.KeyState[k] = 0;
}

void ReadStick() {
  auto& in = InputState;
  media::ReadJoystick(1, in.JoyX, in.JoyY, in.JoyButtons, in.KeyState);
}

// Draws nothing itself: both callers have just filled the frame with colour 0. There is no pacing
// wait between these frames.
void PresentBlackFrames(TitleRun& run) {
  for (int i = 0; i < kSkipBlackFrames; ++i) {
    Present(run);
    Pump();
  }
}

void RunIntroduction(TitleRun& run) {
  auto& ts = TitleState;
  auto& in = InputState;
  // RunTitleScreen has already counted the current title in TitleVisits. The developer level opens
  // the skip to the keys only; the stick test further down looks at the visits alone.
  const bool may_skip = ts.TitleVisits >= kTitleSkipVisits || DeveloperLevel >= 1;
  for (int frame = 0; frame < kIntroFrames && !StopRequested(); ++frame) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    bool any_key = false;
    for (int k : kSelectKeys) any_key = any_key || KeyDown(k);
    if (may_skip && any_key) {
      // The press that skips the introduction must not also select a menu row, so everything is
      // latched until HandleSelect or RunMenu finds it released.
      for (bool& l : run.key_latch) l = true;
      run.button_latch = true;
      PresentBlackFrames(run);
      return;
    }
    if (in.JoystickEnabled == 1 && ts.TitleVisits >= kTitleSkipVisits) {
      // Cleared before the reading so that a button from an earlier frame cannot end the
      // introduction.
      in.JoyButtons = 0;
      ReadStick();
      if (in.JoyButtons != 0) {
        run.button_latch = true;
        PresentBlackFrames(run);
        return;
      }
    }
    for (int i = 0; i < 3; ++i) {
      const int line = i + 1;
      Type(line);
      const IntroLine& l = kIntroLines[i];
      DrawTyped(line, l.style, l.x, l.y, l.advance);
    }
    PacedPresent(run, kIntroFrameMs);
  }
}

void LoadHelpPageIfChanged(TitleRun& run) {
  if (run.help_page != run.help_loaded && TitleState.TitlePage == kTitlePageHelp) {
    media::ApplyPalette();
    // Page 1 is read from help1j.ord, page 2 from help2j.ord and so on, all into the same surface,
    // so only one help page is held at a time.
    const std::string name = "help" + std::to_string(run.help_page) + "j.ord";
    media::LoadSheet(kHelpSurface, name, 0, 0, 639, 479, media::kSheetToSurface);
    media::ApplyPalette();
  }
  // Updated even when nothing was loaded. After the last page help_page is 0, so the next press
  // asks for page 1 and loads it again. Leaving for the score view does not come through here, so
  // returning to a page 1 still in the surface loads nothing.
  run.help_loaded = run.help_page;
}

// Latches every select key newly down; whether there was one.
bool TakeSelectKeys(TitleRun& run) {
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    if (!KeyDown(kSelectKeys[i]) || run.key_latch[i]) continue;
    // The loop goes on after a hit, so two keys pressed in the same frame are both latched and
    // count as one press.
    run.key_latch[i] = true;
    any = true;
  }
  return any;
}

// A menu frame's select keys and stick buttons. Returns true when the menu
// ends with a game chosen.
bool HandleSelect(TitleRun& run) {
  auto& ts = TitleState;
  const auto& in = InputState;
  // Released keys are unlatched before any key is taken, whatever the row, so a key let go and
  // pressed again counts anew.
  for (int i = 0; i < 4; ++i)
    if (!KeyDown(kSelectKeys[i])) run.key_latch[i] = false;
  bool pressed = false;
  if (in.JoyButtons != 0 && !run.button_latch) {
    run.button_latch = true;
    pressed = true;
  }
  // Each select key counts once a press; what else holds depends on the row.
  const int32_t row = ts.TitleCursor;
  switch (row) {
    case kTitleRowPractice:
    case kTitleRowChallenge:
      // The game rows: while the stick button is held the keys neither
      // count nor latch, so a key held meanwhile counts once the button
      // is let go.
      if (!run.button_latch && TakeSelectKeys(run)) pressed = true;
      break;
    case kTitleRowScoreView:
      // The score view: a key also latches the stick button, which then
      // counts again only after it has been released.
      if (TakeSelectKeys(run)) {
        run.button_latch = true;
        pressed = true;
      }
      break;
    default:
      // The help row: the keys alone.
      if (TakeSelectKeys(run)) pressed = true;
      break;
  }
  if (!pressed) return false;
  switch (row) {
    case kTitleRowPractice:
    case kTitleRowChallenge:
      // A press before this frame chooses nothing, yet it is already latched: the player must let
      // go and press again.
      if (ts.TitleFrame >= kGameChoiceFrame) {
        ts.TitlePage = ts.TitleCursor;
        return true;
      }
      if (run.zoom != kZoomFull && ts.TitleVisits >= kTitleSkipVisits) {
        // From the second title on a press finishes the zoom at once.
        run.zoom = kZoomFull;
        // With the offset at 0 the logo stands in place at once, and RunMenu plays its sound the
        // first time it draws the page.
        ts.LogoOffset = 0;
        ts.TitleFrame = kSkippedTitleFrame;
        run.help_page = 0;
        run.score_view = false;
      }
      break;
    case kTitleRowScoreView:
      run.help_page = 0;
      if (ts.TitlePage != 2) media::PlaySe(kSePage);
      run.score_view = true;
      ts.TitlePage = kTitlePageScoreView;
      break;
    case kTitleRowHelp:
      run.score_view = false;
      media::PlaySe(kSePage);
      ts.TitlePage = kTitlePageHelp;
      // Each press turns one page: 1, 2, up to kHelpPages. The press after that resets to 0 and
      // goes back to the title picture.
      if (++run.help_page > kHelpPages) {
        run.help_page = 0;
        ts.TitlePage = 1;
      }
      LoadHelpPageIfChanged(run);
      break;
    default:
      break;
  }
  return false;
}

void MoveCursor(TitleRun& run, int key, bool stick, int32_t step) {
  auto& ts = TitleState;
  auto& in = InputState;
  if (!KeyDown(key) && !stick) return;
  const int32_t next = ts.TitleCursor + step;
  // The cursor stops at the first and last rows instead of wrapping, and stays put while help is
  // open, so a select press there keeps turning pages.
  if (next >= kTitleRowPractice && next <= kTitleRowHelp && ts.TitlePage != kTitlePageHelp) {
    media::PlaySe(kSeCursor);
    ts.TitleCursor = next;
  }
  // Cleared even when the cursor could not move, so one key press is answered once. The stick is
  // latched after a key move too, until it is read near its centre.
  in.KeyState[key] = 0;
  if (in.JoystickEnabled == 1) run.stick_latch = true;
}

void DrawPage() {
  const int32_t page = TitleState.TitlePage;
  const int32_t surface = page == kTitlePageScoreView ? kScoreViewSurface
                          : page == kTitlePageHelp    ? kHelpSurface
                                                      : kTitlePictureSurface;
  media::BltSprite(surface, 0, 0, kPage.l, kPage.t, kPage.r, kPage.b, media::kBlitOpaque);
}

// Pages 1 and 2 share the title picture, because the page number is copied from the cursor row
// when a title starts and the first two rows are the games.
bool TitlePicturePage() { return TitleState.TitlePage == 1 || TitleState.TitlePage == 2; }

void DrawScoreView() {
  for (int k = 1; k <= kTopPlaces; ++k) {
    const int32_t y = 50 + 26 * k;
    // Places below 10 get a leading space, so the numbers line up with the two-digit ones.
    const std::string place = (k < 10 ? " " : "") + std::to_string(k) + ".";
    const std::string record = PlayHost.ScoreRecordText(k);
    media::DrawFontText(1, 95, y, place, -1);
    media::DrawFontText(3, 150, y, record.substr(0, kScoreDigits), -1);
    media::DrawFontText(2, 300, y, ScoreViewName(record), -1);
  }
}

void DrawMenuRows(TitleRun& run) {
  auto& ts = TitleState;
  auto& c = CaptionLines;
  for (int line = 2; line <= 5; ++line) Type(line);
  // The rise waits until the challenge row is fully typed, then lifts rows and cursor together by
  // one pixel a frame; the practice row goes from y 370 to 353.
  if (c.Shown[2] == c.Len[2] && ts.MenuRise < kMenuRiseMax) ++ts.MenuRise;
  if (run.toggle == 1) {
    // Switches between styles 1 and 3 on every second frame, which makes the chosen row flicker.
    run.highlight += 2;
    if (run.highlight > 3) run.highlight = 1;
  }
  // Keeps the index inside kMenuRows whatever the stored cursor holds.
  const int32_t cursor = std::clamp(ts.TitleCursor, kTitleRowPractice, kTitleRowHelp);
  DrawFontSprite(kCursorX, kMenuRows[cursor].cursor_y - ts.MenuRise, kCursorFrames[run.frames % 20 < 10 ? 0 : 1]);
  for (int row = kTitleRowPractice; row <= kTitleRowHelp; ++row) {
    if (ts.TitlePage == kTitlePageHelp && row != kTitleRowHelp) continue;
    const MenuRow& m = kMenuRows[row];
    DrawTyped(m.line, row == ts.TitleCursor ? run.highlight : m.style, m.x, m.y - ts.MenuRise, kMenuRowAdvance);
  }
}

void DrawTopLine() {
  const auto& pc = PlayCounters;
  media::DrawFontText(4, 230, 44, "ZUB SOFT PRESENTS.", -1);
  media::DrawFontText(3, 65, 10, "HI SCORE", -1);
  media::DrawFontText(3, 200, 10, EightDigits(pc.HiScore), -1);
  media::DrawFontText(1, 370, 10, "SCORE", -1);
  media::DrawFontText(1, 460, 10, EightDigits(pc.Score), -1);
}

void SetUpMenu(TitleRun& run) {
  auto& ts = TitleState;
  ClearPlayKeys();
  InputState.JoyButtons = 0;
  run.zoom = kZoomStart;
  run.zoom_step = kZoomStep;
  ts.TitleFrame = 0;
  ts.LogoOffset = kLogoStart;
  ts.MenuRise = 0;
  // Slots 1 to 3 still hold the introduction's lines; this and the loop below replace them and
  // restart their typing.
  SetTitleLine(kNameLine, kNameLineText, kNameLineDelay);
  for (int row = kTitleRowPractice; row <= kTitleRowHelp; ++row) SetTitleLine(kMenuRows[row].line, kMenuRows[row].text, 0);
  PlaySeAtFullVolume(kSeMenuBegins);
  media::LoadPalette(media::kPaletteFile);
}

void RunMenu(TitleRun& run) {
  auto& ts = TitleState;
  auto& in = InputState;
  for (;;) {
    // Clock and zoom.
    run.toggle = run.toggle == 1 ? 0 : 1;
    ++run.frames;
    // The steps 60 down to 21 take 40 frames and bring 2000 to 380; 14 more steps of 20 land
    // exactly on 100, so the zoom lasts 54 frames unless a press ends it.
    if (run.zoom > kZoomFull) run.zoom -= run.zoom_step;
    if (run.zoom_step > kZoomStepMin) --run.zoom_step;
    if (run.zoom < kZoomFull) run.zoom = kZoomFull;
    // The stick.
    in.JoyX = in.JoyY = kJoyNeutral;
    // HandleSelect reads the buttons even with the joystick off, so they must start each frame at
    // 0.
    in.JoyButtons = 0;
    if (media::OrdExportMode == 1) return;
    if (in.JoystickEnabled == 1) {
      ReadStick();
      // Releasing needs the stick near its centre, well inside the limits that move the cursor, so
      // a stick trembling at a limit does not move it repeatedly.
      if (std::abs(in.JoyY - kJoyNeutral) <= kStickRelease) run.stick_latch = false;
      if (in.JoyButtons == 0) run.button_latch = false;
    }
    // Select and cursor.
    if (HandleSelect(run)) return;
    const bool stick_free = in.JoystickEnabled == 1 && !run.stick_latch;
    MoveCursor(run, kKeyUp, stick_free && in.JoyY <= kStickUp, -1);
    // Worked out again because the up move may just have set the latch: an up key and a stick held
    // down in the same frame move the cursor once, not up and back.
    const bool stick_free_now = in.JoystickEnabled == 1 && !run.stick_latch;
    MoveCursor(run, kKeyDown, stick_free_now && in.JoyY >= kStickDown, +1);
    // A developer relaunch or a quit ends the menu.
    if (DeveloperState.RelaunchRequest == 1 || media::QuitRequested != 0) return;
    // The zoom: the growing picture covers what the introduction left.
    const int32_t p = run.zoom;
    // The half width is 32000 / p and the half height 24000 / p: p = 2000 gives a picture of 32 by
    // 24 around the screen's centre, with a two-pixel border on each side.
    if (p != kZoomFull)
      media::FillRectClipped(320 - 32000 / p - 2, 240 - 24000 / p - 2, 320 + 32000 / p + 2, 240 + 24000 / p + 2,
                             kZoomBorderColour);
    // TitleFrame stays 0 during the zoom, so this branch draws all of it, followed by the first
    // frames at full size.
    if (ts.TitleFrame < kSettleFrames)
      media::DrawScaled(kTitlePictureSurface, 320 - 32000 / p, 240 - 24000 / p, kWholeSheet.l, kWholeSheet.t,
                        kWholeSheet.r, kWholeSheet.b, media::kBlitOpaque, p, p);
    // The page, the logo and the name line.
    if (ts.TitleFrame > kSettleFrames) {
      media::FillRectClipped(0, 0, 639, 479, 0);
      DrawPage();
      // From 640 in steps of 20 the logo slides in for 32 frames, TitleFrame 7 to 38, and its
      // sound comes once on arrival.
      if (ts.LogoOffset > 0) ts.LogoOffset -= kLogoStep;
      if (ts.LogoOffset <= 0 && !run.logo_sound) {
        run.logo_sound = true;
        PlaySeAtFullVolume(kSeLogo);
      }
      if (TitlePicturePage()) DrawLogo(ts.LogoOffset + kLogoX, kLogoY);
      // One count every third frame: starting from -20 at TitleFrame 9, the first letter of the
      // name appears at 69 and the last at 93.
      if (ts.TitleFrame % 3 == 0) Type(kNameLine);
      if (TitlePicturePage()) DrawTyped(kNameLine, ts.TitleFrame % 30 < 15 ? 1 : 3, 280, 140, 14);
    }
    // The score view, the menu rows and the top line.
    if (run.score_view) DrawScoreView();
    if (ts.TitleFrame > kMenuTypingFrame) DrawMenuRows(run);
    if (ts.TitleFrame > kTopLineFrame && ts.TitlePage != kTitlePageHelp) DrawTopLine();
    // The title clock runs once the zoom is done; the frame is shown.
    if (run.zoom == kZoomFull) ++ts.TitleFrame;
    PacedPresent(run, kMenuFrameMs);
  }
}

void RunExitEffect(TitleRun& run) {
  auto& ts = TitleState;
  if (media::SoundRequest.BgmOff != 1) media::MediaPlayer1.Close();
  PlaySeAtFullVolume(kSeExit1);
  PlaySeAtFullVolume(kSeExit2);
  int32_t p = kZoomFull, step = kSqueezeStep;
  ts.LogoOffset = kExitLogoStart;
  // The flash.
  media::FillRectClipped(0, 0, 639, 479, 255);
  DrawLogo(kExitLogoStart, kExitLogoY);
  Present(run);
  WaitSinceLastPresent(run, kFlashHoldMs);
  media::LoadPalette(media::kPaletteFile);
  // The squeeze, skipped when the player quits.
  while (media::OrdExportMode != 1 && DeveloperState.RelaunchRequest == 0 && media::QuitRequested == 0) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    // Only the width shrinks: p scales x around the centre while the height stays at 100 per cent.
    media::DrawScaled(kTitlePictureSurface, 320 - 32000 / p, 0, kWholeSheet.l, kWholeSheet.t, kWholeSheet.r,
                      kWholeSheet.b, media::kBlitOpaque, p, kZoomFull);
    DrawLogo(ts.LogoOffset, kExitLogoY);
    ts.LogoOffset -= kExitLogoStep;
    WaitSinceLastPresent(run, kMenuFrameMs);
    Present(run);
    // The step grows before it is added, so p runs 100, 118, 144, 178 and the squeeze speeds up.
    // The 40th addition gives 7060, past the limit, and ends it.
    step += kSqueezeStepGrowth;
    p += step;
    if (p > kSqueezeEnd) break;
  }
  // The line shrinking to nothing.
  for (int frame = 1; frame <= kLineFrames; ++frame) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    // The widest fill comes last and covers the narrower ones: frame 1 shows colour 255, frames 2
    // and 3 show 253, frames 4 and 5 show 254, and the rest stay black.
    if (frame <= 5) media::FillRectClipped(320, 0, 320, 479, 254);
    if (frame <= 3) media::FillRectClipped(319, 0, 321, 479, 253);
    if (frame == 1) media::FillRectClipped(318, 0, 322, 479, 255);
    WaitSinceLastPresent(run, kMenuFrameMs);
    Present(run);
  }
  // Set after a quit as well, from the cursor row, so it does not tell whether a game was really
  // chosen.
  ts.PracticeChosen = ts.TitleCursor == kTitleRowPractice ? 1 : 0;
}

}  // namespace

std::string ScoreViewName(const std::string& record) {
  // Characters 16 to 31 of the record hold the name.
  std::string name = record.size() > 15 ? record.substr(15, 16) : std::string();
  // A record too short to hold a name, or a name of spaces only, finds nothing here and ends up as
  // 16 dots.
  const size_t first = name.find_first_not_of(' ');
  const size_t last = name.find_last_not_of(' ');
  name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
  // Always 16 characters: ABC is followed by 13 dots.
  return (name + "................").substr(0, 16);
}

void RunTitleScreen() {
  auto& ts = TitleState;
  TitleRun run;
  // TitleCursor is kept from the previous title, so the menu opens on the row last used.
  ts.TitlePage = ts.TitleCursor;
  // Counted before the introduction runs, since both skips compare against a number that includes
  // this title.
  ++ts.TitleVisits;
  media::LoadPalette(media::kPaletteFile);
  media::LoadSheet(kTitlePictureSurface, "title.ord", 0, 0, 640, 480, media::kSheetToSurface);
  media::LoadSheet(kScoreViewSurface, "title2.ord", 0, 0, 640, 480, media::kSheetToSurface);
  media::LoadSheet(kFontSurface, "font.ord", 0, 0, 640, 480, media::kSheetToSurface);
  for (int i = 0; i < 3; ++i) SetTitleLine(i + 1, kIntroLines[i].text, kIntroLines[i].delay);
  ClearPlayKeys();
  media::SetClipRect(0, 0, 639, 479);
  media::LoadPalette(media::kPaletteFile);

  RunIntroduction(run);
  SetUpMenu(run);
  RunMenu(run);
  RunExitEffect(run);
}

}  // namespace game
