// The high-score table: the ten best scores kept in "score.dat" between
// runs, each record carrying a proof code derived from its score.
#pragma once
#include <cstdint>
#include <string>

#include "game/host.h"

namespace launcher {

extern const char* const kScoreFile;  // "score.dat"

constexpr int kScoreSlots = 31;       // slots 0..30 of the image
constexpr int kScoreTextMax = 100;    // characters per slot
using game::kTopPlaces;               // slots 1..10, best first
constexpr int kScratchSlot = 11;      // the last record InsertHighScore built
constexpr int kRecordPadLength = 80;  // slots 1..11 are padded to this
using game::kScoreDigits;
constexpr int32_t kScoreRecordMax = 99999999;  // the most 8 digits hold
constexpr int kProofCodeDigits = 6;
// A default row ("ZUB SOFT") passes unchecked up to this score.
constexpr int32_t kDefaultRowExemptMax = 100000;

// One slot as stored: a length byte and 100 character bytes (Shift-JIS).
struct ScoreSlot {
  uint8_t Length = 0;
  char Text[kScoreTextMax] = {};
};
static_assert(sizeof(ScoreSlot) == 101);

// The whole file image: slot k at byte 101 * k.
struct HighScoreTableImage {
  ScoreSlot Slot[kScoreSlots];
};
static_assert(sizeof(HighScoreTableImage) == 3131);
extern HighScoreTableImage HighScoreTable;

// A slot's text (a length byte above 100 counts as 100), and setting it
// (cut to 100 characters; bytes past the new length keep their values).
std::string ScoreRecordText(int slot);
void SetScoreRecord(int slot, const std::string& text);

// The number in a record's first 8 characters (the score) and in its
// characters 9..14 (the code); 0 when they are no number.
int32_t RecordScore(int slot);
int32_t RecordCode(int slot);
// The score of place 1..10 as the play reads it.
int32_t HighScoreNumber(int slot);

// The default row of place 1..10 and the row of a damaged record.
std::string DefaultScoreRow(int place);
extern const char* const kErrorScoreRow;  // "ERROR!!" and 22 blanks

std::string MakeProofCode(int32_t score);
// 1 when code is the proof code of score, -1 otherwise.
int32_t VerifyProofCode(int32_t score, int32_t code);

// Start-up: reads the file (creating the default one when it is missing),
// replaces damaged records by the error row and pads the records.
void LoadHighScores();
// Writes the table in memory to the file, in place or newly created.
void SaveHighScores();
// Puts the ten default rows into slots 1..10.
void SetDefaultScores();
// Enters a record; returns its place 1..10, or 0 when it does not enter.
// Ties go below the equal scores already in the table.
int32_t InsertHighScore(int32_t score, const std::string& name);

}  // namespace launcher
