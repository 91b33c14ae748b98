// The data kit's parts. Each writes its files into ctx.out.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace mkdata {

struct Context {
  std::string out;  // the data directory
  std::string src;  // the repository's data/ folder
};

// Writes bytes to ctx.out/name; throws on failure.
void WriteOut(const Context& ctx, const std::string& name, const std::vector<uint8_t>& bytes);

// Palette, sprite sheets, pictures, stage maps and their sums.
void BuildArt(const Context& ctx);
// Effect recordings and music.
void BuildSound(const Context& ctx);
// The launcher's pictures and the manual.
void BuildLauncherFiles(const Context& ctx);

}  // namespace mkdata
