// sheet2png SHEET.ord OUT.png [PALETTE.pal] [--crop L,T,R,B] [--scale N]:
// shows a sprite sheet through the palette (by default "pal256a.pal" beside
// the sheet) as a PNG picture, optionally a part of it enlarged; the crop's
// right and bottom are included, as in the play's sprite rectangles. A bare
// sheet or palette name not in the current folder is taken from the tool's
// own folder, where the build puts the data files.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/ord_codec.h"
#include "platform/files.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace {

constexpr int kMaxScale = 16;

const char kUsage[] =
    "usage: sheet2png SHEET.ord OUT.png [PALETTE.pal] [--crop L,T,R,B] [--scale N]\n"
    "  SHEET.ord    a bare name not in the current folder is taken from the tool's folder\n"
    "  PALETTE.pal  by default pal256a.pal beside the sheet; a bare name as for the sheet\n"
    "  --crop       the part of the 640x480 sheet to show: left, top, right, bottom in\n"
    "               pixels, right and bottom included (0,0,639,479 is the whole sheet)\n"
    "  --scale N    each pixel shown N by N, 1 to 16 (default 1)\n";

int Usage(const std::string& what) {
  std::fprintf(stderr, "sheet2png: %s\n%s", what.c_str(), kUsage);
  return 2;
}

// Keeps at most max bytes and drops the rest without an error. True means only that the file
// opened, so a caller that needs a full length must check the size.
bool ReadFile(const std::string& path, std::vector<uint8_t>& out, size_t max) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  out.resize(max);
  const size_t n = std::fread(out.data(), 1, max, f);
  std::fclose(f);
  out.resize(n);
  return true;
}

// A whole decimal number and nothing else.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseCrop(const std::string& s, int (&edge)[4]) {
  size_t from = 0;
  for (int k = 0; k < 4; ++k) {
    const size_t comma = k < 3 ? s.find(',', from) : s.size();
    if (comma == std::string::npos || !ParseInt(s.substr(from, comma - from), edge[k])) return false;
    from = comma + 1;
  }
  return true;
}

// A bare name missing from the current folder is looked for in the tool's.
std::string Locate(const std::string& name, const std::string& tool_folder) {
  if (name.find('/') != std::string::npos || access(name.c_str(), F_OK) == 0 || tool_folder.empty()) return name;
  const std::string beside_tool = tool_folder + name;
  return access(beside_tool.c_str(), F_OK) == 0 ? beside_tool : name;
}

// Where a file that could not be read was looked for, when that was two places.
std::string Where(const std::string& name, const std::string& tool_folder) {
  if (name.find('/') != std::string::npos || tool_folder.empty()) return "";
  return " (looked in the current folder and in " + tool_folder + ")";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> names;
  std::string pal;
  int crop[4] = {0, 0, media::kSheetWidth - 1, media::kSheetHeight - 1};
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--crop" || a == "--scale") {
      if (i + 1 >= argc) return Usage(a + " needs a value");
      const std::string v = argv[++i];
      if (a == "--crop" && !ParseCrop(v, crop))
        return Usage("--crop wants four whole numbers L,T,R,B, not \"" + v + "\"");
      if (a == "--scale" && !ParseInt(v, scale)) return Usage("--scale wants a whole number, not \"" + v + "\"");
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage("unknown option " + a);
    } else {
      names.push_back(a);
    }
  }
  if (names.size() < 2) return Usage("a sheet and an output file are needed");
  if (names.size() > 3) return Usage("one palette at most, but \"" + names[3] + "\" follows \"" + names[2] + "\"");
  const auto [cl, ct, cr, cb] = crop;
  if (cl < 0 || ct < 0 || cr >= media::kSheetWidth || cb >= media::kSheetHeight || cl > cr || ct > cb)
    return Usage("--crop " + std::to_string(cl) + "," + std::to_string(ct) + "," + std::to_string(cr) + "," +
                 std::to_string(cb) + " is not inside 0,0," + std::to_string(media::kSheetWidth - 1) + "," +
                 std::to_string(media::kSheetHeight - 1) + " with left <= right and top <= bottom");
  if (scale < 1 || scale > kMaxScale) return Usage("--scale " + std::to_string(scale) + " is not 1 to " + std::to_string(kMaxScale));

  std::string sheet = names[0];
  const std::string out = names[1];
  if (names.size() == 3) pal = names[2];
  // With its slash; empty when unknown.
  std::string tool_folder = platform::ProgramFolder(argv[0]);
  if (!tool_folder.empty() && tool_folder.back() != '/') tool_folder += '/';
  sheet = Locate(sheet, tool_folder);
  if (pal.empty()) {
    const auto slash = sheet.rfind('/');
    pal = (slash == std::string::npos ? std::string() : sheet.substr(0, slash + 1)) + "pal256a.pal";
  } else {
    pal = Locate(pal, tool_folder);
  }
  std::vector<uint8_t> stream, colours;
  if (!ReadFile(sheet, stream, media::kOrdReadLimit)) {
    std::fprintf(stderr, "sheet2png: cannot read %s%s\n", sheet.c_str(), Where(sheet, tool_folder).c_str());
    return 1;
  }
  if (!ReadFile(pal, colours, 768) || colours.size() < 768) {
    std::fprintf(stderr, "sheet2png: cannot read the palette %s%s\n", pal.c_str(), Where(pal, tool_folder).c_str());
    return 1;
  }
  std::vector<uint8_t> picture(media::kSheetPixels);
  media::DecodeOrd(stream.data(), stream.size(), picture.data());
  const int w = (cr - cl + 1) * scale, h = (cb - ct + 1) * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* e = &colours[3 * picture[(ct + y / scale) * media::kSheetWidth + cl + x / scale]];
      uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      // Palette entries are stored red, blue, green.
      o[0] = e[0];
      o[1] = e[2];
      o[2] = e[1];
    }
  if (!stbi_write_png(out.c_str(), w, h, 3, rgb.data(), w * 3)) {
    std::fprintf(stderr, "sheet2png: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
