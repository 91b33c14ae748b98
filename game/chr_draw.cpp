/*
 * Draws one pool character and lets it act on the ship. DrawCharacter looks the kind up in two
 * indexes built at compile time, draws the picture through DrawImage, then paints terrain cells
 * and tests the contact box through MarkAndTouch, which hands a touch to PushShip. Unless that was
 * a wall push, KeepShipOutOfBlocks then probes the terrain and may undo what the contact did to
 * the ship's position. The ship's place and contact flags are shared through ShipState, so each
 * call sees the ship as earlier calls left it.
 */
#include "game/chr_draw.h"

#include <array>

#include "game/cell_grid.h"
#include "game/chr_draw_table.h"
#include "game/chr_prog.h"
#include "game/frame_loop.h"
#include "game/map_edit.h"
#include "game/play_state.h"
#include "game/ship.h"
#include "game/ship_damage.h"
#include "media/blit.h"

namespace game {

namespace {

using namespace chr_draw;

// Row 0 is a real entry in both tables, so the mark for "no row" has to be negative.
constexpr int16_t kNoEntry = -1;

// Row of each kind in a table, kNoEntry for none.
template <typename Row, size_t N>
constexpr std::array<int16_t, kMaxDrawnKind + 1> IndexByKind(const Row (&rows)[N]) {
  std::array<int16_t, kMaxDrawnKind + 1> index{};
  for (auto& i : index) i = kNoEntry;
  // If a kind had two rows, the later one would win. Both arrays are constexpr, so a kind outside
  // 0..1002 stops the build instead of writing past the end.
  for (size_t r = 0; r < N; ++r) index[rows[r].kind] = static_cast<int16_t>(r);
  return index;
}
constexpr auto kImageIndex = IndexByKind(kCharacterImages);
constexpr auto kContactIndex = IndexByKind(kCharacterContacts);

// Must be asked before either index is read, since the arrays have no element for other kinds.
bool InTable(int32_t k) { return k >= 0 && k <= kMaxDrawnKind; }

void Blit(int32_t sheet, int32_t x, int32_t y, const SpriteRect& r) {
  media::BltSprite(sheet, x, y, r.left, r.top, r.right, r.bottom, media::kBlitColourKeyed);
}

// Rectangles are inclusive, hence the - 1. Kind 21 has 9 cells a row and steps of 70 by 40, so
// cell 10 is column 1, row 1 and gives {70, 40, 139, 79}.
SpriteRect CellOf(const CharacterImage& img, int32_t c) {
  int32_t col = c, row = 0;
  if (img.cells_per_row > 0) {
    col = c % img.cells_per_row;
    row = c / img.cells_per_row;
  }
  const int32_t l = img.source.left + col * img.pitch_x;
  const int32_t t = img.source.top + row * img.pitch_y;
  return {l, t, l + img.source.Width() - 1, t + img.source.Height() - 1};
}

// Cell 30 is column 3, row 3, which gives {210, 195, 279, 259}.
SpriteRect OrbCell(int32_t c) {
  const int32_t l = (c % kOrbCellsPerRow) * kOrbCellWidth;
  const int32_t t = (c / kOrbCellsPerRow) * kOrbCellHeight;
  return {l, t, l + kOrbCellWidth - 1, t + kOrbCellHeight - 1};
}

void DrawImage(const CharacterImage& img, int32_t sx, int32_t y, int32_t frame, int32_t slot) {
  auto& p = CharacterPool;
  const auto& fc = FrameClock;
  const bool editing = MapEditor.MapEditMode != 0;
  const int32_t x = sx + img.at_x, top = y + img.at_y;

  // Overwrites the slot's own Phase, and has to come before the cell is picked from that field
  // below.
  if (editing && img.editor_phase != kNoEditorPhase) p.Phase[slot] = img.editor_phase;

  switch (img.rule) {
    case ImageRule::Plain:
      break;
    case ImageRule::Stage2Only:
      if (ScrollState.Stage != 2) return;
      break;
    case ImageRule::HardBlockFlash:
      if (p.Mode[slot] > 0) {
        Blit(img.sheet, sx + img.alt_at_x, y + img.alt_at_y, img.alt);
        // Drawing itself advances the flash: starting at 1, Mode shows the alternate picture for
        // two draws, going to 2 and then past it to 0. Drawing twice in a frame would shorten the
        // flash.
        if (++p.Mode[slot] > 2) p.Mode[slot] = 0;
        return;
      }
      break;
    case ImageRule::Cycle2Pair:
      if (fc.Cycle2 == 1) Blit(img.sheet, x, top, img.source);
      if (fc.Cycle2 == 2) Blit(img.sheet, sx + img.alt_at_x, y + img.alt_at_y, img.alt);
      return;
    case ImageRule::Cycle8Pair:
      if (fc.Cycle8 < kCapsuleFirstPictureBelowCycle8)
        Blit(img.sheet, x, top, img.source);
      else
        Blit(img.sheet, sx + img.alt_at_x, y + img.alt_at_y, img.alt);
      return;
    case ImageRule::HomingCycle4: {
      // Keeps the index into the four tops in range; other values of Cycle4 draw nothing.
      if (fc.Cycle4 < 1 || fc.Cycle4 > 4) return;
      const int32_t t = kHomingShotTops[fc.Cycle4 - 1];
      Blit(img.sheet, x, top, {img.source.left, t, img.source.right, t + img.source.Height() - 1});
      return;
    }
    case ImageRule::Blinking:
      if (fc.Cycle15 <= kLetterShownAfterCycle15) return;
      break;
    case ImageRule::HelperPod: {
      const int32_t mode = p.Mode[slot];
      if (mode == 1 || mode == 3 || mode == 5) Blit(img.sheet, x, top, img.source);
      if (mode == 2 || mode == 4 || mode == 6) Blit(img.sheet, x, top, img.alt);
      if ((mode == 1 || mode == 2) && fc.Cycle2 == 1)
        Blit(kPodGlowSheet, sx + kPodGlowAtX, y + kPodGlowAtY, kPodGlow);
      return;
    }
    case ImageRule::Walker:
      if (editing) {
        p.PartX1[slot] = kEditorLeftLegX, p.PartY1[slot] = kEditorLeftLegY;
        p.PartX2[slot] = kEditorRightLegX, p.PartY2[slot] = kEditorRightLegY;
      }
      Blit(img.sheet, x, top, img.source);
      if (fc.Cycle2 == 1) Blit(img.sheet, sx + kWalkerLightAtX, y + kWalkerLightAtY, kWalkerLight);
      // The legs go on last, so they cover the body and the light where they overlap.
      Blit(img.sheet, sx + kWalkerLegAtX + p.PartX1[slot], y + kWalkerLegAtY + p.PartY1[slot], kWalkerLeftLeg);
      Blit(img.sheet, sx + kWalkerLegAtX + p.PartX2[slot], y + kWalkerLegAtY + p.PartY2[slot], kWalkerRightLeg);
      return;
    case ImageRule::Cluster:
      for (const ClusterCell& c : kClusterCells[img.kind == kind::Cluster ? 0 : 1])
        Blit(img.sheet, x + c.dx, top + c.dy, OrbCell(c.cell));
      return;
  }

  int32_t c = 0;
  switch (img.cell_from) {
    case CellFrom::Fixed: Blit(img.sheet, x, top, img.source); return;
    case CellFrom::Frame: c = frame; break;
    case CellFrom::StageFrame: c = fc.StageFrame; break;
    // Kind 41 has 9 cells a row but a row step of 0, so values 9 and 10 show cells 0 and 1 again.
    case CellFrom::StageFrameMod11: c = fc.StageFrame % 11; break;
    case CellFrom::Phase: c = p.Phase[slot]; break;
  }
  Blit(img.sheet, x, top, CellOf(img, c));
}

bool Level(int32_t sx) { return sx == ShipState.ShipX; }

// Sends the ship back toward where it stood at the start of the frame.
// True for the wall pushes, which KeepShipOutOfBlocks leaves alone.
bool PushShip(Push push, int32_t sx, int32_t y, int32_t slot) {
  auto& s = ShipState;
  const int32_t scroll = ScrollState.ScrollSpeed;
  // Taken before the switch changes ShipY, so the rules that use it compare with the ship's place
  // on entry.
  const bool above_or_level = y <= s.ShipY;  // the character is not below the ship
  switch (push) {
    case Push::None:
      return false;
    case Push::W:
      s.ShipY = s.ShipPrevY + scroll;
      if (sx < s.ShipX)
        s.ShipX = s.ShipPrevX + 4;
      else if (sx > s.ShipX)
        s.ShipX = s.ShipPrevX - 4;
      return true;
    case Push::Wb:
      s.ShipY = y > s.ShipY ? s.ShipPrevY - scroll : s.ShipPrevY + scroll;
      s.ShipX = sx <= s.ShipX ? s.ShipPrevX + 4 : s.ShipPrevX - 4;
      return true;
    case Push::S8:
      s.ShipY = above_or_level ? s.ShipPrevY + 8 : s.ShipPrevY - 8;
      if (!Level(sx)) s.ShipX = s.ShipPrevX;
      return false;
    case Push::R2:
    case Push::R2X:
      s.ShipY = above_or_level ? s.ShipPrevY + 2 * scroll : s.ShipPrevY;
      if (push == Push::R2X && !Level(sx)) s.ShipX = s.ShipPrevX;
      return false;
    case Push::R2b:
      s.ShipY = s.ShipPrevY + 2 * scroll;
      if (!Level(sx)) s.ShipX = s.ShipPrevX;
      return false;
    case Push::Y8:
      s.ShipY = above_or_level ? s.ShipPrevY + 8 : s.ShipPrevY - 8;
      return false;
    case Push::FB: {
      // With DY 3 and scroll 2, a ship under the brick goes to its previous Y + 7, and one above
      // the brick to its previous Y - 5.
      const int32_t dy = CharacterPool.DY[slot];
      s.ShipY = above_or_level ? s.ShipPrevY + dy + 2 * scroll : s.ShipPrevY - dy - scroll;
      return false;
    }
  }
  return false;
}

// Paints the marks and settles the contact; true when a wall pushed.
bool MarkAndTouch(const CharacterContact& t, int32_t sx, int32_t y, int32_t slot) {
  for (int32_t i = 0; i < t.mark_count; ++i) {
    const CellMark& m = t.marks[i];
    // K paints the row's own kind as the code. Kind 57 names 51 instead, so its cells read the
    // same as those of kind 51.
    const int32_t code = m.code == K ? t.kind : m.code;
    if (m.rule == MarkRule::Mark)
      MarkTerrainCells(sx + m.x, y + m.y, m.extra_cols, m.extra_rows, code);
    else
      MarkTerrainCellsKeep(sx + m.x, y + m.y, m.extra_cols, m.extra_rows, code);
  }
  auto& s = ShipState;
  // The edges themselves are outside: with box_w 55 and sx 300, ShipX 246 to 354 is inside. The
  // result is settled before PushShip moves the ship.
  const bool inside = s.ShipX > sx - t.box_w && s.ShipX < sx + t.box_w && s.ShipY > y - t.box_up &&
                      s.ShipY < y + t.box_down;
  if (!inside) return false;
  const bool wall = PushShip(t.push, sx, y, slot);
  if (t.flag == ContactFlag::SideWall)
    s.SideWallContact = 1;
  else
    s.BlockContact = 1;
  if (t.damage > 0) DamageShip(t.damage);
  // The slot is freed in the middle of the caller's update, so code that runs after the draw must
  // not assume the character still exists.
  if (t.consumed_on_contact) CharacterPool.Kind[slot] = kind::Free;
  return wall;
}

}  // namespace

void DrawCharacter(int32_t k, int32_t screen_x, int32_t y, int32_t frame, int32_t slot) {
  // Taken before the contact, so a push into a solid cell is undone to where the ship stood when
  // this call began, not to the start of the frame.
  const int32_t entry_x = ShipState.ShipX, entry_y = ShipState.ShipY;
  bool wall_contact = false;
  if (InTable(k)) {
    if (kImageIndex[k] != kNoEntry) DrawImage(kCharacterImages[kImageIndex[k]], screen_x, y, frame, slot);
    if (kContactIndex[k] != kNoEntry)
      wall_contact = MarkAndTouch(kCharacterContacts[kContactIndex[k]], screen_x, y, slot);
  }
  // Reached for kinds without a table row too, so the probes do not depend on a contact.
  if (!wall_contact) KeepShipOutOfBlocks(entry_x, entry_y);
}

void KeepShipOutOfBlocks(int32_t old_x, int32_t old_y) {
  auto& s = ShipState;
  for (int32_t dy : kBlockProbeRows) {
    for (int32_t dx : kBlockProbeColumns) {
      const int32_t code = GetTerrainCell(s.ShipX + dx, s.ShipY + dy);
      if (code >= kFirstSolidCode && code <= kLastSolidCode) {
        // The loops go on after this: later probes read around the restored place and can only
        // write the same values again. If the old place is itself solid, the ship stays there.
        s.ShipX = old_x;
        s.ShipY = old_y;
      }
    }
  }
}

}  // namespace game
