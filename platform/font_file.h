// Font files for the window font, checked before the font builder sees them:
// the rasteriser trusts every offset in a font, so a damaged or hostile file
// would read past its buffer or abort inside the builder.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::fonts {

// Larger files are refused unread (the Japanese gothic fonts are about 6 MiB).
constexpr size_t kMaxFontFileBytes = size_t{64} << 20;
// Bounds that no real font reaches but that keep a crafted one cheap.
constexpr int kMaxTables = 512;
constexpr int kMaxCollectionFonts = 1024;
// Points a glyph may reach once its composite parts are put together.
constexpr uint32_t kMaxGlyphPoints = 1u << 18;
// Lines a glyph box may span (tall mathematical signs reach about eight).
constexpr int kMaxGlyphLines = 16;

// Why the bytes are no font the builder can take; empty when they are one.
// Checks the TrueType/OpenType or collection header, the table directory,
// the tables the builder reads (head, hhea, hmtx, maxp, cmap, loca and glyf),
// the character map it looks up and every glyph outline. Fonts with CFF
// outlines are refused: the builder reads them unbounded.
std::string FontProblem(const uint8_t* data, size_t size);

// Reads a font file: a regular file (opening never blocks, so a pipe is
// refused), at most kMaxFontFileBytes, checked with FontProblem. False with
// the reason (in English, for the log) when it is not usable.
bool LoadFontFile(const std::string& path, std::vector<char>& out, std::string& why);

// The font the window texts use: the file QM_FONT names, else the first
// usable default Japanese font. Each file refused is said once on stderr.
// Returns the path, empty when none is usable (the built-in font then).
std::string ChooseFontFile(const std::string& wanted, const std::vector<std::string>& defaults, std::vector<char>& out);

}  // namespace platform::fonts
