// The stage display sheets: "keiki.ord" (stage 1), "keiki_r.ord" (practice),
// "keiki2.ord" to "keiki4.ord". They share one layout; each stage gives its
// walls, blocks and ornaments its own metal and glow colours.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/layout_keiki.h"
#include "tools/mkdata/model3d.h"
#include "tools/mkdata/sheet_keiki_parts.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

namespace {

// Paints a whole stage sheet in code, piece by piece, at rectangles looked up by name in the
// shared layout. Most shapes are built as a mask on a scratch canvas, shaded into the sheet by
// Emboss, detailed with lamps and lines, and outlined last. DrawKeikiSheet runs the pieces in
// order on one canvas; the theme's ramps colour the scenery and parts of the left panel, while the
// other display parts and the capsules look the same under each theme. The public builders pick a
// theme by index and save the result under the theme's file name.
constexpr double kPi = 3.14159265358979323846;

// Names are compared in full, so the strings passed in this file must match the layout table to
// the letter. A miss throws and no sheet is saved with a piece absent.
const LayoutRect& Rect(const char* name) {
  for (const auto& r : kKeikiLayout)
    if (std::string(r.name) == name) return r;
  throw std::runtime_error(std::string("no keiki rectangle ") + name);
}

// The right and bottom edges are inclusive, hence the + 1: left 0 and right 9 give 5.0, the border
// between the fifth and sixth pixel.
double CentreX(const LayoutRect& r) { return (r.left + r.right + 1) / 2.0; }
double CentreY(const LayoutRect& r) { return (r.top + r.bottom + 1) / 2.0; }

// Dithered shade of a ramp for light 0..1 over shades lo..hi.
uint8_t Lit(const Ramp& ramp, int lo, int hi, double light, int x, int y) {
  // Clamping lets callers pass light outside 0..1, which the gauge and pill formulas could
  // otherwise turn into shades outside lo..hi.
  const double t = std::clamp(light, 0.0, 1.0) * (hi - lo);
  const int base = static_cast<int>(std::floor(t));
  // The fraction left over decides how many pixels of the 4 by 4 pattern get the next shade up.
  // With lo 2, hi 13 and light 0.5, t is 5.5 and 0.5 * 16 = 8 beats thresholds 0 to 7, so half the
  // pixels get shade 8 and half 7. At full light the fraction is 0 and min keeps the result at hi.
  return ramp.At(std::min(hi, lo + base + ((t - base) * 16 > Bayer4(x, y) + 0.5 ? 1 : 0)));
}

// ---------------------------------------------------------------- scenery

// A wall piece: a riveted column that tiles every 128 rows (the side walls
// stack pieces 128 pixels apart), with a glowing channel down its middle.
void DrawWall(Canvas& c, const KeikiTheme& t) {
  const LayoutRect& r = Rect("kinds 4, 6, 11 wall piece");
  const int ox = r.left + 32;  // the piece's x origin
  for (int y = r.top; y <= r.bottom; ++y) {
    // A tile of 128 rows holds two plates of 64. Whatever depends on seg therefore repeats twice
    // per tile and meets itself where two pieces are stacked.
    const int ly = (y - r.top) % 128, seg = ly % 64;
    for (int x = r.left; x <= r.right; ++x) {
      const int dx = x - ox;
      uint8_t col = 0;
      if (dx >= -20 && dx <= 26) {
        // Column face: light from the left, a bevel at both edges.
        const double u = (dx + 20) / 46.0;
        // Light falls from 0.75 at the left edge to 0.40 at the right. The tests below overwrite
        // it in turn, and the seam rows come last so that the groove between plates cuts across
        // both bevels.
        double light = 0.75 - 0.35 * u;
        if (dx <= -18) light = 1.0;
        if (dx >= 24) light = 0.1;
        if (seg == 0) light = 0.05;
        if (seg == 1) light = 0.95;
        col = Lit(t.metal, 2, 13, light, x, y);
        // The channel with its glow.
        if (dx >= -4 && dx <= 8 && seg > 3 && seg < 61) {
          if (dx == -4 || dx == 8) col = t.metal.At(1);
          else {
            // The wave repeats every 32 rows, four times in a tile, so the glow runs on without a
            // jump from one stacked piece to the next.
            const double pulse = 0.5 + 0.5 * std::sin((ly + dx * 0.0) * 2 * kPi / 32);
            // At the crest the centre column dx 2 gets 6 + 6 = 12, and the columns five away lose
            // 5 / 2 = 2, giving 10. In the trough the range is 6 down to 4; dithering may add 1.
            const int k = 6 + static_cast<int>(pulse * 6) - std::abs(dx - 2) / 2;
            col = t.glow.At(k + (Bayer4(x, y) > 9 ? 1 : 0));
          }
        }
        // Rivets.
        for (int rx : {-13, 18})
          for (int ry : {9, 55}) {
            const int ddx = dx - rx, ddy = seg - ry;
            // A squared distance of at most 5 makes a small disc. Its upper left half is light and
            // the rest dark, matching the light on the column face. The rivets stand clear of the
            // channel, so neither overwrites the other.
            if (ddx * ddx + ddy * ddy <= 5) col = (ddx + ddy < 0) ? t.metal.At(14) : t.metal.At(4);
          }
      } else if ((dx >= -30 && dx < -20) || (dx > 26 && dx <= 33)) {
        // Side ribs on the middle of each plate.
        const int reach = dx < 0 ? -20 - dx : dx - 26;
        // reach counts pixels out from the column, and both ends of the rib close in by that much.
        // At reach 1 it covers rows 19 to 45, at reach 10 rows 28 to 36, so the rib tapers
        // outward.
        if (seg >= 18 + reach && seg <= 46 - reach) {
          double light = dx < 0 ? 0.8 : 0.3;
          if (seg == 18 + reach) light = 1.0;
          if (seg == 46 - reach) light = 0.05;
          col = Lit(t.metal, 2, 12, light, x, y);
        }
      }
      // Colour 0 is the empty pixel. Skipping it leaves the ground around the column untouched,
      // and the outline pass needs that bare edge to find the silhouette.
      if (col != 0) c.Set(x, y, col);
    }
  }
  c.OutlineSprites(r.left, r.top, r.right, r.bottom, kInkBlack);
}

// A girder lying across: bevelled top and bottom flanges with a truss
// between them.
void DrawWallBar(Canvas& c, const KeikiTheme& t) {
  const LayoutRect& r = Rect("kind 12 wall bar");
  const int cx = r.left + 63, cy = r.top + 30;
  // The mask marks the solid parts with 1 and uses sheet coordinates, so Emboss can shade it
  // straight into place. Four overlapping bars form one frame, and its corners show no joints.
  Canvas mask;
  mask.FillRect(cx - 62, cy - 26, cx + 62, cy - 16, 1);
  mask.FillRect(cx - 62, cy + 16, cx + 62, cy + 26, 1);
  mask.FillRect(cx - 62, cy - 26, cx - 52, cy + 26, 1);
  mask.FillRect(cx + 52, cy - 26, cx + 62, cy + 26, 1);
  Emboss(c, mask, r, t.metal, 2, 14, 3.5);
  // Recess with a lattice of struts.
  c.FillRect(cx - 51, cy - 15, cx + 51, cy + 15, t.metal.At(1));
  // k takes -51, -34, -17, 0, 17 and 34. The last strut ends at 34 + 16 = 50, just inside the
  // recess edge at 51.
  for (int k = -51; k <= 35; k += 17) {
    c.ThickLine(cx + k, cy + 14, cx + k + 16, cy - 14, 3, t.metal.At(7));
    c.Line(cx + k, cy + 13, cx + k + 15, cy - 14, t.metal.At(10));
  }
  // The glowing rail goes on after the struts so that it passes in front of them.
  c.FillRect(cx - 51, cy - 2, cx + 51, cy + 1, t.glow.At(8));
  c.FillRect(cx - 51, cy - 1, cx + 51, cy, t.glow.At(12));
  for (int k : {-57, 57})
    for (int j : {-21, 21}) c.FillCircle(cx + k, cy + j, 2, t.metal.At(13));
  c.OutlineSprites(r, kInkBlack);
}

// The solid block: a plated body with side lugs and a glowing centre.
void DrawBlock(Canvas& c, const KeikiTheme& t) {
  const LayoutRect& r = Rect("kinds 13, 14, 16 block");
  const int cx = r.left + 35, cy = r.top + 32;
  Canvas mask;
  // The body and the lugs share one mask, so they are shaded as a single piece and the bevel
  // follows their joint outline.
  mask.FillRect(cx - 24, cy - 27, cx + 24, cy + 31, 1);
  mask.FillRect(cx - 34, cy - 9, cx + 34, cy + 9, 1);
  Emboss(c, mask, r, t.metal, 2, 14, 5, t.metal.At(15));
  // Centre plate.
  Canvas plate;
  // The plate has its own mask, because in the body's mask it would have no edge to bevel and
  // could not take the accent ramp.
  plate.FillPolygon({{cx, cy - 15}, {cx + 15, cy}, {cx, cy + 15}, {cx - 15, cy}}, 1);
  Emboss(c, plate, r, t.accent, 3, 14, 3);
  c.FillCircle(cx, cy, 4, t.glow.At(12));
  c.FillCircle(cx - 1, cy - 1, 1, kWhite);
  // The body runs from cy - 27 to cy + 31, so its middle is cy + 2. Offsets -21 and 25 lie 23
  // either side of that and keep the bolts even.
  for (int k : {-18, 18})
    for (int j : {-21, 25}) c.FillCircle(cx + k, cy + j, 1, t.metal.At(4));
  c.OutlineSprites(r, kInkBlack);
}

// Small block A: its body covers the cells the game marks for it.
void DrawSmallBlockA(Canvas& c, const KeikiTheme& t, const LayoutRect& clip) {
  // These are absolute sheet positions, not offsets from clip, because the stage 2 ornament draws
  // the same block as its head. Moving the block here moves that head as well, while the mast and
  // antennas keep their own numbers. clip is used by the Emboss step alone.
  Canvas mask;
  mask.FillRect(255, 88, 284, 114, 1);
  Emboss(c, mask, clip, t.metal, 2, 14, 4, t.metal.At(15));
  c.FillRect(263, 97, 276, 105, t.metal.At(2));
  c.FillRect(265, 99, 274, 103, t.glow.At(11));
  c.Line(265, 101, 274, 101, t.glow.At(14));
}

void DrawSmallBlocks(Canvas& c, const KeikiTheme& t) {
  const LayoutRect& a = Rect("kind 15 small block A");
  DrawSmallBlockA(c, t, a);
  c.OutlineSprites(a, kInkBlack);

  // B: an octagonal armour plate.
  const LayoutRect& b = Rect("kind 18 small block B");
  {
    const double cx = b.left + 27.5, cy = b.top + 27.5;
    std::vector<Point> oct;
    for (int k = 0; k < 8; ++k) {
      // Starting at 22.5 degrees puts the corners either side of the axes, so the octagon has flat
      // sides at the top, bottom, left and right.
      const double a2 = kPi / 8 + k * kPi / 4;
      oct.push_back({static_cast<int>(std::lround(cx + 22 * std::cos(a2))),
                     static_cast<int>(std::lround(cy + 22 * std::sin(a2)))});
    }
    Canvas mask;
    mask.FillPolygon(oct, 1);
    Emboss(c, mask, b, t.metal, 2, 14, 5, t.metal.At(15));
    Canvas inner;
    // A second mask gives the round boss its own bevel on top of the plate already shaded.
    inner.FillCircle(static_cast<int>(cx), static_cast<int>(cy), 9, 1);
    Emboss(c, inner, b, t.accent, 4, 14, 3);
    c.OutlineSprites(b, kInkBlack);
  }
  // C: a domed reactor housing.
  const LayoutRect& cc = Rect("kind 19 small block C");
  {
    const double cx = cc.left + 27.5, cy = cc.top + 27.5;
    Canvas mask;
    mask.FillCircle(static_cast<int>(cx), static_cast<int>(cy), 23, 1);
    Emboss(c, mask, cc, t.metal, 2, 13, 4);
    c.ShadedSphere(cx, cy, 14, t.glow, 3, 14, kWhite);
    for (int k = 0; k < 4; ++k) {
      const double a2 = kPi / 4 + k * kPi / 2;
      // The studs sit on the diagonals 19 pixels out. With a radius of 2 they cover 17 to 21,
      // between the dome's edge at 14 and the housing's at 23.
      c.FillCircle(static_cast<int>(cx + 19 * std::cos(a2)), static_cast<int>(cy + 19 * std::sin(a2)), 2,
                   t.metal.At(14));
    }
    c.OutlineSprites(cc, kInkBlack);
  }
}

// Kind 5: a piece of drifting space junk, a broken satellite.
void DrawBackdropPiece(Canvas& c, const KeikiTheme& t) {
  const LayoutRect& r = Rect("kind 5 backdrop piece");
  Mesh m;
  const int body = m.AddMaterial({t.metal, 3, 14, kWhite, 0});
  const int panel = m.AddMaterial({kBlue, 2, 11, kIce.At(6), 0});
  const int frame = m.AddMaterial({kGrey, 3, 12, 0, 0});
  const int lamp = m.AddMaterial({kRed, 0, 0, 0, kRed.At(14)});
  m.AddCylinderY({0, 0, 0}, 9, -14, 14, 8, body, frame, body, 0.85);
  m.AddBox({-3, 14, -3}, {3, 20, 3}, frame);
  m.AddBox({-1, 20, -1}, {1, 22, 1}, lamp);
  // The left panel is 23 units long and the right one 19, so the satellite already looks damaged
  // before the pixels at its right end are removed.
  m.AddBox({-34, -6, -1}, {-11, 6, 1}, panel);
  m.AddBox({11, -6, -1}, {30, 6, 1}, panel);
  m.AddBox({-11, -1, -1}, {-9, 1, 1}, frame);
  m.AddBox({9, -1, -1}, {11, 1, 1}, frame);
  Pose p;
  p.yaw = 28, p.pitch = -35, p.roll = 20;
  p.cx = r.left + 40, p.cy = r.top + 38;
  // The mesh is rendered before the damage is cut, because the cut works on finished sheet pixels
  // and not on the model.
  RenderMesh(c, m, p, r);
  // The broken end of the right panel.
  for (int k = 0; k < 5; ++k) c.Set(r.left + 64 + k, r.top + 20 + (k * 3) % 5, 0);
  // The pixels just cleared lie 0, 3, 1, 4 and 2 rows down, a ragged line. Outlining after the cut
  // lets the ink follow the broken edge.
  c.OutlineSprites(r, kInkBlack);
}

// Kind 17 (stage 2 only): a beacon mast whose head is the small block.
void DrawStage2Ornament(Canvas& c, const KeikiTheme& t) {
  const LayoutRect& r = kKeikiStage2Ornament;
  // The clip is canvas state, so it confines the mast drawing to the ornament's cell until
  // ResetClip. DrawSmallBlockA then gets the same rectangle as an argument.
  c.SetClip(r);
  Canvas mast;
  // The mast starts at row 115, right below the head's last row 114, so the two parts join without
  // a gap or an overlap.
  mast.FillRect(266, 115, 274, 140, 1);
  mast.FillPolygon({{256, 151}, {260, 140}, {280, 140}, {284, 151}}, 1);
  Emboss(c, mast, r, t.metal, 2, 13, 3);
  for (int y = 119; y < 139; y += 5) c.Line(266, y, 274, y, t.metal.At(3));
  c.FillCircle(270, 145, 2, kRed.At(14));
  c.ResetClip();
  DrawSmallBlockA(c, t, r);
  // Antennas off the head.
  c.Line(255, 88, 249, 79, t.metal.At(12));
  c.FillCircle(249, 79, 1, t.glow.At(14));
  c.Line(284, 88, 292, 80, t.metal.At(12));
  c.FillCircle(292, 80, 1, t.glow.At(14));
  // One outline around head, mast and antennas together makes them read as a single figure.
  c.OutlineSprites(r, kInkBlack);
}

// ----------------------------------------------------------- capsules etc.

// A horizontal pill with metal ends and a coloured middle band.
void DrawPill(Canvas& c, double x0, double x1, double cy, double rad, const Ramp& band,
              double band_half, int bright, int seed) {
  const double mid = (x0 + x1) / 2;
  // The scan box is one pixel larger than the pill on each side, so rounding the bounds to whole
  // pixels cannot cut off its rim.
  for (int y = static_cast<int>(cy - rad) - 1; y <= static_cast<int>(cy + rad) + 1; ++y)
    for (int x = static_cast<int>(x0) - 1; x <= static_cast<int>(x1) + 1; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // This is the nearest point on the pill's axis. For a pill from cx - 32 to cx + 32 with
      // radius 15 the axis runs from cx - 17 to cx + 17: between those nx is 0 and the shape is a
      // cylinder, beyond them it rounds off as half a ball. The length must be at least twice the
      // radius, or the clamp bounds would cross.
      const double sx = std::clamp(px, x0 + rad, x1 - rad);
      const double nx = (px - sx) / rad, ny = (py - cy) / rad;
      const double d2 = nx * nx + ny * ny;
      if (d2 > 1) continue;
      // Inside the pill d2 is at most 1, so the root is real and completes a unit surface normal.
      const double nz = std::sqrt(1 - d2);
      // The weights are close to a unit vector pointing up, left and toward the viewer. Surfaces
      // turned away give a negative sum and are held at 0.
      const double light = std::max(0.0, -0.45 * nx - 0.6 * ny + 0.66 * nz);
      const bool in_band = std::abs(px - mid) < band_half;
      // bright lifts the dark end by its full value and the light end by half: with 2 the band
      // uses shades 4 to 14 instead of 2 to 13.
      uint8_t col = in_band ? Lit(band, 2 + bright, 13 + bright / 2, light, x, y)
                            : Lit(kSteel, 2, 14, light, x, y);
      if (std::abs(std::abs(px - mid) - band_half) < 0.9) col = kSteel.At(2);
      // A glint that moves between the two frames.
      const double gx = px - (mid - 12 + seed * 14), gy = py - (cy - rad * 0.55);
      // seed shifts the glint by 14 pixels, from mid - 12 to mid + 2. Weighting gx by 0.2
      // stretches it to about 3.3 pixels either side but only 1.5 up and down.
      if (gx * gx * 0.2 + gy * gy < 2.2) col = kWhite;
      c.Set(x, y, col);
    }
}

void DrawSymbol(Canvas& c, double cx, double cy, double size, int kind, uint8_t ink, uint8_t core) {
  const int x = static_cast<int>(std::lround(cx)), y = static_cast<int>(std::lround(cy));
  const int s = static_cast<int>(std::lround(size));
  // An unlisted kind falls to the default and draws nothing, so a new weapon needs a case here as
  // well as a ramp in WeaponRamp.
  switch (kind) {
    case 81:  // rings
      c.Circle(x, y, s, ink);
      c.Circle(x, y, s - 1, core);
      c.Circle(x, y, s / 2, ink);
      c.FillCircle(x, y, 1, core);
      break;
    case 82:  // bursts
      for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4;
        // Odd rays stop at 0.6 of the length, which makes a star of four long and four short
        // points.
        const double l = k % 2 == 0 ? s : s * 0.6;
        c.ThickLine(x, y, x + static_cast<int>(std::lround(l * std::cos(a))),
                    y + static_cast<int>(std::lround(l * std::sin(a))), 2, ink);
      }
      c.FillCircle(x, y, std::max(1, s / 3), core);
      break;
    case 84:  // auras
      // Two flat ellipses at right angles suggest crossing orbits; the core and two dots are laid
      // over them so that they stay visible.
      c.Ellipse(x, y, s, s * 0.45, ink);
      c.Ellipse(x, y, s * 0.45, s, ink);
      c.FillCircle(x, y, std::max(1, s / 3), core);
      c.FillCircle(x + s, y, 1, core);
      c.FillCircle(x, y - s, 1, core);
      break;
    default:
      break;
  }
}

