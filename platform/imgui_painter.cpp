/*
 * Draws classic form controls with Dear ImGui draw lists and reads the mouse and keyboard through
 * invisible ImGui items laid over the drawings. A control's method sets a clip, asks Interact what
 * the mouse did, draws from the control's current state and hands changes such as clicks,
 * selections and focus to Later, so no handler runs while the form is being painted. State that
 * must outlast a frame, such as the scroll thumb being dragged, the repeat time and the memo
 * caches, lives in the PainterMemory passed in. A painter is built between BeginClientArea and
 * EndClientArea, because it takes the draw list of the current window. OffscreenForm runs the same
 * path in an ImGui context of its own and returns the vertex count.
 */
#include "platform/imgui_painter.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/imgui_fonts.h"
#include "platform/line_break.h"
#include "platform/sdl_ime.h"
#include "platform/sdl_images.h"

namespace platform::sdl {

namespace {

using vcl::TColor;

// The classic window colours (0x00BBGGRR).
constexpr TColor kFace = 0xF0F0F0, kLight = 0xFFFFFF, kLight2 = 0xE3E3E3, kShadow = 0xA0A0A0,
                 kDarkShadow = 0x696969, kWindow = 0xFFFFFF, kGrayText = 0x6D6D6D, kSelection = 0xD77800,
                 kInfo = 0xE1FFFF, kBlack = 0x000000;

// Milliseconds a held scroll arrow waits before it repeats, then between
// repeats.
constexpr uint32_t kRepeatDelay = 400, kRepeatEvery = 50;

// Both formats keep red in the low byte, so only the alpha has to be set: kSelection 0xD77800
// becomes 0xFFD77800, opaque, with blue D7, green 78 and red 00. Whatever the top byte of a TColor
// held is masked off first.
ImU32 Col(TColor c) { return 0xFF000000u | (c & 0x00FFFFFFu); }

// The sign of Height is ignored, so -15 and 15 both give 15 pixels. A height of 0 means no size
// was chosen and gives kDefaultFontPixels.
int Pixels(const vcl::TFont& f) {
  const int h = f.Height < 0 ? -f.Height : f.Height;
  return h == 0 ? kDefaultFontPixels : h;
}

// "&File" shows "File" (the underline of the accelerator is left out), "&&"
// a single "&".
std::string Shown(const std::string& caption) {
  if (caption.find('&') == std::string::npos) return caption;
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // Skipping the mark and then copying whatever follows handles both cases: "A&&B" gives "A&B"
    // because the second "&" is copied as an ordinary character. A "&" at the very end has nothing
    // after it and is kept.
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
    }
    out += caption[i];
  }
  return out;
}

// The first part of a "short|long" hint.
std::string ShortHint(const std::string& hint) { return hint.substr(0, hint.find('|')); }

// Cuts a UTF-8 text after max characters.
void LimitChars(std::string& s, int max) {
  // A limit of 0 or less means no limit.
  if (max <= 0) return;
  int n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes are not counted, so the cut falls on the first byte of a character and
    // never inside one. With max 2 and three characters of three bytes each, the third starts at
    // byte 6 while n is 2, and the text is cut to 6 bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (n++ == max) {
      s.resize(i);
      return;
    }
  }
}

// The bytes of the first n characters of a UTF-8 text.
size_t CharsToBytes(const std::string& s, int n) {
  // Each round steps over one lead byte and then its continuation bytes. A one-byte character
  // followed by a three-byte one gives 4 for n = 2; an n past the end gives the whole size. The
  // edit fields need this because ImGui counts its caret in characters while the strings are
  // indexed by bytes.
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

}  // namespace

// The draw list is fetched once, here, so the window to paint into must already be begun. Methods
// that paint into a child or popup swap dl_ for that window's list and must put the old one back.
ImGuiFormPainter::ImGuiFormPainter(FontSet& fonts, ImageCache& images, PainterMemory& memory, Actions& actions,
                                   bool blocked)
    : fonts_(fonts), images_(images), memory_(memory), actions_(actions), blocked_(blocked),
      dl_(ImGui::GetWindowDrawList()) {}

ImGuiFormPainter::Box ImGuiFormPainter::BoxOf(const vcl::TControl& c) const {
  return {static_cast<float>(c.ScreenLeft()), static_cast<float>(c.ScreenTop()), static_cast<float>(c.Width),
          static_cast<float>(c.Height)};
}

// Input depends on this, while the greyed look depends on EffectivelyEnabled alone. A blocked form
// therefore keeps its normal colours but reacts to nothing.
bool ImGuiFormPainter::Live(const vcl::TControl& c) const { return !blocked_ && c.EffectivelyEnabled(); }

void ImGuiFormPainter::BeginClip(const vcl::TControl& c) {
  float x0 = -1e6f, y0 = -1e6f, x1 = 1e6f, y1 = 1e6f;
  // The walk stops before the outermost ancestor, the one without a parent, so that one adds no
  // limit of its own. The control's own box is not part of the clip either.
  for (const vcl::TControl* p = c.Parent(); p != nullptr && p->Parent() != nullptr; p = p->Parent()) {
    const Box b = BoxOf(*p);
    x0 = std::max(x0, b.x);
    y0 = std::max(y0, b.y);
    x1 = std::min(x1, b.x + b.w);
    y1 = std::min(y1, b.y + b.h);
  }
  // When the ancestors do not overlap, the right edge could end up left of the left edge: 50 and
  // 40 become 50 and 50, an empty clip instead of an inverted one. The final true also intersects
  // with the clip already in force. Each call needs its EndClip, which is why methods that give up
  // on tiny boxes return before calling this.
  dl_->PushClipRect(ImVec2(x0, y0), ImVec2(std::max(x0, x1), std::max(y0, y1)), true);
}

void ImGuiFormPainter::EndClip() { dl_->PopClipRect(); }

ImGuiFormPainter::Press ImGuiFormPainter::Interact(vcl::TControl& c, const char* part, Box b) {
  Press p;
  // ImGui does not accept an invisible button of zero size, so a box under one pixel reports no
  // press at all.
  if (b.w < 1 || b.h < 1) return p;
  // The address of the control goes into the ID, so many controls can use the same part name, and
  // one control can have several parts, such as the pieces of a scroll bar.
  ImGui::PushID(&c);
  ImGui::SetCursorScreenPos(ImVec2(b.x, b.y));
  const bool live = Live(c);
  ImGui::BeginDisabled(!live);
  // clicked comes when the button is released over the item, activated in the frame the press
  // starts, and held for as long as the press lasts. Callers choose between them: buttons act on
  // clicked, while scroll arrows and the combo box act on activated.
  p.clicked = ImGui::InvisibleButton(part, ImVec2(b.w, b.h));
  p.hovered = ImGui::IsItemHovered();
  p.held = ImGui::IsItemActive();
  p.activated = ImGui::IsItemActivated();
  // Lets an item submitted later at the same place take the mouse from this one. The scroll bar
  // relies on it for the thumb that lies over its track.
  ImGui::SetItemAllowOverlap();
  ImGui::EndDisabled();
  ImGui::PopID();
  // The return waits until the disabled state and the ID are popped, so the ImGui stacks stay
  // balanced. A control that is not live reports nothing, not even hovering.
  if (!live) return {};
  // Pressing a control gives it the focus, as the mouse button went down.
  if (p.activated && c.CanFocus()) Later([&c] { c.SetFocus(); });
  return p;
}

