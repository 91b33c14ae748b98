// "score.dat": read at start-up, its records checked and padded, read by the
// play and the ranking page, a new record entered and the table saved.
#include <string>

#include "fuzz/fuzz_support.h"
#include "launcher/ranking.h"
#include "launcher/score_table.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Setup(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace launcher;
  HighScoreTable = {};
  fuzz::WriteInput(kScoreFile, data, size);
  LoadHighScores();
  int32_t best = 0;
  for (int slot = 1; slot <= kTopPlaces; ++slot) best += HighScoreNumber(slot) & 1;
  const RankingRecord r = FindRankingRecord();
  const std::string page_name = HtmlEscape(ShiftJisToUtf8(r.Name));
  InsertHighScore(r.Score + best, page_name.substr(0, 16));
  SaveHighScores();
  return 0;
}
