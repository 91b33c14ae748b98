/*
 * Keeps the high-score table as one memory image that is written to disk byte for byte, and reads
 * scores and codes back out of each slot's text. Loading fills the image, replaces records whose
 * code does not match their score, and ends with an InsertHighScore call that pads the rows. A new
 * score is first built in the scratch slot and then copied to its place. That changes memory only,
 * so it lasts beyond the run once SaveHighScores has written the image.
 */
#include "launcher/score_table.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace launcher {

const char* const kScoreFile = "score.dat";
const char* const kErrorScoreRow = "ERROR!!                      ";

HighScoreTableImage HighScoreTable;

namespace {

constexpr char kDefaultRowName[] = "ZUB SOFT";

// A decimal number with optional leading blanks and sign, and nothing after
// the digits; false for anything else or a value beyond 32 bits.
bool ParseNumber(const std::string& s, int32_t& out) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  if (i == s.size()) return false;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
    // Stops v long before 64 bits could overflow. The extra 1 lets the digits of -2147483648
    // through; without the minus sign that value is refused below.
    if (v > int64_t{INT32_MAX} + 1) return false;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  out = static_cast<int32_t>(v);
  return true;
}

int32_t NumberAt(int slot, size_t first, size_t count) {
  const std::string text = ScoreRecordText(slot);
  // substr throws when its start lies past the end, so a record too short to reach the field
  // counts as 0.
  if (first >= text.size()) return 0;
  int32_t v = 0;
  return ParseNumber(text.substr(first, count), v) ? v : 0;
}

// Blanks overwrite whatever a longer earlier text left between the current length and 80; a record
// already that long stays as it is.
void PadRecord(int slot) {
  ScoreSlot& s = HighScoreTable.Slot[slot];
  const int len = std::min<int>(s.Length, kScoreTextMax);
  if (len >= kRecordPadLength) return;
  std::memset(s.Text + len, ' ', static_cast<size_t>(kRecordPadLength - len));
  s.Length = kRecordPadLength;
}

}  // namespace

std::string ScoreRecordText(int slot) {
  if (slot < 0 || slot >= kScoreSlots) return {};
  const ScoreSlot& s = HighScoreTable.Slot[slot];
  return std::string(s.Text, std::min<size_t>(s.Length, kScoreTextMax));
}

void SetScoreRecord(int slot, const std::string& text) {
  if (slot < 0 || slot >= kScoreSlots) return;
  ScoreSlot& s = HighScoreTable.Slot[slot];
  const size_t n = std::min<size_t>(text.size(), kScoreTextMax);
  std::memcpy(s.Text, text.data(), n);
  s.Length = static_cast<uint8_t>(n);
}

int32_t RecordScore(int slot) { return NumberAt(slot, 0, kScoreDigits); }
int32_t RecordCode(int slot) { return NumberAt(slot, kScoreDigits, kProofCodeDigits); }
int32_t HighScoreNumber(int slot) { return RecordScore(slot); }

// Place 1 gives "00001000000000 ZUB SOFT", score 1000 with code 0; place 10 gives score 100.
std::string DefaultScoreRow(int place) {
  char row[40];
  std::snprintf(row, sizeof row, "0000%04d000000 %s         ", 1100 - 100 * place, kDefaultRowName);
  return row;
}

// Unsigned arithmetic wraps, so a score gives the same six digits on every run. Changing a
// constant or shift would make records already saved fail their check.
std::string MakeProofCode(int32_t score) {
  // A fixed integer mix of the score; the checker below uses the same.
  uint32_t x = static_cast<uint32_t>(score);
  x ^= 0x51ED27A3u;
  x *= 0x9E3779B1u;
  x ^= x >> 15;
  x *= 0x85EBCA77u;
  x ^= x >> 13;
  x *= 0xC2B2AE3Du;
  x ^= x >> 16;
  char code[8];
  std::snprintf(code, sizeof code, "%06u", x % 1000000u);
  return code;
}

// Codes are compared as numbers, so "000042" matches 42.
int32_t VerifyProofCode(int32_t score, int32_t code) {
  int32_t expected = 0;
  ParseNumber(MakeProofCode(score), expected);
  return code == expected ? 1 : -1;
}

void SetDefaultScores() {
  for (int place = 1; place <= kTopPlaces; ++place) SetScoreRecord(place, DefaultScoreRow(place));
}

void SaveHighScores() {
  // The table in memory is what is kept: a file removed meanwhile is made
  // anew from it. A file that cannot be written is reported.
  platform::SaveFile(kScoreFile, &HighScoreTable, sizeof HighScoreTable, platform::WriteMode::KeepTail);
}

void LoadHighScores() {
  size_t got = 0;
  if (!platform::ReadFileBounded(kScoreFile, &HighScoreTable, sizeof HighScoreTable, got)) {
    SetDefaultScores();
    SaveHighScores();
  }
  // A length byte from the file can be as high as 255, beyond the 100 characters a slot has.
  for (ScoreSlot& s : HighScoreTable.Slot) s.Length = std::min<uint8_t>(s.Length, kScoreTextMax);
  for (int slot = 1; slot <= kTopPlaces; ++slot) {
    const std::string text = ScoreRecordText(slot);
    const int32_t score = RecordScore(slot);
    // Default rows carry the fixed code 000000 instead of a computed one, so the check below would
    // turn them into error rows.
    if (text.find(kDefaultRowName) != std::string::npos && score <= kDefaultRowExemptMax) continue;
    if (VerifyProofCode(score, RecordCode(slot)) != 1) SetScoreRecord(slot, kErrorScoreRow);
  }
  // Called for its padding: a score of 0 cannot displace a record of 0 or more.
  InsertHighScore(0, "");
}

int32_t InsertHighScore(int32_t score, const std::string& name) {
  // More than 8 digits would shift the code and the name out of place.
  if (score > kScoreRecordMax) score = kScoreRecordMax;
  std::string text = std::to_string(score);
  while (text.size() < kScoreDigits) text = "0" + text;
  // Score 12345 becomes "00012345", six code digits and a blank, so the name starts at character
  // 16.
  SetScoreRecord(kScratchSlot, text + MakeProofCode(score) + " " + name);
  for (int slot = 1; slot <= kScratchSlot; ++slot) PadRecord(slot);

  const int32_t s = RecordScore(kScratchSlot);
  for (int i = 1; i <= kTopPlaces; ++i) {
    if (RecordScore(i) < s) {
      // Runs from the bottom up so that no row is overwritten before it is copied. For place 8,
      // row 9 moves to 10, then 8 to 9, and the old tenth row drops out.
      for (int k = kTopPlaces - 1; k >= i; --k) HighScoreTable.Slot[k + 1] = HighScoreTable.Slot[k];
      HighScoreTable.Slot[i] = HighScoreTable.Slot[kScratchSlot];
      return i;
    }
  }
  return 0;
}

}  // namespace launcher
