#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/cell_grid.h"
#include "game/chr_prog.h"
#include "game/dev_commands.h"
#include "game/frame_loop.h"
#include "game/play_fixture.h"
#include "game/map_edit.h"
#include "game/map_editor.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "launcher/startup.h"
#include "media/media_fixture.h"
#include "platform/files.h"
#include "platform/headless.h"

namespace {

using namespace game;
using vcl::ssCtrl;
using vcl::ssNone;
using vcl::ssShift;
constexpr vcl::TShiftState ssCtrlShift = ssCtrl | ssShift;

class MapEditorTest : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    DeveloperState = {};
    MapEditor = {};
    StageMap = {};
    ScrollState = {};
    ShipState = {};
    FrameClock = {};
    CharacterPool = {};
    launcher::DeveloperLevel = 2;
    ScrollState.Stage = 1;
    ScrollState.MapRow = 300;
  }
  // A key as the launcher window's handler passes it to the developer keys.
  static void Key(uint16_t key, vcl::TShiftState shift = ssNone, int times = 1) {
    for (int i = 0; i < times; ++i) HandleDeveloperKey(key, shift);
  }
  static void SwitchOn() {
    MapEditor.MapEditMode = 0;
    Key('M', ssCtrlShift);
  }
  // Row r filled with r mod 250 + 1, the spare byte 77.
  static void NumberedRows() {
    for (int r = 0; r < kMapRows; ++r)
      std::memset(StageMap.Cells + r * kMapColumns, r % 250 + 1, kMapColumns);
    StageMap.Cells[MapLastIndex] = 77;
  }
  static std::vector<uint8_t> FileBytes(const char* name) {
    bool ok = false;
    return platform::ReadFileAll(name, 100000, ok);
  }
};

TEST_F(MapEditorTest, SwitchingOnShowsTheFirstRowsAndOffKeepsTheRow) {
  MapEditor.EditKind = 33;
  SwitchOn();
  EXPECT_EQ(MapEditor.MapEditMode, 1);
  EXPECT_EQ(ScrollState.MapRow, 0);
  EXPECT_EQ(MapEditor.EditKind, 0);
  EXPECT_EQ(MapEditor.EditCursorCol, kEditStartCol);
  EXPECT_EQ(MapEditor.EditCursorRow, kEditStartRow);
  Key(vcl::VK_PRIOR, ssCtrl, 5);
  Key('M', ssCtrlShift);
  EXPECT_EQ(MapEditor.MapEditMode, 0);
  EXPECT_EQ(ScrollState.MapRow, 50) << "the stage goes on from the row last shown";
  // Below level 2 the switch does nothing.
  launcher::DeveloperLevel = 1;
  Key('M', ssCtrlShift);
  EXPECT_EQ(MapEditor.MapEditMode, 0);
}

TEST_F(MapEditorTest, CursorMovesAndStaysOnTheScreen) {
  SwitchOn();
  struct Case {
    uint16_t key;
    vcl::TShiftState shift;
    int times;
    int32_t col, row;
  } cases[] = {
      {vcl::VK_LEFT, ssNone, 3, 17, 15},   {vcl::VK_LEFT, ssShift, 30, 0, 15}, {vcl::VK_RIGHT, ssCtrl, 39, 39, 15},
      {vcl::VK_RIGHT, ssNone, 5, 39, 15},  {vcl::VK_UP, ssNone, 40, 39, 0},    {vcl::VK_DOWN, ssNone, 29, 39, 29},
      {vcl::VK_DOWN, ssCtrlShift, 1, 39, 29},
  };
  for (const auto& c : cases) {
    Key(c.key, c.shift, c.times);
    EXPECT_EQ(MapEditor.EditCursorCol, c.col) << c.key;
    EXPECT_EQ(MapEditor.EditCursorRow, c.row) << c.key;
  }
  // A cursor put off the screen comes back with any key.
  MapEditor.EditCursorCol = 55;
  MapEditor.EditCursorRow = -4;
  Key('X');
  EXPECT_EQ(MapEditor.EditCursorCol, 39);
  EXPECT_EQ(MapEditor.EditCursorRow, 0);
}

