// Stand-ins for the sheets of this kit that are not drawn yet; each goes when
// its real sheet lands.
#include "tools/mkdata/art_kit.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {

void BuildSheet_title(const Context& ctx) { SavePlaceholderSheet(ctx, "title.ord", kBlue); }
void BuildSheet_title2(const Context& ctx) { SavePlaceholderSheet(ctx, "title2.ord", kBlue); }
void BuildSheet_help1j(const Context& ctx) { SavePlaceholderSheet(ctx, "help1j.ord", kCyan); }
void BuildSheet_help2j(const Context& ctx) { SavePlaceholderSheet(ctx, "help2j.ord", kCyan); }
void BuildSheet_help3j(const Context& ctx) { SavePlaceholderSheet(ctx, "help3j.ord", kCyan); }
void BuildSheet_yokoku(const Context& ctx) { SavePlaceholderSheet(ctx, "yokoku.ord", kPurple); }

}  // namespace mkdata
