/*
 * Fills the numbered sheet slots for a stage and uploads buffered sheets to surfaces in bands.
 * LoadStageSheets picks the files for a stage and passes each to LoadSheet, which loads the ".ORD"
 * file of that name. With OrdExportMode at 1 the same calls turn pictures into ".ORD" files by way
 * of the work surface instead, and pictures that fail to load are collected until OrdExportEndText
 * reports them. CopyImageBand reads ImageBuffers and needs its target surface to exist already.
 */
#include "media/sheets.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/ord.h"
#include "media/play_window.h"
#include "media/surfaces.h"
#include "platform/bitmap.h"

namespace media {

ImageBuffersTable ImageBuffers;
int32_t OrdExportMode = 0;
const char* const kOrdExportEndText = "ＯＲＤデータ出力終了";
const char* const kOrdExportSkippedText = "次の画像が読めないため、ＯＲＤファイルはそのままです。";

namespace {
// The pictures of the export pass that could not be read, in their order.
std::vector<std::string>& OrdExportSkipped() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

// Cuts at the first dot and trims spaces only: " my1 .ord" gives "my1" and "a.b.ord" gives "a". A
// blank base gives an empty string.
std::string SheetBaseName(const std::string& file_name) {
  // Without a "." there is no base name at all, as the original's cut gave.
  const auto dot = file_name.find('.');
  if (dot == std::string::npos) return "";
  std::string base = file_name.substr(0, dot);
  const auto first = base.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = base.find_last_not_of(' ');
  return base.substr(first, last - first + 1);
}

void LoadSheet(int32_t slot, const std::string& file_name, int32_t x, int32_t y, int32_t width,
               int32_t height, int32_t kind) {
  const std::string base = SheetBaseName(file_name);
  if (OrdExportMode != 1) {
    LoadOrdFile(base + ".ORD", slot, kind);
    return;
  }
  // Export mode: the ".bmp" picture of the same name becomes the ".ORD". A
  // picture that cannot be read leaves its ".ORD" as it is: the work surface
  // holds the last sheet then, not this one.
  platform::Surface8* work = SpriteSurfaces.WorkSurface.get();
  if (work != nullptr && !platform::LoadBitmapInto(base + ".bmp", *work, x, y, width, height)) {
    const std::string picture = base + ".bmp";
    auto& skipped = OrdExportSkipped();
    // Each picture is listed once: with a stage of 2 or more an export asks for "ball" twice.
    if (std::find(skipped.begin(), skipped.end(), picture) == skipped.end()) skipped.push_back(picture);
    return;
  }
  SaveSurfaceAsOrd(base + ".ORD");
}

std::string OrdExportEndText() {
  std::string text = kOrdExportEndText;
  auto& skipped = OrdExportSkipped();
  if (!skipped.empty()) {
    text += "\r\n\r\n";
    text += kOrdExportSkippedText;
    for (const std::string& name : skipped) text += "\r\n" + name;
  }
  skipped.clear();
  return text;
}

// Stage -1 shares bg1 with stage 1 but has its own keiki_r. The quit flag is read only on entry,
// so a set once begun runs to its end.
void LoadStageSheets(int32_t stage) {
  if (QuitRequested) return;
  // An export takes the files of every stage, whatever stage is given. The repeated slots do not
  // matter then, because LoadSheet ignores slot and kind in that mode.
  const bool exp = OrdExportMode == 1;
  LoadSheet(0, "my1.ord", 0, 0, 640, 480, kSheetToSurface);
  LoadSheet(1, "my2.ord", 0, 0, 640, 480, kSheetToSurface);
  LoadSheet(2, "my3.ord", 0, 0, 640, 480, kSheetToSurface);
  LoadSheet(3, "a_bak.ord", 0, 0, 640, 480, kSheetToSurface);
  LoadSheet(5, "my_main.ord", 0, 0, 640, 480, kSheetToSurface);
  LoadSheet(6, "kabe.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 1 || stage == -1 || exp) LoadSheet(7, "bg1.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 2 || exp) LoadSheet(7, "bg2.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 3 || exp) LoadSheet(7, "bg3.ord", 0, 0, 640, 480, kSheetToSurface);
  if (exp) {
    LoadSheet(1, "help1j.ord", 0, 0, 640, 480, kSheetToSurface);
    LoadSheet(1, "help2j.ord", 0, 0, 640, 480, kSheetToSurface);
    LoadSheet(1, "help3j.ord", 0, 0, 640, 480, kSheetToSurface);
    LoadSheet(1, "yokoku.ord", 0, 0, 640, 480, kSheetToSurface);
  }
  LoadSheet(2, "ball.ord", 0, 0, 640, 480, kSheetToBuffer);
  LoadSheet(3, "char1.ord", 0, 0, 640, 480, kSheetToBuffer);
  if (stage == 1 || exp) LoadSheet(1, "keiki.ord", 0, 0, 640, 480, kSheetToBuffer);
  if (stage == -1 || exp) LoadSheet(1, "keiki_r.ord", 0, 0, 640, 480, kSheetToBuffer);
  if (stage == 2 || exp) LoadSheet(0, "keiki2.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 3 || exp) LoadSheet(0, "keiki3.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 4 || exp) LoadSheet(0, "keiki4.ord", 0, 0, 640, 480, kSheetToSurface);
  // These surface slots were already given my2 and my3 above, so the later calls must stay below
  // those. An export does not depend on them, as the buffer calls above convert both files.
  if (stage >= 2) LoadSheet(1, "ball.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage >= 2) LoadSheet(2, "char1.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 3 || exp) LoadSheet(3, "char2.ord", 0, 0, 640, 480, kSheetToSurface);
  if (stage == 1 || exp) {
    LoadSheet(4, "boss1m.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(5, "boss1lr1.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(6, "boss1lr2.ord", 0, 0, 640, 480, kSheetToBuffer);
  }
  if (stage == 2 || exp) {
    LoadSheet(4, "boss2a.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(5, "boss2b.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(6, "boss2l.ord", 0, 0, 640, 480, kSheetToBuffer);
  }
  if (stage == 3 || exp) {
    LoadSheet(4, "boss3a.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(5, "boss3b.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(6, "boss3c.ord", 0, 0, 640, 480, kSheetToBuffer);
    LoadSheet(1, "boss3d.ord", 0, 0, 640, 480, kSheetToBuffer);
  }
}

// Band b covers rows 48*b to 48*b+47, so band 3 is rows 144 to 191 and ten bands make 480 rows.
// Out-of-range bands and surfaces are ignored, while a surface that is absent or cannot be locked
// ends the program.
void CopyImageBand(int32_t surface, int32_t band, int32_t buffer) {
  if (band < 0 || band >= kBandCount) return;
  if (surface < 0 || surface >= kImageSurfaceCount) return;
  platform::Surface8* s = SpriteSurfaces.ImageSurfaces[surface].get();
  uint8_t* p = s != nullptr ? LockWithRetries(*s, kSheetLockRetries) : nullptr;
  if (p == nullptr) FatalMediaError(DesktopRestore::OnError, "ＤｉｒｅｃｔＸ使用不可(ORD_DATA_SET) ");
  // A buffer number outside 1..6 copies nothing, yet the surface is still unlocked below.
  if (buffer >= 1 && buffer <= 6) {
    // Rows are copied singly because the surface steps by its pitch and the buffer by kSheetWidth.
    for (int y = band * kBandRows; y < band * kBandRows + kBandRows; ++y)
      std::memcpy(p + static_cast<size_t>(y) * s->Pitch(), ImageBuffers.ImageBuffer[buffer] + y * kSheetWidth,
                  kSheetWidth);
  }
  s->Unlock();
}

}  // namespace media
