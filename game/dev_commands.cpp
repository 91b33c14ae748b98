#include "game/dev_commands.h"

#include <string>

#include "game/boss.h"
#include "game/frame_loop.h"
#include "game/host.h"
#include "game/hud.h"
#include "game/map_edit.h"
#include "game/map_editor.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/run_switches.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "game/title.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/font.h"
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

DeveloperStateTable DeveloperState;

namespace {

using vcl::ssCtrl;
using vcl::ssNone;
using vcl::ssShift;
constexpr vcl::TShiftState ssCtrlShift = ssCtrl | ssShift;

// L: the power ball's beams for this many frames, with effect 14.
constexpr int32_t kBeamKeyFrames = 60;
constexpr int kBeamKeySe = 14;
// T: the warp rows, the stock it gives and the display slides it rewinds.
constexpr int32_t kWarpRow = 520;
constexpr int32_t kWarpRowStage1 = 540, kWarpRowStage2 = 730, kWarpRowStage3 = 633;
constexpr int32_t kCtrlWarpRowStage2 = 690, kCtrlWarpRowStage3 = 580;
constexpr int32_t kWarpBackdropPanels = 3;  // panels 0..2 switched off
constexpr int kWarpHudSlides = 11;          // HudSlide[0..10] rewound
// D and T: the stock that keeps the game going; D's damage that never
// destroys the ship.
constexpr int32_t kDeveloperBallStock = 100;
constexpr int32_t kUnbreakableDamage = -1000000;
// V: the row and boss phase that end each stage's boss at once.
struct StageClearWarp {
  int32_t map_row, boss_phase;
};
constexpr StageClearWarp kClearWarp[4] = {{0, 0}, {559, 4}, {559, 5}, {640, 8}};
// Q: the boss phase it forces.
constexpr int32_t kForcedBossPhase = 3;
// I: where the new item's icon starts.
constexpr int32_t kItemIconX = 17, kItemIconY = 262;
// Q, W, E, keypad +/-: the overlay's colour probe.
constexpr int32_t kProbeColourQ = 0, kProbeColourW = 100, kProbeColourE = 200;
// Ctrl+Shift+P early in the stage puts the ship here and the clock back.
constexpr int32_t kEarlyStageFrames = 100;
constexpr int32_t kEarlyShipX = 100, kEarlyShipY = 280, kEarlyStageFrame = 40;
// Ctrl with Page Up/Down outside the editor.
constexpr int32_t kMapRowJump = 10;

// Positions of the developer figures and overlay.
constexpr int32_t kFigureLabelX = 380, kFigureValueX = 470;
constexpr int32_t kFigureRowY[4] = {40, 65, 90, 115};
constexpr int32_t kProbeLeft = 10, kProbeTop = 450, kProbeRight = 100, kProbeBottom = 470;
constexpr int32_t kBlankScreenColour = 252;

bool MarkerFilePresent() {
  const std::string name = PlayHost.DeveloperMarkerFile();
  return !name.empty() && platform::FileExists(name);
}

void ShowPointer() { platform::ShowCursor(true); }

// The stage-clear warp of V, for stages 1 to 3.
void ClearStageAtOnce() {
  const int32_t stage = ScrollState.Stage;
  if (stage < 1 || stage > 3) return;
  ScrollState.MapRow = kClearWarp[stage].map_row;
  BossState.Phase[0] = kClearWarp[stage].boss_phase;
  ScrollState.StageClearCounter = 1;
}

// T: a jump to just before the boss (level 1 always row 520).
void WarpTowardsBoss(bool ctrl, int32_t level) {
  auto& ss = ScrollState;
  ss.MapRow = kWarpRow;
  if (level >= kAllDeveloperKeysLevel) {
    if (ss.Stage == 1) ss.MapRow = kWarpRowStage1;
    if (ss.Stage == 2) ss.MapRow = ctrl ? kCtrlWarpRowStage2 : kWarpRowStage2;
    if (ss.Stage == 3) ss.MapRow = ctrl ? kCtrlWarpRowStage3 : kWarpRowStage3;
  }
  PlayCounters.BallStock = kDeveloperBallStock;
  for (int i = 0; i < kWarpBackdropPanels; ++i) BackdropPanels.Active[i] = 0;
  ss.BossSheetProgress = 0;
  for (int i = 0; i < kWarpHudSlides; ++i) HudState.HudSlide[i] = 0;
}

// I: a weapon item; a full queue takes no more (the places are fixed).
void AddWeaponItem(vcl::TShiftState shift) {
  auto& wi = WeaponItems;
  if (wi.ItemCount >= kWeaponItemPlaces) return;
  ++wi.ItemCount;
  wi.ItemKind[wi.ItemCount] = shift == ssShift ? kItemBursts : shift == ssCtrl ? kItemAuras : kItemRings;
  wi.ItemX[wi.ItemCount] = kItemIconX;
  wi.ItemY[wi.ItemCount] = kItemIconY;
}

// The last 6 characters of the padding followed by the number.
std::string Last6(const char* pad, int32_t v) {
  const std::string s = pad + std::to_string(v);
  return s.substr(s.size() - 6);
}

}  // namespace