const Ramp& WeaponRamp(int kind) {
  // A kind other than 81 or 82 gets the green ramp, including one that DrawSymbol does not know.
  return kind == 81 ? kCyan : kind == 82 ? kOrange : kGreen;
}

void DrawWeaponCapsules(Canvas& c) {
  const char* names[3][2] = {{"kind 81 ring capsule 1", "kind 81 ring capsule 2"},
                             {"kind 82 burst capsule 1", "kind 82 burst capsule 2"},
                             {"kind 84 aura capsule 1", "kind 84 aura capsule 2"}};
  // The kinds stand in the same order as the rows of names, since one index k reads both.
  const int kinds[3] = {81, 82, 84};
  for (int k = 0; k < 3; ++k)
    for (int f = 0; f < 2; ++f) {
      const LayoutRect& r = Rect(names[k][f]);
      // Keeps the pill and symbol out of neighbouring cells. The reset at the end of the pass
      // matters just as much, as a clip left in place would cut off later pieces elsewhere on the
      // sheet.
      c.SetClip(r);
      const double cx = r.left + 36, cy = r.top + 24.5;
      DrawPill(c, cx - 32, cx + 32, cy, 15, WeaponRamp(kinds[k]), 15, f * 2, f);
      c.FillCircle(static_cast<int>(cx), static_cast<int>(cy), 10, kSteel.At(1));
      // The face is one pixel smaller than the dark disc beneath it, which leaves a thin rim.
      // Frame 1 lights the face in the weapon's colour, so the two frames alternate between dim
      // and lit.
      c.FillCircle(static_cast<int>(cx), static_cast<int>(cy), 9, f ? WeaponRamp(kinds[k]).At(4) : kNavy.At(3));
      DrawSymbol(c, cx, cy, 7, kinds[k], WeaponRamp(kinds[k]).At(f ? 15 : 12), kWhite);
      c.OutlineSprites(r, kInkBlack);
      c.ResetClip();
    }
}

