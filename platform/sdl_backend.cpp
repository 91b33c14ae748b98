// The real back end on SDL2 and Dear ImGui. Every visible form is an SDL
// window of its own client size and caption with its own ImGui context; the
// launcher's window becomes the play field while play runs and shows the
// 640x480 picture scaled with 4:3 kept. Message boxes are drawn here too, so
// their Japanese texts appear in the window font.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

#include <algorithm>
#include <cstdio>
#include <cfloat>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/imgui_fonts.h"
#include "platform/imgui_painter.h"
#include "platform/line_break.h"
#include "platform/joystick_sdl.h"
#include "platform/msgbox.h"
#include "platform/platform.h"
#include "platform/sdl_display_loss.h"
#include "platform/sdl_dpi.h"
#include "platform/sdl_images.h"
#include "platform/sdl_ime.h"
#include "platform/sdl_ime_events.h"
#include "platform/sdl_keys.h"
#include "platform/sdl_present.h"
#include "platform/sdl_redraw.h"
#include "platform/sdl_renderer_choice.h"
#include "platform/sdl_window_size.h"

namespace platform::sdl {

namespace {

// Forms are redrawn at most this often (no vertical-blank wait anywhere)
// while the user works in them, and more slowly when left alone: blinking
// and changed texts still show within a tenth of a second.
constexpr uint32_t kRenderIntervalMs = 15;
constexpr uint32_t kIdleRenderIntervalMs = 100;
constexpr uint32_t kBusyAfterInputMs = 1000;
// The idle step of a message box's own loop.
constexpr uint32_t kMessageBoxIdleMs = 5;
// How long a window manager has to make the play field full screen before
// the window is made to cover the display itself.
constexpr uint32_t kFullScreenAnswerMs = 500;
// How often the screen's size is looked at besides the window events that
// may come with a change (no event says it has changed).
constexpr uint32_t kDisplayCheckMs = 500;
// A window manager that ends full screen puts the window back where it was
// before, maybe after the program placed it, and frames a window it maps:
// for this long after play, or after a form appears, the window is kept on
// the display wherever it is moved.
constexpr uint32_t kReturnSettleMs = 2000;
// What the program says when the display cannot show its windows.
constexpr const char* kDisplayFailure = "ＤｉｒｅｃｔＸ使用不可 ";

ImU32 Col(vcl::TColor c) { return 0xFF000000u | (c & 0x00FFFFFFu); }

// The classic light look for what ImGui draws itself (edits, lists).
void SetStyle() {
  ImGui::StyleColorsLight();
  ImGuiStyle& s = ImGui::GetStyle();
  s.WindowRounding = s.ChildRounding = s.FrameRounding = s.PopupRounding = s.ScrollbarRounding = s.GrabRounding = 0;
  s.WindowBorderSize = 0;
  s.PopupBorderSize = 1;
  s.FrameBorderSize = 0;
  s.ScrollbarSize = 16;
  s.DisabledAlpha = 1.0f;  // disabled controls grey themselves
  // Frames and lines on whole pixels, as the classic controls were drawn.
  s.AntiAliasedLines = false;
  s.AntiAliasedLinesUseTex = false;
  s.Colors[ImGuiCol_Text] = ImVec4(0, 0, 0, 1);
  s.Colors[ImGuiCol_PopupBg] = ImVec4(1, 1, 1, 1);
  s.Colors[ImGuiCol_Border] = ImVec4(0, 0, 0, 1);
  s.Colors[ImGuiCol_FrameBg] = ImVec4(1, 1, 1, 1);
  s.Colors[ImGuiCol_TextSelectedBg] = ImVec4(0.0f, 0.47f, 0.84f, 0.45f);
  s.Colors[ImGuiCol_ScrollbarBg] = ImVec4(0.94f, 0.94f, 0.94f, 1);
}

// One SDL window with its renderer and ImGui context: a form's, or a
// message box's (form null).
struct Window {
  vcl::TForm* form = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ImGuiContext* context = nullptr;
  ImTextureID font_texture = nullptr;
  std::unique_ptr<ImageCache> images;
  PainterMemory memory;
  uint32_t last_render = 0;
  uint32_t last_input = 0;
  bool rendered_once = false;
  // What the window shows, so an unchanged frame is not drawn again.
  ShownFrame shown;
  // The last frame lacked characters and was not shown; the next one is.
  bool held_back = false;
  // What was last applied from the form, so changes are applied once.
  std::string caption;
  int width = -1, height = -1;
  vcl::TBorderStyle border = vcl::TBorderStyle::bsSingle;
  vcl::TWindowState state = vcl::TWindowState::wsNormal;
  bool applied = false;
  // The play field: the window shows the picture instead of the form.
  bool play = false;
  SDL_Texture* field = nullptr;
  // What the field texture holds: the picture and palette it was made from
  // (field_current false: nothing known, convert it all).
  std::vector<uint8_t> field_picture;
  Palette field_palette{};
  bool field_current = false;
  // SDL's software renderer draws into the window's own pixels; the field
  // goes there straight, scaled by a whole number, and only its changed
  // rows reach the screen. on_surface: the last frame went that way, onto
  // this surface of this size.
  bool software = false;
  bool on_surface = false;
  SDL_Surface* surface = nullptr;
  int surface_w = 0, surface_h = 0;
  int saved_x = 0, saved_y = 0;
  // Until when the window, back from play or just shown, is kept on its
  // display.
  uint32_t returning_until = 0;
};

class SdlBackend final : public detail::Backend {
 public:
  explicit SdlBackend(RendererKind renderer) : renderer_flags_(RendererFlags(renderer)) {
    // On a high-DPI screen the forms are drawn larger; the forms still see
    // a screen of their own pixels.
    scale_ = ChooseScreenScale();
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
      vcl::Screen.Width = mode.w / scale_;
      vcl::Screen.Height = mode.h / scale_;
    }
    vcl::Application.HintPause = 300;
    windowed_ = Setting("QM_WINDOWED", "0") == "1";
    // SDL starts with text input on; the focus of an edit turns it on.
    StopTextInput();
  }

