// The five stage maps and their byte sums ("zubst.dat"), from the text grids
// under data/maps/ (the format is described in data/maps/README.md).
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/mkdata/map_rules.h"
#include "tools/mkdata/mkdata.h"
#include "tools/mkdata/sheets.h"

namespace mkdata {
namespace {

using maps::kMapCols;
using maps::kMapRows;

// Drops one trailing '\r', so files with CRLF and LF endings give the same lines. Entry i is line
// i + 1 of the file, which the error messages below rely on.
std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  const size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

// legend.txt: "SYMBOL KIND NAME..." per line.
std::map<char, int> ReadLegend(const std::string& path) {
  std::map<char, int> legend;
  int n = 0;
  for (const std::string& raw : ReadLines(path)) {
    ++n;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string symbol;
    int kind = -1;
    words >> symbol >> kind;
    // A symbol is a single byte, and its kind must fit the one-byte map cells. A line with no kind
    // leaves the -1 in place and is refused, and so is a symbol defined twice.
    if (symbol.size() != 1 || kind < 0 || kind > 255 || legend.count(symbol[0]))
      throw std::runtime_error(path + ":" + std::to_string(n) + ": bad legend line");
    legend[symbol[0]] = kind;
  }
  return legend;
}

// Expands one map source into the 40001 bytes of the map file.
std::vector<uint8_t> ReadMapSource(const std::string& path, const std::map<char, int>& legend) {
  // Zero also marks a cell that no block has claimed yet, which the overlap test below depends on.
  std::vector<uint8_t> map(maps::kMapBytes, 0);
  const std::vector<std::string> lines = ReadLines(path);
  size_t i = 0;
  // Captures i by reference, so the message carries the position the parser has reached at the
  // moment of the call.
  auto fail = [&](const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(i + 1) + ": " + what);
  };
  while (i < lines.size()) {
    const std::string line = Trim(lines[i]);
    if (line.empty() || line[0] == '#') {
      ++i;
      continue;
    }
    // block ROW [repeat N every STEP]
    std::istringstream words(line);
    std::string word, repeat_word, every_word;
    int row = -1, count = 1, step = 0;
    words >> word >> row;
    if (word != "block" || row < 0) fail("expected 'block ROW'");
    // The repeat clause is optional. Without it the defaults, count 1 and step 0, place the block
    // once.
    if (words >> repeat_word) {
      words >> count >> every_word >> step;
      if (repeat_word != "repeat" || every_word != "every" || count < 1 || step < 1)
        fail("expected 'repeat N every STEP'");
    }
    ++i;
    std::vector<std::string> grid;
    while (i < lines.size() && Trim(lines[i]) != "end") {
      // Legend symbols are read as words, so a space can never be one. An empty cell needs a
      // visible symbol whose kind is 0.
      const std::string g = Trim(lines[i]);
      if (g.empty() || g[0] == '#') fail("blank or comment line inside a block");
      if (static_cast<int>(g.size()) != kMapCols) fail("grid line is not 40 cells wide");
      grid.push_back(g);
      ++i;
    }
    if (i == lines.size()) fail("block without 'end'");
    ++i;
    // The last line is the block's row: the grid reads as the screen does,
    // later rows above earlier ones.
    const int height = static_cast<int>(grid.size());
    for (int rep = 0; rep < count; ++rep) {
      const int bottom = row + rep * step;
      for (int g = 0; g < height; ++g) {
        const int r = bottom + (height - 1 - g);
        if (r >= kMapRows) fail("block reaches past row 999");
        for (int c = 0; c < kMapCols; ++c) {
          const char symbol = grid[g][c];
          const auto it = legend.find(symbol);
          if (it == legend.end()) fail(std::string("symbol '") + symbol + "' not in the legend");
          // Kind 0 writes nothing, so blocks may share rows as long as their filled cells stay
          // apart.
          if (it->second == 0) continue;
          uint8_t& cell = map[r * kMapCols + c];
          // Also catches a repeat whose step is smaller than the block's height, once two filled
          // cells meet.
          if (cell != 0) fail("blocks overlap at row " + std::to_string(r));
          cell = static_cast<uint8_t>(it->second);
        }
      }
    }
  }
  return map;
}

// Lowest byte first: 0x01020304 is stored as 04 03 02 01. The caller must provide four bytes from
// at onward, as nothing is checked here.
void PutLe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int b = 0; b < 4; ++b) out[at + b] = static_cast<uint8_t>(v >> (8 * b));
}

}  // namespace

void BuildMaps(const Context& ctx) {
  const std::string dir = ctx.src + "/maps/";
  const std::map<char, int> legend = ReadLegend(dir + "legend.txt");
  std::vector<uint8_t> sums(maps::kChecksumFileBytes, 0);
  for (int s = 0; s < maps::kStageCount; ++s) {
    const maps::StageRules& rules = maps::kStages[s];
    const std::vector<uint8_t> map = ReadMapSource(dir + rules.source, legend);
    const std::string broken = maps::CheckMap(map.data(), rules);
    // The check comes before the write, so a broken map never reaches its file. Files of the
    // stages before it have been written by then, but the sums have not.
    if (!broken.empty()) throw std::runtime_error("stage map: " + broken);
    WriteOut(ctx, rules.file, map);
    // Stage s owns bytes 4 * s to 4 * s + 3, so the third stage's sum starts at byte 8.
    PutLe32(sums, 4 * s, maps::MapByteSum(map.data()));
  }
  WriteOut(ctx, "zubst.dat", sums);
}

}  // namespace mkdata