void DrawOtherCapsules(Canvas& c) {
  // Extra ball: a glass bulb with a ball inside, capped top and bottom.
  {
    const LayoutRect& r = Rect("kind 83 ball capsule");
    c.SetClip(r);
    const double cx = r.left + 22.5, cy = r.top + 24;
    c.ShadedSphere(cx, cy, 18, kBlue, 1, 9, 0);
    // The inner ball is drawn over the bulb, and the glint after it then lies on the glass in
    // front of both.
    c.ShadedSphere(cx, cy, 9, kSteel, 3, 15, kWhite);
    for (int k = 0; k < 3; ++k) c.Set(static_cast<int>(cx) - 10 + k, static_cast<int>(cy) - 12 + k, kIce.At(8));
    Canvas caps;
    caps.FillRect(static_cast<int>(cx) - 13, r.top + 3, static_cast<int>(cx) + 13, r.top + 8, 1);
    caps.FillRect(static_cast<int>(cx) - 13, r.top + 40, static_cast<int>(cx) + 13, r.top + 45, 1);
    Emboss(c, caps, r, kYellow, 3, 14, 2);
    c.PixelText(static_cast<int>(cx) - 9, r.top + 48, "1UP", kYellow.At(13));
    c.OutlineSprites(r, kInkBlack);
    c.ResetClip();
  }
  // Helper pods: a pill carrying two pod silhouettes.
  {
    const LayoutRect& r = Rect("kind 85 pod capsule");
    c.SetClip(r);
    const double cx = r.left + 33, cy = r.top + 23.5;
    DrawPill(c, cx - 30, cx + 30, cy, 15, kPurple, 20, 0, 0);
    for (int s : {-1, 1}) {
      c.ShadedEllipse(cx + s * 9, cy, 6, 5, kSteel, 4, 15, kWhite);
      // s mirrors the pods about the middle: the bodies stand at cx - 9 and cx + 9, and the red
      // lenses 2 pixels further in, at cx - 7 and cx + 7.
      c.FillCircle(static_cast<int>(cx + s * 9 - s * 2), static_cast<int>(cy), 1, kRed.At(14));
    }
    c.OutlineSprites(r, kInkBlack);
    c.ResetClip();
  }
  // Power ball: a charged orb crossed by a lightning bolt.
  {
    const LayoutRect& r = Rect("kind 86 power-ball capsule");
    c.SetClip(r);
    const double cx = r.left + 25, cy = r.top + 23.5;
    c.ShadedSphere(cx, cy, 20, kYellow, 3, 14, kWhite);
    Canvas bolt;
    const int x = static_cast<int>(cx), y = static_cast<int>(cy);
    bolt.FillPolygon({{x + 3, y - 15}, {x - 7, y + 2}, {x - 1, y + 2}, {x - 4, y + 15},
                      {x + 7, y - 3}, {x + 1, y - 3}}, 1);
    Emboss(c, bolt, r, kRed, 5, 14, 2);
    c.OutlineSprites(r, kInkBlack);
    c.ResetClip();
  }
}