void ImGuiFormPainter::Text(const vcl::TFont& font, float x, float y, uint32_t colour, const std::string& s) {
  if (s.empty()) return;
  const int px = Pixels(font);
  // Need comes before Get so that characters and sizes the atlas lacks are noted for the next
  // rebuild. Until then Get returns the nearest built size, or null when there is no font at all,
  // and then nothing is drawn.
  fonts_.Need(s, px);
  ImFont* f = fonts_.Get(px);
  if (f == nullptr) return;
  x = std::floor(x);
  y = std::floor(y);
  // The vertex count before the first pass marks where this text begins, so the slant below moves
  // both the regular and the bold pass and leaves earlier drawings alone.
  const int first = dl_->VtxBuffer.Size;
  dl_->AddText(f, static_cast<float>(px), ImVec2(x, y), colour, s.c_str());
  // Bold and italic are made from the regular face: a second pass one pixel
  // to the right, and the glyphs leant by a fifth of their height.
  if (font.Bold) dl_->AddText(f, static_cast<float>(px), ImVec2(x + 1, y), colour, s.c_str());
  if (font.Italic) {
    // The foot of the line stays put and points above it move right in proportion to their height.
    // At 15 pixels the top of the line moves by 15 * 0.2 = 3 pixels.
    const float base = y + static_cast<float>(px);
    for (int i = first; i < dl_->VtxBuffer.Size; ++i) dl_->VtxBuffer[i].pos.x += (base - dl_->VtxBuffer[i].pos.y) * 0.2f;
  }
}

void ImGuiFormPainter::TextSize(const vcl::TFont& font, const std::string& s, float& w, float& h) {
  const int px = Pixels(font);
  fonts_.Need(s, px);
  ImFont* f = fonts_.Get(px);
  w = 0;
  // Empty text has no width but still the height of a line, so callers can centre or size by it.
  // The extra pixel of width for bold matches the second pass in Text.
  h = static_cast<float>(px);
  if (f == nullptr || s.empty()) return;
  const ImVec2 size = f->CalcTextSizeA(static_cast<float>(px), 1e9f, 0.0f, s.c_str());
  w = size.x + (font.Bold ? 1.0f : 0.0f);
  h = std::max(h, size.y);
}

void ImGuiFormPainter::Bevel(Box b, bool raised) {
  // Whole pixels, no smoothing: the 3D edges are exact one-pixel lines.
  auto h = [this](float x0, float x1, float y, TColor c) { dl_->AddRectFilled(ImVec2(x0, y), ImVec2(x1, y + 1), Col(c)); };
  auto v = [this](float x, float y0, float y1, TColor c) { dl_->AddRectFilled(ImVec2(x, y0), ImVec2(x + 1, y1), Col(c)); };
  const float x0 = std::floor(b.x), y0 = std::floor(b.y), x1 = x0 + std::floor(b.w), y1 = y0 + std::floor(b.h);
  // Light falls from the upper left: a raised edge is light at the top and left and dark at the
  // bottom and right, and a sunken one is the reverse.
  const TColor outer_tl = raised ? kLight : kShadow, outer_br = raised ? kDarkShadow : kLight;
  const TColor inner_tl = raised ? kLight2 : kDarkShadow, inner_br = raised ? kShadow : kLight2;
  // The top and left lines stop one pixel short so that the bottom and right lines own the shared
  // corners. In a box 20 wide and 10 high at the origin, the top line covers x 0 to 18 and the
  // bottom line x 0 to 19 at y 9.
  h(x0, x1 - 1, y0, outer_tl);
  v(x0, y0, y1 - 1, outer_tl);
  h(x0, x1, y1 - 1, outer_br);
  v(x1 - 1, y0, y1, outer_br);
  // A second ring needs room inside the first, so boxes of 4 pixels or less in either direction
  // get the outer lines only.
  if (b.w > 4 && b.h > 4) {
    h(x0 + 1, x1 - 2, y0 + 1, inner_tl);
    v(x0 + 1, y0 + 1, y1 - 2, inner_tl);
    h(x0 + 1, x1 - 1, y1 - 2, inner_br);
    v(x1 - 2, y0 + 1, y1 - 1, inner_br);
  }
}

void ImGuiFormPainter::FocusRect(Box b) {
  // The dotted frame of the control that has the keyboard.
  const ImU32 c = Col(kBlack);
  // Steps of two pixels with dots one pixel wide leave every other pixel free: a side 9 pixels
  // long gets dots at 0, 2, 4, 6 and 8.
  for (float x = b.x; x < b.x + b.w; x += 2) {
    dl_->AddRectFilled(ImVec2(x, b.y), ImVec2(x + 1, b.y + 1), c);
    dl_->AddRectFilled(ImVec2(x, b.y + b.h - 1), ImVec2(x + 1, b.y + b.h), c);
  }
  for (float y = b.y; y < b.y + b.h; y += 2) {
    dl_->AddRectFilled(ImVec2(b.x, y), ImVec2(b.x + 1, y + 1), c);
    dl_->AddRectFilled(ImVec2(b.x + b.w - 1, y), ImVec2(b.x + b.w, y + 1), c);
  }
}

// ---- controls ---------------------------------------------------------------

void ImGuiFormPainter::Panel(vcl::TPanel& c) {
  const Box b = BoxOf(c);
  BeginClip(c);
  dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(c.Color));
  if (c.Bevel) Bevel(b, true);
  if (!c.Caption.empty()) {
    float w, h;
    const std::string s = Shown(c.Caption);
    TextSize(c.Font, s, w, h);
    Text(c.Font, b.x + (b.w - w) / 2, b.y + (b.h - h) / 2, Col(c.EffectivelyEnabled() ? c.Font.Color : kGrayText), s);
  }
  EndClip();
}

void ImGuiFormPainter::Label(vcl::TLabel& c) {
  Box b = BoxOf(c);
  const std::string s = Shown(c.Caption);
  float w, h;
  TextSize(c.Font, s, w, h);
  // A width or height that was not set is taken from the text, so that alignment, background and
  // mouse area all work with a real box.
  if (b.w <= 0) b.w = w;
  if (b.h <= 0) b.h = h;
  BeginClip(c);
  if (!c.Transparent) dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(c.Color));
  float x = b.x;
  // For a box 100 wide and a text 40 wide, centring starts at 30 and right alignment at 60. A text
  // wider than its box starts left of the box in both cases.
  if (c.Alignment == vcl::TAlignment::taCenter) x = b.x + (b.w - w) / 2;
  if (c.Alignment == vcl::TAlignment::taRightJustify) x = b.x + b.w - w;
  Text(c.Font, x, b.y, Col(c.EffectivelyEnabled() ? c.Font.Color : kGrayText), s);
  // Only a label with a handler becomes a mouse item; others leave the mouse to whatever they lie
  // over.
  if (c.OnClick) {
    if (Interact(c, "##label", b).clicked) Later([&c] { c.Click(); });
  }
  EndClip();
}