  ~SdlBackend() override {
    for (auto& w : windows_) DestroyWindow(*w);
    windows_.clear();
    fonts_.reset();
    ImGui::SetCurrentContext(nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
  }

  uint32_t Ticks() override { return SDL_GetTicks(); }
  void Idle(uint32_t ms) override { SDL_Delay(ms); }
  void WaitForInput(uint32_t ms) override {
    // Woken early by any event; a form due to be drawn shortens the wait.
    const uint32_t wait = std::max<uint32_t>(1, std::min(ms, NextFormFrameDue()));
    SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
  }

  void PollEvents(std::vector<detail::InputEvent>& out) override {
    if (quit_pending_) {
      quit_pending_ = false;
      out.push_back({detail::InputEvent::CloseWindow, 0, 0, nullptr});
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
    CheckDisplay(display_event_);
    display_event_ = false;
  }

  void FormShown(vcl::TForm& form) override {
    Window& w = Ensure(form);
    const bool appears = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_SHOWN) == 0;
    Apply(w);
    // A form shown again comes back where it was, unless the screen has
    // shrunk away from under it since.
    if (appears && !w.play) {
      KeepShowing(w);
      // Its frame is known once a window manager has put one around it.
      w.returning_until = SDL_GetTicks() + kReturnSettleMs;
    }
    SDL_ShowWindow(w.window);
    SDL_RaiseWindow(w.window);
    if (form.IsModal()) {
      if (Window* main = Find(vcl::Application.MainForm); main != nullptr && main != &w && !main->play)
        SDL_SetWindowModalFor(w.window, main->window);
    }
  }

  void FormHidden(vcl::TForm& form) override {
    Window* w = Find(&form);
    if (w == nullptr || w->play) return;
    const bool had_keys = HasKeyboard(*w);
    SDL_HideWindow(w->window);
    if (had_keys && &form != vcl::Application.MainForm) GiveKeyboardTo(KeyOwner());
  }

  void RenderForms() override { RenderAll(false); }

  // The play field's texture is made here, so a display that cannot hold it
  // fails where the game checks the display.
  bool DisplayCreate() override {
    if (vcl::Application.MainForm == nullptr) return true;
    Window& w = Ensure(*vcl::Application.MainForm);
    if (w.renderer == nullptr) return false;
    if (w.field == nullptr) w.field = MakeField(w.renderer);
    return w.field != nullptr;
  }

  void DisplayTakeWindow(vcl::TForm& form) override {
    Window& w = Ensure(form);
    if (w.play) return;
    // No input method between the keys and the play.
    StopTextInput();
    SDL_GetWindowPosition(w.window, &w.saved_x, &w.saved_y);
    if (w.field == nullptr) w.field = MakeField(w.renderer);
    w.field_current = false;
    w.on_surface = false;
    w.play = true;
    if (windowed_) {
      SDL_SetWindowBordered(w.window, SDL_TRUE);
      SDL_SetWindowResizable(w.window, SDL_TRUE);
      SDL_RestoreWindow(w.window);
      SDL_SetWindowSize(w.window, kScreenWidth * scale_, kScreenHeight * scale_);
      // Centred on the display the launcher was on, at its size now.
      int x = 0, y = 0;
      CentreOnDisplay(kScreenWidth * scale_, kScreenHeight * scale_, DisplayOf(w.window), x, y);
      SDL_SetWindowPosition(w.window, x, y);
    } else {
      SDL_SetWindowFullscreen(w.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      full_screen_asked_ = SDL_GetTicks();
      full_screen_settling_ = true;
    }
    SDL_ShowWindow(w.window);
    // The play field takes the keyboard, as the exclusive display did.
    GiveKeyboardTo(&w);
    if (w.field != nullptr) {
      // Black until the first frame.
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(w.field, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < kScreenHeight; ++y) std::fill_n(static_cast<uint8_t*>(pixels) + y * pitch, kScreenWidth * 4, 0);
        SDL_UnlockTexture(w.field);
      }
    }
    DrawField(w);
  }

  void DisplayRelease() override {
    for (auto& p : windows_) {
      Window& w = *p;
      if (!w.play) continue;
      w.play = false;
      full_screen_settling_ = false;
      if (w.field != nullptr) SDL_DestroyTexture(w.field);
      w.field = nullptr;
      SDL_SetWindowFullscreen(w.window, 0);
      SDL_SetWindowResizable(w.window, SDL_FALSE);
      SDL_RestoreWindow(w.window);
      // Back where it was, unless the screen has shrunk away from there.
      int x = w.saved_x, y = w.saved_y;
      if (w.form != nullptr) {
        const int cw = std::max(1, w.form->ClientWidth) * scale_, ch = std::max(1, w.form->ClientHeight) * scale_;
        SDL_SetWindowSize(w.window, cw, ch);
        KeepOnDisplay(x, y, cw, ch, DisplayOf(w.window));
      }
      SDL_SetWindowPosition(w.window, x, y);
      w.returning_until = SDL_GetTicks() + kReturnSettleMs;
      // The form's border, size and state are applied afresh.
      w.applied = false;
      if (w.form != nullptr) Apply(w);
      w.last_render = 0;
      w.shown.Forget();
    }
  }

  // One texture update (the rows that changed) and one presentation.
  void Present(const Surface8& picture, const Palette& palette) override {
    Window* w = PlayWindow();
    if (w == nullptr || w->field == nullptr) return;
    if (full_screen_settling_) SettleFullScreen(*w);
    if (PresentOnSurface(*w, picture, palette)) return;
    if (w->on_surface) {
      // The texture missed the frames that went the other way.
      w->on_surface = false;
      w->field_current = false;
    }
    const RowSpan rows = ChangedFieldRows(*w, picture, palette, false);
    if (rows.first < rows.end) {
      const SDL_Rect r{0, rows.first, std::min(picture.Width(), kScreenWidth), rows.end - rows.first};
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(w->field, &r, &pixels, &pitch) != 0) {
        w->field_current = false;
        return;
      }
      ConvertRowsToArgb(picture, palette, rows.first, rows.end, static_cast<uint32_t*>(pixels), pitch);
      SDL_UnlockTexture(w->field);
    }
    DrawField(*w);
  }

  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;

  void Beep() override {}

  void GetCursorPos(int& x, int& y) override {
    SDL_GetGlobalMouseState(&x, &y);
    if (Window* w = PlayWindow()) {
      // During play the pointer is counted in play-field pixels.
      int wx, wy, ww, wh;
      SDL_GetWindowPosition(w->window, &wx, &wy);
      SDL_GetWindowSize(w->window, &ww, &wh);
      WindowToPlayField(LetterboxRect(ww, wh), x - wx, y - wy, x, y);
    }
  }

  void SetCursorPos(int x, int y) override {
    if (Window* w = PlayWindow()) {
      int ww, wh, wx, wy;
      SDL_GetWindowSize(w->window, &ww, &wh);
      PlayFieldToWindow(LetterboxRect(ww, wh), std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1),
                        wx, wy);
      SDL_WarpMouseInWindow(w->window, wx, wy);
      return;
    }
    SDL_WarpMouseGlobal(x, y);
  }

