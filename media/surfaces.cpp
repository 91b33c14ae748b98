/*
 * Brings the play field's display up and down and shows its frames. InitDirectDraw creates the
 * display, the surfaces and the palette held in SpriteSurfaces, which the other functions work on;
 * PresentFrame then copies the back buffer to the primary surface. ReleaseDirectDraw undoes this,
 * and RestoreDesktopWindow also brings back the cursor and the launcher window. Fatal errors pass
 * through FatalMediaError, which can restore the desktop before it shows its message and halts.
 */
#include "media/surfaces.h"

#include <algorithm>
#include <string>

#include "media/palette.h"
#include "media/play_window.h"
#include "platform/display.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/platform.h"

namespace media {

SpriteSurfacesTable SpriteSurfaces;
vcl::TForm* PlayFieldWindow = nullptr;
uint8_t QuitRequested = 0;

const char* const kDirectXUnavailable = "ＤｉｒｅｃｔＸ使用不可 ";

platform::Surface8* SurfaceByIndex(int index) {
  if (index >= 0 && index < kImageSurfaceCount) return SpriteSurfaces.ImageSurfaces[index].get();
  if (index == kWorkSurfaceIndex) return SpriteSurfaces.WorkSurface.get();
  return nullptr;
}

// Tries again at once, without a pause; the caller must unlock after a non-null result.
uint8_t* LockWithRetries(platform::Surface8& s, int tries) {
  for (int i = 0; i < tries; ++i)
    if (uint8_t* p = s.Lock()) return p;
  return nullptr;
}

void FatalMediaError(DesktopRestore restore, const char* message) {
  // Window and OnError act alike here. Restoring comes first, so the message appears with the
  // cursor shown and the display released.
  if (restore != DesktopRestore::None) RestoreDesktopWindow();
  platform::MessageBox(message, vcl::Application.Title, platform::MB_OK | platform::MB_ICONERROR);
  platform::Halt(1);
}

void InitDirectDraw() {
  auto& ss = SpriteSurfaces;
  if (!platform::DisplayCreate()) FatalMediaError(DesktopRestore::None, kDirectXUnavailable);
  // Set before the surfaces are made: ReleaseDirectDraw does nothing without it, so a failure
  // below could not be undone.
  ss.DirectDrawObject = true;
  if (PlayFieldWindow != nullptr) platform::DisplayTakeWindow(*PlayFieldWindow);
  ss.PrimarySurface = platform::CreateSurface(platform::kScreenWidth, platform::kScreenHeight);
  ss.BackBuffer = platform::CreateSurface(platform::kScreenWidth, platform::kScreenHeight);
  for (auto& s : ss.ImageSurfaces) s = platform::CreateSurface(platform::kScreenWidth, platform::kScreenHeight);
  ss.WorkSurface = platform::CreateSurface(platform::kScreenWidth, platform::kScreenHeight);
  if (!ss.PrimarySurface || !ss.BackBuffer || !ss.WorkSurface) {
    // A display without surfaces cannot be played on: end here, not later.
    FatalMediaError(DesktopRestore::OnError, kDirectXUnavailable);
  }
  LoadPalette(kPaletteFile);
  std::fill(std::begin(ss.BlitEffects), std::end(ss.BlitEffects), 0);
}

void ReleaseDirectDraw() {
  auto& ss = SpriteSurfaces;
  if (!ss.DirectDrawObject) return;
  // With the palette held, LoadPalette returns early at the next start, so the flag has to survive
  // the release.
  if (ss.PaletteHold != 1) ss.PlayPalette = false;
  ss.PrimarySurface.reset();
  ss.BackBuffer.reset();
  for (auto& s : ss.ImageSurfaces) s.reset();
  ss.WorkSurface.reset();
  ss.DirectDrawObject = false;
  platform::DisplayRelease();
}

void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  SpriteSurfaces.ClipRect = {left, top, right, bottom};
}

void PresentFrame() {
  auto& ss = SpriteSurfaces;
  if (!ss.BackBuffer || !ss.PrimarySurface) return;
  platform::BltFast(*ss.PrimarySurface, 0, 0, *ss.BackBuffer, {0, 0, 640, 480}, false);
  platform::PresentSurface(*ss.PrimarySurface);
}

void ApplyPalette() {
  if (SpriteSurfaces.PlayPalette) platform::SetDisplayPalette(SpriteSurfaces.PaletteEntries);
}

void MeasureBackBuffer() {
  auto& ss = SpriteSurfaces;
  uint8_t* p = ss.BackBuffer ? LockWithRetries(*ss.BackBuffer, kLockRetries) : nullptr;
  if (p == nullptr) FatalMediaError(DesktopRestore::OnError, kDirectXUnavailable);
  // Read while the surface is locked, after p has shown that the lock succeeded.
  ss.LockPitch = ss.BackBuffer->Pitch();
  ss.BackBuffer->Unlock();
}

void RestoreDesktopWindow() {
  platform::ShowCursor(true);
  // Does nothing when the display is already released, so this function may be called again.
  ReleaseDirectDraw();
  if (PlayFieldWindow != nullptr) {
    PlayFieldWindow->Show();
    PlayFieldWindow->WindowState = vcl::TWindowState::wsNormal;
  }
}

void RestoreDesktopOnError() { RestoreDesktopWindow(); }

}  // namespace media
