#include "game/frame_loop.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "game/ball_prog.h"
#include "game/beams.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/dev_commands.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/map_edit.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/rings.h"
#include "game/run_switches.h"
#include "game/scenery.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/stage.h"
#include "game/starfield.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/music.h"
#include "media/sound.h"
#include "media/play_window.h"
#include "media/surfaces.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/forms.h"

namespace game {

FrameClockTable FrameClock;
MessageSlotsTable MessageSlots;
ScreenFlashTable ScreenFlash;

namespace {

constexpr int32_t kFlashMaxShown = 5;

// Positions of the ball-stock icons 1 to 6.
constexpr int32_t kStockIconX[6] = {27, 27, 27, 53, 53, 53};
constexpr int32_t kStockIconY[6] = {191, 163, 135, 191, 163, 135};

void Step(int32_t& cycle, int32_t length) {
  if (++cycle > length) cycle = 1;
}

void DrawFlash(int32_t& timer, int32_t colour) {
  if (timer <= 0) return;
  media::FillRectClipped(0, 0, 639, 479, colour);
  --timer;
  if (timer > kFlashMaxShown) timer = kFlashMaxShown;
}

void DrawBallStockIcons() {
  if (FrameClock.Cycle15 < 3 || FrameClock.StageFrame <= 180) return;
  for (int k = 1; k <= 6; ++k)
    if (PlayCounters.BallStock >= k)
      media::BltSprite(1, kStockIconX[k - 1], kStockIconY[k - 1], 358, 58, 381, 82, media::kBlitColourKeyed);
  DrawCollectedItems();
}

void DrawScoreLine() {
  if (FrameClock.StageFrame <= 220 || HudState.HudMode < 0) return;
  auto& pc = PlayCounters;
  if (ScrollState.Stage > 0) {
    if (pc.Score > pc.HiScore && PlaySettings.ScoreNotKept == 0) pc.HiScore = pc.Score;
    media::DrawFontText(3, 85, 10, "HI SCORE", -1);
    media::DrawFontText(3, 220, 10, EightDigits(pc.HiScore), -1);
  }
  if (FrameClock.Cycle15 > 2) {
    media::DrawFontText(1, 365, 10, "SCORE", -1);
    media::DrawFontText(1, 455, 10, EightDigits(pc.Score), -1);
  }
}

void ParkPointer() {
  if (++FrameClock.CursorParkCounter > 200) {
    FrameClock.CursorParkCounter = 0;
    int x = 0, y = 0;
    platform::GetCursorPos(x, y);
    platform::SetCursorPos(x, y);
  }
}

void DrawMessageSlots() {
  auto& m = MessageSlots;
  for (int i = 0; i < kMessageSlots; ++i) {
    if (m.MsgTimer[i] <= 0) continue;
    --m.MsgTimer[i];
    if (FrameClock.Cycle2 == 1 && m.MsgShown[i] < m.MsgLength[i]) ++m.MsgShown[i];
    const int32_t shown = std::min<int32_t>(m.MsgShown[i], static_cast<int32_t>(std::strlen(m.MsgText[i])));
    media::DrawFontText(FrameClock.Cycle4 == 1 ? 2 : 3, m.MsgX[i], m.MsgY[i],
                        std::string_view(m.MsgText[i], shown > 0 ? shown : 0), -1);
  }
}

// The grids are cleared, then what damages characters marks them.
void ClearGridsAndMark() {
  ClearCellGrid(kTerrainGridId);
  ClearCellGrid(kHitGridId);
  MarkDamagingRings();
  MarkBurstHits();
  if (PowerUpState.PowerBallBeamTimer > 0) MarkPowerBallBeams();
}

// The player does not loop by itself; a stopped piece is restarted.
void KeepMusicAlive() {
  if (media::SoundRequest.BgmOff == 0 && media::MediaPlayer1.Mode() == media::TMPModes::mpStopped)
    media::MediaPlayer1.Play();
}

void WaitAndPresent() {
  auto& fc = FrameClock;
  fc.LastFrameTick = platform::GetTickCount();
  // Period 0, or a frame slower than the period, pumps nothing here.
  vcl::PumpMessagesUntil(fc.LastPresentTick, static_cast<uint32_t>(fc.FramePeriodMs));
  if (DeveloperState.Paused == 1) PauseLoop();
  fc.LastPresentTick = platform::GetTickCount();
  media::PresentFrame();
  vcl::Application.ProcessMessages();
  ++fc.FramesDrawn;
}

}  // namespace

void AdvanceFrameClock() {
  auto& fc = FrameClock;
  ++fc.StageFrame;
  Step(fc.Cycle2, 2);
  Step(fc.Cycle3, 3);
  Step(fc.Cycle4, 4);
  Step(fc.Cycle8, 8);
  if (++fc.Cycle15 > 14) fc.Cycle15 = 0;
}

void SetMessage(int slot, const std::string& text, int32_t x, int32_t y, int32_t timer) {
  if (slot < 0 || slot >= kMessageSlots) return;
  auto& m = MessageSlots;
  std::strncpy(m.MsgText[slot], text.c_str(), kMessageTextBytes - 1);
  m.MsgText[slot][kMessageTextBytes - 1] = '\0';
  m.MsgLength[slot] = static_cast<int32_t>(std::strlen(m.MsgText[slot]));
  m.MsgX[slot] = x;
  m.MsgY[slot] = y;
  m.MsgShown[slot] = 0;
  m.MsgTimer[slot] = timer;
}

int32_t FramePeriodForSpeed(int entry) {
  static constexpr int32_t kPeriods[5] = {32, 30, 25, 15, 0};
  return entry >= 0 && entry < 5 ? kPeriods[entry] : -1;
}

std::string EightDigits(int32_t value) {
  const std::string s = "0000000" + std::to_string(value);
  return s.substr(s.size() - 8);
}

void RunOneFrame() {
  auto& fc = FrameClock;
  auto& ship = ShipState;
  auto& in = InputState;
  auto& pc = PlayCounters;
  auto& ss = ScrollState;

  // Invincibility switch.
  if (Invincible) {
    ship.ShipDamage = -1000000;
    pc.BallStock = 100;
  }
  // Developer relaunch.
  if (DeveloperState.RelaunchRequest == 1) {
    DeveloperState.RelaunchRequest = 0;
    ship.LaunchCounter = 57;
    ship.ShipX = 320;
    ship.ShipY = 300;
    fc.StageFrame = 89;
  }
  // Ship steps.
  in.ShipStepX = in.AnalogFlag ? 0 : 16;
  in.ShipStepY = in.AnalogFlag ? 0 : 10;
  // Grids.
  ClearGridsAndMark();
  // Clear the back buffer.
  media::FillRectClipped(0, 0, 639, 479, 0);
  // Music keep-alive, tested on the frame number before this frame's step.
  if (pc.ShipDestroyedCounter == 0 && pc.OutOfBallsCounter == 0 && fc.StageFrame % 20 == 0 &&
      ss.StageClearCounter == 0)
    KeepMusicAlive();
  // Clock.
  AdvanceFrameClock();
  if (HitSoundCooldowns.HitSoundCooldown30 > 0) --HitSoundCooldowns.HitSoundCooldown30;
  // Backdrop.
  DrawBackdropPanels();
  // Flashes, 255 over 252.
  DrawFlash(ScreenFlash.FlashTimer252, 252);
  DrawFlash(ScreenFlash.FlashTimer255, 255);
  // Repair and damage flash.
  ShipRepairAndFlash();
  // Where the ship stood before this frame's move: contact pushes it back there.
  ship.ShipPrevX = ship.ShipX;
  ship.ShipPrevY = ship.ShipY;
  // Input (with the trace and the end-sequence steering).
  ReadFrameInput();
  // Buttons.
  HandleButtons();
  // Ship movement.
  MoveShip();
  // Stage scroll and the character pass.
  ScrollStage();
  // Stage-3 chase.
  UpdateChase();
  if (ship.ShipY < 80) ship.ShipY = 80;
  // Map rows come in; after a stage change ball 1 goes back to the ship.
  FeedMapRows();
  ResetBallsAfterStageChange();
  // Balls, ball hits, the star field and the ship, unless the map editor is on.
  if (MapEditor.MapEditMode == 0) {
    if (ss.BallResetPending == 0) {
      for (int i = 1; i <= kMaxBalls; ++i) {
        if (BallTable.Active[i] != 1) continue;
        if (BallTable.PowerShotWindow[i] > 0) --BallTable.PowerShotWindow[i];
        MoveBall(i);
        DrawBall(BallTable.X[i] + ship.ViewOffsetX, BallTable.Y[i], i, 0, BallTable.Look[i]);
      }
    }
    StartOutOfBalls();
    HitCharactersByBalls(ship.ViewOffsetX);
    DrawStarfieldAndIntroShip(ship.LaunchCounter, 1);
    ++ship.LaunchCounter;
    DrawShip();
  }
  // The ship's contact, then the destroyed and out-of-balls counters.
  ShipContactAndCrush();
  UpdateEndCounters();
  // Rings and particles.
  UpdateRings();
  UpdateParticles();
  DrawParticles(1);
  DrawParticles(2);
  // The chosen weapon item fires.
  FireWeaponItem();
  // Beams, score pop-ups and the stage display.
  BeamAttack(-1, -1, 1, 2);
  UpdateScorePopups();
  DrawStageHud(fc.StageFrame);
  // The charge gauge.
  DrawChargeGauge();
  // The ball stock and the score line.
  DrawBallStockIcons();
  DrawScoreLine();
  // The developer figures, the pointer, the overlay and the map editor.
  DrawDeveloperFigures();
  ParkPointer();
  DrawDeveloperOverlay();
  DrawMapEditorView();
  // Captions, game over and the messages.
  DrawStageCaptions(fc.StageFrame + fc.CaptionFrameBias);
  UpdateGameOver();
  DrawMessageSlots();
  // Stage clear, the name entry, the next-stage caption, the blank-screen test.
  UpdateStageClear();
  UpdateNameEntry();
  DrawNextStageCaption();
  DeveloperBlankScreenTest();
  // Wait out the frame period, then show the frame.
  WaitAndPresent();
  // Paddle-hit timers run down.
  for (int i = 1; i <= kMaxBalls; ++i)
    if (BallTable.Active[i] == 1 && BallTable.PaddleHitTimer[i] > 0) --BallTable.PaddleHitTimer[i];
  // The best score follows the score on a real stage when scores are kept.
  if (pc.Score > pc.HiScore && ss.Stage > 0 && PlaySettings.ScoreNotKept == 0) pc.HiScore = pc.Score;
}

void RunFrameLoop() {
  do {
    RunOneFrame();
  } while ((PlayCounters.GameEndCode <= 0 || PlayState.NameEntryPending != 0) && !media::QuitRequested);
}

}  // namespace game