// The bonus letters: a faceted gem with the letter raised on it.
void DrawLetterGem(Canvas& c, const LayoutRect& r, const char* letter, const Ramp& ramp, double size) {
  c.SetClip(r);
  const double cx = r.left + 28.5, cy = r.top + 32.5;
  std::vector<Point> hex;
  for (int k = 0; k < 6; ++k) {
    // Starting at 30 degrees puts corners straight above and below the centre, at 90 and 270
    // degrees, so the gem stands on a point. The radii of 27 and 30 make it slightly taller than
    // wide.
    const double a = kPi / 6 + k * kPi / 3;
    hex.push_back({static_cast<int>(std::lround(cx + 27 * std::cos(a))),
                   static_cast<int>(std::lround(cy + 30 * std::sin(a)))});
  }
  Canvas gem;
  gem.FillPolygon(hex, 1);
  Emboss(c, gem, r, ramp, 2, 13, 6, kWhite);
  Canvas glyph;
  const int w = Canvas::TextWidth(letter, size);
  // The measured width centres the letter across the gem. Up and down it is an estimate from the
  // font size: 40 * 0.55 starts the text 22 pixels above the centre.
  glyph.Text(static_cast<int>(cx) - w / 2, static_cast<int>(cy - size * 0.55), letter, size, 1, 100);
  // A dark rim under the letter makes it read at a glance.
  for (int y = r.top; y <= r.bottom; ++y)
    for (int x = r.left; x <= r.right; ++x)
      if (glyph.Get(x, y) == 0 && (glyph.Get(x + 1, y + 1) || glyph.Get(x + 1, y) || glyph.Get(x, y + 1)))
        c.Set(x + 1, y + 1, ramp.At(1));
  // The letter is shaded after the dark pixels are set, so whatever part of the rim falls inside
  // the glyph is covered and just the outer edge remains.
  Emboss(c, glyph, r, kYellow, 6, 15, 2.5, kWhite);
  c.OutlineSprites(r, kInkBlack);
  c.ResetClip();
}