void HandleDeveloperKey(uint16_t key, vcl::TShiftState shift) {
  auto& dev = DeveloperState;
  auto& ss = ScrollState;
  auto& pc = PlayCounters;
  auto& ship = ShipState;
  const int32_t level = DeveloperLevel;
  const bool first = level >= kDeveloperKeysLevel;
  const bool all = level >= kAllDeveloperKeysLevel;
  const bool ctrl = shift == ssCtrl;
  const bool ctrl_shift = shift == ssCtrlShift;

  if (key == 'E' && ctrl_shift && MarkerFilePresent()) {
    ShowPointer();
    dev.DebugOverlay = 1;
  }
  if (first) {
    if (key == 'L') {
      media::SoundRequest.SeVolumeOffset = 0;
      media::SetPanFromX(ship.ShipX);
      media::PlaySe(kBeamKeySe);
      PowerUpState.PowerBallBeamTimer = kBeamKeyFrames;
    }
    if (key == 'B' && shift == ssNone) ++pc.BallStock;
    if (key == 'T') WarpTowardsBoss(ctrl, level);
    if (key == 'P') dev.RelaunchRequest = 1;
    if (key == 'G') {
      pc.GameEndCode = kEndDeveloper;
      PlayState.NameEntryPending = 0;
    }
  }
  if (!all) return;

  if (key == 'V') ClearStageAtOnce();
  if (key == vcl::VK_DECIMAL) dev.BlankScreenTest = dev.BlankScreenTest == 0 ? 1 : 0;
  if (key == 'B' && ctrl) dev.BossTest = 1;
  if (key == vcl::VK_DIVIDE) HudState.HudMode = HudState.HudMode == 1 ? 0 : 1;
  if (key == vcl::VK_MULTIPLY) HudState.HudMode = -1;
  if (key == 'D') {
    platform::MessageBeep();
    ship.ShipDamage = kUnbreakableDamage;
    pc.BallStock = kDeveloperBallStock;
  }
  if (key == 'N') {
    PlayState.NameEntryPending = 1;
    pc.GameEndCode = kEndShipDestroyed;
    platform::MessageBeep();
  }
  if (key == 'Q' && !ctrl) {
    BossState.Phase[0] = kForcedBossPhase;
    BossState.State[1] = 0;
  }
  if (key == 'Q' && ctrl) ship.SelfDestruct = 1;
  if (key == 'I') AddWeaponItem(shift);
  if (key == 'O' && ctrl_shift) {
    media::OrdExportMode = 1;
    platform::MessageBeep();
  }
  if (key == 'P' && ctrl_shift) {
    media::SpriteSurfaces.PaletteHold = 1;
    platform::MessageBeep();
  }
  if (key == 'M' && ctrl_shift) SwitchMapEditor();
  // Every key reaches the editor, the one that just switched it on too.
  if (MapEditor.MapEditMode == 1) MapEditorKey(key, shift);
  const bool editor_off = MapEditor.MapEditMode == 0;
  if (editor_off && key == vcl::VK_PRIOR && ctrl) ss.MapRow += kMapRowJump;
  if (editor_off && key == vcl::VK_NEXT && ctrl) ss.MapRow -= kMapRowJump;
  if (editor_off && key == 'S') dev.Paused = dev.Paused == 0 ? 1 : 0;
  // Shift+S during a pause: the toggle above ended it, this lets one frame
  // through and pauses again after it.
  if (editor_off && key == 'S' && shift == ssShift && dev.Paused == 0) {
    dev.SingleStep = 1;
    dev.Paused = 1;
  }
  if (key == 'P' && ctrl_shift) media::SaveSystemPalette();
  if (key == 'C' && ctrl_shift) ShowPointer();
  if (key == 'Q') dev.DebugColour = kProbeColourQ;
  if (key == 'W') dev.DebugColour = kProbeColourW;
  if (key == 'E') dev.DebugColour = kProbeColourE;
  if (key == vcl::VK_ADD) ++dev.DebugColour;
  if (key == vcl::VK_SUBTRACT) --dev.DebugColour;
  if (key == 'P' && ctrl_shift && FrameClock.StageFrame < kEarlyStageFrames) {
    ship.ShipX = kEarlyShipX;
    ship.ShipY = kEarlyShipY;
    FrameClock.StageFrame = kEarlyStageFrame;
  }
}