TEST_F(MapEditorTest, PageKeysScrollTheViewNeverBelowTheFirstRow) {
  SwitchOn();
  struct Case {
    uint16_t key;
    vcl::TShiftState shift;
    int32_t row;
  } cases[] = {
      {vcl::VK_PRIOR, ssNone, 1},    {vcl::VK_PRIOR, ssCtrl, 11},      {vcl::VK_PRIOR, ssShift, 12},
      {vcl::VK_NEXT, ssCtrl, 2},     {vcl::VK_NEXT, ssCtrl, 0},        {vcl::VK_NEXT, ssNone, 0},
      {vcl::VK_PRIOR, ssCtrlShift, 1},
  };
  for (const auto& c : cases) {
    Key(c.key, c.shift);
    EXPECT_EQ(ScrollState.MapRow, c.row) << c.key << " " << int(c.shift);
  }
  // No upper limit; and in the editor S does not pause.
  ScrollState.MapRow = 5000;
  Key(vcl::VK_PRIOR, ssCtrl);
  EXPECT_EQ(ScrollState.MapRow, 5010) << "Ctrl+Page Up counts once in the editor";
  Key('S');
  EXPECT_EQ(DeveloperState.Paused, 0);
}

TEST_F(MapEditorTest, EnterPutsTheKindsLowByteUnderTheCursorAndDeleteErases) {
  SwitchOn();
  struct Case {
    int32_t map_row, col, row, kind;
    int64_t index;  // -1: outside the map, nothing changes
  } cases[] = {
      {0, 0, 29, 21, 0},              // bottom left shows the view row
      {100, 5, 29, 300, 4005},        // kinds keep their low byte: 300 is 44
      {100, 5, 0, 7, 129 * 40 + 5},   // row numbers grow upward
      {971, 0, 0, -1, 40000},         // the spare byte can be reached
      {971, 1, 0, 9, -1},             // past the spare byte
      {2000, 10, 10, 9, -1},          // rows past the map hold nothing
  };
  for (const auto& c : cases) {
    StageMap = {};
    ScrollState.MapRow = c.map_row;
    MapEditor.EditCursorCol = c.col;
    MapEditor.EditCursorRow = c.row;
    MapEditor.EditKind = c.kind;
    SCOPED_TRACE(testing::Message() << "row " << c.map_row << " cursor " << c.col << "," << c.row);
    EXPECT_EQ(EditCursorCellIndex(), c.index < 0 ? EditCursorCellIndex() : c.index);
    Key(vcl::VK_RETURN);
    if (c.index < 0) {
      EXPECT_EQ(MapByteSum(StageMap), 0u);
      continue;
    }
    EXPECT_EQ(StageMap.Cells[c.index], static_cast<uint8_t>(c.kind & 0xFF));
    EXPECT_EQ(MapByteSum(StageMap), static_cast<uint8_t>(c.kind & 0xFF)) << "one cell only";
    Key(vcl::VK_DELETE);
    EXPECT_EQ(StageMap.Cells[c.index], 0);
  }
}

TEST_F(MapEditorTest, KindKeysStepWithoutLimits) {
  SwitchOn();
  struct Case {
    uint16_t key;
    vcl::TShiftState shift;
    int32_t kind;
  } cases[] = {
      {vcl::VK_ADD, ssNone, 1},       {vcl::VK_ADD, ssCtrl, 11},      {vcl::VK_ADD, ssShift, 12},
      {vcl::VK_NUMPAD0, ssNone, 0},   {vcl::VK_SUBTRACT, ssNone, -1}, {vcl::VK_SUBTRACT, ssCtrl, -11},
  };
  for (const auto& c : cases) {
    Key(c.key, c.shift);
    EXPECT_EQ(MapEditor.EditKind, c.kind) << c.key;
  }
}

