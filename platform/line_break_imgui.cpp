#include <imgui.h>

#include "platform/line_break.h"

namespace platform {

CharWidth FontAdvance(const ImFont& font, float px) {
  const float scale = px / font.FontSize;
  // Code points beyond ImGui's 16-bit range draw as the fallback glyph.
  return [&font, scale](char32_t c) {
    return (c <= 0xFFFF ? font.GetCharAdvance(static_cast<ImWchar>(c)) : font.FallbackAdvanceX) * scale;
  };
}

std::string WrapForFont(const ImFont& font, float px, std::string_view text, float max_width) {
  return WrapText(text, max_width, FontAdvance(font, px));
}

}  // namespace platform