// The common drawing of Button and BitBtn. It handles no input itself: the caller passes in the
// press it got from Interact, so Interact has to come first.
void ImGuiFormPainter::ButtonFace(vcl::TButton& c, const Press& p, bool highlighted) {
  const Box b = BoxOf(c);
  // The face goes up again when the pointer is dragged off while the button is held, which matches
  // clicked: a release outside does not count.
  const bool down = p.held && p.hovered;
  dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(kFace));
  const bool framed = highlighted || c.Focused();
  if (framed) {
    // The default button's black frame around the bevel.
    dl_->AddRect(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(kBlack), 0.0f, 0, highlighted ? 2.0f : 1.0f);
    // The bevel moves inside the frame. A highlighted button of 80 by 25 gets a two-pixel frame
    // and a bevel of 76 by 21.
    const float in = highlighted ? 2.0f : 1.0f;
    Bevel({b.x + in, b.y + in, b.w - 2 * in, b.h - 2 * in}, !down);
  } else {
    Bevel(b, !down);
  }
  const float shift = down ? 1.0f : 0.0f;
  const std::string s = Shown(c.Caption);
  float tw, th;
  TextSize(c.Font, s, tw, th);
  float glyph_w = 0, glyph_h = 0;
  const Picture* glyph = nullptr;
  if (auto* bb = dynamic_cast<vcl::TBitBtn*>(&c); bb != nullptr && !bb->GlyphFile.empty()) {
    glyph = &images_.Get(bb->GlyphFile, true);
    // A picture without a texture is treated as no glyph, so the caption is centred alone rather
    // than beside an empty space.
    if (glyph->texture != nullptr) {
      glyph_w = static_cast<float>(glyph->width);
      glyph_h = static_cast<float>(glyph->height);
    } else {
      glyph = nullptr;
    }
  }
  // A narrow button with a long caption keeps its caption and drops the
  // glyph, so the text is never cut at the button's edges.
  constexpr float kMargin = 4.0f;
  // With a 16 pixel glyph and a 45 pixel caption the row needs 16 + 4 + 45 = 65. A button 80 wide
  // allows 76 and keeps both; one 60 wide allows 56 and drops the glyph. glyph_w must go back to 0
  // too, because the total below uses it.
  if (glyph != nullptr && !s.empty() && glyph_w + kMargin + tw > b.w - kMargin) {
    glyph = nullptr;
    glyph_w = 0;
  }
  const float gap = glyph != nullptr && !s.empty() ? kMargin : 0.0f;
  const float total = glyph_w + gap + tw;
  // Content wider than the button starts at the left edge instead of at a negative offset. The
  // pressed shift moves glyph and caption together by one pixel.
  float x = std::floor(b.x + std::max((b.w - total) / 2, 0.0f)) + shift;
  if (glyph != nullptr) {
    const float gy = std::floor(b.y + (b.h - glyph_h) / 2) + shift;
    dl_->AddImage(reinterpret_cast<ImTextureID>(glyph->texture), ImVec2(x, gy), ImVec2(x + glyph_w, gy + glyph_h),
                  ImVec2(0, 0), ImVec2(1, 1), c.EffectivelyEnabled() ? 0xFFFFFFFFu : 0x80FFFFFFu);
    x += glyph_w + gap;
  }
  const float ty = std::floor(b.y + (b.h - th) / 2) + shift;
  if (c.EffectivelyEnabled()) {
    Text(c.Font, x, ty, Col(c.Font.Color), s);
  } else {
    // Disabled text looks engraved: a light copy one pixel down and right, then the grey text over
    // it. In the other order the light copy would cover the grey.
    Text(c.Font, x + 1, ty + 1, Col(kLight), s);
    Text(c.Font, x, ty, Col(kShadow), s);
  }
  if (c.Focused() && b.w > 8 && b.h > 8) FocusRect({b.x + 4, b.y + 4, b.w - 8, b.h - 8});
}

void ImGuiFormPainter::Button(vcl::TButton& c) {
  BeginClip(c);
  const Press p = Interact(c, "##button", BoxOf(c));
  ButtonFace(c, p, false);
  // The action holds the control by reference, so the control must still exist when the action
  // runs. The same holds for the other actions queued in these methods.
  if (p.clicked) Later([&c] { c.Click(); });
  EndClip();
}

void ImGuiFormPainter::BitBtn(vcl::TBitBtn& c) {
  BeginClip(c);
  const Press p = Interact(c, "##bitbtn", BoxOf(c));
  // FrameHighlighted asks for the two-pixel black frame; a button that merely has the focus gets a
  // one-pixel frame.
  ButtonFace(c, p, c.FrameHighlighted);
  if (p.clicked) Later([&c] { c.Click(); });
  EndClip();
}

void ImGuiFormPainter::CheckBox(vcl::TCheckBox& c) {
  Box b = BoxOf(c);
  const std::string s = Shown(c.Caption);
  float tw, th;
  TextSize(c.Font, s, tw, th);
  // 17 is the 13 pixel box plus a gap of 4, the same offset the caption is drawn at.
  if (b.w <= 0) b.w = 17 + tw;
  if (b.h <= 0) b.h = std::max(13.0f, th);
  BeginClip(c);
  const Press p = Interact(c, "##check", b);
  const bool enabled = c.EffectivelyEnabled();
  const float bx = b.x, by = std::floor(b.y + (b.h - 13) / 2);
  // The box turns grey while it is pressed as well as when disabled, so a press shows before the
  // state changes.
  dl_->AddRectFilled(ImVec2(bx, by), ImVec2(bx + 13, by + 13), Col((p.held && p.hovered) || !enabled ? kFace : kWindow));
  Bevel({bx, by, 13, 13}, false);
  // The state is only read here. The painter never sets it; a click reaches the control through
  // Click.
  if (c.Checked()) {
    const ImU32 mark = Col(enabled ? kBlack : kGrayText);
    const ImVec2 pts[3] = {ImVec2(bx + 3, by + 6), ImVec2(bx + 5.5f, by + 9), ImVec2(bx + 10, by + 3.5f)};
    dl_->AddPolyline(pts, 3, mark, 0, 2.0f);
  }
  const float tx = bx + 17, ty = std::floor(b.y + (b.h - th) / 2);
  Text(c.Font, tx, ty, Col(enabled ? c.Font.Color : kGrayText), s);
  // The focus frame surrounds the caption rather than the box, so a check box without a caption
  // shows none.
  if (c.Focused() && !s.empty()) FocusRect({tx - 1, ty - 1, tw + 3, th + 2});
  if (p.clicked) Later([&c] { c.Click(); });
  EndClip();
}