  void CursorVisible(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

  unsigned JoyGetPos(unsigned id, JoyInfo* info) override { return detail::SdlJoystickGetPos(id, info); }

 private:
  FontSet& Fonts() {
    if (!fonts_) {
      fonts_ = std::make_unique<FontSet>();
      fonts_->SetScale(scale_);
    }
    return *fonts_;
  }

  Window* Find(const vcl::TForm* form) {
    if (form == nullptr) return nullptr;
    for (auto& w : windows_)
      if (w->form == form) return w.get();
    return nullptr;
  }

  Window* FindId(uint32_t id) {
    for (auto& w : windows_)
      if (w->window != nullptr && SDL_GetWindowID(w->window) == id) return w.get();
    if (box_ != nullptr && SDL_GetWindowID(box_->window) == id) return box_;
    return nullptr;
  }

  Window* PlayWindow() {
    for (auto& w : windows_)
      if (w->play) return w.get();
    return nullptr;
  }

  bool Alive(const vcl::TForm* f) const {
    const auto& all = vcl::TForm::All();
    return std::find(all.begin(), all.end(), f) != all.end();
  }

  // Opaque pixels in the format windows have: copied, never blended (a
  // format with alpha would be blended pixel by pixel).
  static SDL_Texture* MakeField(SDL_Renderer* renderer) {
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
    if (t == nullptr) return nullptr;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
  }

  // A form's window that cannot be made: said once, on the terminal too (the
  // box may fail for the same reason), and the program ends as a halt does.
  [[noreturn]] void DisplayFailure() {
    std::fprintf(stderr, "quillmere: %s(%s)\n", kDisplayFailure, SDL_GetError());
    MessageBox(kDisplayFailure, vcl::Application.Title, MB_OK | MB_ICONERROR);
    Halt(1);
  }

  // Makes the window, renderer and context; false when SDL refused. The
  // size is in form pixels, the position in screen pixels.
  bool Open(Window& w, const std::string& caption, int x, int y, int width, int height, uint32_t flags) {
    w.window = SDL_CreateWindow(caption.c_str(), x, y, std::max(1, width) * scale_, std::max(1, height) * scale_,
                                flags | SDL_WINDOW_HIDDEN);
    if (w.window == nullptr) return false;
    w.renderer = SDL_CreateRenderer(w.window, -1, renderer_flags_);
    if (w.renderer == nullptr) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (w.renderer == nullptr) return false;
    SDL_RendererInfo info;
    w.software = SDL_GetRendererInfo(w.renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    w.images = std::make_unique<ImageCache>(w.renderer);
    FontSet& fonts = Fonts();
    const bool rebuilt = fonts.RebuildIfNeeded();
    w.context = ImGui::CreateContext(fonts.Atlas());
    ImGui::SetCurrentContext(w.context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The play hides the pointer; ImGui must not show it again.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    SetStyle();
    ImGui_ImplSDL2_InitForSDLRenderer(w.window);
    ImGui_ImplSDLRenderer_Init(w.renderer);
    ImGui_ImplSDLRenderer_CreateFontsTexture();
    w.font_texture = io.Fonts->TexID;
    if (rebuilt) UploadFonts();
    return true;
  }

  void DestroyWindow(Window& w) {
    if (w.context != nullptr) {
      ImGui::SetCurrentContext(w.context);
      ImGui::GetIO().Fonts->SetTexID(w.font_texture);
      ImGui_ImplSDLRenderer_Shutdown();
      ImGui_ImplSDL2_Shutdown();
      ImGui::DestroyContext(w.context);
      w.context = nullptr;
    }
    w.images.reset();
    if (w.field != nullptr) SDL_DestroyTexture(w.field);
    w.field = nullptr;
    if (w.renderer != nullptr) SDL_DestroyRenderer(w.renderer);
    w.renderer = nullptr;
    if (w.window != nullptr) SDL_DestroyWindow(w.window);
    w.window = nullptr;
  }

  Window& Ensure(vcl::TForm& form) {
    if (Window* w = Find(&form)) return *w;
    auto w = std::make_unique<Window>();
    w->form = &form;
    int x = 0, y = 0;
    PlaceOnDisplay(form.Left, form.Top, std::max(1, form.ClientWidth), std::max(1, form.ClientHeight), scale_,
                   vcl::Screen.Width, vcl::Screen.Height, OwnerDisplay(&form), x, y);
    const bool opened = Open(*w, Caption(form), x, y, form.ClientWidth, form.ClientHeight, 0);
    if (!opened) DestroyWindow(*w);
    windows_.push_back(std::move(w));
    if (!opened) DisplayFailure();
    return *windows_.back();
  }

  // The bounds of the display that holds the launcher's window (the owner
  // of every other form), else of the first display.
  ScreenRect OwnerDisplay(const vcl::TForm* form) {
    Window* owner = Find(vcl::Application.MainForm);
    return DisplayOf(owner != nullptr && owner->form != form ? owner->window : nullptr);
  }

  // The bounds, as they are now, of the display that holds window (null:
  // the first display). SDL keeps the sizes it found at start-up; the X
  // screen's own size corrects them.
  ScreenRect DisplayOf(SDL_Window* window) {
    const int index = window != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(index, &r) != 0) SDL_GetDisplayBounds(0, &r);
    SDL_Window* probe = window;
    for (size_t i = 0; probe == nullptr && i < windows_.size(); ++i) probe = windows_[i]->window;
    int sw = 0, sh = 0;
    if (probe == nullptr || !ServerScreenSize(probe, sw, sh)) sw = sh = 0;
    return FollowedDisplay({r.x, r.y, r.w, r.h}, SDL_GetNumVideoDisplays(), sw, sh);
  }

  // A form's window moved back onto its display when it lies outside it,
  // with the frame a window manager put around it.
  void KeepShowing(Window& w) {
    int x = 0, y = 0, ww = 0, wh = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(w.window, &x, &y);
    SDL_GetWindowSize(w.window, &ww, &wh);
    if (SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    int fx = x - left, fy = y - top;
    KeepOnDisplay(fx, fy, ww + left + right, wh + top + bottom, DisplayOf(w.window));
    if (fx + left != x || fy + top != y) SDL_SetWindowPosition(w.window, fx + left, fy + top);
  }

  // Looks whether the launcher's display has changed its size (at once
  // after an event that may come with a change, else now and then): the
  // play field is fitted to it again and the forms are kept on it.
  void CheckDisplay(bool now) {
    const uint32_t t = SDL_GetTicks();
    if (!now && t - display_checked_ < kDisplayCheckMs) return;
    display_checked_ = t;
    Window* main = Find(vcl::Application.MainForm);
    if (main == nullptr || main->window == nullptr) return;
    const ScreenRect d = DisplayOf(main->window);
    if (d.x == display_.x && d.y == display_.y && d.w == display_.w && d.h == display_.h) return;
    const bool first = display_.w == 0 && display_.h == 0;
    display_ = d;
    if (first) return;
    // Forms made from now on centre themselves on the screen as it is.
    vcl::Screen.Width = d.w / scale_;
    vcl::Screen.Height = d.h / scale_;
    for (auto& p : windows_) {
      Window& w = *p;
      if (w.window == nullptr) continue;
      if (w.play && !windowed_) {
        full_screen_asked_ = t;
        full_screen_settling_ = true;
        SettleFullScreen(w);
      } else if (!w.play && (SDL_GetWindowFlags(w.window) & SDL_WINDOW_SHOWN) != 0) {
        KeepShowing(w);
      }
    }
  }

  // Whether w has the keyboard, as SDL last heard from the server.
  static bool HasKeyboard(const Window& w) { return w.window != nullptr && SDL_GetKeyboardFocus() == w.window; }

  // The window a closing box or dialog hands the keyboard to: the
  // innermost modal form still showing, else the launcher or play field.
  Window* KeyOwner() {
    const vcl::TForm* owner = vcl::Application.MainForm;
    for (const vcl::TForm* f : vcl::TForm::All())
      if (f->IsModal() && f->Visible) owner = f;
    Window* w = Find(owner);
    return w != nullptr && w->window != nullptr ? w : nullptr;
  }

  // Without a window manager nobody gives the keyboard to another window
  // when the one that had it goes: the X focus is then nowhere and no key
  // reaches the program. The owner takes it itself; with a window manager
  // this is the choice it makes too, and it is made only when the
  // program's own window had the keyboard.
  static void GiveKeyboardTo(Window* w) {
    if (w == nullptr || w->window == nullptr) return;
    SDL_RaiseWindow(w->window);
    SDL_SetWindowInputFocus(w->window);
  }

  static std::string Caption(const vcl::TForm& f) { return f.Caption.empty() ? vcl::Application.Title : f.Caption; }

  // Brings the window in line with the form's caption, size, border and
  // state, unless the play field owns it.
  void Apply(Window& w) {
    if (w.window == nullptr || w.form == nullptr || w.play) return;
    const vcl::TForm& f = *w.form;
    const std::string caption = Caption(f);
    if (!w.applied || caption != w.caption) {
      SDL_SetWindowTitle(w.window, caption.c_str());
      w.caption = caption;
    }
    if (!w.applied || f.BorderStyle != w.border) {
      SDL_SetWindowBordered(w.window, f.BorderStyle == vcl::TBorderStyle::bsNone ? SDL_FALSE : SDL_TRUE);
      SDL_SetWindowResizable(w.window, f.BorderStyle == vcl::TBorderStyle::bsSizeable ? SDL_TRUE : SDL_FALSE);
      w.border = f.BorderStyle;
    }
    if ((!w.applied || f.ClientWidth != w.width || f.ClientHeight != w.height) &&
        f.WindowState == vcl::TWindowState::wsNormal) {
      SDL_SetWindowSize(w.window, std::max(1, f.ClientWidth) * scale_, std::max(1, f.ClientHeight) * scale_);
      w.width = f.ClientWidth;
      w.height = f.ClientHeight;
    }
    if (!w.applied || f.WindowState != w.state) {
      switch (f.WindowState) {
        case vcl::TWindowState::wsMaximized: SDL_MaximizeWindow(w.window); break;
        case vcl::TWindowState::wsMinimized: SDL_MinimizeWindow(w.window); break;
        case vcl::TWindowState::wsNormal:
          if (w.applied) SDL_RestoreWindow(w.window);
          break;
      }
      w.state = f.WindowState;
    }
    w.applied = true;
  }

  // After the atlas changed every window uploads it again.
  void UploadFonts() {
    auto upload = [](Window& w) {
      if (w.context == nullptr) return;
      ImGui::SetCurrentContext(w.context);
      ImGui_ImplSDLRenderer_DestroyFontsTexture();
      ImGui_ImplSDLRenderer_CreateFontsTexture();
      w.font_texture = ImGui::GetIO().Fonts->TexID;
      w.shown.Forget();
    };
    for (auto& w : windows_) upload(*w);
    if (box_ != nullptr) upload(*box_);
  }

  // Without a window manager nobody answers the full-screen request and the
  // window keeps the launcher's size while SDL believes it covers the
  // screen: it is then moved and sized to the display by hand. A window
  // sized that way is sized again when the display changes; one that a
  // window manager made full screen is the manager's to follow.
  void SettleFullScreen(Window& w) {
    const bool asked = (SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN) != 0;
    const ScreenRect b = DisplayOf(w.window);
    int sw = 0, sh = 0, rw = 0, rh = 0;
    SDL_GetWindowSize(w.window, &sw, &sh);
    const bool known = ServerWindowSize(w.window, rw, rh);
    const bool settled = asked ? rw == sw && rh == sh : rw == b.w && rh == b.h;
    if (!known || settled || b.w <= 0 || b.h <= 0) {
      full_screen_settling_ = false;
      return;
    }
    if (asked && SDL_GetTicks() - full_screen_asked_ < kFullScreenAnswerMs) return;
    full_screen_settling_ = false;
    if (asked) SDL_SetWindowFullscreen(w.window, 0);
    SDL_SetWindowBordered(w.window, SDL_FALSE);
    SDL_SetWindowPosition(w.window, b.x, b.y);
    SDL_SetWindowSize(w.window, b.w, b.h);
    SDL_RaiseWindow(w.window);
  }

  // The rows of picture the field lacks: all of them when all is set, the
  // field holds nothing known or the palette changed. The field is then
  // counted as holding this frame.
  static RowSpan ChangedFieldRows(Window& w, const Surface8& picture, const Palette& palette, bool all) {
    all = all || !w.field_current || std::memcmp(&palette, &w.field_palette, sizeof palette) != 0;
    const RowSpan rows = ChangedRows(picture, w.field_picture, all);
    w.field_palette = palette;
    w.field_current = true;
    return rows;
  }

  // s is the surface the last frame went onto, still of its size.
  static bool OnLastSurface(const Window& w, const SDL_Surface* s) {
    return w.on_surface && s != nullptr && s == w.surface && s->w == w.surface_w && s->h == w.surface_h;
  }

  // The picture straight into the window's pixels, when the renderer is
  // SDL's software one (whose pixels these are) and they are 32-bit XRGB:
  // the changed rows are converted at the window's scale (a whole multiple
  // of the field, or else stretched as SDL's scaled copy did), and only
  // they are sent to the screen. False: not this way; nothing was shown.
  bool PresentOnSurface(Window& w, const Surface8& picture, const Palette& palette) {
    if (!w.software || picture.Width() != kScreenWidth || picture.Height() != kScreenHeight) return false;
    SDL_Surface* s = SDL_GetWindowSurface(w.window);
    if (s == nullptr || SDL_MUSTLOCK(s) ||
        (s->format->format != SDL_PIXELFORMAT_RGB888 && s->format->format != SDL_PIXELFORMAT_ARGB8888))
      return false;
    const ViewRect v = LetterboxRect(s->w, s->h);
    const int k = WholeScale(v);
    if (v.w <= 0 || v.h <= 0) return false;
    // A new surface (the window was resized) holds nothing yet.
    const bool fresh = !OnLastSurface(w, s);
    const RowSpan rows = ChangedFieldRows(w, picture, palette, fresh);
    if (fresh) SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    RowSpan shown;  // the rows of the letterbox written
    auto* at = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(v.y) * s->pitch + static_cast<ptrdiff_t>(v.x) * 4;
    if (rows.first < rows.end && k > 0) {
      ConvertRowsToArgbScaled(picture, palette, rows.first, rows.end, k,
                              reinterpret_cast<uint32_t*>(at + static_cast<ptrdiff_t>(rows.first * k) * s->pitch), s->pitch);
      shown = {rows.first * k, rows.end * k};
    } else if (rows.first < rows.end) {
      shown = ConvertRowsToArgbStretched(picture, palette, rows.first, rows.end, v.w, v.h, reinterpret_cast<uint32_t*>(at),
                                         s->pitch);
    }
    w.on_surface = true;
    w.surface = s;
    w.surface_w = s->w;
    w.surface_h = s->h;
    // One presentation a frame, of the rows that changed (none: the call
    // still goes to the screen, as an unchanged frame did before).
    if (fresh) {
      SDL_UpdateWindowSurface(w.window);
    } else {
      const SDL_Rect r{v.x, v.y + shown.first, v.w, shown.end - shown.first};
      SDL_UpdateWindowSurfaceRects(w.window, &r, shown.first < shown.end ? 1 : 0);
    }
    return true;
  }

  // A window uncovered or resized shows its picture again: the field at
  // once, a form (or the message box) at its next frame, drawn whole.
  void Uncovered(Window& w, bool resized) {
    if (w.play) {
      RedrawField(w, resized);
    } else {
      w.last_render = 0;
      w.rendered_once = false;
      w.shown.Forget();
    }
  }

  // The field shown again whole: the window was uncovered or resized.
  void RedrawField(Window& w, bool resized) {
    // A resized window's pixels are new, wherever they lie.
    if (resized) w.surface = nullptr;
    if (full_screen_settling_) SettleFullScreen(w);
    if (!w.on_surface) {
      DrawField(w);
      return;
    }
    if (OnLastSurface(w, SDL_GetWindowSurface(w.window))) {
      SDL_UpdateWindowSurface(w.window);
      return;
    }
    // The last picture, from the copy kept to find changed rows.
    Surface8 last(kScreenWidth, kScreenHeight, kScreenWidth);
    if (w.field_picture.size() == static_cast<size_t>(kScreenWidth) * kScreenHeight)
      std::memcpy(last.Pixels(), w.field_picture.data(), w.field_picture.size());
    const Palette palette = w.field_palette;
    if (PresentOnSurface(w, last, palette)) return;
    // Not this way any more: through the texture, made afresh.
    w.on_surface = false;
    w.field_current = false;
    Present(last, palette);
  }

  void DrawField(Window& w) {
    if (w.field == nullptr) return;
    // The size the window has now, every frame: full screen or not, resized
    // by hand or by the code above.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
    const ViewRect v = LetterboxRect(ow, oh);
    const SDL_Rect dst{v.x, v.y, v.w, v.h};
    SDL_RenderSetViewport(w.renderer, nullptr);
    SDL_RenderSetClipRect(w.renderer, nullptr);
    // The bars, when the picture leaves any.
    if (v.x != 0 || v.y != 0 || v.w != ow || v.h != oh) {
      SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
      SDL_RenderClear(w.renderer);
    }
    SDL_RenderCopy(w.renderer, w.field, nullptr, &dst);
    SDL_RenderPresent(w.renderer);
  }

  // The topmost showing control under a point of the form's client area.
  static vcl::TControl* ControlAt(const vcl::TWinControl& parent, int x, int y) {
    vcl::TControl* hit = nullptr;
    for (vcl::TControl* c : parent.Controls()) {
      if (!c->Visible) continue;
      const int l = c->ScreenLeft(), t = c->ScreenTop();
      if (x >= l && y >= t && x < l + c->Width && y < t + c->Height) hit = c;
      if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) {
        if (vcl::TControl* inner = ControlAt(*w, x, y)) hit = inner;
      }
    }
    return hit;
  }

  void TrackHover() {
    SDL_Window* under = SDL_GetMouseFocus();
    vcl::TControl* hover = nullptr;
    for (auto& w : windows_) {
      if (w->window != under || w->play || w->form == nullptr || box_ != nullptr) continue;
      int mx, my;
      SDL_GetMouseState(&mx, &my);
      hover = ControlAt(*w->form, mx / scale_, my / scale_);
    }
    // A click hides the hint until the pointer moves to another control.
    if (clicked_ || SDL_GetMouseState(nullptr, nullptr) != 0) hint_suppressed_ = hover;
    clicked_ = false;
    if (hover != hint_suppressed_) hint_suppressed_ = nullptr;
    vcl::Application.MouseOver(hover);
  }

  // Draws every visible form window that is due; blocked: no input is taken
  // (a message box is open).
  void RenderAll(bool blocked) {
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [this](const std::unique_ptr<Window>& w) {
                                    if (w->form == nullptr || Alive(w->form)) return false;
                                    DestroyWindow(*w);
                                    return true;
                                  }),
                   windows_.end());
    if (fonts_ && fonts_->RebuildIfNeeded()) UploadFonts();
    if (!blocked) TrackHover();
    const uint32_t now = SDL_GetTicks();
    for (size_t i = 0; i < windows_.size(); ++i) {
      Window& w = *windows_[i];
      if (!ShowsForm(w)) continue;
      Apply(w);
      if (w.rendered_once && now - w.last_render < FrameInterval(w, now)) continue;
      RenderForm(w, blocked);
      w.last_render = now;
      // Held back: drawn again as soon as the atlas is rebuilt.
      w.rendered_once = !w.held_back;
    }
    UpdateTextInput(blocked);
  }

