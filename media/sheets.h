// Sheet loading, the stage's set of sheets and the band uploads.
#pragma once
#include <cstdint>
#include <string>

#include "media/ord_codec.h"

namespace media {

constexpr int kImageBufferCount = 8;
constexpr int kBandRows = 48;
constexpr int kBandCount = 10;

struct ImageBuffersTable {
  uint8_t OrdStream[kOrdStreamSize];
  uint8_t ImageBuffer[kImageBufferCount][kSheetPixels];
};
extern ImageBuffersTable ImageBuffers;

constexpr int32_t kSheetToSurface = 2;
constexpr int32_t kSheetToBuffer = 3;

// Developer export mode: sheets are converted from ".bmp" pictures instead.
extern int32_t OrdExportMode;
// The report at the end of an export pass: "ＯＲＤデータ出力終了", then the
// pictures that could not be read and whose ".ORD" files were left alone.
// Forgets those pictures for the next pass.
extern const char* const kOrdExportEndText;
extern const char* const kOrdExportSkippedText;
std::string OrdExportEndText();

void LoadSheet(int32_t slot, const std::string& file_name, int32_t x, int32_t y, int32_t width,
               int32_t height, int32_t kind);
void LoadStageSheets(int32_t stage);
void CopyImageBand(int32_t surface, int32_t band, int32_t buffer);

// The base name a file name loads: the characters before its first ".",
// trimmed of blanks.
std::string SheetBaseName(const std::string& file_name);

}  // namespace media
