#include "platform/imgui_fonts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/font_file.h"
#include "platform/platform.h"

namespace platform::sdl {

const std::vector<std::string>& DefaultFontFiles() {
  // Where Debian puts the Japanese gothic fonts; QM_FONT names another file.
  static const std::vector<std::string> files = {
      "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
  };
  return files;
}

FontSet::FontSet(const std::vector<std::string>& defaults) : atlas_(IM_NEW(ImFontAtlas)) {
  file_ = fonts::ChooseFontFile(Setting("QM_FONT", ""), defaults, data_);
  sizes_[kDefaultFontPixels];
}

void FontSet::SetScale(int scale) {
  scale = std::max(1, scale);
  if (scale == scale_) return;
  scale_ = scale;
  dirty_ = true;
}

FontSet::~FontSet() { IM_DELETE(atlas_); }

ImFont* FontSet::Get(int pixels) {
  if (pixels <= 0) pixels = kDefaultFontPixels;
  auto it = sizes_.find(pixels);
  if (it != sizes_.end() && it->second.font != nullptr) return it->second.font;
  if (it == sizes_.end()) {
    sizes_[pixels];
    dirty_ = true;
  }
  // Until the rebuild: the built size nearest to the one asked for.
  ImFont* best = nullptr;
  int best_d = 1 << 30;
  for (auto& [px, s] : sizes_)
    if (s.font != nullptr && std::abs(px - pixels) < best_d) {
      best = s.font;
      best_d = std::abs(px - pixels);
    }
  return best != nullptr ? best : atlas_->Fonts.empty() ? nullptr : atlas_->Fonts[0];
}

void FontSet::Need(const std::string& utf8, int pixels) {
  if (pixels <= 0) pixels = kDefaultFontPixels;
  Size& s = sizes_[pixels];
  if (s.font == nullptr) dirty_ = true;
  ForEachCodepoint(utf8, [&](unsigned cp) {
    if (cp < 0x20 || cp > 0xFFFF || s.have[cp] || unavailable_[cp] || s.wanted[cp]) return;
    s.wanted.set(cp);
    dirty_ = true;
  });
}

bool FontSet::RebuildIfNeeded() {
  if (!dirty_) return false;
  Build();
  return true;
}

void FontSet::Build() {
  dirty_ = false;
  if (!BuildAtlas() && !data_.empty()) {
    // The file passed the checks yet the builder refused it: the built-in
    // font keeps the windows readable.
    std::fprintf(stderr, "quillmere: font %s could not be built; using the built-in font\n", file_.c_str());
    data_.clear();
    file_.clear();
    BuildAtlas();
  }
  for (auto& [px, s] : sizes_) {
    s.have.reset();
    if (s.font == nullptr) continue;
    for (const ImFontGlyph& g : s.font->Glyphs) s.have.set(g.Codepoint);
    // What the font file itself lacks is not asked for again.
    for (unsigned cp = 0x20; cp <= 0xFFFF; ++cp)
      if (s.wanted[cp] && !s.have[cp]) unavailable_.set(cp);
    s.wanted &= s.have;
  }
  // The atlas copies the font file once per size; the copies serve only the
  // build (the next one adds the fonts afresh from data_).
  atlas_->ClearInputData();
}

bool FontSet::BuildAtlas() {
  atlas_->Clear();
  atlas_->TexDesiredWidth = 2048;
  for (auto& [px, s] : sizes_) {
    ImFontGlyphRangesBuilder b;
    b.AddRanges(atlas_->GetGlyphRangesDefault());
    for (unsigned cp = 0x20; cp <= 0xFFFF; ++cp)
      if (s.wanted[cp]) b.AddChar(static_cast<ImWchar>(cp));
    s.ranges.clear();
    b.BuildRanges(&s.ranges);
    ImFontConfig cfg;
    // Crisp pixels at the small sizes of the window texts.
    cfg.OversampleH = 1;
    cfg.OversampleV = 1;
    cfg.PixelSnapH = true;
    // Built at the pixels the screen shows, used at the form's size: on a
    // scaled screen the glyphs stay sharp.
    const float built = static_cast<float>(px * scale_);
    cfg.SizePixels = built;
    if (data_.empty()) {
      s.font = atlas_->AddFontDefault(&cfg);
    } else {
      cfg.FontDataOwnedByAtlas = false;
      s.font = atlas_->AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), built, &cfg, s.ranges.Data);
    }
    if (s.font != nullptr) s.font->Scale = 1.0f / static_cast<float>(scale_);
  }
  return atlas_->Build();
}

}  // namespace platform::sdl