void ImGuiFormPainter::RadioButton(vcl::TRadioButton& c) {
  Box b = BoxOf(c);
  const std::string s = Shown(c.Caption);
  float tw, th;
  TextSize(c.Font, s, tw, th);
  if (b.w <= 0) b.w = 17 + tw;
  if (b.h <= 0) b.h = std::max(12.0f, th);
  BeginClip(c);
  const Press p = Interact(c, "##radio", b);
  const bool enabled = c.EffectivelyEnabled();
  // The half pixels put the centre in the middle of a pixel, so the circle comes out even on both
  // sides. The vertical position is rounded down first, to keep that true for any height.
  const ImVec2 centre(b.x + 6.5f, std::floor(b.y + b.h / 2) + 0.5f);
  dl_->AddCircleFilled(centre, 6.0f, Col((p.held && p.hovered) || !enabled ? kFace : kWindow), 20);
  dl_->AddCircle(centre, 6.0f, Col(kShadow), 20);
  if (c.Checked()) dl_->AddCircleFilled(centre, 2.5f, Col(enabled ? kBlack : kGrayText), 12);
  const float tx = b.x + 17, ty = std::floor(b.y + (b.h - th) / 2);
  Text(c.Font, tx, ty, Col(enabled ? c.Font.Color : kGrayText), s);
  if (c.Focused() && !s.empty()) FocusRect({tx - 1, ty - 1, tw + 3, th + 2});
  if (p.clicked) Later([&c] { c.Click(); });
  EndClip();
}

void ImGuiFormPainter::ComboBox(vcl::TComboBox& c) {
  Box b = BoxOf(c);
  if (b.h <= 0) b.h = 20;
  BeginClip(c);
  const bool enabled = c.EffectivelyEnabled();
  const Press p = Interact(c, "##combo", b);
  dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(enabled ? kWindow : kFace));
  Bevel(b, false);
  // The drop-down button at the right end.
  const float bw = std::min(17.0f, b.w - 4);
  const Box arrow{b.x + b.w - 2 - bw, b.y + 2, bw, b.h - 4};
  dl_->AddRectFilled(ImVec2(arrow.x, arrow.y), ImVec2(arrow.x + arrow.w, arrow.y + arrow.h), Col(kFace));
  Bevel(arrow, !(p.held && p.hovered));
  const float ax = std::floor(arrow.x + arrow.w / 2), ay = std::floor(arrow.y + arrow.h / 2) - 1;
  dl_->AddTriangleFilled(ImVec2(ax - 3.5f, ay), ImVec2(ax + 4.5f, ay), ImVec2(ax + 0.5f, ay + 4), Col(enabled ? kBlack : kGrayText));
  const std::string text = c.Text();
  float tw, th;
  TextSize(c.Font, text, tw, th);
  // The field lies between the bevel and the arrow. For a box 100 wide at x 0, the arrow starts at
  // 81 and the field runs from 3 to 80, one pixel short of it.
  const Box field{b.x + 3, b.y + 3, arrow.x - b.x - 4, b.h - 6};
  const bool focused = c.Focused();
  if (focused) dl_->AddRectFilled(ImVec2(field.x, field.y), ImVec2(field.x + field.w, field.y + field.h), Col(kSelection));
  // Keeps a long text from running over the arrow button.
  dl_->PushClipRect(ImVec2(field.x, field.y), ImVec2(field.x + field.w, field.y + field.h), true);
  Text(c.Font, field.x + 1, std::floor(b.y + (b.h - th) / 2), Col(!enabled ? kGrayText : focused ? kLight : c.Font.Color),
       text);
  dl_->PopClipRect();
  EndClip();

  // The list opens below the box, or above it when the window ends first.
  ImGui::PushID(&c);
  // The list opens as the button goes down, not on release, and an empty list never opens.
  // OpenPopup and BeginPopup must see the same ID stack, or the popup would not be found.
  if (p.activated && !c.Items.empty()) ImGui::OpenPopup("##list");
  const float item_h = std::max(th, static_cast<float>(Pixels(c.Font))) + 2;
  const float list_h = item_h * static_cast<float>(c.Items.size()) + 2;
  const float below = b.y + b.h;
  const float window_h = ImGui::GetIO().DisplaySize.y;
  // In a window 480 high, a box at y 440 of height 20 with a list of 100 would end at 560 below,
  // so the list opens at 440 - 100 = 340. If there is no room above either, it stays below.
  const float top = below + list_h <= window_h || b.y - list_h < 0 ? below : b.y - list_h;
  ImGui::SetNextWindowPos(ImVec2(b.x, top));
  ImGui::SetNextWindowSize(ImVec2(b.w, list_h));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(1, 1));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 1.0f);
  if (ImGui::BeginPopup("##list", ImGuiWindowFlags_NoScrollbar)) {
    ImDrawList* pl = ImGui::GetWindowDrawList();
    ImDrawList* keep = dl_;
    // Text draws through dl_, so it is pointed at the popup's list while the items are drawn.
    // Without the restore after the loop, the rest of the form would be painted into the popup.
    dl_ = pl;
    for (size_t i = 0; i < c.Items.size(); ++i) {
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::PushID(static_cast<int>(i));
      const bool chosen = ImGui::InvisibleButton("##item", ImVec2(b.w - 2, item_h));
      // The current choice is highlighted only while the mouse is on no item, so two rows are not
      // lit at once.
      const bool hot = ImGui::IsItemHovered() || (!ImGui::IsAnyItemHovered() && static_cast<int>(i) == c.ItemIndex);
      ImGui::PopID();
      if (hot) pl->AddRectFilled(at, ImVec2(at.x + b.w - 2, at.y + item_h), Col(kSelection));
      Text(c.Font, at.x + 2, at.y + 1, Col(hot ? kLight : c.Font.Color), c.Items[i]);
      if (chosen) {
        // The index is copied into the action, as the loop counter no longer exists when it runs.
        const int index = static_cast<int>(i);
        Later([&c, index] { c.Select(index); });
        ImGui::CloseCurrentPopup();
      }
    }
    dl_ = keep;
    ImGui::EndPopup();
  }
  ImGui::PopStyleVar(3);
  ImGui::PopID();
}

