/*
 * Tests the stage display by the pixels and counters it leaves behind. Each sprite on the display
 * sheet is a flat block of its own colour, so looking for that colour in the back buffer shows
 * where, or whether, the sprite was drawn. The display keeps its state in global tables, so Reset
 * clears them and repaints the sheets before each table-driven case. Frame then steps the clock,
 * blanks the back buffer and draws; the item and caption tests call their drawing functions
 * directly instead. Sheet uploads are followed with image buffers of one uniform colour, counting
 * the bands that have reached a surface.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "game/ball_prog.h"
#include "game/frame_loop.h"
#include "game/hud.h"
#include "game/map_edit.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/weapons.h"
#include "media/blit.h"
#include "media/media_fixture.h"
#include "media/sheets.h"

namespace {

using namespace game;

// Colours the display sheet is painted with, one per sprite.
constexpr uint8_t kPanel = 11, kFrame = 12, kBar = 13, kBarFlash = 14, kScale = 15;
constexpr uint8_t kIconA = 16, kIconB = 17, kIconC = 18, kRings = 21, kBursts = 22, kAuras = 24;
// Fills the whole of surface 4, so text shows up in this colour whatever its characters: the tests
// can tell where a text stands, not what it says.
constexpr uint8_t kGlyph = 30;

// Edges are inclusive: the panel's 0 to 92 is 93 px wide, hence the + 1 when a row is filled.
struct SheetPaint {
  int l, t, r, b;
  uint8_t colour;
};
// Both bar sprites span rows 236 to 399, the 164 rows of a full damage gauge.
constexpr SheetPaint kDisplaySheet[] = {
    {0, 13, 92, 460, kPanel},       {95, 402, 192, 461, kFrame},    {120, 236, 163, 399, kBar},
    {193, 236, 236, 399, kBarFlash}, {167, 236, 186, 399, kScale},   {309, 413, 330, 438, kIconA},
    {333, 413, 354, 438, kIconB},   {357, 413, 378, 438, kIconC},   {398, 239, 420, 261, kRings},
    {398, 264, 420, 286, kBursts},  {398, 289, 420, 311, kAuras},
};

class StageDisplay : public testutil::PlayFieldTest {
 protected:
  void SetUp() override {
    PlayFieldTest::SetUp();
    Reset();
  }

  // The image buffers are cleared before the sheet is painted into buffer 1, and the bands are
  // copied only after that, or surface 0 would receive blank rows. Tests that need other buffer or
  // surface contents overwrite them after this call.
  void Reset() {
    HudState = {};
    CaptionLines = {};
    FrameClock = {};
    ScrollState = {};
    PlayCounters = {};
    ShipState = {};
    PowerUpState = {};
    WeaponItems = {};
    BallTable = {};
    MapEditor = {};
    media::ImageBuffers = {};
    // The stage-1 display sheet waits in buffer 1; later stages have it on
    // surface 0 from the start.
    for (const SheetPaint& p : kDisplaySheet)
      for (int y = p.t; y <= p.b; ++y)
        std::memset(&media::ImageBuffers.ImageBuffer[1][y * 640 + p.l], p.colour, p.r - p.l + 1);
    for (int band = 0; band < media::kBandCount; ++band) media::CopyImageBand(0, band, 1);
    Paint(4, 0, 0, 639, 479, kGlyph);
  }

  // One frame as the frame loop runs it: the clock's step to the given
  // stage frame, a cleared back buffer, the display.
  void Frame(int32_t frame) {
    // Set one short because the clock's step adds the one. The short cycles advance once per call
    // whatever frame is asked for, so a jump in frames does not disturb a flicker that runs on
    // them.
    FrameClock.StageFrame = frame - 1;
    AdvanceFrameClock();
    media::FillRectClipped(0, 0, 639, 479, 0);
    DrawStageHud(FrameClock.StageFrame);
  }

  // The box of back-buffer pixels in the colours lo..hi.
  Box BoxOf(uint8_t lo, uint8_t hi) {
    // With no matching pixel the box keeps its negative start values, which the tests read as "not
    // drawn". Rows are scanned downward, so the first hit fixes the top and the latest the bottom,
    // while left and right need comparing on every hit.
    Box box;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        const uint8_t c = Back().At(x, y);
        if (c < lo || c > hi) continue;
        if (box.l < 0 || x < box.l) box.l = x;
        if (box.t < 0) box.t = y;
        if (x > box.r) box.r = x;
        box.b = y;
      }
    return box;
  }
  Box BoxOf(uint8_t c) { return BoxOf(c, c); }
};

// Rows of a surface filled so far by an upload of a uniform colour.
int BandsArrived(platform::Surface8& s, uint8_t colour) {
  // Looks at one pixel in a band's first row and one in its last, so a half-copied band does not
  // count. Counting stops at the first gap: bands 0, 1 and 3 filled give 2.
  int bands = 0;
  while (bands < media::kBandCount && s.At(5, bands * media::kBandRows) == colour &&
         s.At(600, bands * media::kBandRows + media::kBandRows - 1) == colour)
    ++bands;
  return bands;
}

TEST_F(StageDisplay, FirstSheetsArriveOneBandPerFrameOnStage1AndPractice) {
  struct Case {
    int32_t stage, first_frame;
  } cases[] = {{1, 1}, {-1, 90}, {2, 151}};
  for (const Case& c : cases) {
    Reset();
    for (int b = 1; b <= 3; ++b) std::memset(media::ImageBuffers.ImageBuffer[b], 100 + b, 640 * 480);
    for (int s = 0; s <= 2; ++s) Paint(s, 0, 0, 639, 479, 0);
    ScrollState.Stage = c.stage;
    for (int32_t f = c.first_frame; f <= 125; ++f) {
      Frame(f);
      const bool uploads = c.stage <= 1;
      struct Upload {
        int surface;
        int32_t first;
      } uploads_of[] = {{0, 90}, {1, 100}, {2, 110}};
      for (const Upload& u : uploads_of) {
        // Ten bands, one a frame: surface 0 has 1 band at frame 90 and all 10 at frame 99, and
        // surface 1 starts at 100. Surface s is fed from buffer s + 1, hence the colour 101 + s.
        const int want = uploads ? std::clamp(f - u.first + 1, 0, 10) : 0;
        ASSERT_EQ(BandsArrived(Sheet(u.surface), static_cast<uint8_t>(101 + u.surface)), want)
            << "stage " << c.stage << " frame " << f << " surface " << u.surface;
        if (want < 10) {
          ASSERT_EQ(Sheet(u.surface).At(5, want * 48), 0) << "frame " << f << " surface " << u.surface;
        }
      }
      if (uploads && f >= 99 && f < 120) {
        EXPECT_EQ(HudState.HudSlide[0], -120) << f;
      }
    }
    if (c.stage <= 1) {
      // Frames 120 to 125 make six moves of 2 px: -120 + 12 = -108.
      EXPECT_EQ(HudState.HudSlide[0], -108) << "sliding from frame 120";
    }
  }
}

TEST_F(StageDisplay, PanelAndGaugeSlideInOnStage1AndStandStillLater) {
  struct Case {
    int32_t stage, frame;
    int panel_r, frame_l, bar_l, scale_l;
  } cases[] = {
      {1, 120, -1, -1, -1, -1},  // the panel at x -120, the gauge beyond the right edge
      {1, 150, 32, 599, 619, -1},
      {1, 180, 92, 541, 561, 609},
      {1, 300, 92, 541, 561, 609},
      {2, 151, 92, 541, 551, 599},
  };
  for (const Case& c : cases) {
    Reset();
    ScrollState.Stage = c.stage;
    for (int32_t f = c.stage == 1 ? 1 : 151; f <= c.frame; ++f) Frame(f);
    // The panel is drawn before its slide moves on, so frame 150 shows 30 moves: -120 + 60 = -60,
    // and its right edge at -60 + 92 = 32. A -1 in the table means nothing of the sprite is on the
    // screen.
    EXPECT_EQ(BoxOf(kPanel).r, c.panel_r) << c.stage << "/" << c.frame;
    EXPECT_EQ(BoxOf(kFrame).l, c.frame_l) << c.stage << "/" << c.frame;
    // The bar may be drawn in either of its two colours, so the range takes both; this relies on
    // their values being neighbours.
    const Box bar = BoxOf(kBar, kBarFlash);
    EXPECT_EQ(bar.l, c.bar_l) << c.stage << "/" << c.frame;
    EXPECT_EQ(BoxOf(kScale).l, c.scale_l) << c.stage << "/" << c.frame;
    if (c.bar_l >= 0) {
      // No damage: the whole bar, its bottom at y 390.
      EXPECT_EQ(bar.t, 227);
      EXPECT_EQ(bar.b, 390);
    }
  }
}

TEST_F(StageDisplay, DamageDrainsOverFrames161To250OnStage1AndPractice) {
  struct Case {
    int32_t stage, first, last, damage_at_first, want;
  } cases[] = {
      {1, 1, 160, 164, 164},   // nothing drains before frame 161
      {1, 1, 161, 164, 161},
      {1, 1, 214, 164, 2},
      {1, 1, 215, 164, 0},     // not below 0
      {-1, 90, 250, 164, 0},   // practice starts at frame 90
      {1, 240, 260, 100, 67},  // frames 240..250 drain, from 251 on nothing
      {2, 151, 250, 164, 164},
      {1, 1, 250, -20, -20},   // a negative damage stays
  };
  for (const Case& c : cases) {
    Reset();
    ScrollState.Stage = c.stage;
    ShipState.ShipDamage = c.damage_at_first;
    for (int32_t f = c.first; f <= c.last; ++f) Frame(f);
    // The drain is 3 a frame. From 164, frames 161 to 214 take 54 * 3 = 162 and leave 2, which the
    // next frame cuts to 0; frames 240 to 250 take 11 * 3 = 33 from 100.
    EXPECT_EQ(ShipState.ShipDamage, c.want) << c.stage << " " << c.first << ".." << c.last;
  }
  // A full bar stands 164 rows high; at 164 damage nothing of it shows.
  Reset();
  ScrollState.Stage = 2;
  ShipState.ShipDamage = 100;
  Frame(151);
  // Each point of damage lowers the top by one row: 227 + 100 = 327.
  EXPECT_EQ(BoxOf(kBar, kBarFlash).t, 327);
  ShipState.ShipDamage = 400;
  Frame(152);
  EXPECT_EQ(BoxOf(kBar, kBarFlash).l, -1);
  ShipState.ShipDamage = -1000000;  // the invincibility switch reads as no damage
  Frame(153);
  EXPECT_EQ(BoxOf(kBar, kBarFlash).t, 227);
}

TEST_F(StageDisplay, BossSheetsComeInOverThirtyFramesFromTheirRow) {
  struct Case {
    int32_t stage, map_row, map_edit;
    bool uploads;
  } cases[] = {
      {1, 551, 0, false}, {1, 552, 0, true}, {2, 734, 0, true}, {2, 733, 0, false},
      {3, 634, 0, true},  {3, 999, 1, false}, {-1, 999, 0, false}, {4, 999, 0, false},
  };
  for (const Case& c : cases) {
    Reset();
    for (int b = 4; b <= 6; ++b) std::memset(media::ImageBuffers.ImageBuffer[b], 100 + b, 640 * 480);
    for (int s : {2, 3, 7}) Paint(s, 0, 0, 639, 479, 0);
    ScrollState.Stage = c.stage;
    ScrollState.MapRow = c.map_row;
    MapEditor.MapEditMode = c.map_edit;
    // Starting at frame 300 keeps clear of the stage-start uploads, which also write surface 2 and
    // would blur the count.
    for (int32_t f = 300; f < 331; ++f) {
      Frame(f);
      const int n = f - 300 + 1;  // frames so far
      if (!c.uploads) continue;
      ASSERT_EQ(BandsArrived(Sheet(2), 104), std::min(n, 10)) << c.stage << " frame " << f;
      ASSERT_EQ(BandsArrived(Sheet(3), 105), std::clamp(n - 10, 0, 10)) << c.stage << " frame " << f;
      ASSERT_EQ(BandsArrived(Sheet(7), 106), std::clamp(n - 20, 0, 10)) << c.stage << " frame " << f;
    }
    // The three surfaces take 30 frames; the run goes one frame further, with the map row held
    // still, and the progress stands at 31.
    EXPECT_EQ(ScrollState.BossSheetProgress, c.uploads ? 31 : 0) << c.stage << " row " << c.map_row;
    if (!c.uploads) {
      EXPECT_EQ(Sheet(2).At(5, 5), 0);
      EXPECT_EQ(Sheet(7).At(5, 5), 0);
    }
  }
}

TEST_F(StageDisplay, LetterBonusShows80VisibleFramesThenTheIconsGo) {
  struct Case {
    int32_t bonus, digits_x;
  } cases[] = {{10000, 295}, {5000, 303}};
  for (const Case& c : cases) {
    Reset();
    ScrollState.Stage = 2;
    PlayCounters.BallStock = 2;
    PowerUpState.LetterBonusTimer = 80;
    PowerUpState.LetterBonusShown = c.bonus;
    // The timer falls only on frames that show the bonus, so 80 visible frames stretch over 105 to
    // 112 in all. The limit of 500 ends the loop if the timer never runs out.
    int visible = 0, frames = 0;
    for (int32_t f = 300; PowerUpState.LetterBonusTimer > 0 && frames < 500; ++f, ++frames) {
      Frame(f);
      const bool c_icon = BoxOf(kIconC).l == 40;
      visible += c_icon;
      EXPECT_EQ(BoxOf(kIconA).l >= 0, c_icon) << f;
      if (c_icon) {
        const Box digits = BoxOf(kGlyph);
        EXPECT_EQ(digits.l, 255) << "ABC BONUS!! at x 255";
        // The figure's row alone.
        Box figure;
        // The caption above is wider and would hide the figure's left edge in a box over all text.
        // A figure one digit shorter starts 8 px further right, 303 against 295.
        for (int x = 0; x < 640 && figure.l < 0; ++x)
          if (Back().At(x, 360) == kGlyph) figure.l = x;
        EXPECT_EQ(figure.l, c.digits_x) << c.bonus;
      }
    }
    EXPECT_EQ(visible, 80);
    EXPECT_GE(frames, 105);
    EXPECT_LE(frames, 112);
    Frame(1000);
    EXPECT_EQ(BoxOf(kIconA).l, -1);
    EXPECT_EQ(BoxOf(kIconB).l, -1);
  }
  // The sequence's own icons, and the recall bars, one per recall left.
  Reset();
  ScrollState.Stage = 2;
  PowerUpState.LetterSequence = 1;
  PowerUpState.RecallStock = 10;
  Frame(300);
  EXPECT_EQ(BoxOf(kIconA), (Box{28, 45, 49, 70}));
  EXPECT_EQ(BoxOf(kIconB).l, -1);
  EXPECT_EQ(BoxOf(249, 251), (Box{25, 105, 73, 115}));
  PlayCounters.BallStock = -1;  // after the last ball: none of it
  Frame(301);
  EXPECT_EQ(BoxOf(kIconA).l, -1);
  EXPECT_EQ(BoxOf(249, 251).l, -1);
}

TEST_F(StageDisplay, CollectedItemsSinkIntoThreePlaces) {
  auto& wi = WeaponItems;
  // The fourth item repeats the first one's kind, so if it were drawn too, the rings' box would
  // reach up to y 262.
  const int32_t kinds[] = {81, 82, 84, 81};
  wi.ItemCount = 4;
  for (int i = 1; i <= 4; ++i) {
    wi.ItemKind[i] = kinds[i - 1];
    wi.ItemX[i] = 17;
    wi.ItemY[i] = 262;
  }
  for (int n = 0; n < 100; ++n) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    DrawCollectedItems();
  }
  // The places lie 25 px apart, filled from the bottom: 337, 312, 287.
  EXPECT_EQ(wi.ItemY[1], 337);
  EXPECT_EQ(wi.ItemY[2], 312);
  EXPECT_EQ(wi.ItemY[3], 287);
  EXPECT_EQ(wi.ItemY[4], 262) << "the fourth item waits unseen";
  EXPECT_EQ(BoxOf(kRings), (Box{17, 337, 39, 359})) << "only the first rings item";
  EXPECT_EQ(BoxOf(kBursts).t, 312);
  EXPECT_EQ(BoxOf(kAuras).t, 287);
}

TEST_F(StageDisplay, StageStartCaptionsTypeAndSlideOut) {
  ScrollState.Stage = 1;
  SetCaptionLine(1, "YOUR MISSION IS TO SMASH A BRICK.");
  SetCaptionLine(2, "APPLY YOURSELF SERIOUSLY BECAUSE");
  SetCaptionLine(3, "A SALARY ISN'T GIVEN WHEN YOU FAIL.");
  // Zero stands for "not seen yet", which works because none of these events falls on t 0. For the
  // caution text only the first and last frames are kept, so it may vanish in between.
  int32_t typed_from[4] = {}, slid_from[4] = {}, caution_first = 0, caution_last = 0;
  for (int32_t t = 0; t <= 230; ++t) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    DrawStageCaptions(t);
    for (int line = 1; line <= 3; ++line) {
      if (typed_from[line] == 0 && CaptionLines.Shown[line] > 0) typed_from[line] = t;
      if (slid_from[line] == 0 && CaptionLines.Slide[line] > 0) slid_from[line] = t;
    }
    if (Back().At(262, 70) == kGlyph) {
      if (caution_first == 0) caution_first = t;
      caution_last = t;
    }
  }
  EXPECT_EQ(typed_from[1], 11);
  EXPECT_EQ(typed_from[2], 41);
  EXPECT_EQ(typed_from[3], 72) << "as soon as line 2 is complete";
  EXPECT_EQ(slid_from[1], 131);
  EXPECT_EQ(slid_from[2], 141);
  EXPECT_EQ(slid_from[3], 151);
  EXPECT_EQ(caution_first, 11);
  EXPECT_EQ(caution_last, 129);
  // Frames 151 to 220 are 70 moves of 20 px.
  EXPECT_EQ(CaptionLines.Slide[3], 20 * 70) << "nothing moves after T 220";

  // The next stage types lines 2 and 3 again; line 1 stays out of sight.
  const int32_t line1_slide = CaptionLines.Slide[1];
  ScrollState.Stage = 2;
  for (int line : {2, 3}) CaptionLines.Shown[line] = CaptionLines.Slide[line] = 0;
  for (int32_t t = 0; t <= 220; ++t) DrawStageCaptions(t);
  EXPECT_EQ(CaptionLines.Slide[1], line1_slide + 20 * 90);
  EXPECT_EQ(CaptionLines.Shown[3], CaptionLines.Len[3]);
}

TEST_F(StageDisplay, BallAndPracticeCaptionsShowWhenTheyShould) {
  // "A BALL COMES!" at (220, 200); "PRACTICE GAME" at (223, 420).
  auto ball_caption = [&](int32_t t) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    DrawStageCaptions(t);
    return Back().At(222, 210) == kGlyph;
  };
  auto practice_caption = [&](int32_t t) {
    media::FillRectClipped(0, 0, 639, 479, 0);
    DrawStageCaptions(t);
    return Back().At(225, 430) == kGlyph;
  };
  ScrollState.Stage = -1;
  EXPECT_TRUE(practice_caption(89));
  EXPECT_TRUE(practice_caption(349));
  EXPECT_FALSE(practice_caption(350));
  EXPECT_FALSE(ball_caption(180));
  EXPECT_TRUE(ball_caption(181));
  EXPECT_TRUE(ball_caption(219));
  EXPECT_FALSE(ball_caption(220));
  // A destroyed ship suppresses the caption even inside its window of 181 to 219.
  PlayCounters.ShipDestroyedCounter = 1;
  EXPECT_FALSE(ball_caption(200));

  // Without this the ship counter would still hide the caption, and the next check would not show
  // that stage 2 has no timed one.
  PlayCounters = {};
  ScrollState.Stage = 2;
  EXPECT_FALSE(ball_caption(200));
  // From here the caption depends on a ball and not on t: it needs an active ball in state 0 below
  // y 30. The checks that follow break the height and then the state, one at a time.
  BallTable.Active[3] = 1;
  BallTable.State[3] = 0;  // returning to the ship
  BallTable.Y[3] = 31;
  EXPECT_TRUE(ball_caption(500));
  BallTable.Y[3] = 30;
  EXPECT_FALSE(ball_caption(500));
  BallTable.Y[3] = 100;
  BallTable.State[3] = 1;  // flying
  EXPECT_FALSE(ball_caption(500));
}

}  // namespace
