// The window font of the forms: IPA P Gothic in every pixel size the forms
// use, in one font atlas that every window's Dear ImGui context shares.
// Japanese texts must appear exactly as written, so every character a
// form draws is checked and a missing one is added at the next rebuild.
#pragma once
#include <bitset>
#include <map>
#include <string>
#include <vector>

#include <imgui.h>

namespace platform::sdl {

// The size every launcher text is drawn in unless its font says otherwise.
// Every size holds only the characters drawn in it (a few hundred, not the
// whole Japanese range), which keeps the atlas and its textures small.
constexpr int kDefaultFontPixels = 12;

// The Japanese fonts looked for when QM_FONT names none (or a bad one).
const std::vector<std::string>& DefaultFontFiles();

class FontSet {
 public:
  explicit FontSet(const std::vector<std::string>& defaults = DefaultFontFiles());
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  ImFontAtlas* Atlas() { return atlas_; }
  // The font of a pixel size; a size not built yet gets the nearest one
  // until the next rebuild.
  ImFont* Get(int pixels);
  // Notes the characters of a UTF-8 text drawn at a size; those the atlas
  // lacks are added at the next rebuild.
  void Need(const std::string& utf8, int pixels);
  // Rebuilds the atlas when something is missing; true when it did (every
  // window must then upload the atlas again).
  bool RebuildIfNeeded();
  // A character or size was asked for that the atlas lacks until the rebuild.
  bool Pending() const { return dirty_; }
  // The font file in use, empty when none was usable (ASCII only then).
  const std::string& FontFile() const { return file_; }
  // Screen pixels per form pixel: fonts are built that much larger and
  // drawn at the form's sizes. A change rebuilds the atlas.
  void SetScale(int scale);

 private:
  struct Size {
    ImFont* font = nullptr;
    std::bitset<65536> have, wanted;
    ImVector<ImWchar> ranges;
  };
  void Build();
  bool BuildAtlas();

  ImFontAtlas* atlas_;
  std::string file_;
  std::vector<char> data_;
  std::map<int, Size> sizes_;
  std::bitset<65536> unavailable_;
  int scale_ = 1;
  bool dirty_ = true;
};

// Calls f(codepoint) for every character of a UTF-8 text (malformed bytes
// are skipped).
template <typename F>
void ForEachCodepoint(const std::string& s, F&& f) {
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    unsigned cp = 0;
    size_t n = 0;
    if (c < 0x80) { cp = c; n = 1; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; n = 2; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; n = 3; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; n = 4; }
    else { ++i; continue; }
    if (i + n > s.size()) break;
    bool ok = true;
    for (size_t k = 1; k < n; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) { ++i; continue; }
    f(cp);
    i += n;
  }
}

}  // namespace platform::sdl
