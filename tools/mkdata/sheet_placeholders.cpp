// Stand-ins for sheets not drawn yet, so the game runs meanwhile. Each goes
// when its real sheet lands.
#include <cstdint>
#include <vector>

#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

void BuildSheet_kabe(const Context& ctx) { SavePlaceholderSheet(ctx, "kabe.ord", kBrown); }
void BuildSheet_char1(const Context& ctx) { SavePlaceholderSheet(ctx, "char1.ord", kGreen); }
void BuildSheet_char2(const Context& ctx) { SavePlaceholderSheet(ctx, "char2.ord", kMoss); }
void BuildSheet_bg1(const Context& ctx) { SavePlaceholderSheet(ctx, "bg1.ord", kNavy); }
void BuildSheet_bg2(const Context& ctx) { SavePlaceholderSheet(ctx, "bg2.ord", kNavy); }
void BuildSheet_bg3(const Context& ctx) { SavePlaceholderSheet(ctx, "bg3.ord", kNavy); }
void BuildSheet_boss1m(const Context& ctx) { SavePlaceholderSheet(ctx, "boss1m.ord", kRed); }
void BuildSheet_boss1lr1(const Context& ctx) { SavePlaceholderSheet(ctx, "boss1lr1.ord", kRed); }
void BuildSheet_boss1lr2(const Context& ctx) { SavePlaceholderSheet(ctx, "boss1lr2.ord", kRed); }
void BuildSheet_boss2a(const Context& ctx) { SavePlaceholderSheet(ctx, "boss2a.ord", kPurple); }
void BuildSheet_boss2b(const Context& ctx) { SavePlaceholderSheet(ctx, "boss2b.ord", kPurple); }
void BuildSheet_boss2l(const Context& ctx) { SavePlaceholderSheet(ctx, "boss2l.ord", kPurple); }
void BuildSheet_boss3a(const Context& ctx) { SavePlaceholderSheet(ctx, "boss3a.ord", kPink); }
void BuildSheet_boss3b(const Context& ctx) { SavePlaceholderSheet(ctx, "boss3b.ord", kPink); }
void BuildSheet_boss3c(const Context& ctx) { SavePlaceholderSheet(ctx, "boss3c.ord", kPink); }
void BuildSheet_boss3d(const Context& ctx) { SavePlaceholderSheet(ctx, "boss3d.ord", kPink); }

// Empty maps whose sums (all 0) match an all-zero "zubst.dat".
void BuildMaps(const Context& ctx) {
  const std::vector<uint8_t> empty(40001, 0);
  for (const char* name : {"map_ren.map", "map01.map", "map02.map", "map03.map", "map04.map"})
    WriteOut(ctx, name, empty);
  WriteOut(ctx, "zubst.dat", std::vector<uint8_t>(44, 0));
}

}  // namespace mkdata
