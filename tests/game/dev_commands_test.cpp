/*
 * Checks what the developer keys do at levels 0, 1 and 2. The first group of tests hands key codes
 * straight to HandleDeveloperKey and then reads the global state it changed; no play loop runs, so
 * nothing else moves those values. The second group starts a real game through the form's button
 * and pushes keys from a hook that is called while the game pumps its messages. Most tests call
 * Reset first and then set their own stage, frame or HUD values, because Reset overwrites all of
 * these.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "game/boss.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_fixture.h"
#include "game/play_state.h"
#include "game/scenery.h"
#include "game/ship.h"
#include "game/title.h"
#include "game/weapons.h"
#include "launcher/options.h"
#include "launcher/play_host.h"
#include "launcher/startup.h"
#include "media/font.h"
#include "media/media_fixture.h"
#include "media/palette.h"
#include "media/play_window.h"
#include "media/sheets.h"
#include "media/surfaces.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "voice_spy.h"

namespace {

using namespace game;
namespace hl = platform::headless;
using vcl::ssAlt;
using vcl::ssCtrl;
using vcl::ssNone;
using vcl::ssShift;
// Ctrl and Shift together count as a state of their own: at level 2 Ctrl+B sets BossTest, while
// Ctrl+Shift+B leaves it alone.
constexpr vcl::TShiftState ssCtrlShift = ssCtrl | ssShift;

// Fixture for keys handled without a running game. The state is global, so a test that presses
// several keys calls Reset between independent cases.
class DevKeys : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    launcher::ConnectPlayHost();  // as start-up does: the play reaches the marker setting
    Reset(0);
    testutil::InstallVoiceSpies();
  }
  void TearDown() override {
    // The spies go first, in the reverse order of SetUp.
    testutil::RemoveVoiceSpies();
    PlayFieldTest::TearDown();
  }
  // A game in the middle of stage 1, at the given developer level.
  static void Reset(int32_t level) {
    // Whole structures are cleared, not just the probed values, because one key can change
    // several: D at level 2 sets both the ship's damage and the ball stock.
    DeveloperState = {};
    MapEditor = {};
    HudState = {};
    PlayCounters = {};
    PlayState = {};
    ScrollState = {};
    ShipState = {};
    FrameClock = {};
    BossState = {};
    WeaponItems = {};
    PowerUpState = {};
    BackdropPanels = {};
    media::OrdExportMode = 0;
    media::SpriteSurfaces.PaletteHold = 0;
    media::QuitRequested = 0;
    media::SoundRequest = {};
    launcher::Options = {};
    // Set again after the options are cleared, since one test switches to another marker name.
    launcher::Options.DeveloperMarkerFile = launcher::kDefaultDeveloperMarkerFile;
    launcher::DeveloperLevel = level;
    // The values from here on are mostly not zero, so that a key that writes 0 can be told from
    // one that does nothing. Q with Shift, for example, takes DebugColour from 5 to 0.
    PlayCounters.BallStock = 2;
    ScrollState.Stage = 1;
    ScrollState.MapRow = 100;
    // Well past frame 100, below which Ctrl+Shift+P would also move the ship and set the frame
    // back.
    FrameClock.StageFrame = 500;
    DeveloperState.DebugColour = 5;
    ShipState.ShipX = 320;
    ShipState.ShipY = 300;
  }
};

// Each row of the key table, pressed at developer levels 0, 1 and 2, with
// the one value it should leave.
struct KeyCase {
  uint16_t key;
  vcl::TShiftState shift;
  // Points into a global structure. It stays valid across Reset, which assigns to the same
  // objects.
  int32_t* probe;
  // Indexed by developer level. The entry for level 0 is the value Reset leaves whenever the key
  // does nothing there.
  int32_t at_level[3];
};

TEST_F(DevKeys, KeyTableByLevelAndModifiers) {
  auto& dev = DeveloperState;
  auto& pc = PlayCounters;
  // A row watches one value, so a key with several effects has several rows: N at level 2 sets
  // NameEntryPending in one and GameEndCode in the next. Rows that expect the starting value at
  // all levels show that a modifier turns the key off, as Shift does for B.
  const KeyCase cases[] = {
      {'L', ssAlt, &PowerUpState.PowerBallBeamTimer, {0, 60, 60}},
      {'B', ssNone, &pc.BallStock, {2, 3, 3}},
      {'B', ssShift, &pc.BallStock, {2, 2, 2}},
      {'B', ssCtrl, &pc.BallStock, {2, 2, 2}},
      {'B', ssCtrl, &dev.BossTest, {0, 0, 1}},
      {'B', ssCtrlShift, &dev.BossTest, {0, 0, 0}},
      {'B', ssCtrlShift, &pc.BallStock, {2, 2, 2}},
      {'T', ssShift, &pc.BallStock, {2, 100, 100}},
      {'P', ssAlt, &dev.RelaunchRequest, {0, 1, 1}},
      {'G', ssNone, &pc.GameEndCode, {0, 99, 99}},
      {'V', ssNone, &ScrollState.StageClearCounter, {0, 0, 1}},
      {vcl::VK_DECIMAL, ssCtrl, &dev.BlankScreenTest, {0, 0, 1}},
      {vcl::VK_DIVIDE, ssNone, &HudState.HudMode, {0, 0, 1}},
      {vcl::VK_MULTIPLY, ssShift, &HudState.HudMode, {0, 0, -1}},
      {'D', ssNone, &ShipState.ShipDamage, {0, 0, -1000000}},
      {'D', ssNone, &pc.BallStock, {2, 2, 100}},
      {'N', ssNone, &PlayState.NameEntryPending, {0, 0, 1}},
      {'N', ssNone, &pc.GameEndCode, {0, 0, 1}},
      {'Q', ssNone, &BossState.Phase[0], {0, 0, 3}},
      {'Q', ssCtrlShift, &BossState.Phase[0], {0, 0, 3}},
      {'Q', ssCtrl, &BossState.Phase[0], {0, 0, 0}},
      {'Q', ssCtrl, &ShipState.SelfDestruct, {0, 0, 1}},
      {'Q', ssNone, &ShipState.SelfDestruct, {0, 0, 0}},
      {'I', ssNone, &WeaponItems.ItemKind[1], {0, 0, kItemRings}},
      {'I', ssShift, &WeaponItems.ItemKind[1], {0, 0, kItemBursts}},
      {'I', ssCtrl, &WeaponItems.ItemKind[1], {0, 0, kItemAuras}},
      {'I', ssCtrlShift, &WeaponItems.ItemKind[1], {0, 0, kItemRings}},
      {'I', ssAlt, &WeaponItems.ItemKind[1], {0, 0, kItemRings}},
      {'I', ssAlt, &WeaponItems.ItemY[1], {0, 0, 262}},
      {'O', ssCtrlShift, &media::OrdExportMode, {0, 0, 1}},
      {'O', ssCtrl, &media::OrdExportMode, {0, 0, 0}},
      {'P', ssCtrlShift, &media::SpriteSurfaces.PaletteHold, {0, 0, 1}},
      {'P', ssShift, &media::SpriteSurfaces.PaletteHold, {0, 0, 0}},
      {'M', ssCtrlShift, &MapEditor.MapEditMode, {0, 0, 1}},
      {'M', ssCtrl, &MapEditor.MapEditMode, {0, 0, 0}},
      {vcl::VK_PRIOR, ssCtrl, &ScrollState.MapRow, {100, 100, 110}},
      {vcl::VK_NEXT, ssCtrl, &ScrollState.MapRow, {100, 100, 90}},
      {vcl::VK_PRIOR, ssNone, &ScrollState.MapRow, {100, 100, 100}},
      {'S', ssNone, &dev.Paused, {0, 0, 1}},
      {'S', ssAlt, &dev.Paused, {0, 0, 1}},
      {'S', ssShift, &dev.Paused, {0, 0, 1}},  // the toggle pauses, the step finds it set
      {'S', ssShift, &dev.SingleStep, {0, 0, 0}},
      {'Q', ssShift, &dev.DebugColour, {5, 5, 0}},
      {'W', ssNone, &dev.DebugColour, {5, 5, 100}},
      {'E', ssCtrl, &dev.DebugColour, {5, 5, 200}},
      {vcl::VK_ADD, ssCtrl, &dev.DebugColour, {5, 5, 6}},
      {vcl::VK_SUBTRACT, ssNone, &dev.DebugColour, {5, 5, 4}},
      {'E', ssCtrlShift, &dev.DebugOverlay, {0, 0, 0}},  // no marker file here
      {'X', ssNone, &pc.BallStock, {2, 2, 2}},
  };
  for (const auto& c : cases) {
    for (int32_t level = 0; level <= 2; ++level) {
      // Each press starts from the same state. Otherwise the ball added at level 1 would make B
      // give 4 instead of 3 at level 2.
      Reset(level);
      HandleDeveloperKey(c.key, c.shift);
      EXPECT_EQ(*c.probe, c.at_level[level]) << "key " << c.key << " shift " << int(c.shift) << " level " << level;
    }
  }
  // The player's keys stay theirs: a developer key never ends the play.
  EXPECT_EQ(media::QuitRequested, 0);
}

TEST_F(DevKeys, BeamKeySoundsAtTheShipAndEndKeysSettleTheNameEntry) {
  Reset(1);
  // Away from the 320 that Reset sets, so the expected sound value shows that the ship's position
  // is used: 500 gives 2000, where 320 would give 200.
  ShipState.ShipX = 500;
  HandleDeveloperKey('L', ssNone);
  ASSERT_EQ(testutil::PlayedSounds().size(), 1u);
  EXPECT_EQ(testutil::PlayedSounds()[0], (testutil::PlayedSound{false, 14, 500 * 10 - 3000}));

  // G ends the game without a name entry, even one already asked for.
  Reset(1);
  // Set beforehand to show that G withdraws the request and does not merely leave it unset.
  PlayState.NameEntryPending = 1;
  HandleDeveloperKey('G', ssNone);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndDeveloper);
  EXPECT_EQ(PlayState.NameEntryPending, 0);
  // N at level 2 asks for one, whatever the score.
  Reset(2);
  // A score of 0 shows that the request does not depend on having earned a place.
  PlayCounters.Score = 0;
  HandleDeveloperKey('N', ssNone);
  EXPECT_EQ(PlayState.NameEntryPending, 1);
  EXPECT_EQ(PlayCounters.GameEndCode, kEndShipDestroyed);
}

TEST_F(DevKeys, WarpRowsDependOnLevelStageAndCtrl) {
  // At level 1 the row is 520 whatever the stage. At level 2 it depends on the stage, and stages
  // outside 1 to 3 fall back to 520. Ctrl matters only when held alone: in stage 3 it gives 580,
  // while Ctrl+Shift gives 633 as if nothing were held.
  struct Case {
    int32_t level, stage;
    vcl::TShiftState shift;
    int32_t row;
  } cases[] = {
      {1, 1, ssNone, 520}, {1, 2, ssCtrl, 520},  {1, 3, ssNone, 520},      {2, 1, ssNone, 540},
      {2, 1, ssCtrl, 540}, {2, 2, ssNone, 730},  {2, 2, ssCtrl, 690},      {2, 3, ssNone, 633},
      {2, 3, ssCtrl, 580}, {2, 3, ssShift, 633}, {2, 3, ssCtrlShift, 633}, {2, -1, ssNone, 520},
      {2, 4, ssCtrl, 520},
  };
  for (const auto& c : cases) {
    Reset(c.level);
    ScrollState.Stage = c.stage;
    // This and the two loops below fill in values other than 0, so that what the warp clears can
    // be told from what it leaves.
    ScrollState.BossSheetProgress = 7;
    for (int i = 0; i < kBackdropPanels; ++i) BackdropPanels.Active[i] = 1;
    for (int i = 0; i < kHudSlides; ++i) HudState.HudSlide[i] = -50;
    HandleDeveloperKey('T', c.shift);
    SCOPED_TRACE(testing::Message() << "level " << c.level << " stage " << c.stage << " shift " << int(c.shift));
    EXPECT_EQ(ScrollState.MapRow, c.row);
    EXPECT_EQ(PlayCounters.BallStock, 100);
    EXPECT_EQ(ScrollState.BossSheetProgress, 0);
    // The first three panels are switched off and the rest stay active.
    for (int i = 0; i < kBackdropPanels; ++i) EXPECT_EQ(BackdropPanels.Active[i], i < 3 ? 0 : 1) << i;
    // Slides 0 to 10 return to 0; later ones keep their -50.
    for (int i = 0; i < kHudSlides; ++i) EXPECT_EQ(HudState.HudSlide[i], i <= 10 ? 0 : -50) << i;
  }
}

TEST_F(DevKeys, StageClearKeyEndsEachBossAtOnce) {
  struct Case {
    // Each boss has its own final phase: 4, 5 and 8 for stages 1 to 3. For stages -1 and 4 the key
    // does nothing, so the row stays at the 100 set by Reset.
    int32_t stage, row, phase, counter;
  } cases[] = {{1, 559, 4, 1}, {2, 559, 5, 1}, {3, 640, 8, 1}, {-1, 100, 0, 0}, {4, 100, 0, 0}};
  for (const auto& c : cases) {
    Reset(2);
    ScrollState.Stage = c.stage;
    // Pressed with Ctrl here and without it in the key table: both work.
    HandleDeveloperKey('V', ssCtrl);
    EXPECT_EQ(ScrollState.MapRow, c.row) << c.stage;
    EXPECT_EQ(BossState.Phase[0], c.phase) << c.stage;
    EXPECT_EQ(ScrollState.StageClearCounter, c.counter) << c.stage;
  }
}

TEST_F(DevKeys, ToggleKeysFlipBackAndForth) {
  Reset(2);
  HandleDeveloperKey(vcl::VK_DECIMAL, ssNone);
  HandleDeveloperKey(vcl::VK_DECIMAL, ssNone);
  EXPECT_EQ(DeveloperState.BlankScreenTest, 0);
  HudState.HudMode = -1;
  HandleDeveloperKey(vcl::VK_DIVIDE, ssNone);
  EXPECT_EQ(HudState.HudMode, 1) << "anything but 1 turns into 1";
  HandleDeveloperKey(vcl::VK_DIVIDE, ssNone);
  EXPECT_EQ(HudState.HudMode, 0);
  // Shift+S during a pause lets one frame through and pauses again.
  DeveloperState.Paused = 1;
  // With the pause already on, Shift+S asks for a step and keeps the pause. From running play the
  // same keys only start the pause, as the key table shows.
  HandleDeveloperKey('S', ssShift);
  EXPECT_EQ(DeveloperState.Paused, 1);
  EXPECT_EQ(DeveloperState.SingleStep, 1);
  // No frame runs here to use up the step, so it is cleared by hand.
  DeveloperState.SingleStep = 0;
  HandleDeveloperKey('S', ssNone);
  EXPECT_EQ(DeveloperState.Paused, 0);
}

TEST_F(DevKeys, OverlayKeyNeedsTheMarkerFileAtAnyLevel) {
  for (int32_t level = 0; level <= 2; ++level) {
    Reset(level);
    // The file written in the previous round is still on disk and would let the first press
    // through.
    std::filesystem::remove(launcher::kDefaultDeveloperMarkerFile);
    HandleDeveloperKey('E', ssCtrlShift);
    EXPECT_EQ(DeveloperState.DebugOverlay, 0) << level;

    // The file has no content: its presence is what counts.
    platform::WriteFileNew(launcher::kDefaultDeveloperMarkerFile, "", 0);
    // Taken anew in each round, because Reset does not undo the pointer being shown in the round
    // before.
    const int shown = hl::CursorShowCount();
    HandleDeveloperKey('E', ssCtrl);
    EXPECT_EQ(DeveloperState.DebugOverlay, 0) << "Ctrl alone is not the overlay key";
    HandleDeveloperKey('E', ssCtrlShift);
    EXPECT_EQ(DeveloperState.DebugOverlay, 1) << level;
    EXPECT_EQ(hl::CursorShowCount(), shown + 1) << "the pointer is shown";
  }
  // The marker's name is a setting.
  Reset(0);
  // The default marker file still exists from the last round, so the 0 below shows that the name
  // in the options is the one looked up.
  launcher::Options.DeveloperMarkerFile = "devbox.flag";
  HandleDeveloperKey('E', ssCtrlShift);
  EXPECT_EQ(DeveloperState.DebugOverlay, 0);
  platform::WriteFileNew("devbox.flag", "x", 1);
  HandleDeveloperKey('E', ssCtrlShift);
  EXPECT_EQ(DeveloperState.DebugOverlay, 1);
}

TEST_F(DevKeys, CtrlShiftPRelaunchesHoldsAndSavesThePaletteAndEarlyMovesTheShip) {
  // The two sides of the limit: at 99 the ship jumps to 100, 280 and the frame goes back to 40; at
  // 100 all three stay.
  for (const int32_t frame : {99, 100}) {
    Reset(2);
    // Removed so that the file measured below can only come from this key press. If the key saved
    // nothing, file_size would throw.
    std::filesystem::remove(media::PaletteCaptureFile());
    FrameClock.StageFrame = frame;
    HandleDeveloperKey('P', ssCtrlShift);
    EXPECT_EQ(DeveloperState.RelaunchRequest, 1);
    EXPECT_EQ(media::SpriteSurfaces.PaletteHold, 1);
    EXPECT_EQ(std::filesystem::file_size(media::PaletteCaptureFile()), 768u);
    const bool early = frame < 100;
    EXPECT_EQ(ShipState.ShipX, early ? 100 : 320) << frame;
    EXPECT_EQ(ShipState.ShipY, early ? 280 : 300) << frame;
    EXPECT_EQ(FrameClock.StageFrame, early ? 40 : frame) << frame;
  }
  // At level 1 the same keys only ask for the relaunch.
  Reset(1);
  std::filesystem::remove(media::PaletteCaptureFile());
  // Early enough for the jump at level 2, so an unchanged frame shows that level 1 skips it.
  FrameClock.StageFrame = 10;
  HandleDeveloperKey('P', ssCtrlShift);
  EXPECT_EQ(DeveloperState.RelaunchRequest, 1);
  EXPECT_FALSE(std::filesystem::exists(media::PaletteCaptureFile()));
  EXPECT_EQ(FrameClock.StageFrame, 10);
}

TEST_F(DevKeys, ItemKeyStopsAtAFullQueue) {
  Reset(2);
  // Twenty presses more than there are places, to show that the extra ones neither raise the count
  // nor write past the end.
  for (int i = 0; i < kWeaponItemPlaces + 20; ++i) HandleDeveloperKey('I', ssNone);  // a held key repeats
  EXPECT_EQ(WeaponItems.ItemCount, kWeaponItemPlaces);
  // Places are numbered from 1, so the last one has the index kWeaponItemPlaces itself.
  EXPECT_EQ(WeaponItems.ItemKind[kWeaponItemPlaces], kItemRings);
}

// The figures, the probe and the blank-screen test draw only when asked.
TEST_F(DevKeys, DeveloperDrawingsShowOnlyWhenSwitchedOn) {
  // Three separate switches. The figures need both level 2 and HudMode 1: level 1 with mode 1
  // draws nothing, nor does level 2 with mode -1. The overlay and the blank screen draw even at
  // level 0.
  struct Case {
    int32_t level, hud_mode, overlay, blank;
    bool drawn;
  } cases[] = {
      {2, 0, 0, 0, false}, {1, 1, 0, 0, false}, {2, -1, 0, 0, false}, {2, 1, 0, 0, true},
      {0, 0, 1, 0, true},  {0, 0, 0, 1, true},
  };
  for (const auto& c : cases) {
    Reset(c.level);
    HudState.HudMode = c.hud_mode;
    DeveloperState.DebugOverlay = c.overlay;
    DeveloperState.BlankScreenTest = c.blank;
    DeveloperState.DebugColour = 77;
    // The font sheet: solid glyph cells, so any text leaves pixels.
    Paint(media::kFontSurface, 0, 0, 639, 479, 9);
    // Blanks the whole back surface, so that whatever Drawn finds comes from the three calls
    // below.
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    DrawDeveloperFigures();
    DrawDeveloperOverlay();
    DeveloperBlankScreenTest();
    SCOPED_TRACE(testing::Message() << "level " << c.level << " mode " << c.hud_mode);
    EXPECT_EQ(Drawn() != Box{}, c.drawn);
    if (c.overlay) {
      EXPECT_EQ(Back().At(50, 460), 77) << "the colour probe";
    }
    if (c.blank) {
      // The box includes its last column and row, so 639 and 479 mean that all of the 640 by 480
      // screen is covered.
      EXPECT_EQ(Drawn(), (Box{0, 0, 639, 479}));
      EXPECT_EQ(Back().At(320, 240), 252);
    }
    // The row with level 1 also has mode 1 but draws nothing, so it has no left edge to check.
    if (c.hud_mode == 1 && c.drawn) {
      EXPECT_GE(Drawn().l, 380) << "figures on the right half";
    }
  }
}

// --- The pause, through the real play ---

class DevPause : public testutil::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    launcher::DeveloperLevel = 2;
    DeveloperState = {};
  }
  void TearDown() override {
    // A pause outlives the game it was set in, so it is cleared here to keep it from stopping the
    // next test's play.
    DeveloperState = {};
    PlayTest::TearDown();
  }
};

// Pumps in a row while the presentation count stands still.
struct PauseWatch {
  // No presentation count is -1, so the first call is taken as a change.
  int last = -1;
  int pumps_at_last = 0;
  // The first pump with a new count gives 1. The number then passes each value once per
  // standstill, so a test for exactly 300 fires once.
  void Note(int presented) {
    if (presented != last) {
      last = presented;
      pumps_at_last = 0;
    }
    ++pumps_at_last;
  }
};

TEST_F(DevPause, SPausesShiftSStepsOneFrameAndSResumes) {
  constexpr int kHeld = 300;  // pumps without a frame: far longer than a 32 ms frame
  PauseWatch w;
  int step = 0;
  int32_t paused_frame = 0, stepped_frame = 0, resumed_frame = 0;
  int paused_at = 0, stepped_at = 0;
  // Click below does not return until the play ends, so the keys have to come from this hook. It
  // moves through the steps in order, and the variables it captures must outlive the play.
  hl::SetPumpHook([&](int presented) {
    w.Note(presented);
    switch (step) {
      case 0:  // some frames of play, then S
        if (presented >= 20) hl::PushKey('S'), step = 1;
        break;
      case 1:
        // So many pumps without a new picture mean that the pause has taken hold.
        if (w.pumps_at_last >= kHeld) {
          paused_at = presented;
          paused_frame = FrameClock.StageFrame;
          hl::PushKey('S', ssShift);
          step = 2;
        }
        break;
      case 2:
        // The first condition is needed because the pump count is still above kHeld right after
        // the key is pushed. Without it, S would follow at once, before the step was shown.
        if (presented > paused_at && w.pumps_at_last >= kHeld) {
          stepped_at = presented;
          stepped_frame = FrameClock.StageFrame;
          hl::PushKey('S');
          step = 3;
        }
        break;
      case 3:
        // Ten presentations after the step, k is 10, hence the 9 frames expected below.
        if (presented >= stepped_at + 10) {
          resumed_frame = FrameClock.StageFrame;
          // Ends the play, so that Click returns.
          hl::PushKey(vcl::VK_ESCAPE);
          step = 4;
        }
        break;
      default:
        break;
    }
  });
  Form1->BitBtn2.Click();
  // If the sequence stalled, the values compared below would still be zero.
  ASSERT_EQ(step, 4);
  EXPECT_EQ(stepped_at, paused_at + 1) << "Shift+S lets exactly one frame through";
  EXPECT_EQ(stepped_frame, paused_frame + 1);
  // Right after the k-th presentation since the step, the frame stepped into
  // is k - 1 frames behind: the play goes on frame by frame.
  EXPECT_EQ(resumed_frame, stepped_frame + 9);
  EXPECT_EQ(DeveloperState.Paused, 0);
}

TEST_F(DevPause, EscEndsAPauseAndTheNextGamePausesAfterItsFirstFrame) {
  PauseWatch w;
  bool paused_seen = false, sent = false;
  hl::SetPumpHook([&](int presented) {
    w.Note(presented);
    // The count can stay at 10 for many pumps, and a second S would end the pause again. The flag
    // keeps it to one.
    if (presented == 10 && !sent) hl::PushKey('S'), sent = true;
    if (w.pumps_at_last == 300) {
      paused_seen = true;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  Form1->BitBtn2.Click();
  ASSERT_TRUE(paused_seen);
  EXPECT_FALSE(hl::DisplayOpen()) << "Esc ended the pause and the play";
  EXPECT_EQ(DeveloperState.Paused, 1) << "only S clears it";

  // Stays -1 if the second game never pauses, which fails the last check.
  int32_t frame_when_paused = -1;
  // Forgets the first game's standstill, so the pumps are counted afresh.
  w = {};
  // No S is pushed this time: the pause comes from the flag the first game left set.
  hl::SetPumpHook([&](int presented) {
    w.Note(presented);
    if (w.pumps_at_last == 300) {
      frame_when_paused = FrameClock.StageFrame;
      hl::PushKey(vcl::VK_ESCAPE);
    }
  });
  Form1->BitBtn2.Click();
  // The first frame is played before the pause takes hold.
  EXPECT_EQ(frame_when_paused, 1);
}

}  // namespace