  // Text input is on only while an edit of the form that takes the keys has
  // the focus (never on the play field or under a message box).
  void UpdateTextInput(bool blocked) {
    const vcl::TForm* key_form = nullptr;
    for (const vcl::TForm* f : vcl::TForm::All())
      if (f->IsModal() && f->Visible) key_form = f;
    Window* focus = nullptr;
    if (SDL_Window* kb = SDL_GetKeyboardFocus(); kb != nullptr) focus = FindId(SDL_GetWindowID(kb));
    if (key_form == nullptr && focus != nullptr) key_form = focus->form;
    if (key_form == nullptr) key_form = vcl::Application.MainForm;
    Window* w = Find(key_form);
    ApplyTextInput(WantsTextInput(key_form, PlayWindow() != nullptr, blocked || box_ != nullptr),
                   w != nullptr ? w->window : nullptr, scale_);
  }

  // What the user did in the frames just drawn; the form library runs it
  // in its order of one pump.
  void TakeClicks(detail::ClickList& out) override {
    for (auto& a : actions_) out.push_back(std::move(a));
    actions_.clear();
  }

  void BeginFrame(Window& w, int& width, int& height) {
    ImGui::SetCurrentContext(w.context);
    ImGui::GetIO().Fonts->SetTexID(w.font_texture);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    SDL_GetWindowSize(w.window, &width, &height);
    width /= scale_;
    height /= scale_;
    {
      // ImGui works in form pixels; the renderer scales at the end.
      ImGuiIO& io = ImGui::GetIO();
      io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
      io.DisplayFramebufferScale = ImVec2(1, 1);
      if (io.MousePos.x != -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x / static_cast<float>(scale_), io.MousePos.y / static_cast<float>(scale_));
    }
    ImGui::NewFrame();
    BeginClientArea(static_cast<float>(width), static_cast<float>(height));
  }

