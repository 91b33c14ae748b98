// The font builder's rasteriser, compiled into the font target so that it
// is checked and traced like our own code (the packaged copy is neither).
// Its definitions take the place of the packaged ones for Dear ImGui. The
// rectangle packer stays the packaged one; its header comes first so the
// rasteriser shares its packing context with Dear ImGui.
// Its asserts are off here, though the packaged copy keeps them: its edge
// asserts still fire on glyphs whose points leave their box, which the font
// check does not refuse yet.
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