void ImGuiFormPainter::ScrollBar(vcl::TScrollBar& c) {
  const Box b = BoxOf(c);
  if (b.w < 4 || b.h < 4) return;
  BeginClip(c);
  const bool hz = c.Horizontal;
  const bool enabled = c.EffectivelyEnabled();
  const float along = hz ? b.w : b.h, across = hz ? b.h : b.w;
  // The arrows are square unless the bar is too short, when they share its length: a bar 30 long
  // and 16 thick gets two arrows of 15 and no track.
  const float arrow = std::min(across, along / 2);
  const float track0 = arrow, track_len = std::max(0.0f, along - 2 * arrow);
  const float thumb_len = std::min(track_len, std::max(8.0f, across));
  const int range = c.Max - c.Min;
  // Worked through for a bar 200 long and 16 thick: the track is 168, the thumb 16, and position
  // 25 of 0 to 100 puts the thumb at 16 + 152 * 0.25 = 54. An empty or reversed range puts it at
  // the start instead of dividing by zero.
  const float frac = range > 0 ? static_cast<float>(c.Position() - c.Min) / static_cast<float>(range) : 0.0f;
  const float thumb0 = track0 + std::floor((track_len - thumb_len) * frac + 0.5f);
  auto part = [&](float from, float len) {
    return hz ? Box{b.x + from, b.y, len, b.h} : Box{b.x, b.y + from, b.w, len};
  };
  const Box less = part(0, arrow), more = part(along - arrow, arrow), thumb = part(thumb0, thumb_len);
  const Box track = part(track0, track_len);

  dl_->AddRectFilled(ImVec2(track.x, track.y), ImVec2(track.x + track.w, track.y + track.h), Col(0xF0F0F0));
  dl_->AddRectFilled(ImVec2(track.x, track.y), ImVec2(track.x + track.w, track.y + track.h), Col(0xE8E8E8));

  const uint32_t now = GetTickCount();
  // A press steps at once, then after 400 ms, then every 50 ms while the pointer stays on the
  // part. The due test uses a signed difference so it survives the wrap of the tick counter: now 5
  // against a due time of 0xFFFFFFF0 gives 21, which is due. One next_repeat is enough because the
  // mouse holds one part at a time.
  auto repeat = [&](const Press& p, int step) {
    if (p.activated) {
      memory_.next_repeat = now + kRepeatDelay;
      // Position is read when the action runs, not now, so the step adds to whatever earlier
      // actions have already done.
      Later([&c, step] { c.SetPosition(c.Position() + step); });
    } else if (p.held && p.hovered && static_cast<int32_t>(now - memory_.next_repeat) >= 0) {
      memory_.next_repeat = now + kRepeatEvery;
      Later([&c, step] { c.SetPosition(c.Position() + step); });
    }
  };
  // The track first: the thumb and the arrows lie over it and win the mouse.
  const Press track_press = Interact(c, "##track", track);
  if (track_press.held) {
    const ImVec2 m = ImGui::GetIO().MousePos;
    const float at = hz ? m.x - b.x : m.y - b.y;
    // Holding the track pages towards the pointer. Once the thumb lies under it neither case
    // applies and the paging stops.
    if (at < thumb0) repeat(track_press, -c.LargeChange);
    else if (at >= thumb0 + thumb_len) repeat(track_press, c.LargeChange);
  }
  const Press less_press = Interact(c, "##less", less);
  const Press more_press = Interact(c, "##more", more);
  repeat(less_press, -c.SmallChange);
  repeat(more_press, c.SmallChange);
  const Press thumb_press = Interact(c, "##thumb", thumb);
  const ImVec2 m = ImGui::GetIO().MousePos;
  const float mouse_along = hz ? m.x - b.x : m.y - b.y;
  if (thumb_press.activated) {
    memory_.drag = &c;
    // Remembers where in the thumb it was gripped, so the thumb does not jump its start to the
    // pointer when the drag begins.
    memory_.grip = mouse_along - thumb0;
  }
  // A thumb that fills the track has nowhere to go, and the test also keeps the division below
  // from dividing by zero.
  if (thumb_press.held && memory_.drag == &c && track_len > thumb_len && range > 0) {
    // The reverse of the thumb placement above. On the bar of 200 with a grip of 8, a pointer at
    // 100 gives (100 - 8 - 16) / 152 = 0.5, so position 50 of 0 to 100. Clamping holds the value
    // in range when the pointer leaves the bar.
    const float t = (mouse_along - memory_.grip - track0) / (track_len - thumb_len);
    const int to = c.Min + static_cast<int>(std::floor(std::clamp(t, 0.0f, 1.0f) * static_cast<float>(range) + 0.5f));
    // An unchanged position is not sent, so a thumb held still queues nothing.
    if (to != c.Position()) Later([&c, to] { c.SetPosition(to); });
  }
  // Ends the drag on release, and only for the bar that owns it, so painting another scroll bar
  // does not cancel it.
  if (!thumb_press.held && memory_.drag == &c) memory_.drag = nullptr;

  auto button = [&](Box r, bool pressed) {
    dl_->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h), Col(kFace));
    Bevel(r, !pressed);
  };
  button(less, less_press.held && less_press.hovered);
  button(more, more_press.held && more_press.hovered);
  if (track_len >= thumb_len && track_len > 0) button(thumb, false);
  const ImU32 ink = Col(enabled ? kBlack : kGrayText);
  const float s = std::max(2.0f, std::floor(arrow / 4));
  auto tri = [&](Box r, int dir) {  // 0 left, 1 right, 2 up, 3 down
    const float cx = std::floor(r.x + r.w / 2) + 0.5f, cy = std::floor(r.y + r.h / 2) + 0.5f;
    switch (dir) {
      case 0: dl_->AddTriangleFilled(ImVec2(cx - s / 2, cy), ImVec2(cx + s / 2, cy - s), ImVec2(cx + s / 2, cy + s), ink); break;
      case 1: dl_->AddTriangleFilled(ImVec2(cx + s / 2, cy), ImVec2(cx - s / 2, cy - s), ImVec2(cx - s / 2, cy + s), ink); break;
      case 2: dl_->AddTriangleFilled(ImVec2(cx, cy - s / 2), ImVec2(cx - s, cy + s / 2), ImVec2(cx + s, cy + s / 2), ink); break;
      default: dl_->AddTriangleFilled(ImVec2(cx, cy + s / 2), ImVec2(cx - s, cy - s / 2), ImVec2(cx + s, cy - s / 2), ink); break;
    }
  };
  tri(less, hz ? 0 : 2);
  tri(more, hz ? 1 : 3);
  if (c.Focused() && track_len >= thumb_len) FocusRect({thumb.x + 2, thumb.y + 2, thumb.w - 4, thumb.h - 4});
  EndClip();
}

void ImGuiFormPainter::Image(vcl::TImage& c) {
  const Box b = BoxOf(c);
  const Picture& pic = images_.Get(c.PictureFile, false);
  BeginClip(c);
  if (pic.texture != nullptr) {
    // Without Stretch the picture keeps its own size from the upper left corner, and the clip
    // below cuts off what exceeds the box.
    const float w = c.Stretch ? b.w : static_cast<float>(pic.width);
    const float h = c.Stretch ? b.h : static_cast<float>(pic.height);
    dl_->PushClipRect(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), true);
    dl_->AddImage(reinterpret_cast<ImTextureID>(pic.texture), ImVec2(b.x, b.y), ImVec2(b.x + w, b.y + h));
    dl_->PopClipRect();
  }
  // The handler is tested first, so a picture without one creates no mouse item and does not catch
  // clicks.
  if (c.OnClick && Interact(c, "##image", b).clicked) Later([&c] { c.Click(); });
  EndClip();
}