  void EndFrame(Window& w) {
    EndClientArea();
    ImGui::Render();
    // A frame that drew characters the atlas lacks waits for the rebuild
    // (once: a font that never builds them is shown as it is).
    if (fonts_ && fonts_->Pending() && !w.held_back) {
      w.held_back = true;
      w.shown.Forget();
      return;
    }
    w.held_back = false;
    // Most frames of a form left alone are the last one again: the window
    // already shows it.
    if (!w.shown.Changed(ImGui::GetDrawData())) return;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    const float scale = static_cast<float>(scale_);
    SDL_RenderSetScale(w.renderer, scale, scale);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    SDL_RenderSetScale(w.renderer, 1, 1);
    SDL_RenderPresent(w.renderer);
  }

  void RenderForm(Window& w, bool blocked) {
    int width, height;
    BeginFrame(w, width, height);
    ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(width), static_cast<float>(height)),
                                              Col(w.form->Color));
    // Clicks in a blocked window are drawn but never acted on.
    Actions dropped;
    ImGuiFormPainter painter(Fonts(), *w.images, w.memory, blocked ? dropped : actions_, blocked);
    w.form->Paint(painter);
    if (!blocked) {
      if (vcl::TControl* h = vcl::Application.HintShown(); h != nullptr && h != hint_suppressed_ && h->OwnerForm() == w.form) {
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        mx /= scale_;
        my /= scale_;
        painter.Hint(*h, static_cast<float>(mx), static_cast<float>(my), static_cast<float>(width),
                     static_cast<float>(height));
      }
    }
    EndFrame(w);
  }

  void Feed(Window* w, const SDL_Event& e) {
    if (w == nullptr || w->context == nullptr) return;
    w->last_input = SDL_GetTicks();
    ImGui::SetCurrentContext(w->context);
    ImGui_ImplSDL2_ProcessEvent(&e);
  }

  void Handle(const SDL_Event& e, std::vector<detail::InputEvent>& out) {
    using E = detail::InputEvent;
    switch (e.type) {
      case SDL_QUIT:
        out.push_back({E::CloseWindow, 0, 0, nullptr});
        break;
      case SDL_WINDOWEVENT: {
        Window* w = FindId(e.window.windowID);
        Feed(w, e);
        if (w == nullptr) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            out.push_back({E::CloseWindow, 0, 0, w->form});
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back({E::FocusLost, 0, 0, w->form});
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A screen resized exposes what is on it.
            display_event_ = true;
            Uncovered(*w, e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
            break;
          case SDL_WINDOWEVENT_MOVED:
            display_event_ = true;
            if (!w->play && static_cast<int32_t>(w->returning_until - SDL_GetTicks()) > 0) KeepShowing(*w);
            break;
          default:
            break;
        }
        break;
      }
      case SDL_DISPLAYEVENT:
        display_event_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        Window* w = FindId(e.key.windowID);
        Feed(w, e);
        const uint16_t vk = VirtualKey(e.key.keysym.scancode, e.key.keysym.sym);
        if (vk == 0) break;
        // Auto-repeated presses are delivered as presses, as the original
        // window messages were.
        out.push_back({e.type == SDL_KEYDOWN ? E::KeyDown : E::KeyUp, vk, ShiftState(e.key.keysym.mod),
                       w != nullptr ? w->form : nullptr});
        break;
      }
      case SDL_TEXTINPUT:
        OnTextEditing(e);
        Feed(FindId(e.text.windowID), e);
        break;
      case SDL_TEXTEDITING:
      case SDL_TEXTEDITING_EXT:
        OnTextEditing(e);
        if (Window* w = FindId(e.type == SDL_TEXTEDITING ? e.edit.windowID : e.editExt.windowID)) w->last_input = SDL_GetTicks();
        break;
      case SDL_MOUSEMOTION:
        Feed(FindId(e.motion.windowID), e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Window* w = FindId(e.button.windowID);
        Feed(w, e);
        if (e.type == SDL_MOUSEBUTTONDOWN) clicked_ = true;
        // A click on a window that a modal dialog disables brings the
        // dialog forward.
        if (e.type == SDL_MOUSEBUTTONDOWN && w != nullptr && w->form != nullptr && !w->form->Enabled) {
          for (auto& m : windows_)
            if (m->form != nullptr && m->form->IsModal() && m->form->Visible) SDL_RaiseWindow(m->window);
        }
        break;
      }
      case SDL_MOUSEWHEEL:
        Feed(FindId(e.wheel.windowID), e);
        break;
      default:
        break;
    }
  }

  // The wait until the next form frame is due (see RenderAll).
  uint32_t NextFormFrameDue() {
    const uint32_t now = SDL_GetTicks();
    uint32_t wait = kIdleRenderIntervalMs;
    for (auto& p : windows_) {
      const Window& w = *p;
      if (!ShowsForm(w)) continue;
      if (!w.rendered_once) return 0;
      const uint32_t interval = FrameInterval(w, now);
      const uint32_t gone = now - w.last_render;
      wait = std::min(wait, gone >= interval ? 0 : interval - gone);
    }
    return wait;
  }

  // A window whose form frames are drawn (see RenderAll).
  static bool ShowsForm(const Window& w) {
    return w.context != nullptr && !w.play && w.form != nullptr && w.form->Visible;
  }

  static uint32_t FrameInterval(const Window& w, uint32_t now) {
    const bool busy = now - w.last_input < kBusyAfterInputMs || w.form->IsModal();
    return busy ? kRenderIntervalMs : kIdleRenderIntervalMs;
  }

  const unsigned renderer_flags_;
  uint32_t full_screen_asked_ = 0;
  bool full_screen_settling_ = false;
  // The launcher's display as last seen, when it was looked at, and whether
  // an event since may have come with a change.
  ScreenRect display_{};
  uint32_t display_checked_ = 0;
  bool display_event_ = false;
  std::vector<std::unique_ptr<Window>> windows_;
  std::unique_ptr<FontSet> fonts_;
  Actions actions_;
  Window* box_ = nullptr;  // the open message box, if any
  bool windowed_ = false;
  // Screen pixels per form pixel, the same for every window.
  int scale_ = 1;
  bool quit_pending_ = false;
  bool clicked_ = false;
  vcl::TControl* hint_suppressed_ = nullptr;
};