TEST_F(MapEditorTest, RowInsertAndDeleteAndEraseEveryCellOfAKind) {
  SwitchOn();
  NumberedRows();
  const StageMapTable before = StageMap;
  Key(vcl::VK_F11);
  for (int c = 0; c < kMapColumns; ++c) EXPECT_EQ(StageMap.Cells[c], 0);
  EXPECT_EQ(StageMap.Cells[1 * kMapColumns], before.Cells[0]);
  EXPECT_EQ(StageMap.Cells[999 * kMapColumns], before.Cells[998 * kMapColumns]) << "the old row 999 dropped";
  EXPECT_EQ(StageMap.Cells[MapLastIndex], 77) << "the spare byte stays";
  Key(vcl::VK_F12);
  // Back as it was, except row 999, which now copies row 998.
  EXPECT_EQ(std::memcmp(StageMap.Cells, before.Cells, 999 * kMapColumns), 0);
  for (int c = 0; c < kMapColumns; ++c) EXPECT_EQ(StageMap.Cells[999 * kMapColumns + c], before.Cells[998 * kMapColumns]);
  EXPECT_EQ(StageMap.Cells[MapLastIndex], 77);

  // Ctrl+C erases every cell of the kind's low byte, the spare byte too.
  NumberedRows();
  MapEditor.EditKind = 77 + 256;
  Key('C', ssCtrl);
  for (int i = 0; i < kStageMapBytes; ++i)
    if (before.Cells[i] == 77) {
      ASSERT_EQ(StageMap.Cells[i], 0) << i;
    }
  EXPECT_EQ(StageMap.Cells[0], 1);
  EXPECT_EQ(MapByteSum(StageMap), MapByteSum(before) - 77u * (4 * kMapColumns + 1));
  // With kind 0 nothing changes; Ctrl+Shift+C is not the erase key.
  const uint32_t sum = MapByteSum(StageMap);
  MapEditor.EditKind = 0;
  Key('C', ssCtrl);
  MapEditor.EditKind = 2;
  Key('C', ssCtrlShift);
  EXPECT_EQ(MapByteSum(StageMap), sum);
}

TEST_F(MapEditorTest, CtrlSSavesTheStagesMapInPlaceAndCtrlLLoadsStageOne) {
  SwitchOn();
  // A longer practice map on disk keeps its tail; a missing one is created.
  std::vector<uint8_t> longer(kStageMapBytes + 99, 0xEE);
  platform::WriteFileNew("map_ren.map", longer.data(), longer.size());
  std::filesystem::remove("map02.map");
  NumberedRows();
  for (const int32_t stage : {-1, 2}) {
    ScrollState.Stage = stage;
    Key('S', ssCtrl);
  }
  const auto practice = FileBytes("map_ren.map");
  ASSERT_EQ(practice.size(), longer.size());
  EXPECT_EQ(std::memcmp(practice.data(), StageMap.Cells, kStageMapBytes), 0);
  EXPECT_EQ(practice.back(), 0xEE);
  const auto second = FileBytes("map02.map");
  ASSERT_EQ(second.size(), static_cast<size_t>(kStageMapBytes));
  EXPECT_EQ(std::memcmp(second.data(), StageMap.Cells, kStageMapBytes), 0);
  EXPECT_EQ(DeveloperState.Paused, 0) << "S in the editor never pauses";

  // Ctrl+L: "map01.map" whatever the stage; without it nothing changes.
  std::filesystem::remove("map01.map");
  const StageMapTable edited = StageMap;
  Key('L', ssCtrl);
  EXPECT_EQ(std::memcmp(StageMap.Cells, edited.Cells, kStageMapBytes), 0);
  std::vector<uint8_t> first(kStageMapBytes, 0);
  first[5] = 21;
  first[MapLastIndex] = 3;
  platform::WriteFileNew("map01.map", first.data(), first.size());
  Key('L', ssCtrl);
  EXPECT_EQ(std::memcmp(StageMap.Cells, first.data(), kStageMapBytes), 0);
  EXPECT_EQ(ScrollState.Stage, 2);
}

TEST_F(MapEditorTest, ViewDrawsEachCellWhereItsRowStands) {
  // Kind 15 paints a 4 by 4 block of terrain cells, 16 pixels each way of
  // its point, so the grid shows where the view put it.
  struct Case {
    int32_t view_row, map_row, col;
    int32_t x, y;  // where it stands on the screen
    bool drawn;
  } cases[] = {
      {0, 5, 3, 48, 384, true},      {10, 39, 20, 320, 0, true},
      {2, 0, 20, 320, 496, true},    // two rows below the screen are drawn
      {10, 42, 20, 320, -48, true},  // and three above it
      {10, 43, 20, 320, -64, false},
      {1000, 1000, 0, 0, 464, true},  // the spare byte shows as row 1000
      {999, 1000, 0, 0, 448, true},
  };
  for (const auto& c : cases) {
    ClearCellGrid(kTerrainGridId);
    StageMap = {};
    StageMap.Cells[c.map_row * kMapColumns + c.col] = 15;
    DrawMapEditorView(c.view_row, 0);
    SCOPED_TRACE(testing::Message() << "map row " << c.map_row << " view " << c.view_row);
    EXPECT_EQ(GetTerrainCell(c.x, c.y), c.drawn ? 13 : 0);
    EXPECT_EQ(GetTerrainCell(c.x, c.y + 16), 0);
    EXPECT_EQ(GetTerrainCell(c.x, c.y - 24), 0);  // cells above 0 round toward it
  }
}