void DrawDeveloperFigures() {
  if (DeveloperLevel != kAllDeveloperKeysLevel || HudState.HudMode <= 0) return;
  constexpr const char* kZeros = "00000";
  constexpr const char* kBlanks = "     ";
  const struct {
    const char* label;
    std::string value;
  } rows[4] = {
      {"MAP", Last6(kZeros, ScrollState.MapRow)},
      {"MCO", Last6(kZeros, FrameClock.StageFrame)},
      {"MEN NO", Last6(kBlanks, ScrollState.Stage)},
      {"REN", Last6(kBlanks, TitleState.PracticeChosen)},
  };
  for (int i = 0; i < 4; ++i) {
    media::DrawFontText(2, kFigureLabelX, kFigureRowY[i], rows[i].label, -1);
    media::DrawFontText(2, kFigureValueX, kFigureRowY[i], rows[i].value, -1);
  }
}

void DrawDeveloperOverlay() {
  const auto& dev = DeveloperState;
  if (dev.DebugOverlay != 1) return;
  media::FillRectClipped(kProbeLeft, kProbeTop, kProbeRight, kProbeBottom, dev.DebugColour);
  int x = 0, y = 0;
  platform::GetCursorPos(x, y);
  auto number = [](int32_t px, int32_t py, int32_t v) { media::DrawFontText(1, px, py, std::to_string(v), -1); };
  number(0, 15, x);
  number(100, 15, y);
  number(0, 40, dev.DebugColour);
  number(0, 60, ShipState.ShipX);
  number(100, 60, ShipState.ShipY);
}

void DeveloperBlankScreenTest() {
  if (DeveloperState.BlankScreenTest == 1) media::FillRectClipped(0, 0, 639, 479, kBlankScreenColour);
}

void PauseLoop() {
  auto& dev = DeveloperState;
  dev.Paused = 1;
  dev.SingleStep = 0;
  while (dev.Paused == 1 && dev.SingleStep == 0 && media::QuitRequested == 0) {
    vcl::Application.ProcessMessages();
    // The screen keeps the last frame; no need to spin the processor.
    if (dev.Paused == 1 && dev.SingleStep == 0 && media::QuitRequested == 0) platform::IdleWait(1);
  }
}

}  // namespace game