void DrawLetters(Canvas& c) {
  DrawLetterGem(c, Rect("kind 91 letter A"), "A", kRed, 40);
  DrawLetterGem(c, Rect("kind 92 letter B"), "B", kGreen, 40);
  DrawLetterGem(c, Rect("kind 93 letter C"), "C", kBlue, 40);
}

// Helper pods: small drones, their lens toward the ship.
void DrawPods(Canvas& c) {
  for (int side = 0; side < 2; ++side) {
    const LayoutRect& r = Rect(side == 0 ? "kind 95 helper pod, left" : "kind 95 helper pod, right");
    c.SetClip(r);
    const double cx = r.left + 17.5, cy = r.top + 14;
    // The lens is the part that follows this sign; the wings, body and highlight line are drawn
    // alike for both pods.
    const double face = side == 0 ? 1 : -1;  // the left pod looks right
    // The wings are one wide shape whose middle is then covered by the body, leaving a tip showing
    // at each side.
    c.FillPolygon({{static_cast<int>(cx - 15), static_cast<int>(cy + 9)},
                   {static_cast<int>(cx - 9), static_cast<int>(cy - 2)},
                   {static_cast<int>(cx + 9), static_cast<int>(cy - 2)},
                   {static_cast<int>(cx + 15), static_cast<int>(cy + 9)}},
                  kSteel.At(5));
    c.Line(static_cast<int>(cx - 14), static_cast<int>(cy + 8), static_cast<int>(cx - 9),
           static_cast<int>(cy - 1), kSteel.At(11));
    c.ShadedEllipse(cx, cy, 10, 9, kSteel, 4, 15, kWhite);
    c.ShadedSphere(cx + face * 4, cy + 1, 4, kRed, 6, 15, kWhite);
    c.OutlineSprites(r, kInkBlack);
    c.ResetClip();
  }
}

// The missile: a hot warhead, then puffs of its trail cooling to smoke.
void DrawMissiles(Canvas& c) {
  for (int f = 0; f < kMissileFrames; ++f) {
    // The cells are 24 pixels wide on a pitch of 25, so one empty column separates neighbouring
    // frames.
    const int left = f * 25 + 312, top = 107;
    c.SetClip(left, top, left + 23, top + 23);
    const double cx = left + 12, cy = top + 12;
    if (f == 0) {
      DrawGlow(c, cx, cy, 11, {kWhite, kWhite, kSparkYellow, kFire.At(4), kFire.At(3), kFire.At(2), kFire.At(1)});
      c.OutlineSprites(left, top, left + 23, top + 23, kFire.At(0));
    } else {
      // The puff shrinks by 1.5 a frame: 8.5 at frame 1, 7 at frame 2. The radius would drop below
      // 0 at frame 7, which limits how far kMissileFrames can grow. Frames from 4 on share the
      // last grey list and differ in size alone.
      const double rad = 10 - f * 1.5;
      std::vector<uint8_t> cols;
      if (f == 1) cols = {kFire.At(4), kFire.At(3), kFire.At(2), kFire.At(1)};
      else if (f == 2) cols = {kFire.At(3), kFire.At(2), kGrey.At(6), kGrey.At(4)};
      else if (f == 3) cols = {kGrey.At(8), kGrey.At(6), kGrey.At(4)};
      else cols = {kGrey.At(6), kGrey.At(4), kGrey.At(3)};
      DrawGlow(c, cx, cy, rad, cols);
    }
    c.ResetClip();
  }
}