TEST_F(MapEditorTest, CursorSquareBlinksItsOccupiedQuarters) {
  SwitchOn();
  MapEditor.EditKind = 15;  // drawn at the cursor, it occupies all four quarters
  struct Case {
    int32_t stage_frame;
    int expected;
  } cases[] = {{6, 255}, {7, 255}, {8, 253}, {11, 253}, {12, 255}};
  for (const auto& c : cases) {
    ClearCellGrid(kTerrainGridId);
    platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
    FrameClock.StageFrame = c.stage_frame;
    DrawMapEditorView();
    // The cursor at column 20, row 15: (312, 232)-(328, 248).
    for (const auto& [x, y] : {std::pair{312, 232}, {320, 240}, {327, 247}, {313, 247}})
      EXPECT_EQ(Back().At(x, y), c.expected) << c.stage_frame << " at " << x << "," << y;
    EXPECT_EQ(Back().At(311, 240), 0);
    EXPECT_EQ(Back().At(329, 240), 0);
  }
  // Over empty terrain the square stays 255 on every frame.
  MapEditor.EditKind = 0;
  ClearCellGrid(kTerrainGridId);
  FrameClock.StageFrame = 8;
  DrawMapEditorView();
  EXPECT_EQ(Back().At(320, 240), 255);
  // Nothing while the editor is off.
  MapEditor.MapEditMode = 0;
  platform::ColourFill(Back(), {0, 0, 640, 480}, 0);
  DrawMapEditorView();
  EXPECT_EQ(Drawn(), Box{});
}

// --- The editor inside a running game ---

class MapEditorInPlay : public testutil::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    launcher::DeveloperLevel = 2;
    DeveloperState = {};
    MapEditor = {};
  }
  void TearDown() override {
    MapEditor = {};
    PlayTest::TearDown();
  }
};

TEST_F(MapEditorInPlay, EditorDrawsItsCursorEachFrameAndSavesWhatWasPut) {
  namespace hl = platform::headless;
  int step = 0, keys_at = 0;
  int cursor_colour = -1;
  int32_t row_while_editing = -1;
  hl::SetPumpHook([&](int presented) {
    if (step == 0 && presented >= 20) {
      hl::PushKey('M', ssCtrlShift);
      for (int i = 0; i < 21; ++i) hl::PushKey(vcl::VK_ADD);
      hl::PushKey(vcl::VK_RETURN);
      hl::PushKey('S', ssCtrl);
      keys_at = presented;
      step = 1;
    }
    if (step == 1 && presented >= keys_at + 200) {
      row_while_editing = ScrollState.MapRow;
      hl::PushKey(vcl::VK_ESCAPE);
      step = 2;
    }
  });
  hl::SetPresentHook([&](int presented) {
    if (step == 1 && presented == keys_at + 3) cursor_colour = hl::Screen()[240 * 640 + 320];
  });
  Form1->BitBtn2.Click();
  hl::SetPresentHook(nullptr);
  ASSERT_EQ(step, 2);
  EXPECT_TRUE(cursor_colour == 255 || cursor_colour == 253) << cursor_colour;
  EXPECT_EQ(row_while_editing, 0) << "the stage stands still while the editor runs";
  EXPECT_EQ(MapEditor.MapEditMode, 1) << "the editor stays on after the game";
  // The cell under the cursor (column 20, screen row 15) is map row 14.
  bool ok = false;
  const auto saved = platform::ReadFileAll("map01.map", 100000, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(saved.size(), static_cast<size_t>(kStageMapBytes));
  EXPECT_EQ(saved[14 * kMapColumns + 20], 21);
}

}  // namespace
