#include "platform/imgui_fonts.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/platform.h"

namespace platform::sdl {

namespace {
// Where Debian puts the Japanese gothic fonts; QM_FONT names another file.
const char* const kFontFiles[] = {
    "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
    "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
    "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
};

bool ReadFile(const std::string& path, std::vector<char>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !out.empty();
}
}  // namespace

FontSet::FontSet() : atlas_(IM_NEW(ImFontAtlas)) {
  const std::string chosen = Setting("QM_FONT", "");
  if (!chosen.empty() && ReadFile(chosen, data_)) file_ = chosen;
  for (const char* f : kFontFiles) {
    if (!file_.empty()) break;
    if (ReadFile(f, data_)) file_ = f;
  }
  sizes_[kDefaultFontPixels];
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
    cfg.SizePixels = static_cast<float>(px);
    if (data_.empty()) {
      s.font = atlas_->AddFontDefault(&cfg);
    } else {
      cfg.FontDataOwnedByAtlas = false;
      s.font = atlas_->AddFontFromMemoryTTF(data_.data(), static_cast<int>(data_.size()), static_cast<float>(px),
                                            &cfg, s.ranges.Data);
    }
  }
  atlas_->Build();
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

}  // namespace platform::sdl