void ImGuiFormPainter::Shape(vcl::TShape& c) {
  const Box b = BoxOf(c);
  BeginClip(c);
  if (c.Rectangle) {
    dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(c.BrushColor));
    dl_->AddRect(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(c.PenColor));
  } else {
    const ImVec2 centre(b.x + b.w / 2, b.y + b.h / 2);
    // The circle fits the shorter side: a box of 40 by 20 gives a radius of 10, centred. The
    // outline is drawn half a pixel further in, so it stays on the filled area.
    const float r = std::min(b.w, b.h) / 2;
    dl_->AddCircleFilled(centre, r, Col(c.BrushColor), 40);
    dl_->AddCircle(centre, r - 0.5f, Col(c.PenColor), 40);
  }
  EndClip();
}

void ImGuiFormPainter::Edit(vcl::TEdit& c) {
  Box b = BoxOf(c);
  if (b.h <= 0) b.h = 21;
  BeginClip(c);
  const bool live = Live(c);
  dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(c.EffectivelyEnabled() ? kWindow : kFace));
  Bevel(b, false);
  const int px = Pixels(c.Font);
  fonts_.Need(c.Text, px);
  ImGui::PushID(&c);
  ImGui::PushFont(fonts_.Get(px));
  // Centres the line in the box inside its two-pixel border: a height of 21 with a 12 pixel font
  // gives (21 - 4 - 12) / 2 = 2.5, rounded down to 2.
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(1, std::max(0.0f, std::floor((b.h - 4 - static_cast<float>(px)) / 2))));
  // ImGui's own frame is made transparent so that the background and bevel already drawn show
  // through.
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
  ImGui::PushStyleColor(ImGuiCol_Text, Col(c.EffectivelyEnabled() ? c.Font.Color : kGrayText));
  ImGui::SetCursorScreenPos(ImVec2(b.x + 2, b.y + 2));
  ImGui::SetNextItemWidth(std::max(1.0f, b.w - 4));
  ImGui::BeginDisabled(!live);
  // ImGui edits this copy, so the control receives the text only after it has been cut to
  // MaxLength.
  std::string text = c.Text;
  // The focus given by Tab or by the program starts the typing too, but
  // never takes a press away from another control.
  if (live && c.Focused() && ImGui::GetActiveID() == 0 && !ImGui::IsAnyMouseDown()) ImGui::SetKeyboardFocusHere();
  if (ImGui::InputText("##edit", &text)) {
    LimitChars(text, c.MaxLength);
    c.Text = text;
    // The handler is tested again inside the action because an earlier action may have removed it
    // by the time this one runs.
    if (c.OnChange) Later([&c] { if (c.OnChange) c.OnChange(); });
  }
  if (ImGui::IsItemActivated() && live) Later([&c] { c.SetFocus(); });
  if (live && c.Focused() && ImGui::IsItemActive()) {
    const ImGuiInputTextState* st = ImGui::GetInputTextState(ImGui::GetItemID());
    // This reads the padding pushed above, so it has to happen before the style is popped;
    // otherwise the caret would be placed by the default padding.
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float x0 = b.x + 2 + pad.x, y0 = b.y + 2 + pad.y;
    const size_t at = st != nullptr ? CharsToBytes(text, st->Stb.cursor) : text.size();
    const float scroll = st != nullptr ? st->ScrollX : 0;
    // The caret sits after the text to its left, moved back by however far the field has scrolled.
    // Without an input state, the end of the text and no scrolling are assumed.
    Composing(px, x0 + TextWidth(px, text.substr(0, at)) - scroll, y0, b.x + b.w - 2);
  }
  ImGui::EndDisabled();
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar();
  ImGui::PopFont();
  ImGui::PopID();
  EndClip();
}

// Measures the plain face, as the ImGui editors draw it. TextSize is the one that allows for bold.
float ImGuiFormPainter::TextWidth(int px, const std::string& s) {
  if (s.empty()) return 0;
  fonts_.Need(s, px);
  ImFont* f = fonts_.Get(px);
  return f != nullptr ? f->CalcTextSizeA(static_cast<float>(px), 1e9f, 0, s.c_str()).x : 0;
}

void ImGuiFormPainter::Composing(int px, float x, float y, float right) {
  const Composition& comp = CurrentComposition();
  const float h = static_cast<float>(px);
  // With nothing being composed only the caret's place is reported, so that it is known before
  // composing starts.
  if (comp.text.empty()) {
    NoteCaret({x, y, 1, h, true});
    return;
  }
  // Over the text after the caret, underlined, as input methods show it.
  fonts_.Need(comp.text, px);
  ImFont* f = fonts_.Get(px);
  const float w = TextWidth(px, comp.text);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  // The width is kept from going negative when the caret is already past the right limit.
  dl->PushClipRect(ImVec2(x, y - 1), ImVec2(std::max(x, right), y + h + 2), true);
  // A white ground hides the field's own text under the composition, which is not yet part of the
  // control's text.
  dl->AddRectFilled(ImVec2(x, y), ImVec2(x + w + 1, y + h + 1), Col(kWindow));
  if (f != nullptr) dl->AddText(f, h, ImVec2(std::floor(x), std::floor(y)), Col(kBlack), comp.text.c_str());
  dl->AddLine(ImVec2(x, y + h), ImVec2(x + w, y + h), Col(kBlack));
  // The caret is the one inside the composition, whose cursor counts characters, and this is also
  // the place reported at the end.
  const float cx = x + TextWidth(px, comp.text.substr(0, CharsToBytes(comp.text, comp.cursor)));
  dl->AddLine(ImVec2(cx, y), ImVec2(cx, y + h), Col(kBlack));
  dl->PopClipRect();
  NoteCaret({cx, y, 1, h, true});
}