// Beam points: a crackling spark (core) and a soft halo (glow); frames
// differ by the spark's angle.
void DrawBeams(Canvas& c) {
  for (int enemy = 0; enemy < 2; ++enemy)
    for (int k = 0; k < kBeamFrames; ++k) {
      // The enemy cells begin 100 pixels to the right, room for four frames of 25. A fifth would
      // start at 387 + 100, on top of the first enemy cell.
      const int left = 387 + k * 25 + enemy * 100;
      const Ramp& ramp = enemy ? kRed : kCyan;
      // Glow.
      c.SetClip(left, 82, left + 23, 105);
      DrawGlow(c, left + 12, 94, 11.5, {ramp.At(12), ramp.At(10), ramp.At(8), 0, ramp.At(5), 0});
      // Core.
      c.SetClip(left, 57, left + 23, 80);
      // The spark turns 45 degrees a frame. The three arms are 120 degrees apart, and the enemy
      // set starts slightly turned so that the two sides do not match.
      const double a0 = k * kPi / 4 + enemy * 0.3;
      for (int arm = 0; arm < 3; ++arm) {
        const double a = a0 + arm * 2 * kPi / 3;
        int px = left + 12, py = 69;
        for (int s = 1; s <= 3; ++s) {
          // Three bits of the hash give 0 to 7, so the bend lies between -0.42 and 0.42 radians.
          // It comes from the frame, arm, step and side, which gives each joint its own kink.
          const double jit = ((Hash(k, arm * 7 + s, enemy) & 7) - 3.5) * 0.12;
          // The joints lie 3.6, 7.2 and 10.8 pixels out, so the arms end just within the 24-pixel
          // cell around its centre at 12.
          const int nx = left + 12 + static_cast<int>(std::lround(s * 3.6 * std::cos(a + jit)));
          const int ny = 69 + static_cast<int>(std::lround(s * 3.6 * std::sin(a + jit)));
          c.ThickLine(px, py, nx, ny, 3, ramp.At(11));
          c.Line(px, py, nx, ny, ramp.At(15));
          // The next stretch starts where this one ended, which turns three separate lines into
          // one jagged arm.
          px = nx, py = ny;
        }
      }
      // The white centre goes on last and hides the point where the three arms meet.
      DrawGlow(c, left + 12, 69, 4.5, {kWhite, kWhite, ramp.At(14)});
      c.ResetClip();
    }
}

// ---------------------------------------------------------------- display

void Recess(Canvas& c, int l, int t, int r, int b, const Ramp& ramp) {
  // Dark lines at the top and left with light ones at the bottom and right make the window look
  // sunk. The light lines lie one pixel outside, so a recess takes up one more column and row than
  // its arguments say.
  c.FillRect(l, t, r, b, kNavy.At(1));
  c.Line(l, t, r, t, ramp.At(1));
  c.Line(l, t, l, b, ramp.At(1));
  c.Line(l, b + 1, r + 1, b + 1, ramp.At(12));
  c.Line(r + 1, t, r + 1, b + 1, ramp.At(12));
}

// The left panel slides in at the start of stage 1; the ball-stock icons,
// recall bars, letter icons, weapon icons, the charge gauge and the ready
// icon are drawn over its windows (screen y = sheet y + 7).
void DrawLeftPanel(Canvas& c, const KeikiTheme& t) {
  // The windows below use fixed sheet positions and do not follow r, whereas the bevel, rail and
  // screws do. Moving the panel in the layout means shifting those numbers too.
  const LayoutRect& r = Rect("left panel");
  const Ramp& m = kSteel;
  // The brushing that follows recolours just those pixels still at face shade 7, so this bevel
  // survives it. Dividing x by 3 gives runs of three pixels the same hash, which makes short level
  // streaks over about an eighth of the face.
  c.BevelBox(r.left, r.top, r.right, r.bottom, m, 7, 12, 3, 6);
  // Brushed face.
  for (int y = r.top + 3; y <= r.bottom - 3; ++y)
    for (int x = r.left + 3; x <= r.right - 3; ++x)
      if (c.Get(x, y) == m.At(7) && (Hash(x / 3, y, 11) & 7) == 0) c.Set(x, y, m.At(8));
  // Accent rail down the right edge.
  c.FillRect(r.right - 5, r.top + 12, r.right - 3, r.bottom - 12, t.accent.At(9));
  c.Line(r.right - 5, r.top + 12, r.right - 5, r.bottom - 12, t.accent.At(13));
  // Letter window (A, B at sheet y 38, C at 58).
  Recess(c, 24, 34, 76, 86, m);
  for (const auto& [x, y, l] : {std::tuple{28, 38, "A"}, std::tuple{52, 38, "B"}, std::tuple{40, 58, "C"}}) {
    // The offsets 8 and 9 match those of the letter inside its icon in DrawIcons, so a collected
    // icon lights up exactly over its dim mark.
    c.PixelText(x + 8, y + 9, l, kNavy.At(7));
  }
  c.PixelText(30, 22, "BONUS", m.At(2));
  // Recall bars (sheet y 98..108).
  c.PixelText(28, 89, "RECALL", m.At(2));
  Recess(c, 23, 96, 75, 109, m);
  // Ball stock window (icons at sheet y 128..208).
  c.PixelText(34, 113, "BALL", m.At(2));
  Recess(c, 24, 121, 80, 211, m);
  // Weapon queue: three sockets (icons at x 17..39, sheet y 280..352).
  c.PixelText(8, 219, "ARMS", m.At(2));
  Recess(c, 14, 228, 42, 356, m);
  // The frames start at rows 279, 304 and 329 and end at 353, one pixel outside the icon area of
  // 280 to 352.
  for (int k = 0; k < 3; ++k) c.FrameRect(16, 279 + 25 * k, 40, 303 + 25 * k, kNavy.At(6));
  // Charge gauge slot (sheet x 50..60, y 252..374) with ticks.
  Recess(c, 48, 248, 62, 376, m);
  // The step of 8 fits the range of 120 exactly, giving 16 ticks with one on the last row, 374.
  for (int y = 254; y <= 374; y += 8) c.Line(49, y, 52, y, kNavy.At(7));
  // Full mark lamp window.
  Recess(c, 64, 221, 90, 270, m);
  c.PixelText(66, 283, "CHG", m.At(2));
  // The lamps take glow shades 4, 7 and 10, brightening downward.
  for (int k = 0; k < 3; ++k) c.FillCircle(76, 300 + k * 14, 3, t.glow.At(4 + k * 3));
  // Ready socket.
  c.PixelText(18, 388, "READY", m.At(2));
  Recess(c, 19, 398, 71, 436, m);
  // Screws.
  for (int y : {r.top + 7, r.bottom - 7})
    for (int x : {r.left + 7, r.right - 12}) {
      // The right-hand screws sit 12 pixels in instead of 7, because the accent rail fills the
      // columns from r.right - 5 to r.right - 3.
      c.FillCircle(x, y, 2, m.At(3));
      c.Set(x - 1, y - 1, m.At(13));
    }
}

