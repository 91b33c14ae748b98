// The font builder's rasteriser, compiled into the font target so that it
// is checked and traced like our own code (the packaged copy is neither).
// Its definitions take the place of the packaged ones for Dear ImGui. The
// rectangle packer stays the packaged one; its header comes first so the
// rasteriser shares its packing context with Dear ImGui.
// Its asserts stay on, as in the packaged copy, where one ends the program.
#undef NDEBUG
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
