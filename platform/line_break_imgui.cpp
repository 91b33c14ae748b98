#include <imgui.h>

#include "platform/line_break.h"

namespace platform {

std::string WrapForFont(const ImFont& font, float px, std::string_view text, float max_width) {
  const float scale = px / font.FontSize;
  // The advances ImGui itself adds up when it draws the line; code points
  // beyond its 16-bit range draw as the fallback glyph.
  const auto advance = [&font, scale](char32_t c) {
    return (c <= 0xFFFF ? font.GetCharAdvance(static_cast<ImWchar>(c)) : font.FallbackAdvanceX) * scale;
  };
  return WrapText(text, max_width, advance);
}

}  // namespace platform
