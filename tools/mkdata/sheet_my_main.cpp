// "my_main.ord": the ship in its sixteen banks and its engine flames.
#include "tools/mkdata/layout_my_main.h"
#include "tools/mkdata/sheet_keiki_parts.h"
#include "tools/mkdata/sheets.h"
#include "tools/mkdata/ship_model.h"

namespace mkdata {

namespace {

// Degrees of roll per bank step away from level.
constexpr double kRollPerBank = 6.0;

}  // namespace

// Follows the order of kMyMainLayout: the banks from 0, three flames pointing right from 16, three
// pointing left from 19, four short ones pointing down from 22 and three long ones from 26.
void DrawMyMainSheet(Canvas& c) {
  for (int b = 0; b < kShipBanks; ++b) {
    const LayoutRect& r = kMyMainLayout[b];
    Pose pose;
    // Bank 8 is level. Bank 0 rolls -48 degrees and bank 15 rolls 42, one step less.
    pose.roll = (b - 8) * kRollPerBank;
    pose.cx = r.left + kShipCellWidth / 2.0;
    pose.cy = r.top + kShipCellHeight / 2.0;
    RenderMesh(c, ShipMesh(), pose, r);
    c.OutlineSprites(r, kInkBlack);
  }
  for (int k = 0; k < 3; ++k) {
    const LayoutRect& right = kMyMainLayout[16 + k];
    const LayoutRect& left = kMyMainLayout[19 + k];
    c.SetClip(right);
    DrawFlame(c, right.left + 7, right.top + 14, 1, 0, 17 + 3 * k, 4 + (k == 1), k * 7 + 1);
    c.SetClip(left);
    DrawFlame(c, left.left + 21, left.top + 14, -1, 0, 17 + 3 * k, 4 + (k == 1), k * 7 + 2);
  }
  for (int k = 0; k < 4; ++k) {
    const LayoutRect& r = kMyMainLayout[22 + k];
    c.SetClip(r);
    // Odd frames are longer and thinner: the lengths run 17, 22, 19, 24.
    DrawFlame(c, r.left + 14, r.top + 5, 0, 1, 17 + (k % 2) * 4 + k, 5.5 - (k % 2), k * 5 + 3);
  }
  for (int k = 0; k < 3; ++k) {
    const LayoutRect& r = kMyMainLayout[26 + k];
    c.SetClip(r);
    DrawFlame(c, r.left + 14, r.top + 5, 0, 1, 38 + 4 * k, 7 - (k == 1), k * 11 + 4);
  }
  // The canvas belongs to the caller, so the last flame's clip must not outlive this call.
  c.ResetClip();
}

void BuildSheet_my_main(const Context& ctx) {
  Canvas c;
  DrawMyMainSheet(c);
  SaveSheet(ctx, "my_main.ord", c);
}

}  // namespace mkdata
