// The ranking page "score.htm": the player's best score as a local web page
// whose forms the browser posts to the internet ranking server, made from
// the launcher's hidden template (Memo1) and opened in the browser.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

extern const char* const kRankingPage;              // "score.htm"
extern const char* const kRankingPathNormal;        // the server's path, normal edition
extern const char* const kRankingPathScoreAttack;   // ... score-attack edition
extern const char* const kRankingTestPath;          // the local test server's path
extern const char* const kNoBrowserRankingText;

constexpr int kRankingTemplateLines = 69;
// Characters 16 to 31 of a record hold the name the page carries.
constexpr int kRankingNameFirst = 15;  // 0-based
constexpr int kRankingNameLength = 16;

// The page's lines with their whole-line placeholders "!NAME", "!SCORE",
// "!CODE", "!ID" and "!ADDR".
std::vector<std::string> RankingTemplate();

// What each placeholder line becomes, as it stands in the page (HTML-safe).
struct RankingValues {
  std::string Name, Score, Code, Id, Addr;
};
// Replaces every line of the template that is a placeholder once blanks
// around it are removed by that placeholder's value; a value is never
// searched for placeholders itself. Other lines are copied unchanged.
std::vector<std::string> FillRankingTemplate(const std::vector<std::string>& lines, const RankingValues& values);

// The best record of the high-score table that is not a default row.
struct RankingRecord {
  int32_t Score = 0;
  std::string Name;  // as stored (Shift-JIS), blanks around it removed
};
RankingRecord FindRankingRecord();

// The integrity values the ranking server checks: the proof number of a
// score (its final reduction differs by edition), the identity number's
// suffix and the scrambled machine identity (letters and digits only, one
// per byte).
uint32_t RankingProofNumber(int32_t score, int32_t score_attack_edition);
int32_t IdentityCodeSuffix(const std::string& identity_code);
std::string ScrambleIdentityName(const std::string& identity_name);

// The first form's target: the ranking server and the edition's path, or
// the local test server while the developer's LOC box is ticked.
std::string RankingFormAddress(bool local_test, int32_t score_attack_edition);

// Text made safe inside HTML, in element content and quoted attributes.
std::string HtmlEscape(const std::string& text);
// The page is saved in Shift-JIS (code page 932); the launcher works in
// UTF-8. Bytes that do not convert become "?".
std::string Utf8ToShiftJis(const std::string& text);
std::string ShiftJisToUtf8(const std::string& text);

// A decimal whole number of 32 bits (leading blanks and a sign allowed), 0
// when the text is not one.
int32_t TextToInt32(const std::string& text);

}  // namespace launcher