// The damage gauge: a bar of lit segments (its lower part stays visible as
// damage grows), its scale and the base it stands on.
void DrawDamageGauge(Canvas& c) {
  // Both bars go through the same geometry and differ in brightness alone, so swapping one for the
  // other makes the gauge flash without moving.
  for (int flash = 0; flash < 2; ++flash) {
    const LayoutRect& r = Rect(flash ? "damage gauge bar, flash" : "damage gauge bar");
    for (int y = r.top; y <= r.bottom; ++y) {
      // Three lit rows and one dark row make a segment.
      const int seg = (y - r.top) % 4;
      const double v = static_cast<double>(y - r.top) / r.Height();  // 0 top, 1 bottom
      // The zones are set by position along the bar, not by damage. On a bar 100 rows high, rows 0
      // to 44 would be green, 45 to 74 yellow and the rest red.
      const Ramp& ramp = v < 0.45 ? kGreen : v < 0.75 ? kYellow : kRed;
      for (int x = r.left; x <= r.right; ++x) {
        const double u = static_cast<double>(x - r.left) / (r.Width() - 1);
        // The brightest column lies at 0.3 of the width; light drops to 0.62 at the left edge and
        // 0.18 at the right, so the bar looks round.
        double light = 0.95 - std::abs(u - 0.3) * 1.1;
        if (seg == 3) {
          c.Set(x, y, ramp.At(2));
          continue;
        }
        // Halving the light and adding 0.5 lifts the dark side most: 0.18 becomes 0.59, while 0.95
        // becomes 0.975.
        if (flash) light = 0.5 + light * 0.5;
        c.Set(x, y, Lit(ramp, 4, flash ? 15 : 13, light, x, y));
      }
    }
    c.FrameRect(r.left, r.top, r.right, r.bottom, kInkBlack);
  }
  const LayoutRect& s = Rect("damage gauge scale");
  c.FillRect(s.left, s.top, s.left + 2, s.bottom, kSteel.At(9));
  c.Line(s.left, s.top, s.left, s.bottom, kSteel.At(13));
  // Counting from the bottom ties tick 0 to the end of the bar that remains visible longest,
  // whatever the height of the scale.
  for (int y = s.bottom; y >= s.top; y -= 8) {
    const int idx = (s.bottom - y) / 8;
    // Ticks 0, 5, 10 and so on are long and bright, the others short.
    const int len = idx % 5 == 0 ? 15 : 8;
    c.FillRect(s.left + 3, y - 1, s.left + 3 + len, y, idx % 5 == 0 ? kSteel.At(14) : kSteel.At(9));
  }
  c.OutlineSprites(s, kInkBlack);
  // The base, its socket under the bar (frame x 20..63).
  const LayoutRect& f = Rect("damage gauge frame");
  c.BevelBox(f.left, f.top + 8, f.right, f.bottom, kSteel, 7, 12, 3, 5);
  // The socket rises 8 pixels above the base plate and overlaps it. Its dark slot, 44 pixels wide,
  // has to line up with the bar that stands in it.
  c.BevelBox(f.left + 16, f.top, f.left + 67, f.top + 16, kSteel, 9, 13, 4, 2);
  c.FillRect(f.left + 20, f.top, f.left + 63, f.top + 5, kNavy.At(1));
  // The dark copy goes first, one pixel right and down, so the bright text over it looks raised.
  c.Text(f.left + 14, f.top + 25, "SHIELD", 15, kSteel.At(2), 120);
  c.Text(f.left + 13, f.top + 24, "SHIELD", 15, kCyan.At(13), 120);
  for (int k = 0; k < 4; ++k) c.FillCircle(f.left + 16 + k * 22, f.top + 48, 2, kGreen.At(8 + k * 2));
}

void DrawIcons(Canvas& c) {
  // Letter icons: small gems.
  const char* letters[3] = {"A", "B", "C"};
  // Red, green and blue for A, B and C repeat the colours of the large gems in DrawLetters, so an
  // icon can be matched to the letter picked up.
  const Ramp* gems[3] = {&kRed, &kGreen, &kBlue};
  const char* icon_names[3] = {"letter icon A", "letter icon B", "letter icon C"};
  for (int k = 0; k < 3; ++k) {
    const LayoutRect& r = Rect(icon_names[k]);
    c.SetClip(r);
    Canvas gem;
    gem.FillPolygon({{r.left + 11, r.top + 1}, {r.right - 1, r.top + 7}, {r.right - 1, r.bottom - 7},
                     {r.left + 11, r.bottom - 1}, {r.left + 1, r.bottom - 7}, {r.left + 1, r.top + 7}},
                    1);
    Emboss(c, gem, r, *gems[k], 3, 13, 3, kWhite);
    // Printing the letter twice in one colour, a pixel apart on the diagonal, thickens its
    // strokes.
    c.PixelText(r.left + 9, r.top + 10, letters[k], kYellow.At(15));
    c.PixelText(r.left + 8, r.top + 9, letters[k], kYellow.At(15));
    c.OutlineSprites(r, kInkBlack);
    c.ResetClip();
  }
  // Weapon icons in the queue: round badges.
  const char* item_names[3] = {"item icon rings", "item icon bursts", "item icon auras"};
  // This order matches item_names and also ready_names further down, which reuses the array.
  const int kinds[3] = {81, 82, 84};
  for (int k = 0; k < 3; ++k) {
    const LayoutRect& r = Rect(item_names[k]);
    c.SetClip(r);
    const double cx = CentreX(r), cy = CentreY(r);
    // The badge stops at shade 9 so that the symbol, drawn in shade 15 of the same ramp, stands
    // out on it.
    c.ShadedSphere(cx, cy, 10.5, WeaponRamp(kinds[k]), 2, 9, 0);
    DrawSymbol(c, cx, cy, 6, kinds[k], WeaponRamp(kinds[k]).At(15), kWhite);
    c.OutlineSprites(r, kInkBlack);
    c.ResetClip();
  }
  // Ready icons: lit plates with the weapon's symbol and READY.
  const char* ready_names[3] = {"ready icon rings", "ready icon bursts", "ready icon auras"};
  for (int k = 0; k < 3; ++k) {
    const LayoutRect& r = Rect(ready_names[k]);
    c.SetClip(r);
    const Ramp& ramp = WeaponRamp(kinds[k]);
    // The plate fills its whole rectangle, which leaves no room for an outline, so none is drawn
    // for the ready icons.
    c.BevelBox(r.left, r.top, r.right, r.bottom, ramp, 4, 12, 2, 4);
    c.FrameRect(r.left + 2, r.top + 2, r.right - 2, r.bottom - 2, ramp.At(9));
    DrawSymbol(c, CentreX(r), r.top + 11, 7, kinds[k], ramp.At(15), kWhite);
    c.PixelText(static_cast<int>(CentreX(r)) - 15, r.bottom - 10, "READY", kWhite);
    c.ResetClip();
  }
  // The full mark: a lit bolt over MAX, shown beside the charge gauge.
  {
    const LayoutRect& r = Rect("charge full mark");
    c.SetClip(r);
    c.BevelBox(r.left, r.top, r.right, r.bottom, kRed, 5, 12, 2, 3);
    Canvas bolt;
    const int x = r.left + 15, y = r.top + 16;
    bolt.FillPolygon({{x + 4, y - 13}, {x - 7, y + 3}, {x - 1, y + 3}, {x - 4, y + 15},
                      {x + 8, y - 2}, {x + 2, y - 2}}, 1);
    Emboss(c, bolt, r, kYellow, 7, 15, 2, kWhite);
    c.PixelText(r.left + 6, r.bottom - 10, "MAX", kWhite);
    c.ResetClip();
  }
}