// ---- message boxes ------------------------------------------------------------

// A message box of our own: its Japanese texts need the window font, which
// the system's boxes may not have.
int SdlBackend::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // With the display gone or the program told to end, the box is only said.
  if (detail::DisplayLost() || detail::TerminationRequested()) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return detail::DismissedAnswer(flags);
  }
  struct Choice {
    const char* label;
    int result;
    SDL_Scancode key;
  };
  std::vector<Choice> choices;
  int cancel = 0;  // what Esc and the close box answer (0: they do nothing)
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      choices = {{"OK", IDOK, SDL_SCANCODE_UNKNOWN}, {"キャンセル", IDCANCEL, SDL_SCANCODE_UNKNOWN}};
      cancel = IDCANCEL;
      break;
    case MB_YESNO:
      choices = {{"はい(Y)", IDYES, SDL_SCANCODE_Y}, {"いいえ(N)", IDNO, SDL_SCANCODE_N}};
      break;
    default:
      choices = {{"OK", IDOK, SDL_SCANCODE_UNKNOWN}};
      cancel = IDOK;
      break;
  }
  const unsigned icon = flags & 0xF0;

  // Layout in the window font.
  FontSet& fonts = Fonts();
  fonts.Need(text, kDefaultFontPixels);
  fonts.Need(caption, kDefaultFontPixels);
  for (const Choice& c : choices) fonts.Need(c.label, kDefaultFontPixels);
  if (fonts.RebuildIfNeeded()) UploadFonts();
  ImFont* font = fonts.Get(kDefaultFontPixels);
  const float px = static_cast<float>(kDefaultFontPixels);
  constexpr float kPad = 14, kIcon = 32, kButtonW = 88, kButtonH = 23, kGap = 8, kWrap = 600;
  const std::string shown = font != nullptr ? platform::WrapForFont(*font, px, text, kWrap) : text;
  const ImVec2 ts = font != nullptr ? font->CalcTextSizeA(px, 1e9f, 0, shown.c_str()) : ImVec2(200, px);
  const float icon_w = icon != 0 ? kIcon + kPad : 0;
  const float buttons_w = static_cast<float>(choices.size()) * kButtonW + static_cast<float>(choices.size() - 1) * kGap;
  const int width = static_cast<int>(std::max({kPad * 2 + icon_w + ts.x, buttons_w + kPad * 2, 200.0f}));
  const float body_h = std::max(ts.y, icon != 0 ? kIcon : 0.0f);
  const int height = static_cast<int>(kPad + body_h + kPad + kButtonH + kPad);

  // Centred over the launcher, or on the screen; on the screen in any case.
  Window* parent = Find(vcl::Application.MainForm);
  const ScreenRect display = DisplayOf(parent != nullptr ? parent->window : nullptr);
  int x = 0, y = 0;
  CentreOnDisplay(width * scale_, height * scale_, display, x, y);
  if (parent != nullptr && parent->window != nullptr && !parent->play && vcl::Application.MainForm->Visible) {
    int px0, py0, pw, ph;
    SDL_GetWindowPosition(parent->window, &px0, &py0);
    SDL_GetWindowSize(parent->window, &pw, &ph);
    x = px0 + (pw - width * scale_) / 2;
    y = py0 + (ph - height * scale_) / 2;
    KeepOnDisplay(x, y, width * scale_, height * scale_, display);
  }
  // The keyboard goes back to where it was taken from.
  Window* const owner = KeyOwner();
  Window box;
  if (!Open(box, caption, x, y, width, height, SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR)) {
    DestroyWindow(box);
    return cancel != 0 ? cancel : choices.front().result;
  }
  if (parent != nullptr && parent->window != nullptr && !parent->play) SDL_SetWindowModalFor(box.window, parent->window);
  SDL_ShowWindow(box.window);
  SDL_RaiseWindow(box.window);
  box_ = &box;

  // The buttons are the form library's own, drawn by the same painter.
  vcl::TPanel holder(nullptr, "MessageBox");
  std::vector<std::unique_ptr<vcl::TButton>> buttons;
  int answer = 0;
  size_t focus = 0;
  const float bx0 = (static_cast<float>(width) - buttons_w) / 2;
  for (size_t i = 0; i < choices.size(); ++i) {
    auto b = std::make_unique<vcl::TButton>(&holder);
    b->Caption = choices[i].label;
    b->Left = static_cast<int>(bx0 + static_cast<float>(i) * (kButtonW + kGap));
    b->Top = static_cast<int>(kPad + body_h + kPad);
    b->Width = static_cast<int>(kButtonW);
    b->Height = static_cast<int>(kButtonH);
    const int result = choices[i].result;
    b->OnClick = [&answer, result] { answer = result; };
    buttons.push_back(std::move(b));
  }

  uint32_t last = 0;
  while (answer == 0) {
    // A termination signal answers as Cancel or No would.
    if (detail::TerminationRequested()) {
      answer = detail::DismissedAnswer(flags);
      break;
    }
    SDL_Event e;
    while (answer == 0 && SDL_PollEvent(&e)) {
      Window* w = nullptr;
      switch (e.type) {
        case SDL_QUIT: quit_pending_ = true; break;
        case SDL_WINDOWEVENT:
          w = FindId(e.window.windowID);
          if (w == &box) {
            Feed(w, e);
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && cancel != 0) answer = cancel;
          }
          if (w != nullptr && (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            Uncovered(*w, e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED);
          break;
        case SDL_KEYDOWN: {
          // The box takes the keyboard while it is open.
          Feed(&box, e);
          const SDL_Scancode sc = e.key.keysym.scancode;
          const bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
          if (sc == SDL_SCANCODE_ESCAPE && cancel != 0) answer = cancel;
          else if (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER || sc == SDL_SCANCODE_SPACE)
            answer = choices[focus].result;
          else if (sc == SDL_SCANCODE_RIGHT || (sc == SDL_SCANCODE_TAB && !shift))
            focus = (focus + 1) % choices.size();
          else if (sc == SDL_SCANCODE_LEFT || (sc == SDL_SCANCODE_TAB && shift))
            focus = (focus + choices.size() - 1) % choices.size();
          for (const Choice& c : choices)
            if (c.key != SDL_SCANCODE_UNKNOWN && c.key == sc) answer = c.result;
          break;
        }
        case SDL_KEYUP: case SDL_TEXTINPUT: break;
        case SDL_MOUSEMOTION: Feed(FindId(e.motion.windowID) == &box ? &box : nullptr, e); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (FindId(e.button.windowID) == &box) Feed(&box, e);
          else if (e.type == SDL_MOUSEBUTTONDOWN) SDL_RaiseWindow(box.window);
          break;
        default: break;
      }
    }
    if (answer != 0) break;
    const uint32_t now = SDL_GetTicks();
    if (last == 0 || now - last >= kRenderIntervalMs) {
      last = now;
      RenderAll(true);
      // A rebuilt atlas has new fonts.
      font = fonts.Get(kDefaultFontPixels);
      // The box itself.
      int w, h;
      BeginFrame(box, w, h);
      ImDrawList* dl = ImGui::GetWindowDrawList();
      dl->AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(w), static_cast<float>(h)), Col(0xF0F0F0));
      dl->AddRectFilled(ImVec2(0, static_cast<float>(h) - kButtonH - kPad * 2 + kPad / 2),
                        ImVec2(static_cast<float>(w), static_cast<float>(h)), Col(0xE8E8E8));
      if (icon != 0) {
        const ImVec2 c(kPad + kIcon / 2, kPad + kIcon / 2);
        const vcl::TColor disc = icon == MB_ICONERROR ? 0x2020D0 : icon == MB_ICONWARNING ? 0x00C8F0 : 0xC07820;
        const char* mark = icon == MB_ICONERROR ? "×" : icon == MB_ICONWARNING ? "!" : icon == MB_ICONQUESTION ? "?" : "i";
        dl->AddCircleFilled(c, kIcon / 2, Col(disc), 32);
        if (font != nullptr) {
          fonts.Need(mark, kDefaultFontPixels);
          const float s = 22;
          const ImVec2 ms = font->CalcTextSizeA(s, 1e9f, 0, mark);
          const ImU32 ink = icon == MB_ICONWARNING ? Col(0) : Col(0xFFFFFF);
          dl->AddText(font, s, ImVec2(c.x - ms.x / 2, c.y - ms.y / 2), ink, mark);
          dl->AddText(font, s, ImVec2(c.x - ms.x / 2 + 1, c.y - ms.y / 2), ink, mark);
        }
      }
      if (font != nullptr) {
        const float ty = kPad + (body_h - ts.y) / 2;
        dl->AddText(font, px, ImVec2(kPad + icon_w, std::floor(ty)), Col(0), shown.c_str());
      }
      Actions clicks;
      ImGuiFormPainter painter(fonts, *box.images, box.memory, clicks, false);
      for (size_t i = 0; i < buttons.size(); ++i) {
        painter.Button(*buttons[i]);
        if (i == focus) {
          const vcl::TButton& b = *buttons[i];
          dl->AddRect(ImVec2(static_cast<float>(b.Left), static_cast<float>(b.Top)),
                      ImVec2(static_cast<float>(b.Left + b.Width), static_cast<float>(b.Top + b.Height)), Col(0xD77800), 0, 0,
                      2.0f);
        }
      }
      EndFrame(box);
      for (auto& a : clicks) a();
    }
    SDL_Delay(kMessageBoxIdleMs);
  }
  box_ = nullptr;
  const bool had_keys = HasKeyboard(box);
  DestroyWindow(box);
  if (had_keys) GiveKeyboardTo(owner);
  return answer;
}

}  // namespace

}  // namespace platform::sdl

