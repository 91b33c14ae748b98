// sheet2png SHEET.ord OUT.png [PALETTE.pal] [--crop L,T,R,B] [--scale N]:
// shows a sprite sheet through the palette (by default "pal256a.pal" beside
// the sheet) as a PNG picture, optionally a part of it enlarged.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/ord_codec.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: sheet2png SHEET.ord OUT.png [PALETTE.pal] [--crop L,T,R,B] [--scale N]\n");
    return 2;
  }
  const std::string sheet = argv[1];
  std::string pal;
  // Crop edges are inclusive, hence the minus one in the defaults, which select the whole sheet.
  int cl = 0, ct = 0, cr = media::kSheetWidth - 1, cb = media::kSheetHeight - 1, scale = 1;
  for (int i = 3; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--crop" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%d,%d,%d,%d", &cl, &ct, &cr, &cb) != 4) return 2;
    } else if (a == "--scale" && i + 1 < argc) {
      scale = std::atoi(argv[++i]);
    } else {
      pal = a;
    }
  }
  // These bounds keep every pixel lookup below inside the sheet and make the output at least one
  // pixel each way.
  if (cl < 0 || ct < 0 || cr >= media::kSheetWidth || cb >= media::kSheetHeight || cl > cr ||
      ct > cb || scale < 1 || scale > 16) {
    std::fprintf(stderr, "sheet2png: bad crop or scale\n");
    return 2;
  }
  if (pal.empty()) {
    const auto slash = sheet.rfind('/');
    // The slash is kept: "art/a.ord" gives "art/pal256a.pal", while a bare "a.ord" gives
    // "pal256a.pal" in the current directory.
    pal = (slash == std::string::npos ? std::string() : sheet.substr(0, slash + 1)) + "pal256a.pal";
  }
  std::vector<uint8_t> stream, colours;
  if (!ReadFile(sheet, stream, media::kOrdReadLimit)) {
    std::fprintf(stderr, "sheet2png: cannot read %s\n", sheet.c_str());
    return 1;
  }
  // 256 entries of three bytes make 768, so any 8-bit pixel value finds its entry.
  if (!ReadFile(pal, colours, 768) || colours.size() < 768) {
    std::fprintf(stderr, "sheet2png: cannot read the palette %s\n", pal.c_str());
    return 1;
  }
  std::vector<uint8_t> picture(media::kSheetPixels);
  media::DecodeOrd(stream.data(), stream.size(), picture.data());
  // Both edges count, so a crop from 10 to 19 at scale 3 is 30 pixels wide.
  const int w = (cr - cl + 1) * scale, h = (cb - ct + 1) * scale;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division repeats source pixels: at scale 3, x from 0 to 2 reads column cl and x
      // from 3 to 5 reads cl + 1.
      const uint8_t* e = &colours[3 * picture[(ct + y / scale) * media::kSheetWidth + cl + x / scale]];
      uint8_t* o = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      // Palette entries are stored red, blue, green.
      o[0] = e[0];
      o[1] = e[2];
      o[2] = e[1];
    }
  if (!stbi_write_png(argv[2], w, h, 3, rgb.data(), w * 3)) {
    std::fprintf(stderr, "sheet2png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