// "STAGE CLEAR" in raised chrome between two glowing rails.
void DrawStageClearBanner(Canvas& c) {
  const LayoutRect& r = Rect("stage-clear banner");
  c.SetClip(r);
  for (int x = r.left + 4; x <= r.right - 4; ++x) {
    // fade is 1 at the centre and nears 0 at the ends, so both rails are brightest in the middle
    // and die away sideways. The inner line of each rail is 3 shades darker.
    const double fade = 1.0 - std::abs(x - CentreX(r)) / (r.Width() / 2.0);
    const int k = static_cast<int>(fade * 12);
    c.Set(x, r.top + 2, kCyan.At(k));
    c.Set(x, r.top + 3, kCyan.At(k - 3));
    c.Set(x, r.bottom - 2, kCyan.At(k));
    c.Set(x, r.bottom - 3, kCyan.At(k - 3));
  }
  const std::string text = "STAGE CLEAR";
  // The size starts at 40 and drops by 1 until the text leaves 8 pixels free on each side, so a
  // narrower banner rectangle shrinks the lettering instead of cutting it.
  double px = 40;
  while (Canvas::TextWidth(text, px) > r.Width() - 16) px -= 1;
  Canvas mask;
  mask.Text(static_cast<int>(CentreX(r)) - Canvas::TextWidth(text, px) / 2, r.top + 5, text, px, 1, 100);
  const int top = r.top + 6, bottom = r.bottom - 6;
  // The callback picks the colour from the height within the letters as well as from the bevel
  // light, which a single ramp could not do. The brightest edges turn white before the height is
  // looked at.
  EmbossWith(c, mask, r, 2.5, [&](int x, int y, double light) -> uint8_t {
    const double v = static_cast<double>(y - top) / (bottom - top);
    if (light > 0.95) return kWhite;
    // Upper half: at light 0.5 the last two terms cancel, so the shade falls from 8 at the top to
    // 3 at the middle. The pattern takes one shade off some pixels to soften the steps.
    if (v < 0.5) return kIce.At(static_cast<int>(8 - v * 10 + light * 3 - 1.5) + (Bayer4(x, y) > 11 ? -1 : 0));
    // Lower half: it jumps to yellow 13 at the middle and falls to 7 at the bottom. That hard
    // break from dark blue to bright gold is what looks like a horizon in chrome.
    return kYellow.At(static_cast<int>(13 - (v - 0.5) * 12 + light * 3 - 1.5) + (Bayer4(x, y) > 11 ? -1 : 0));
  });
  c.OutlineSprites(r, kInkNavy);
  c.ResetClip();
}

}  // namespace

// Expects an empty canvas, since the pieces write their own pixels and leave the rest as found. It
// saves nothing, which lets the help pages call it and copy sprites from the result.
void DrawKeikiSheet(Canvas& c, const KeikiTheme& t) {
  DrawWall(c, t);
  DrawWallBar(c, t);
  DrawBlock(c, t);
  DrawSmallBlocks(c, t);
  DrawBackdropPiece(c, t);
  // Comes after the small blocks because it paints block A again at the same pixels, then outlines
  // it together with the mast.
  if (t.ornament) DrawStage2Ornament(c, t);
  DrawWeaponCapsules(c);
  DrawOtherCapsules(c);
  DrawLetters(c);
  DrawPods(c);
  DrawMissiles(c);
  DrawBeams(c);
  DrawLeftPanel(c, t);
  DrawDamageGauge(c);
  DrawIcons(c);
  DrawStageClearBanner(c);
}

namespace {

void BuildKeiki(const Context& ctx, const KeikiTheme& t) {
  Canvas c;
  DrawKeikiSheet(c, t);
  SaveSheet(ctx, t.file, c);
}

}  // namespace

// The builders below and the help pages pick entries by position, so the order must stay as it is.
// The three ramps are the metal, accent and glow colours in turn; the final flag adds the
// ornament, set here for "keiki2.ord" alone.
const KeikiTheme kKeikiThemes[5] = {
    {"keiki.ord", kSteel, kBlue, kCyan, false},
    {"keiki_r.ord", kMoss, kGreen, kGreen, false},
    {"keiki2.ord", kBrown, kOrange, kYellow, true},
    {"keiki3.ord", kPurple, kPink, kPink, false},
    {"keiki4.ord", kSand, kRed, kRed, false},
};

void BuildSheet_keiki(const Context& ctx) { BuildKeiki(ctx, kKeikiThemes[0]); }
void BuildSheet_keiki_r(const Context& ctx) { BuildKeiki(ctx, kKeikiThemes[1]); }
void BuildSheet_keiki2(const Context& ctx) { BuildKeiki(ctx, kKeikiThemes[2]); }
void BuildSheet_keiki3(const Context& ctx) { BuildKeiki(ctx, kKeikiThemes[3]); }
void BuildSheet_keiki4(const Context& ctx) { BuildKeiki(ctx, kKeikiThemes[4]); }

}  // namespace mkdata
