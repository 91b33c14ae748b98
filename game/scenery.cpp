/*
 * Paints the scenery around the play: backdrop pictures, a pair of scrolling side walls and the
 * ship's flames. The panels and walls keep their positions in shared tables, and their routines
 * draw first and advance afterwards, so a frame shows the values left by the one before. The flame
 * routines store nothing: they turn the caller's frame number into a sheet column, and one shared
 * blit applies the recoil.
 */
#include "game/scenery.h"

#include "game/chr_catalogue.h"
#include "game/chr_draw.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/play.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "media/blit.h"

namespace game {

SideWallsTable SideWalls;
BackdropPanelsTable BackdropPanels;

namespace {

// The two backdrop pictures on image surface 7 (inclusive rectangles).
constexpr int32_t kBackdropSurface = 7;
struct PanelPicture {
  int32_t left, top, right, bottom;
};
// Indexed by panel kind minus 1.
constexpr PanelPicture kPanelPictures[2] = {{0, 233, 316, 479}, {319, 320, 639, 477}};
constexpr int32_t kPanelGoneBelowY = 480;

// Six wall pieces a side, 128 px apart, the first just above the screen.
constexpr int32_t kWallPieceSpacing = 128;
constexpr int32_t kWallFirstPiece = -1, kWallLastPiece = 4;
constexpr int32_t kWallPieceLift = 65;
// The walls' scroll slows by 1 every 10 frames after frame 90, down to 1.
constexpr int32_t kWallSlowFromFrame = 90, kWallSlowEvery = 10, kWallSlowestScroll = 1;
// From frame 100 they close in by 4 px a frame to their corridor.
constexpr int32_t kWallCloseFromFrame = 100, kWallCloseStep = 4;
constexpr int32_t kLeftWallInner = 96, kRightWallInner = 544;

// Flames on image surface 5, colour-keyed, 29 px wide; each is lifted with
// the ship's recoil.
constexpr int32_t kFlameSurface = 5;
constexpr int32_t kFlameWidth = 29, kFlamePitch = 30;
constexpr int32_t kSideJetTop = 330, kSideJetHeight = 29;
constexpr int32_t kSideJetSide2Left = 90;
constexpr int32_t kExhaustTop = 360, kSmallExhaustHeight = 29, kBigExhaustHeight = 51;
constexpr int32_t kSmallExhaustFrames = 4, kBigExhaustFrames = 3;
constexpr int32_t kBigExhaustLeft = 120;
constexpr int32_t kFlameHalf = 14, kBigExhaustLift = 20;
// The big exhaust burns at the launch, during a kick and in the stage-3 chase.
constexpr int32_t kBigExhaustUntilFrame = 200;
constexpr int32_t kKickRecoil = 5;

void BlitFlame(int32_t x, int32_t y, int32_t left, int32_t top, int32_t height) {
  media::BltSprite(kFlameSurface, x, y - 2 * ShipState.ShipRecoil, left, top, left + kFlameWidth - 1,
                   top + height - 1, media::kBlitColourKeyed);
}

}  // namespace

void DrawBackdropPanels() {
  auto& b = BackdropPanels;
  const bool drift = FrameClock.Cycle2 == 1 && ScrollState.ScrollSpeed != 0;
  for (int i = 0; i < kBackdropPanels; ++i) {
    if (b.Active[i] != 1) continue;
    // Another kind draws nothing but still drifts and is freed.
    if (b.Kind[i] == 1 || b.Kind[i] == 2) {
      const PanelPicture& pic = kPanelPictures[b.Kind[i] - 1];
      media::BltSprite(kBackdropSurface, b.X[i], b.Y[i], pic.left, pic.top, pic.right, pic.bottom,
                       media::kBlitOpaque);
    }
    if (drift) ++b.Y[i];
    if (b.Y[i] > kPanelGoneBelowY) b.Active[i] = 0;
  }
}

// Returning early also freezes the scroll and the closing, not just the drawing.
void UpdateSideWalls(int32_t stage_frame, int32_t view_offset_x) {
  auto& w = SideWalls;
  if (PlayState.NameEntryActive != 0 || MapEditor.MapEditMode != 0) return;
  for (int32_t j = kWallFirstPiece; j <= kWallLastPiece; ++j) {
    // The remainder moves the pieces through one 128 px spacing; when it wraps, each piece stands
    // where its lower neighbour was, so no jump shows. Piece -1 runs from y -193 to -66.
    const int32_t y = kWallPieceSpacing * j + (w.WallScroll % kWallPieceSpacing) - kWallPieceLift;
    DrawCharacter(kind::SideWallLeft, w.LeftWall + view_offset_x, y, 0, 0);
    DrawCharacter(kind::SideWallRight, w.RightWall + view_offset_x, y, 0, 0);
  }
  // From speed 22 the first cut comes at frame 100 and the 21st, reaching 1, at frame 300.
  if (stage_frame > kWallSlowFromFrame && w.WallScrollSpeed > kWallSlowestScroll && stage_frame % kWallSlowEvery == 0)
    --w.WallScrollSpeed;
  w.WallScroll += w.WallScrollSpeed;
  if (stage_frame >= kWallCloseFromFrame) {
    w.LeftWall += kWallCloseStep;
    // The 166 px from -70 to 96 is no multiple of 4: after 41 steps the wall is at 94, and the
    // 42nd would overshoot to 98.
    if (w.LeftWall > kLeftWallInner) w.LeftWall = kLeftWallInner;
    w.RightWall -= kWallCloseStep;
    if (w.RightWall < kRightWallInner) w.RightWall = kRightWallInner;
  }
}

void DrawSideJet(int32_t x, int32_t y, int32_t frame, int32_t side) {
  if (side != 1 && side != 2) return;
  // Frames count from 1 here, so side 2, frame 3 starts at 60 + 90 = 150.
  const int32_t left = kFlamePitch * (frame - 1) + (side == 2 ? kSideJetSide2Left : 0);
  BlitFlame(x - kFlameHalf, y - kFlameHalf, left, kSideJetTop, kSideJetHeight);
}

void DrawExhaust(int32_t x, int32_t y, int32_t frame) {
  const auto& ss = ScrollState;
  // In the chase the big flame lasts only until the stage-clear counter starts.
  if (FrameClock.StageFrame < kBigExhaustUntilFrame || ShipState.ShipRecoil > kKickRecoil ||
      (ss.ChaseMode == 1 && ss.StageClearCounter == 0)) {
    DrawBigExhaust(x, y, frame);
    return;
  }
  // The columns play right to left: frame 0 takes x 90, frame 3 takes x 0.
  const int32_t left = kFlamePitch * (kSmallExhaustFrames - 1 - frame % kSmallExhaustFrames);
  BlitFlame(x - kFlameHalf, y - kFlameHalf, left, kExhaustTop, kSmallExhaustHeight);
}

void DrawBigExhaust(int32_t x, int32_t y, int32_t frame) {
  const int32_t left = kBigExhaustLeft + kFlamePitch * (kBigExhaustFrames - 1 - frame % kBigExhaustFrames);
  // The 51 px flame spans y - 20 to y + 30 before recoil, so it reaches further below the point
  // than above.
  BlitFlame(x - kFlameHalf, y - kBigExhaustLift, left, kExhaustTop, kBigExhaustHeight);
}

}  // namespace game
