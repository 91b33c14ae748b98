// Stage progress: the scroll, the stage-3 chase, the map-row feed, the ball
// reset after a stage change, the stage clear with its change to the next
// stage, and the "NEXT STAGE" caption.
#include "game/stage.h"

#include <algorithm>

#include "game/ball_prog.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/map_edit.h"
#include "game/name_entry.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/run_switches.h"
#include "game/setup.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/font.h"
#include "media/music.h"
#include "media/sheets.h"
#include "media/sound.h"

namespace game {

namespace {

constexpr int kPracticeDoneEffect = 8;  // "bse8.wav"
constexpr int32_t kCentreX = 320;
// The screen band in which a brick holds the practice stage's end.
constexpr int32_t kScreenTop = 0, kScreenBottom = 480;
// The stage-clear banner on image surface 0, and where it is drawn.
constexpr int32_t kBannerLeft = 362, kBannerTop = 186, kBannerRight = 639, kBannerBottom = 233;
constexpr int32_t kBannerX = 190, kBannerStageY = 100, kBannerPracticeY = 200;
constexpr int32_t kBannerBlinkOff = 2;  // Cycle15 0..2: the blinking banner is off
// Caption lines that type again on the next stage.
constexpr int kStageCaptionLines[] = {2, 3};
constexpr int32_t kNextStageX = 235, kNextStageY = 120;
constexpr int32_t kNextStageShownFrom = 21, kNextStageShownTo = 139;
constexpr int32_t kNextStageBlinkOff = 2;  // Cycle8 1..2 at full pitch: off

bool NameEntryRuns() { return PlayState.NameEntryActive > 0; }
bool ScoreAttack() { return ScoreAttackEdition == 1; }

// A brick or falling brick inside the screen holds the practice stage back;
// one above the top or below the bottom edge does not.
bool BrickOnScreen() {
  const auto& p = CharacterPool;
  for (int32_t s = kFirstCharacterSlot; s <= kLastCharacterSlot; ++s)
    if ((p.Kind[s] == kind::Brick || p.Kind[s] == kind::FallingBrick) && p.Y[s] > kScreenTop &&
        p.Y[s] < kScreenBottom)
      return true;
  return false;
}

void FeedOneRow() {
  SpawnMapRow(ScrollState.MapRow);
  if (ScrollState.MapRow != kLastMapRow) ++ScrollState.MapRow;
}

void DrawClearBanner(int32_t y) {
  media::BltSprite(0, kBannerX, y, kBannerLeft, kBannerTop, kBannerRight, kBannerBottom, media::kBlitColourKeyed);
}

// The change from stage 1 to 2 or 2 to 3: a fresh field, the next map and
// its sheets, its first rows brought in ahead, ball 1 back on the ship.
void ChangeStage() {
  auto& ss = ScrollState;
  ClearCharacterPool();
  // The docked pods went with the characters; their shield must go too.
  PowerUpState.HelperPodSlot = 0;
  PlayCounters.BallsLost = 0;
  ss.BossSheetProgress = 0;
  ++ss.Stage;
  ss.NextStageTimer = kNextStageFrames;
  ss.NextStageSpacing = 0;
  if (ss.Stage == 2)
    InitStage2();
  else
    InitStage3();
  media::PlayMusic(media::kMusicStage, ss.Stage);
  ss.StageClearCounter = 0;
  media::LoadStageSheets(ss.Stage);
  LoadStageMap(ss.Stage);
  ss.BallResetPending = 1;
  ss.MapRow = 0;
  for (int line : kStageCaptionLines) CaptionLines.Shown[line] = CaptionLines.Slide[line] = 0;
  PreScrollStage();
  for (auto& slide : HudState.HudSlide) slide = 0;
}

// Counter 350: the next stage, or the end of the run. Only one of these
// happens in a frame: a stage just entered is not cleared with it.
void FinishClear() {
  auto& ss = ScrollState;
  auto& pc = PlayCounters;
  const bool score_attack = ScoreAttack();
  // Stage 1 or 2 of a full run: on to the next stage, and nothing else.
  if ((ss.Stage == 1 || ss.Stage == 2) && !score_attack) {
    ChangeStage();
    return;
  }
  // Stage 3 of a full run: the stage number moves on to 4, a stage with no
  // boss and no end of its own.
  const bool run_completed = ss.Stage == kLastStageOfRun && !score_attack;
  if (run_completed) ss.Stage = kFourthStage;
  // A score attack ends with any stage it clears, practice with its one
  // stage, a full run with stage 3: the game ends as complete.
  if (score_attack || ss.Stage == kPracticeStage || ss.Stage == kFourthStage) {
    pc.GameEndCode = kEndRunComplete;
    // Of those only the full run through stage 3 has completed the run
    // (the ending picture follows).
    pc.RunCompleted = run_completed ? 1 : 0;
  }
}

}  // namespace

void ScrollStage() {
  auto& ss = ScrollState;
  if (FrameClock.StageFrame < kScrollStartFrame || MapEditor.MapEditMode != 0) return;
  if (ss.ChaseMode != 1) ss.ScrollSpeed = 1;
  if (ss.Stage == kPracticeStage && ss.MapRow >= kPracticeEndRow) {
    ss.ScrollSpeed = 0;
    if (ss.StageClearCounter == 0 && !BrickOnScreen()) {
      ss.StageClearCounter = kClearTallyStart;
      media::SoundRequest.SeVolumeOffset = 0;
      media::SetPanFromX(kCentreX);
      media::PlaySe(kPracticeDoneEffect);
    }
  }
  if ((ss.Stage == 1 && ss.MapRow >= kStopRowStage1) || (ss.Stage == 2 && ss.MapRow >= kStopRowStage2) ||
      (ss.Stage == 3 && ss.MapRow >= kStopRowStage3 && ss.ChaseMode != 1))
    ss.ScrollSpeed = 0;
  if (!NameEntryRuns()) UpdateCharacters(ShipState.ViewOffsetX, ss.ScrollSpeed);
}

void UpdateChase() {
  auto& ss = ScrollState;
  if (ss.Stage != 3 || ss.ChaseMode != 1) return;
  if (FrameClock.Cycle8 == 1) {
    if (ss.StageClearCounter == 0) {
      ss.ScrollSpeed = std::min(ss.ScrollSpeed + 1, kChaseTopSpeed);
    } else if (--ss.ScrollSpeed < 1) {
      ss.ChaseMode = 0;  // the boss is dead and the chase has run down
    }
  }
  if (ss.MapRow > kChaseLoopLastRow) ss.MapRow = kChaseLoopFirstRow;
  ss.ChaseAccumulator += ss.ScrollSpeed;
}

void FeedMapRows() {
  auto& ss = ScrollState;
  const auto& fc = FrameClock;
  if (ss.ScrollSpeed < 0 || fc.StageFrame < kScrollStartFrame || MapEditor.MapEditMode != 0 || NameEntryRuns())
    return;
  // Rows keep coming after the scroll has stopped: that is how MapRow
  // reaches the boss rows.
  if ((fc.StageFrame + kRowFeedShift + ss.ScrollPhase) % kRowFeedPeriod == 0 && ss.ChaseMode != 1) FeedOneRow();
  if (ss.ChaseAccumulator >= kChaseRowPixels && ss.ChaseMode == 1) {
    // At most one row a frame; a second row's worth is dropped.
    ss.ChaseAccumulator -= kChaseRowPixels;
    if (ss.ChaseAccumulator >= kChaseRowPixels) ss.ChaseAccumulator -= kChaseRowPixels;
    FeedOneRow();
  }
}

void ResetBallsAfterStageChange() {
  auto& ss = ScrollState;
  if (ss.BallResetPending != 1 || FrameClock.StageFrame <= kBallResetFrame) return;
  for (int i = 1; i <= kMaxBalls; ++i) BallTable.Active[i] = 0;
  BallTable.Active[1] = 1;
  BallTable.State[1] = kBallReturning;
  ss.BallResetPending = 0;
}

void UpdateStageClear() {
  auto& ss = ScrollState;
  auto& pc = PlayCounters;
  if (ss.StageClearCounter <= 0 || pc.ShipDestroyedCounter > 0) return;
  if (ss.StageClearCounter == kClearTallyStart) media::PlayMusic(media::kMusicStageClear);
  const bool tally = pc.GameEndCode == kEndRunning && ss.StageClearCounter >= kClearTallyStart;
  if (tally && ss.Stage > 0) {
    // Never lowered within a play: a later game that clears fewer stages
    // keeps the stage-progress markers already earned.
    PlayState.LastStageCleared = std::max(PlayState.LastStageCleared, ss.Stage);
    if (ss.StageClearCounter > kClearBannerSteadyAfter || FrameClock.Cycle15 > kBannerBlinkOff)
      DrawClearBanner(kBannerStageY);
  }
  if (tally && ss.Stage == kPracticeStage && FrameClock.Cycle15 > kBannerBlinkOff) DrawClearBanner(kBannerPracticeY);
  if (ss.Stage > 0) DrawStageResults(ss.StageClearCounter);
  ++ss.StageClearCounter;
  // A game that has already ended (its name entry may still run) is not
  // moved on to another stage.
  if (ss.StageClearCounter >= kClearChangeAt && pc.GameEndCode == kEndRunning) FinishClear();
}

void DrawNextStageCaption() {
  auto& ss = ScrollState;
  if (ss.NextStageTimer <= 0) return;
  --ss.NextStageTimer;
  ss.NextStageSpacing = std::clamp(ss.NextStageSpacing, 0, kNextStageMaxSpacing);
  if ((FrameClock.Cycle8 > kNextStageBlinkOff || ss.NextStageSpacing < kNextStageMaxSpacing) &&
      ss.NextStageTimer >= kNextStageShownFrom && ss.NextStageTimer <= kNextStageShownTo) {
    // The letters start on top of each other and spread a pixel a frame.
    media::DrawFontText(2, kNextStageX, kNextStageY, "NEXT STAGE", ss.NextStageSpacing);
    ++ss.NextStageSpacing;
  }
}

}  // namespace game
