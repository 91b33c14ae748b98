/*
 * Runs the art build as one fixed sequence: the palette first, then the sheets, and the maps last.
 * The builders all get the same Context and return nothing to this code. No exception is caught
 * here, so one that a builder lets out stops the run before the later ones start.
 */
#include "tools/mkdata/palette.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

void BuildArt(const Context& ctx) {
  BuildPalette(ctx);

  BuildSheet_font(ctx);
  BuildSheet_title(ctx);
  BuildSheet_title2(ctx);
  BuildSheet_help1j(ctx);
  BuildSheet_help2j(ctx);
  BuildSheet_help3j(ctx);
  BuildSheet_yokoku(ctx);
  BuildSheet_my1(ctx);
  BuildSheet_my2(ctx);
  BuildSheet_my3(ctx);
  BuildSheet_my_main(ctx);
  BuildSheet_ball(ctx);
  BuildSheet_keiki(ctx);
  BuildSheet_keiki_r(ctx);
  BuildSheet_keiki2(ctx);
  BuildSheet_keiki3(ctx);
  BuildSheet_keiki4(ctx);
  BuildSheet_a_bak(ctx);

  BuildSheet_kabe(ctx);
  BuildSheet_char1(ctx);
  BuildSheet_char2(ctx);
  BuildSheet_bg1(ctx);
  BuildSheet_bg2(ctx);
  BuildSheet_bg3(ctx);
  BuildSheet_boss1m(ctx);
  BuildSheet_boss1lr1(ctx);
  BuildSheet_boss1lr2(ctx);
  BuildSheet_boss2a(ctx);
  BuildSheet_boss2b(ctx);
  BuildSheet_boss2l(ctx);
  BuildSheet_boss3a(ctx);
  BuildSheet_boss3b(ctx);
  BuildSheet_boss3c(ctx);
  BuildSheet_boss3d(ctx);

  BuildMaps(ctx);
}

}  // namespace mkdata