void ImGuiFormPainter::Memo(vcl::TMemo& c) {
  const Box b = BoxOf(c);
  if (b.w < 4 || b.h < 4) return;
  BeginClip(c);
  const bool live = Live(c);
  dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(c.EffectivelyEnabled() ? kWindow : kFace));
  Bevel(b, false);
  const int px = Pixels(c.Font);
  // The entry is found by the memo's address and created on the first paint. It holds the work
  // that would be too slow to repeat for a long text on each frame.
  MemoCache& cache = memory_.memos[&c];
  const uint64_t revision = c.Lines.Revision();
  // The characters are noted again only when the text or the font size has changed.
  if (cache.noted_revision != revision || cache.noted_px != px) {
    for (const std::string& line : c.Lines) fonts_.Need(line, px);
    cache.noted_revision = revision;
    cache.noted_px = px;
  }
  ImGui::PushID(&c);
  ImGui::PushFont(fonts_.Get(px));
  ImGui::PushStyleColor(ImGuiCol_FrameBg, 0);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, 0);
  ImGui::PushStyleColor(ImGuiCol_Text, Col(c.Font.Color));
  ImGui::SetCursorScreenPos(ImVec2(b.x + 2, b.y + 2));
  const ImVec2 inner(b.w - 4, b.h - 4);
  ImGui::BeginDisabled(!live);
  if (c.ReadOnly) {
    // Read-only text wraps at the edge, as the viewers showed it, by the
    // Japanese line-breaking rule. Only the lines in sight are drawn; the
    // rest only reserve their height for the scroll bar.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2, 1));
    if (ImGui::BeginChild("##memo", inner, false, ImGuiWindowFlags_AlwaysUseWindowPadding)) {
      ImFont* font = ImGui::GetFont();
      const float size = ImGui::GetFontSize();
      const float edge = ImGui::GetContentRegionAvail().x;
      // The key carries all that the wrapping depends on: text, width, font and size. The glyph
      // count is included because a rebuilt font can gain characters, and with them other widths.
      cache.wrap.Update({revision, edge, size, font, font->Glyphs.Size}, c.Lines, platform::FontAdvance(*font, size));
      // Each source line was one text item: its wrapped lines a font size
      // apart, the item spacing after it.
      const float gap = ImGui::GetStyle().ItemSpacing.y;
      const ImVec2 origin = ImGui::GetCursorScreenPos();
      ImDrawList* dl = ImGui::GetWindowDrawList();
      size_t first = 0, last = 0;
      // The cursor position already includes the scrolling, so the clip edges minus the origin
      // give the range in sight measured from the top of the text. Scrolled down by 300 in a box
      // 200 high, that is roughly 300 to 500.
      cache.wrap.Visible(dl->GetClipRectMin().y - origin.y, dl->GetClipRectMax().y - origin.y, size, gap, first, last);
      // The range is kept in the cache, where OffscreenForm::Memo lets a caller read which lines
      // were drawn.
      cache.drawn_first = first;
      cache.drawn_last = last;
      const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
      const std::vector<platform::WrappedLine>& wrapped = cache.wrap.Wrapped();
      for (size_t k = first; k < last; ++k) {
        const platform::WrappedLine& w = wrapped[k];
        // An empty line draws nothing but still takes its height, through Top and Height.
        if (w.begin == w.end) continue;
        const char* text = c.Lines[w.line].data();
        dl->AddText(font, size, ImVec2(origin.x, origin.y + cache.wrap.Top(k, size, gap)), colour, text + w.begin,
                    text + w.end);
      }
      // An invisible item as tall as the whole text gives the child window its scroll range, since
      // the lines are drawn directly and take no layout space.
      ImGui::Dummy(ImVec2(0, cache.wrap.Height(size, gap)));
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
  } else {
    // The editor sees the lines without their breaks; the memo keeps those.
    if (cache.joined_revision != revision) {
      // The text is joined again only when the memo's revision changes. An edit that the memo has
      // not yet taken is therefore not overwritten by the old lines.
      cache.joined.clear();
      for (size_t i = 0; i < c.Lines.size(); ++i) {
        if (i > 0) cache.joined += '\n';
        cache.joined += c.Lines[i];
      }
      cache.joined_revision = revision;
    }
    // A reference, so ImGui writes edits straight into the cache. The queued action copies the
    // string, so later typing does not change what it delivers.
    std::string& all = cache.joined;
    if (ImGui::InputTextMultiline("##memo", &all, inner)) {
      // The joined text is the edited one until the memo takes it.
      Later([&c, all] { c.ApplyEdit(all); });
    }
    if (live && c.Focused() && ImGui::IsItemActive()) {
      // The caret's line and column; the box's own scrolling is not known
      // here, so the composition stays inside the box.
      const ImGuiInputTextState* st = ImGui::GetInputTextState(ImGui::GetItemID());
      const size_t at = st != nullptr ? CharsToBytes(all, st->Stb.cursor) : all.size();
      const size_t line_start = all.rfind('\n', at == 0 ? 0 : at - 1);
      const size_t from = line_start == std::string::npos || at == 0 ? 0 : line_start + 1;
      const float line = static_cast<float>(std::count(all.begin(), all.begin() + static_cast<long>(from), '\n'));
      const ImVec2 pad = ImGui::GetStyle().FramePadding;
      // The lower bound of the box limits y, so a caret far down a long text still shows the
      // composition on the last row that fits.
      const float y = std::min(b.y + 2 + pad.y + line * static_cast<float>(px), b.y + b.h - 2 - static_cast<float>(px));
      Composing(px, b.x + 2 + pad.x + TextWidth(px, all.substr(from, at - from)), y, b.x + b.w - 2);
    }
  }
  if (ImGui::IsItemActivated() && live) Later([&c] { c.SetFocus(); });
  ImGui::EndDisabled();
  ImGui::PopStyleColor(3);
  ImGui::PopFont();
  ImGui::PopID();
  EndClip();
}

