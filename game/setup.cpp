#include "game/setup.h"

#include <cstring>

#include "game/ball_prog.h"
#include "game/beams.h"
#include "game/boss.h"
#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/host.h"
#include "game/hud.h"
#include "game/input.h"
#include "game/map_edit.h"
#include "game/name_entry.h"
#include "game/particles.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/random.h"
#include "game/rings.h"
#include "game/scenery.h"
#include "game/score_popups.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "game/starfield.h"
#include "game/trace.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/palette.h"
#include "media/play_window.h"
#include "media/sound.h"
#include "media/surfaces.h"
#include "platform/clock.h"
#include "platform/display.h"

namespace game {

namespace {

// Start values of every game.
constexpr int32_t kIntroLaunchCounter = -50;  // stage 1: the intro scene plays first
constexpr int32_t kPracticeLaunchCounter = 57;  // practice: the launch jump comes at once
constexpr int32_t kStageLaunchCounter = 150;  // later stages: the ship is already out
constexpr int32_t kGameStartShipX = 415, kGameStartShipY = 240;
constexpr int32_t kStageStartShipX = 320, kStageStartShipY = 350;
constexpr int32_t kPracticeShipX = 254, kPracticeShipY = 300;
constexpr int32_t kGameStartDamage = 164;  // worked off by the repair
constexpr int32_t kPracticeStartFrame = 89;
constexpr int32_t kPracticeScrollPhase = 10;
constexpr int32_t kStageStartFrame = 150;
constexpr int32_t kStageCaptionBias = -150;
constexpr int32_t kRecallsPerStage = 10;
constexpr int32_t kFirstLetterBonus = 5000;
constexpr int32_t kTwentyBalls = 20;
constexpr int32_t kResetBallSlots = 10;  // the reset clears balls 1..10
constexpr int32_t kBallStartX = 300, kBallStartY = -40;
// The star field: x from -100 to 739, y from -100 to 579.
constexpr int32_t kStarRangeX = 840, kStarRangeY = 680, kStarOffset = 100;
constexpr int32_t kBossSecondPodFirst = 20;  // stage-2 pods: parts 10..13 and 20..23
constexpr int32_t kBossFirstPodFirst = 10, kBossPodsPerGroup = 4;
constexpr int32_t kPodFramePhases = 15;
constexpr int32_t kHiddenPointerX = 639, kHiddenPointerY = 479;
constexpr int kSparksInUse = 500;

// The captions of every game's start and "GAME OVER" (lines 1 to 4).
constexpr const char* kCaptionTexts[4] = {
    "YOUR MISSION IS TO SMASH A BRICK.",
    "APPLY YOURSELF SERIOUSLY BECAUSE",
    "A SALARY ISN'T GIVEN WHEN YOU FAIL.",
    "GAME OVER",
};

constexpr int kGameStartVoiceClip = 1;  // "vo1.wav"
constexpr int kBestPlace = 1;

// The balls-in-stock setting kept in the header of the trace being replayed.
int32_t ReplayedBallSetting() { return TraceBuffer.Bytes[kTraceBallSettingByte]; }

void PlaceBackdropPanel(int32_t i, int32_t x, int32_t y, int32_t panel_kind) {
  BackdropPanels.X[i] = x;
  BackdropPanels.Y[i] = y;
  BackdropPanels.Active[i] = 1;
  BackdropPanels.Kind[i] = panel_kind;
}

void ClearItemsAndRings() {
  WeaponItems.ItemCount = 0;
  for (int i = 1; i < kWeaponItemSlots; ++i) WeaponItems.ItemKind[i] = 0;
  for (int i = 1; i < kRingSlots; ++i) RingPool.Kind[i] = 0;
}

// Shared start of the stage routines: the tally, the backdrop and the
// letter bonus start over; `clear_boss` clears the boss arrays.
void BeginLaterStage(void (*clear_boss)(int32_t part)) {
  PlayCounters.BricksDestroyed = 0;
  PlayCounters.BricksTotal = 0;
  PlaceBackdropPanel(0, 170, -500, 1);
  PlaceBackdropPanel(1, 100, -1800, 1);
  PlaceBackdropPanel(2, 300, -3500, 1);
  ScrollState.BossHitCooldown = 0;
  PowerUpState.LetterSequence = 0;
  PowerUpState.LetterBonusNext = kFirstLetterBonus;
  PowerUpState.LetterBonusShown = 0;
  for (int32_t p = 0; p < kBossEntries; ++p) clear_boss(p);
}

// The last values of the stage routines: the stage begins with the ship
// already launched.
void EndLaterStage() {
  ScrollState.MapRow = 0;
  ShipState.LaunchCounter = kStageLaunchCounter;
  FrameClock.StageFrame = kStageStartFrame;
  FrameClock.CaptionFrameBias = kStageCaptionBias;
  LaunchScene.StarDriftY = 1;
  LaunchScene.StarDriftX = 1;
  ScrollState.BossWarned = 0;
  PowerUpState.RecallStock = kRecallsPerStage;
}

void ClearBossButAuxAndVelocities(int32_t p) {
  auto& b = BossState;
  b.Phase[p] = b.X[p] = b.Y[p] = b.Count[p] = b.State[p] = 0;
  b.Timer[p] = b.Speed[p] = b.DirX[p] = b.DirY[p] = 0;
}

void ClearBossForStage2(int32_t p) {
  ClearBossButAuxAndVelocities(p);
  BossState.Frame[p] = 0;
}

void ClearBossButAux(int32_t p) {
  ClearBossForStage2(p);
  BossState.VelX[p] = BossState.VelY[p] = 0;
}

void StartLaterStage(void (*init)()) {
  init();
  PreScrollStage();
  ShipState.ShipDamage = 0;
  ShipState.ShipX = kStageStartShipX;
  ShipState.ShipY = kStageStartShipY;
}

// The current stage's own start values, set by the reset of every game.
void SetStageStartValues() {
  switch (ScrollState.Stage) {
    case -1:
      PlaceBackdropPanel(0, 150, -300, 2);
      PlaceBackdropPanel(1, 100, -1500, 2);
      ShipState.LaunchCounter = kPracticeLaunchCounter;
      FrameClock.StageFrame = kPracticeStartFrame;
      FrameClock.CaptionFrameBias = 0;
      ShipState.ShipX = kPracticeShipX;
      ShipState.ShipY = kPracticeShipY;
      ScrollState.ScrollPhase = kPracticeScrollPhase;
      break;
    case 1:
      FrameClock.StageFrame = 0;
      FrameClock.CaptionFrameBias = 0;
      PlaceBackdropPanel(0, 250, -500, 1);
      PlaceBackdropPanel(1, 50, -1800, 1);
      BossState.X[3] = 345;  // the stage-1 boss waits above the field
      BossState.Y[3] = -250;
      BossState.Aux[2] = 1;
      break;
    case 2: StartLaterStage(InitStage2); break;
    case 3: StartLaterStage(InitStage3); break;
    case 4: StartLaterStage(InitStage4); break;
    default: break;
  }
}

}  // namespace

void InitStage2() {
  BeginLaterStage(ClearBossForStage2);
  BossState.X[0] = 324;
  BossState.Y[0] = -250;
  // The pods of the stage-2 boss start out of step: frames 0, 3, 6, 9.
  for (int32_t first : {kBossFirstPodFirst, kBossSecondPodFirst})
    for (int32_t p = first; p < first + kBossPodsPerGroup; ++p) BossState.Frame[p] = (3 * p) % kPodFramePhases;
  EndLaterStage();
}

void InitStage3() {
  BeginLaterStage(ClearBossButAux);
  BossState.X[0] = 324;
  BossState.Y[0] = -150;
  EndLaterStage();
}

void InitStage4() { InitStage3(); }

void PreScrollStage() {
  for (int32_t r = 0; r < kPreScrollRows; ++r) {
    SpawnMapRow(ScrollState.MapRow);
    for (int32_t i = 0; i < kPreScrollPassesPerRow; ++i) UpdateCharacters(0, 1);
    ++ScrollState.MapRow;
  }
}

void SetupGame() {
  auto& in = InputState;
  auto& ship = ShipState;
  auto& fc = FrameClock;
  auto& balls = BallTable;
  auto& pc = PlayCounters;
  auto& ss = ScrollState;
  auto& launch = LaunchScene;
  auto& pu = PowerUpState;

  // The joystick is looked for again in every game.
  for (int i = 0; i <= 2; ++i) in.KeyState[i] = 0;
  // The launch scene: the ship's trail, the launch counter and the drift.
  for (int i = 0; i < kLaunchShipEntries; ++i) launch.LaunchShipX[i] = 400, launch.LaunchShipY[i] = 200;
  ship.LaunchCounter = kIntroLaunchCounter;
  launch.StarDriftY = 16;
  launch.StarDriftX = 20;
  launch.LaunchVelX = -6;
  launch.LaunchVelY = -4;
  // The stars: 602 draws, x before y, before any map row is spawned.
  for (int i = 0; i < kStarsSeeded; ++i) {
    StarField.X[i] = Random(kStarRangeX) - kStarOffset;
    StarField.Y[i] = Random(kStarRangeY) - kStarOffset;
  }
  // No characters, no beams.
  ClearCharacterPool();
  for (int i = 0; i < kBeamPoints; ++i) BeamTable.Kind[i] = 0;
  // The two craft of the introduction.
  launch.IntroCraftAX = 350;
  launch.IntroCraftAY = 100;
  launch.IntroCraftAScaleX = launch.IntroCraftAScaleY = 100;
  launch.IntroCraftBX = -500;
  launch.IntroCraftBY = -100;
  // The stage clock and the keys; Enter is no button during a game.
  fc.StageFrame = 0;
  fc.CaptionFrameBias = 0;
  for (int i = 3; i <= 10; ++i) in.KeyState[i] = 0;
  in.DisableEnterKey = 1;
  in.ButtonALatch = in.ButtonBLatch = 0;
  ship.ShipRecoil = 0;
  // A black screen, shown once.
  media::SetClipRect(0, 0, 639, 479);
  media::FillRectClipped(0, 0, 639, 479, 0);
  media::PresentFrame();
  media::SetClipRect(0, 0, 639, 479);
  // The frame clock and the frame-rate count start afresh.
  PlayState.GameStartTick = platform::GetTickCount();
  fc.FramesDrawn = 0;
  fc.Cycle2 = fc.Cycle3 = fc.Cycle4 = fc.Cycle8 = fc.Cycle15 = 0;
  fc.LastPresentTick = 0;
  // The ship at its start, level.
  ship.ShipX = kGameStartShipX;
  ship.ShipY = kGameStartShipY;
  launch.LaunchZoom = 0;
  ship.ShipBank = kBankLevel;
  // The display's slides and the balls' animation and bounce cooldowns.
  for (int i = 0; i < kHudSlides; ++i) {
    HudState.HudSlide[i] = 0;
    balls.AnimFrame[i] = balls.PaddleContactHold[i] = 0;
    balls.XBounceCooldown[i] = balls.YBounceCooldown[i] = balls.HitFlag[i] = 0;
  }
  // No sparks, particles or backdrop panels.
  for (int i = 1; i <= kSparksInUse; ++i) SparkPool.Active[i] = 0;
  for (int i = 1; i < kParticleSlots; ++i) ParticlePool.Kind[i] = 0;
  for (int i = 0; i < kBackdropPanels; ++i) BackdropPanels.Active[i] = 0;
  // The side walls.
  SideWalls.LeftWall = -70;
  SideWalls.RightWall = 710;
  SideWalls.WallScroll = 0;
  SideWalls.WallScrollSpeed = 22;
  // Ball 1 at its start, still.
  balls.X[1] = kBallStartX;
  balls.Y[1] = kBallStartY;
  balls.Look[1] = 0;
  balls.DX[1] = balls.DY[1] = 0;
  for (int i = 1; i <= kResetBallSlots; ++i) balls.ZeroDxCounter[i] = 0;
  // The scroll starts at map row 0.
  ss.ScrollSpeed = 1;
  ss.MapRow = 0;
  // Every ball waits to be launched from above.
  for (int i = 1; i <= kResetBallSlots; ++i) {
    balls.State[i] = -1;
    balls.PaddleHitTimer[i] = balls.Active[i] = balls.YBounceCooldown[i] = balls.StuckCounter[i] = 0;
    balls.ZeroDxCounter[i] = balls.PowerShotWindow[i] = balls.TrailCounter[i] = 0;
    balls.BounceSoundCooldown[i] = 0;
  }
  // The messages; slot 0, the boss warning, keeps its timer.
  for (int i = 1; i < kMessageSlots; ++i) MessageSlots.MsgTimer[i] = 0;
  // The ship undamaged, neither destroyed nor out of balls.
  ship.ShipDamage = kGameStartDamage;
  ship.DamageFlash = ship.DamageTextCounter = 0;
  pc.ShipDestroyedCounter = pc.OutOfBallsCounter = 0;
  // The stage map. A refused map sets QuitRequested; the reset still runs to its end.
  LoadStageMap(ss.Stage);
  // No weapon items or rings.
  ClearItemsAndRings();
  // The four caption lines.
  for (int line = 1; line <= 4; ++line) SetCaptionLine(line, kCaptionTexts[line - 1]);
  // No item charge, no weapon chosen.
  WeaponItems.ItemCharge = 0;
  WeaponItems.WeaponToFire = 0;
  // The ball stock: the setting, the trace's setting on replay, or twenty.
  pc.BallStock = PlaySettings.BallCountSetting;
  if (TraceState.TraceReplay == 2) pc.BallStock = ReplayedBallSetting();
  if (PlaySettings.TwentyBallsOption) pc.BallStock = kTwentyBalls;
  ship.HitSoundCooldown5 = ship.HitSoundCooldown60 = 0;
  // Score 0, no burst; ball 1 is in play.
  pc.Score = 0;
  BurstState.BurstGroupCounter = 0;
  BurstState.BurstActive = 0;
  balls.Active[1] = 1;
  // Flashes, fire hold, sound and music latches, the boss and stage-clear counters.
  ScreenFlash.FlashTimer252 = ScreenFlash.FlashTimer255 = 0;
  in.FireHoldCounter = 0;
  HitSoundCooldowns.HitSoundCooldown30 = 0;
  pc.GameOverMusicLatch = 0;
  ss.BossSheetProgress = ss.BossWarned = ss.StageClearCounter = 0;
  ss.BallResetPending = 0;
  // Empty grids and the palette.
  ClearCellGrid(kTerrainGridId);
  ClearCellGrid(kHitGridId);
  media::LoadPalette(media::kPaletteFile);
  // Items and rings cleared once more.
  ClearItemsAndRings();
  // The boss table; Frame, Aux and the velocities keep what the last game left.
  for (int32_t p = 0; p < kBossEntries; ++p) ClearBossButAuxAndVelocities(p);
  // No score pop-ups.
  for (int i = 0; i < kScorePopups; ++i) ScorePopups.Active[i] = 0;
  // The row-feed phase and the brick tally.
  ss.ScrollPhase = 0;
  pc.BricksDestroyed = pc.BricksTotal = 0;
  // The stage's own start values.
  SetStageStartValues();
  // The best score to beat.
  pc.HiScore = PlayHost.HighScoreNumber(kBestPlace);
  // The name entry: its grid folded, its cursor home, its name empty.
  NameEntryState.GridSpread = NameEntryState.RowSpread = 0;
  NameEntryState.CursorColumn = NameEntryState.CursorRow = 0;
  NameEntryState.EnteredName[0] = '\0';
  // Lost balls, recalls and the letter bonus.
  pc.BallsLost = 0;
  pu.RecallStock = kRecallsPerStage;
  pu.LetterSequence = 0;
  pu.LetterBonusNext = kFirstLetterBonus;
  pu.LetterBonusShown = pu.LetterBonusTimer = 0;
  // The start voice, unless the play is already ending.
  if (!media::QuitRequested) media::PlayVoiceClip(kGameStartVoiceClip);
  // The display's normal mode.
  HudState.HudMode = 0;
  // The frame period of the speed setting; the pointer out of the way.
  if (const int32_t period = FramePeriodForSpeed(PlayHost.GameSpeedEntry()); period >= 0)
    fc.FramePeriodMs = period;
  platform::SetCursorPos(kHiddenPointerX, kHiddenPointerY);
  // No next-stage caption, power ball, helper pod, beam, chase or self-destruct.
  ss.NextStageTimer = ss.NextStageSpacing = 0;
  pu.PowerBallCharges = pu.PowerBallTimer = pu.PowerBallIndex = pu.HelperPodSlot = 0;
  BeamState.BeamPhase = 0;
  ss.ChaseMode = ss.ChaseAccumulator = 0;
  ship.SelfDestruct = 0;
}

}  // namespace game
