// One builder per data file of the play field. Each writes its file(s) into
// ctx.out; BuildArt (art.cpp) calls them all.
#pragma once
#include "tools/mkdata/mkdata.h"

namespace mkdata {

// Font, title and help pictures, launch frames, ship/ball/display sheets.
void BuildSheet_font(const Context& ctx);
void BuildSheet_title(const Context& ctx);
void BuildSheet_title2(const Context& ctx);
void BuildSheet_help1j(const Context& ctx);
void BuildSheet_help2j(const Context& ctx);
void BuildSheet_help3j(const Context& ctx);
void BuildSheet_yokoku(const Context& ctx);
void BuildSheet_my1(const Context& ctx);
void BuildSheet_my2(const Context& ctx);
void BuildSheet_my3(const Context& ctx);
void BuildSheet_my_main(const Context& ctx);
void BuildSheet_ball(const Context& ctx);
void BuildSheet_keiki(const Context& ctx);
void BuildSheet_keiki_r(const Context& ctx);
void BuildSheet_keiki2(const Context& ctx);
void BuildSheet_keiki3(const Context& ctx);
void BuildSheet_keiki4(const Context& ctx);
void BuildSheet_a_bak(const Context& ctx);

// Walls and bricks, characters, backdrops and the bosses.
void BuildSheet_kabe(const Context& ctx);
void BuildSheet_char1(const Context& ctx);
void BuildSheet_char2(const Context& ctx);
void BuildSheet_bg1(const Context& ctx);
void BuildSheet_bg2(const Context& ctx);
void BuildSheet_bg3(const Context& ctx);
void BuildSheet_boss1m(const Context& ctx);
void BuildSheet_boss1lr1(const Context& ctx);
void BuildSheet_boss1lr2(const Context& ctx);
void BuildSheet_boss2a(const Context& ctx);
void BuildSheet_boss2b(const Context& ctx);
void BuildSheet_boss2l(const Context& ctx);
void BuildSheet_boss3a(const Context& ctx);
void BuildSheet_boss3b(const Context& ctx);
void BuildSheet_boss3c(const Context& ctx);
void BuildSheet_boss3d(const Context& ctx);

// The five stage maps and "zubst.dat", their byte sums.
void BuildMaps(const Context& ctx);

}  // namespace mkdata