void ImGuiFormPainter::ListBox(vcl::TListBox& c) {
  const Box b = BoxOf(c);
  if (b.w < 4 || b.h < 4) return;
  BeginClip(c);
  const bool live = Live(c);
  const bool enabled = c.EffectivelyEnabled();
  dl_->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h), Col(enabled ? kWindow : kFace));
  Bevel(b, false);
  const int px = Pixels(c.Font);
  const float item_h = static_cast<float>(px) + 3;
  ImGui::PushID(&c);
  ImGui::SetCursorScreenPos(ImVec2(b.x + 2, b.y + 2));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, 0);
  ImGui::BeginDisabled(!live);
  if (ImGui::BeginChild("##list", ImVec2(b.w - 4, b.h - 4), false)) {
    ImDrawList* keep = dl_;
    // The rows go into the child window's list, which scrolls and clips them. The form's list
    // comes back just before the child ends.
    dl_ = ImGui::GetWindowDrawList();
    const float row_w = std::max(1.0f, ImGui::GetContentRegionAvail().x);
    for (size_t i = 0; i < c.Items.size(); ++i) {
      const ImVec2 at = ImGui::GetCursorScreenPos();
      ImGui::PushID(static_cast<int>(i));
      const bool clicked = ImGui::InvisibleButton("##item", ImVec2(row_w, item_h));
      // The press takes the focus at once, while the selection waits for the release over the row.
      const bool activated = ImGui::IsItemActivated();
      ImGui::PopID();
      const bool selected = static_cast<int>(i) == c.ItemIndex;
      if (selected) dl_->AddRectFilled(at, ImVec2(at.x + row_w, at.y + item_h), Col(kSelection));
      Text(c.Font, at.x + 2, at.y + 1, Col(selected ? kLight : enabled ? c.Font.Color : kGrayText), c.Items[i]);
      if (selected && c.Focused()) FocusRect({at.x, at.y, row_w, item_h});
      if (clicked) {
        const int index = static_cast<int>(i);
        Later([&c, index] { c.Select(index); });
      }
      if (activated && live) Later([&c] { c.SetFocus(); });
    }
    // The right button opens the list's menu; the selection stays.
    if (live && c.PopupMenu != nullptr && ImGui::IsWindowHovered() && ImGui::IsMouseReleased(ImGuiMouseButton_Right))
      ImGui::OpenPopup("##menu");
    // A popup must be submitted again in each frame while it is open, so this runs whether or not
    // the right button was just released.
    if (c.PopupMenu != nullptr) {
      vcl::TFont menu_font;
      float menu_w = 60;
      for (const vcl::TMenuItem* item : c.PopupMenu->Items()) {
        float w, h;
        TextSize(menu_font, Shown(item->Caption), w, h);
        // The 24 is a margin of 12 on both sides, matching the text offset of 12 below. A widest
        // caption of 50 gives 74, and short menus stay at 60. Hidden items count towards the width
        // too.
        menu_w = std::max(menu_w, w + 24);
      }
      ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(2, 2));
      ImGui::PushStyleVar(ImGuiStyleVar_PopupBorderSize, 1.0f);
      if (ImGui::BeginPopup("##menu", ImGuiWindowFlags_NoScrollbar)) {
        ImDrawList* under = dl_;
        dl_ = ImGui::GetWindowDrawList();
        const float row = static_cast<float>(Pixels(menu_font)) + 6;
        for (vcl::TMenuItem* item : c.PopupMenu->Items()) {
          if (!item->Visible) continue;
          const ImVec2 at = ImGui::GetCursorScreenPos();
          ImGui::PushID(item);
          const bool chosen = ImGui::InvisibleButton("##menuitem", ImVec2(menu_w, row));
          // A disabled item still takes the mouse, but it is not highlighted and a click on it
          // leaves the menu open.
          const bool hot = ImGui::IsItemHovered() && item->Enabled;
          ImGui::PopID();
          if (hot) dl_->AddRectFilled(at, ImVec2(at.x + menu_w, at.y + row), Col(kSelection));
          Text(menu_font, at.x + 12, at.y + 3, Col(!item->Enabled ? kGrayText : hot ? kLight : kBlack), Shown(item->Caption));
          if (chosen && item->Enabled) {
            Later([item] { item->Click(); });
            ImGui::CloseCurrentPopup();
          }
        }
        // Back to the list box's child, not to the form: the two swaps are nested and are undone
        // in reverse order.
        dl_ = under;
        ImGui::EndPopup();
      }
      ImGui::PopStyleVar(2);
    }
    dl_ = keep;
  }
  // ImGui wants EndChild whatever BeginChild returned, so it stands outside the test. For popups
  // the end call belongs inside it.
  ImGui::EndChild();
  ImGui::EndDisabled();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  ImGui::PopID();
  EndClip();
}

void ImGuiFormPainter::Hint(const vcl::TControl& c, float mouse_x, float mouse_y, float window_w, float window_h) {
  const std::string s = ShortHint(c.Hint);
  if (s.empty()) return;
  vcl::TFont font;
  font.Height = kDefaultFontPixels;
  float w, h;
  TextSize(font, s, w, h);
  ImDrawList* keep = dl_;
  // The foreground list is drawn over all windows, so the hint is not covered or clipped by the
  // control it belongs to.
  dl_ = ImGui::GetForegroundDrawList();
  float x = mouse_x, y = mouse_y + 20;
  const float bw = w + 8, bh = h + 4;
  // A hint that would leave the window moves left until it fits, and at the bottom it goes above
  // the pointer: at y 470 in a window 480 high, a hint 16 high lands at 470 - 16 - 2 = 452.
  if (x + bw > window_w) x = std::max(0.0f, window_w - bw);
  if (y + bh > window_h) y = std::max(0.0f, mouse_y - bh - 2);
  x = std::floor(x);
  y = std::floor(y);
  dl_->AddRectFilled(ImVec2(x, y), ImVec2(x + bw, y + bh), Col(kInfo));
  dl_->AddRect(ImVec2(x, y), ImVec2(x + bw, y + bh), Col(kBlack));
  Text(font, x + 4, y + 2, Col(kBlack), s);
  dl_ = keep;
}

// Opens one bare window over the whole area. Its origin at 0, 0 with no padding makes control
// positions and ImGui screen positions the same, which the painter counts on. EndClientArea must
// follow, as it pops the two styles pushed here.
void BeginClientArea(float width, float height) {
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(width, height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::Begin("##client", nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoBackground |
                   ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav);
}

void EndClientArea() {
  ImGui::End();
  ImGui::PopStyleVar(2);
}

OffscreenForm::OffscreenForm(vcl::TForm& form)
    : form_(form), fonts_(std::make_unique<FontSet>()), images_(std::make_unique<ImageCache>(nullptr)) {
  // The atlas is built before the context that uses it. The context shares it without owning it,
  // so fonts_ has to outlive the context.
  fonts_->RebuildIfNeeded();
  // The caller's context is put back afterwards, so creating an off-screen form does not disturb a
  // window that is being drawn.
  ImGuiContext* outer = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext(fonts_->Atlas());
  ImGui::SetCurrentContext(context_);
  // Keeps ImGui from reading or writing its settings file. It must be set before the first frame,
  // when the settings would be loaded.
  ImGui::GetIO().IniFilename = nullptr;
  ImGui::GetIO().LogFilename = nullptr;
  ImGui::SetCurrentContext(outer);
}

OffscreenForm::~OffscreenForm() { ImGui::DestroyContext(context_); }

int OffscreenForm::Frame() {
  ImGuiContext* outer = ImGui::GetCurrentContext();
  // Rebuilding has to come before NewFrame, because ImGui locks the atlas during a frame.
  // Characters first met while painting therefore appear in the next frame.
  fonts_->RebuildIfNeeded();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(form_.ClientWidth), static_cast<float>(form_.ClientHeight));
  // ImGui needs a time step above zero; a fixed one makes frames independent of the real clock.
  io.DeltaTime = 1.0f / 60;
  ImGui::NewFrame();
  BeginClientArea(io.DisplaySize.x, io.DisplaySize.y);
  {
    ImGuiFormPainter painter(*fonts_, *images_, memory_, actions_, false);
    form_.Paint(painter);
  }
  EndClientArea();
  ImGui::Render();
  // The queued actions are dropped without being run, so painting here calls no handlers and
  // leaves the form as it was.
  actions_.clear();
  // The draw data belongs to this context, so it is read before the caller's context is restored.
  const int vertices = ImGui::GetDrawData()->TotalVtxCount;
  ImGui::SetCurrentContext(outer);
  return vertices;
}

const MemoCache* OffscreenForm::Memo(const vcl::TMemo& memo) const {
  // Searching with find adds no entry, so a memo that has not been painted yet gives null.
  const auto it = memory_.memos.find(&memo);
  return it == memory_.memos.end() ? nullptr : &it->second;
}

}  // namespace platform::sdl
