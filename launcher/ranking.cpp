/*
 * Builds a web page that carries the player's score in a form, saves it and opens it in the
 * browser; the browser does the sending. BitBtn4Click drives the steps: it picks a high-score row,
 * derives the proof and identity texts, escapes the values for HTML, fills the template lines held
 * in Memo1 and writes the result. Score records and the finished page are in Shift-JIS, while the
 * template and the work between are in UTF-8, so the name is converted on the way in and each line
 * on the way out.
 */
#include "launcher/ranking.h"

#include <iconv.h>

#include <cerrno>
#include <climits>
#include <iterator>
#include <utility>

#include "launcher/machine_id.h"
#include "launcher/main_form.h"
#include "launcher/options.h"
#include "launcher/score_table.h"
#include "launcher/sound_hookup.h"
#include "launcher/startup.h"
#include "launcher/unit3.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/shell.h"

namespace launcher {

const char* const kRankingPage = "score.htm";
const char* const kRankingPathNormal = "/world/zub/vordu/score.cgi";
const char* const kRankingPathScoreAttack = "/world/zub/vordu_f/score_f.cgi";
const char* const kRankingTestPath = "/vordu_f/score.cgi";
const char* const kNoBrowserRankingText = "インターネットで送信ができないようです。";

namespace {

constexpr int kEffectFrontEndButton = 21;
// Default rows carry this maker's name and never enter the ranking.
constexpr char kDefaultRowMark[] = "ZUB SOFT";

// The proof number's final reductions, one per edition, and the modulus of
// the identity number's suffix. The ranking server uses the same ones.
constexpr uint32_t kProofModulusNormal = 999983;
constexpr uint32_t kProofModulusScoreAttack = 999979;
constexpr int32_t kIdentitySuffixModulus = 9973;
constexpr char kScrambleAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// One less than the array size, to leave out the terminating zero.
constexpr uint32_t kScrambleAlphabetSize = sizeof kScrambleAlphabet - 1;

// A placeholder must stand alone on its line, because FillRankingTemplate compares whole lines;
// this is why tags are split around "!NAME" or "!SCORE". Each "!ADDR" opens one of the two forms:
// the first sends the record, the second sends a score of 0 to show the ranking. The line count
// must match the constant, since a missing entry would be a null pointer that RankingTemplate
// turns into a string.
const char* const kTemplate[kRankingTemplateLines] = {
      "<HTML>",
      "<HEAD>",
      "<TITLE>Tessamインターネットランキング</TITLE>",
      "</HEAD>",
      "<BODY BGCOLOR=#F0FFFF>",
      "<CENTER>",
      "<FONT COLOR=#FF0000>",
      "<I><H2>「Quillmere」</H2></I>",
      "<H1>インターネット・ハイスコア</H1></FONT>",
      "<FONT COLOR=#0000A0 SIZE=5>",
      "良い記録が出たら登録しよう！！<BR>",
      "</FONT>",
      "（ＣＧＩを利用していますので、即座に自動処理され",
      "ます）<BR>",
      "<FONT COLOR=#008000>",
      "!ADDR",
      "</CENTER>",
      "<HR>",
      "お名前（漢字もＯＫ　２０文字まで）<BR>",
      "<INPUT TYPE=\"text\" NAME=\"name\" SIZE=\"40\" ",
      "VALUE=\"",
      "!NAME",
      "\"><P>",
      "一言どうぞ（漢字４０文字まで）<BR>",
      "<INPUT TYPE=\"text\" NAME=\"msg\" ",
      "SIZE=\"80\"><P>",
      "<B>得　点 <FONT COLOR=#0000FF SIZE=5> ",
      "!SCORE",
      "</FONT></B>",
      "<INPUT TYPE=\"hidden\" NAME=\"score\" VALUE=\"",
      "!SCORE",
      "\">",
      "<FONT COLOR=#000060>",
      "（証明コード ",
      "!CODE",
      "）</FONT>",
      "<INPUT TYPE=\"hidden\" NAME=\"code\" VALUE=\"",
      "!CODE",
      "\">",
      "<INPUT TYPE=\"hidden\" NAME=\"id\" VALUE=\"",
      "!ID",
      "\">",
      "<P>",
      "<CENTER>",
      "インターネットに接続後、押して下さい。<BR>",
      "<INPUT TYPE=\"submit\" ",
      "VALUE=\"ハイスコアを送信する\"><P>",
      "</CENTER>",
      "</FONT>",
      "<HR>",
      "<CENTER>",
      "</FORM>",
      "!ADDR",
      "<INPUT TYPE=\"hidden\" NAME=\"score\" ",
      "VALUE=\"0\">",
      "●現在までのインターネット・ハイスコアを確認でき",
      "ます。<P>",
      "<FONT COLOR=#008000>",
      "インターネットに接続後、押して下さい。<BR>",
      "</FONT>",
      "<INPUT TYPE=\"submit\" ",
      "VALUE=\"インターネット・ハイスコアのページを表",
      "示",
      "\"><P>",
      "</CENTER>",
      "",
      "</FORM>",
      "</BODY>",
      "</HTML>",
};

// Blanks and control characters around a text go, as the form library's
// Trim removed them.
std::string Trim(const std::string& s) {
  // The unsigned comparison keeps bytes from 0x80 up, which would be negative as signed chars and
  // be cut off. Second bytes of Shift-JIS characters are above the blank too, so none is split.
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Converts in pieces of up to 256 output bytes. If iconv offers no such conversion, the text comes
// back unchanged. Input that cannot be converted costs a "?" rather than the rest of the text: a
// four-byte UTF-8 character unknown to CP932 becomes one "?".
std::string Convert(const std::string& text, const char* to, const char* from, bool from_utf8) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return text;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  size_t in_left = text.size();
  while (in_left > 0) {
    char* o = buffer;
    size_t o_left = sizeof buffer;
    const size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buffer, static_cast<size_t>(o - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    // The buffer was full. Its content is already in the output and iconv has advanced the input
    // pointer, so the next round carries on from there.
    if (errno == E2BIG) continue;
    // A byte that does not convert (or a sequence cut at the end): one "?"
    // for it, then on with the next byte.
    out += '?';
    ++in;
    --in_left;
    // The rest of a UTF-8 character goes with its first byte.
    while (from_utf8 && in_left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::vector<std::string> RankingTemplate() { return {std::begin(kTemplate), std::end(kTemplate)}; }

std::vector<std::string> FillRankingTemplate(const std::vector<std::string>& lines, const RankingValues& values) {
  const std::pair<const char*, const std::string*> placeholders[] = {
      {"!NAME", &values.Name}, {"!SCORE", &values.Score}, {"!CODE", &values.Code},
      {"!ADDR", &values.Addr}, {"!ID", &values.Id}};
  // Only the template's own text is matched: a value put in (a player may
  // well be called "!ADDR") is never looked at again.
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::string key = Trim(line);
    const std::string* value = nullptr;
    for (const auto& [name, v] : placeholders)
      if (key == name) {
        value = v;
        break;
      }
    // The trimmed copy serves only the comparison; other lines keep their blanks, and the line
    // count stays the same.
    out.push_back(value != nullptr ? *value : line);
  }
  return out;
}

// Takes the first row, counting from place 1, that lacks the maker's mark. If every row has it,
// the record keeps its initial values.
RankingRecord FindRankingRecord() {
  RankingRecord r;
  for (int slot = 1; slot <= kTopPlaces; ++slot) {
    const std::string text = ScoreRecordText(slot);
    if (text.find(kDefaultRowMark) != std::string::npos) continue;
    r.Score = RecordScore(slot);
    // The size test matters because substr throws when it starts past the end. Positions count
    // bytes, so a two-byte character may be cut at the end of the name; Convert then puts a "?"
    // for it.
    r.Name = text.size() > static_cast<size_t>(kRankingNameFirst)
                 ? Trim(text.substr(kRankingNameFirst, kRankingNameLength))
                 : std::string();
    break;
  }
  return r;
}

uint32_t RankingProofNumber(int32_t score, int32_t score_attack_edition) {
  // Unsigned arithmetic wraps at 32 bits by definition, so the result is the same on every
  // machine. Score 0 becomes 23063 after the first step and ends as 193863 in the normal edition,
  // 209791 in score attack.
  uint32_t h = static_cast<uint32_t>(score);
  h = h * 2654435761u + 0x5A17u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h % (score_attack_edition == 1 ? kProofModulusScoreAttack : kProofModulusNormal);
}

int32_t IdentityCodeSuffix(const std::string& identity_code) {
  return TextToInt32(identity_code) % kIdentitySuffixModulus;
}

std::string ScrambleIdentityName(const std::string& identity_name) {
  std::string out(identity_name.size(), '0');
  for (size_t i = 0; i < identity_name.size(); ++i) {
    const uint32_t b = static_cast<unsigned char>(identity_name[i]);
    // The position enters the sum, so equal letters can come out differently. "AB" gives
    // (65*31+0+11) % 62 = 42, "g", and (66*31+17+11) % 62 = 28, "S". The result has the name's
    // length and holds only letters and digits.
    out[i] = kScrambleAlphabet[(b * 31u + static_cast<uint32_t>(i) * 17u + 11u) % kScrambleAlphabetSize];
  }
  return out;
}

std::string RankingFormAddress(bool local_test, int32_t score_attack_edition) {
  // The test address takes precedence over the edition.
  if (local_test) return Options.RankingTestAddress + kRankingTestPath;
  return Options.RankingServerAddress + (score_attack_edition == 1 ? kRankingPathScoreAttack : kRankingPathNormal);
}

// Each character is replaced once in a single pass, so the "&" of an inserted entity is not
// escaped again. Quotes are included because values land inside quoted attributes.
std::string HtmlEscape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
  return out;
}

std::string Utf8ToShiftJis(const std::string& text) { return Convert(text, "CP932", "UTF-8", true); }
std::string ShiftJisToUtf8(const std::string& text) { return Convert(text, "UTF-8", "CP932", false); }

// Accepts leading spaces, one sign and then digits only; any other text, or a number outside 32
// bits, gives 0.
int32_t TextToInt32(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    v = v * 10 + (text[i] - '0');
    // Stops before the 64-bit value can overflow. 2147483648 is let through here so that
    // "-2147483648" works; without the minus sign the range test below rejects it.
    if (v > int64_t{INT32_MAX} + 1) return 0;
  }
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return 0;
  return static_cast<int32_t>(v);
}

}  // namespace launcher

void TForm1::BitBtn4Click() {
  using namespace launcher;
  ScrollBar1.SetFocus();
  PlayEffect(kEffectFrontEndButton);

  // Text in Edit5 replaces the score but not the name, and text that is not a number makes the
  // score 0.
  RankingRecord record = FindRankingRecord();
  // The developer's score override.
  if (!Edit5.Text.empty()) record.Score = TextToInt32(Edit5.Text);

  Memo2.Lines.clear();
  const std::string scrambled = ScrambleIdentityName(IdentityName);
  // Computed after the override, so that the proof belongs to the score being sent.
  const uint32_t proof = RankingProofNumber(record.Score, ScoreAttackEdition);

  // Every value is escaped: the name comes from the score file, and the
  // addresses and the identity from settings.
  RankingValues values;
  // Converted before escaping, as the template it joins is UTF-8.
  values.Name = HtmlEscape(ShiftJisToUtf8(record.Name));
  values.Score = std::to_string(record.Score);
  // Proof 193863 with identity 00000012345 gives "LF193863-2372", as 12345 % 9973 is 2372.
  values.Code = "LF" + std::to_string(proof) + "-" + std::to_string(IdentityCodeSuffix(IdentityCode));
  values.Id = HtmlEscape(IdentityCode + "-" + scrambled);
  values.Addr = "<FORM ACTION=\"" + HtmlEscape(RankingFormAddress(CheckBox3.Checked(), ScoreAttackEdition)) +
                "\" METHOD=\"post\">";
  // Memo1 stays untouched, so the button can be pressed again with fresh values.
  Memo2.Lines = FillRankingTemplate(Memo1.Lines, values);

  std::string page;
  for (const std::string& line : Memo2.Lines) page += Utf8ToShiftJis(line) + "\r\n";
  const std::string file = platform::ResolveName(kRankingPage);
  // A failed write ends here, so the browser is not sent to a page left from an earlier press.
  if (!platform::WriteFileNew(file, page.data(), page.size())) {
    ShowFileCreateError(kRankingPage);
    return;
  }
  if (!platform::ShellOpen(file))
    platform::MessageBox(kNoBrowserRankingText, kFrontEndCaption, platform::MB_OK);
}
