// sheet2png SHEET.ord OUT.png [PALETTE.pal]: shows a sprite sheet through the
// palette (by default "pal256a.pal" beside the sheet) as a PNG picture.
#include <cstdio>
#include <string>
#include <vector>

#include "media/ord_codec.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace {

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
    std::fprintf(stderr, "usage: sheet2png SHEET.ord OUT.png [PALETTE.pal]\n");
    return 2;
  }
  const std::string sheet = argv[1];
  std::string pal = argc > 3 ? argv[3] : "";
  if (pal.empty()) {
    const auto slash = sheet.rfind('/');
    pal = (slash == std::string::npos ? std::string() : sheet.substr(0, slash + 1)) + "pal256a.pal";
  }
  std::vector<uint8_t> stream, colours;
  if (!ReadFile(sheet, stream, media::kOrdReadLimit)) {
    std::fprintf(stderr, "sheet2png: cannot read %s\n", sheet.c_str());
    return 1;
  }
  if (!ReadFile(pal, colours, 768) || colours.size() < 768) {
    std::fprintf(stderr, "sheet2png: cannot read the palette %s\n", pal.c_str());
    return 1;
  }
  std::vector<uint8_t> picture(media::kSheetPixels);
  media::DecodeOrd(stream.data(), stream.size(), picture.data());
  std::vector<uint8_t> rgb(static_cast<size_t>(media::kSheetPixels) * 3);
  for (int i = 0; i < media::kSheetPixels; ++i) {
    const uint8_t* e = &colours[3 * picture[i]];
    // Palette entries are stored red, blue, green.
    rgb[3 * i] = e[0];
    rgb[3 * i + 1] = e[2];
    rgb[3 * i + 2] = e[1];
  }
  if (!stbi_write_png(argv[2], media::kSheetWidth, media::kSheetHeight, 3, rgb.data(),
                      media::kSheetWidth * 3)) {
    std::fprintf(stderr, "sheet2png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
