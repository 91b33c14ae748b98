// The play field's surfaces: the primary surface with its back buffer, the
// eight sprite-sheet surfaces (0..7), the work surface (101) and the palette.
#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/surface.h"

namespace media {

constexpr int kImageSurfaceCount = 8;
constexpr int kWorkSurfaceIndex = 101;
// Direct pixel access retries a failed lock this often.
constexpr int kLockRetries = 1000;
constexpr int kSheetLockRetries = 100;

struct ClipRectangle {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Everything the play field owns, alive from InitDirectDraw to
// ReleaseDirectDraw. ClipRect and PaletteHold survive a close.
struct SpriteSurfacesTable {
  bool DirectDrawObject = false;
  std::unique_ptr<platform::Surface8> PrimarySurface;
  std::unique_ptr<platform::Surface8> BackBuffer;
  std::array<std::unique_ptr<platform::Surface8>, kImageSurfaceCount> ImageSurfaces;
  std::unique_ptr<platform::Surface8> WorkSurface;
  bool PlayPalette = false;  // a palette object exists and is attached
  platform::Palette PaletteEntries{};
  ClipRectangle ClipRect;
  int32_t LockPitch = 0;
  uint8_t BlitEffects[100] = {};
  int32_t PaletteHold = 0;
  int32_t DirectDrawActive = 0;
  // Count of palette objects made since start (tests: one lives at a time).
  int32_t PalettesCreated = 0;
};
extern SpriteSurfacesTable SpriteSurfaces;

// The surface of an index (0..7, 101), or null.
platform::Surface8* SurfaceByIndex(int index);

// Locks a surface for direct pixel access with the given number of tries;
// null when every try failed.
uint8_t* LockWithRetries(platform::Surface8& s, int tries);

void InitDirectDraw();
void ReleaseDirectDraw();
void SetClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
void PresentFrame();
void ApplyPalette();
void MeasureBackBuffer();
void RestoreDesktopWindow();
void RestoreDesktopOnError();

// A fatal failure of the drawing layer: restore (or not), the message, halt.
enum class DesktopRestore { None, Window, OnError };
[[noreturn]] void FatalMediaError(DesktopRestore restore, const char* message);

// The fatal texts.
extern const char* const kDirectXUnavailable;  // "ＤｉｒｅｃｔＸ使用不可 "

}  // namespace media
