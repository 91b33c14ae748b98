// The boss sheets, uploaded into image surfaces 2, 3 and 7 before each boss
// ("boss3d.ord" into surface 2 when the stage-3 boss changes shape).
// Stage 1: the shell frames are the four quarters of boss1lr1 (frames 1-4)
// and boss1lr2 (5-8), 319 x 239 each; their pixels are also the shell's
// collision outline. Stage 3: the open jaw's pixels are its collision mask.
#pragma once
#include "tools/mkdata/layout_cells.h"

namespace mkdata {

// Stage 1.
inline constexpr const char* kBoss1Frame = "stage-1 boss frame";
inline constexpr const char* kBoss1Core = "stage-1 boss core";
inline constexpr const char* kBoss1Hatch = "stage-1 boss hatch: not armed, armed 1, armed 2";
inline constexpr const char* kBoss1Shell = "stage-1 boss shell quarter";

inline constexpr auto kBoss1mCells = [] {
  RectTable<8> t;
  t.Add(kBoss1Frame, 111, 1, 325, 136);
  t.Add(kBoss1Core, 5, 2, 103, 89);
  t.Add(kBoss1Hatch, 4, 98, 106, 142);
  t.Add(kBoss1Hatch, 4, 144, 106, 187);
  t.Add(kBoss1Hatch, 4, 188, 106, 231);
  return t;
}();
inline constexpr auto kBoss1ShellCells = [] {
  RectTable<4> t;
  t.Grid(kBoss1Shell, 4, 2, 319, 239, 0, 0, 320, 240);
  return t;
}();

// Stage 2.
inline constexpr const char* kBoss2PodLeft = "stage-2 boss left pod, pictures 0-14";
inline constexpr const char* kBoss2PodRight = "stage-2 boss right pod, pictures 0-14";
inline constexpr const char* kBoss2Turret = "stage-2 boss turret, pictures 0-3";
inline constexpr const char* kBoss2Core = "stage-2 boss core";
inline constexpr const char* kBoss2Body = "stage-2 boss body, opening pictures 0-7";
inline constexpr const char* kBoss2Charge = "stage-2 boss charge, pictures 0-19";

inline constexpr auto kBoss2aCells = [] {
  RectTable<36> t;
  t.Grid(kBoss2PodLeft, 15, 3, 96, 50, 0, 0, 190, 50);
  t.Grid(kBoss2PodRight, 15, 3, 95, 50, 95, 0, 190, 50);
  t.Grid(kBoss2Turret, 4, 4, 110, 100, 0, 257);
  t.Add(kBoss2Core, 586, 3, 634, 186);
  return t;
}();
inline constexpr auto kBoss2bCells = [] {
  RectTable<8> t;
  t.Grid(kBoss2Body, 8, 4, 160, 230, 0, 0);
  return t;
}();
inline constexpr auto kBoss2lCells = [] {
  RectTable<20> t;
  t.Grid(kBoss2Charge, 20, 8, 80, 100, 0, 0);
  return t;
}();

// Stage 3.
inline constexpr const char* kBoss3Body = "stage-3 boss body (core over closed jaw)";
inline constexpr const char* kBoss3JawOpen = "stage-3 boss jaw, open";
inline constexpr const char* kBoss3JawClosed = "stage-3 boss jaw, closed";
inline constexpr const char* kBoss3Core = "stage-3 boss core";
inline constexpr const char* kBoss3Head = "stage-3 boss head";
inline constexpr const char* kBoss3Sealed = "stage-3 boss sealed head";
inline constexpr const char* kBoss3MorphB = "stage-3 boss transformation, frames 0-14";
inline constexpr const char* kBoss3MorphC = "stage-3 boss transformation, frames 15-26";
inline constexpr const char* kBoss3MorphD = "stage-3 boss transformation, frames 27-34";
inline constexpr const char* kBoss3Final = "stage-3 boss final form";
inline constexpr const char* kBoss3Pylon = "stage-3 boss pylon, frames 0-15";

inline constexpr auto kBoss3aCells = [] {
  RectTable<5> t;
  t.Add(kBoss3Body, 0, 0, 208, 247);
  t.Add(kBoss3JawOpen, 225, 107, 433, 289);
  t.Add(kBoss3JawClosed, 2, 253, 210, 435);
  t.Add(kBoss3Core, 214, 0, 325, 90);
  t.Add(kBoss3Head, 549, 0, 634, 90);
  return t;
}();
// The sealed head is one pixel wider and taller than transformation frame 0
// that it stands on; that column and row stay empty.
inline constexpr auto kBoss3bCells = [] {
  RectTable<16> t;
  t.Add(kBoss3Sealed, 0, 0, 120, 150);
  t.Grid(kBoss3MorphB, 15, 5, 120, 150, 0, 0);
  return t;
}();
inline constexpr auto kBoss3cCells = [] {
  RectTable<12> t;
  t.Grid(kBoss3MorphC, 12, 4, 140, 160, 0, 0);
  return t;
}();
// Frame 7 of the last transformation cells is the final form itself.
inline constexpr auto kBoss3dCells = [] {
  RectTable<25> t;
  t.Grid(kBoss3MorphD, 8, 4, 150, 180, 0, 0);
  t.Add(kBoss3Final, 450, 180, 599, 359);
  t.Grid(kBoss3Pylon, 16, 16, 38, 80, 0, 397);
  return t;
}();

inline constexpr SheetLayout kBossLayouts[] = {
    LayoutOf("boss1m.ord", kBoss1mCells),   LayoutOf("boss1lr1.ord", kBoss1ShellCells),
    LayoutOf("boss1lr2.ord", kBoss1ShellCells), LayoutOf("boss2a.ord", kBoss2aCells),
    LayoutOf("boss2b.ord", kBoss2bCells),   LayoutOf("boss2l.ord", kBoss2lCells),
    LayoutOf("boss3a.ord", kBoss3aCells),   LayoutOf("boss3b.ord", kBoss3bCells),
    LayoutOf("boss3c.ord", kBoss3cCells),   LayoutOf("boss3d.ord", kBoss3dCells),
};

}  // namespace mkdata
