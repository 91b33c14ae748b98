/*
 * Moves sprite sheets between ".ORD" files and memory or surfaces, leaving the format to the
 * codec. Loading reads the file into the shared OrdStream buffer and decodes from there; saving
 * encodes the locked work surface.
 */
#include "media/ord.h"

#include <cstring>
#include <vector>

#include "media/sheets.h"
#include "media/surfaces.h"
#include "platform/files.h"

namespace media {

void LoadOrdFile(const std::string& file_name, int index, int mode) {
  auto& ib = ImageBuffers;
  size_t n = 0;
  if (!platform::ReadFileBounded(file_name, ib.OrdStream, kOrdReadLimit, n))
    FatalMediaError(DesktopRestore::Window, "FILE NOT OPEN (ORD_DATA_SET)");
  if (index < 0 || index >= kImageBufferCount) return;
  // A sheet bound for a surface is decoded through buffer 0, overwriting the picture held there.
  uint8_t* target = ib.ImageBuffer[mode == kSheetToSurface ? 0 : index];
  DecodeOrd(ib.OrdStream, n, target);
  if (mode != kSheetToSurface) return;
  platform::Surface8* s = SpriteSurfaces.ImageSurfaces[index].get();
  uint8_t* p = s != nullptr ? LockWithRetries(*s, kSheetLockRetries) : nullptr;
  if (p == nullptr) FatalMediaError(DesktopRestore::OnError, "ＤｉｒｅｃｔＸ使用不可(ORD_DATA_SET) ");
  // Copied row by row because the surface's pitch may be wider than the 640 bytes of a decoded
  // row.
  for (int y = 0; y < kSheetHeight; ++y)
    std::memcpy(p + static_cast<size_t>(y) * s->Pitch(), target + y * kSheetWidth, kSheetWidth);
  s->Unlock();
}

void SaveSurfaceAsOrd(const std::string& file_name) {
  platform::Surface8* s = SpriteSurfaces.WorkSurface.get();
  uint8_t* p = s != nullptr ? LockWithRetries(*s, kLockRetries) : nullptr;
  if (p == nullptr) FatalMediaError(DesktopRestore::OnError, "ＤｉｒｅｃｔＸ使用不可(SP_DATA_WRITE) ");
  static std::vector<uint8_t> out(kOrdMaxEncoded);
  const size_t m = EncodeOrd(p, s->Pitch(), out.data());
  if (!platform::WriteFileNew(file_name, out.data(), m)) {
    // The surface is unlocked before the failure is reported, as well as on the normal way out.
    s->Unlock();
    FatalMediaError(DesktopRestore::Window, "FILE NOT OPEN");
  }
  s->Unlock();
}

}  // namespace media