namespace platform::detail {

namespace {
constexpr int kVideoRetries = 4;
constexpr uint32_t kVideoRetryDelayMs = 250;
}  // namespace

Backend* MakeSdlBackend(std::string& why) {
  // Before SDL's video starts here: the choice may ask a child process.
  const sdl::RendererKind renderer = sdl::ChooseRenderer();
  sdl::ApplyRenderer(renderer);
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Long compositions arrive whole; the edit draws them itself.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // Termination signals are the platform layer's (they reach message boxes).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const auto shows_nothing = [](const char* driver) {
    return driver == nullptr || SDL_strcmp(driver, "dummy") == 0 || SDL_strcmp(driver, "offscreen") == 0 ||
           SDL_GetNumVideoDisplays() < 1;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    why = SDL_GetError();
    return nullptr;
  }
  // A busy X server can refuse a connection for a moment: with DISPLAY set,
  // a fall back on a driver that shows nothing is tried again a few times.
  const bool x_named = SDL_getenv("DISPLAY") != nullptr && *SDL_getenv("DISPLAY") != '\0' &&
                       SDL_getenv("SDL_VIDEODRIVER") == nullptr;
  for (int attempt = 0; x_named && attempt < kVideoRetries && shows_nothing(SDL_GetCurrentVideoDriver()); ++attempt) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Delay(kVideoRetryDelayMs);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_TIMER);
      return nullptr;
    }
  }
  // A video driver that shows nothing is no screen.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (shows_nothing(driver)) {
    why = std::string("the video driver \"") + (driver != nullptr ? driver : "") + "\" shows no screen";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    // Left to itself SDL falls back on such a driver when X fails: the X
    // driver's own error says why.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
      if (SDL_VideoInit("x11") != 0) why = SDL_GetError();
      else SDL_VideoQuit();
    }
    return nullptr;
  }
  if (SDL_strcmp(driver, "x11") == 0) WatchForDisplayLoss();
  return new sdl::SdlBackend(renderer);
}

}  // namespace platform::detail
