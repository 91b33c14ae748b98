/*
 * Presses the launcher's ranking button and checks the page it saves, the shell request that opens
 * that page and the boxes shown when either step fails. Cases that need a score record set it
 * after Start(), click BitBtn4 and read the 69 saved lines back through PageLines(), where line n
 * of the page is element n - 1. Expected lines are rebuilt with the launcher's own template and
 * helper functions, so a wrong helper could agree with itself here. The plain TEST cases close
 * that gap: they check the filling and pin the helpers' results without any form.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "launcher/ranking.h"
#include "launcher/unit3.h"
#include "launcher_fixture.h"
#include "platform/shell.h"

namespace {

using namespace launcher;

class RankingPage : public testutil::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    platform::headless::ResetShell();
  }
  // Builds a record as the score table holds it: eight digits, a proof code of six, a blank and
  // the name, which therefore starts at index 15. A score of 4321 begins the record with 00004321.
  static std::string Record(int32_t score, const std::string& name) {
    std::string s = std::to_string(score);
    while (s.size() < 8) s = "0" + s;
    return s + MakeProofCode(score) + " " + name;
  }
  // The saved page, line by line, back in UTF-8; every line must end in CR LF.
  static std::vector<std::string> PageLines() {
    const auto bytes = testutil::ReadBytes(kRankingPage);
    const std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t end = text.find("\r\n", pos);
      EXPECT_NE(end, std::string::npos) << "line without CR LF at byte " << pos;
      // EXPECT_NE only records the failure and goes on, so the loop must be left here. Otherwise
      // npos + 2 would wrap round to 1 and the scan would start again near the top of the page.
      if (end == std::string::npos) break;
      lines.push_back(ShiftJisToUtf8(text.substr(pos, end - pos)));
      pos = end + 2;
    }
    return lines;
  }
  // The proof depends on the score and the edition, the part after the dash on the identity code
  // alone. Code(0, 0) starts with LF193863, the number pinned further down.
  static std::string Code(int32_t score, int32_t edition) {
    return "LF" + std::to_string(RankingProofNumber(score, edition)) + "-" +
           std::to_string(IdentityCodeSuffix(IdentityCode));
  }
  static std::string Form(const std::string& action) { return "<FORM ACTION=\"" + action + "\" METHOD=\"post\">"; }
};

TEST_F(RankingPage, DefaultTableGivesAPageWithScoreZeroAndNoName) {
  Start();
  Form1->BitBtn4.Click();

  const std::vector<std::string> page = PageLines();
  ASSERT_EQ(page.size(), 69u);
  const std::vector<std::string> tmpl = RankingTemplate();
  const std::string form = Form("http://localhost:8000/world/zub/vordu/score.cgi");
  // n counts from 1 like the template's line numbers. The form tag, the score and the code each
  // stand on the page twice, the name and the identity once; every other line must come through
  // from the template unchanged.
  for (int n = 1; n <= 69; ++n) {
    std::string want = tmpl[n - 1];
    if (n == 16 || n == 53) want = form;
    if (n == 22) want = "";
    if (n == 28 || n == 31) want = "0";
    if (n == 35 || n == 38) want = Code(0, 0);
    if (n == 41) want = IdentityCode + "-" + ScrambleIdentityName(IdentityName);
    EXPECT_EQ(page[n - 1], want) << "line " << n;
  }
  EXPECT_EQ(Form1->Memo2.Lines, page);
  // Stored in Shift-JIS: the title's brackets are two bytes each.
  const auto bytes = testutil::ReadBytes(kRankingPage);
  const std::string raw(bytes.begin(), bytes.end());
  EXPECT_NE(raw.find("<I><H2>\x81\x75Quillmere\x81\x76</H2></I>\r\n"), std::string::npos);

  ASSERT_EQ(platform::headless::ShellOpenRequests().size(), 1u);
  EXPECT_EQ(platform::headless::ShellOpenRequests()[0], dir_.path() + "/score.htm");
  EXPECT_TRUE(platform::headless::Messages().empty());
  EXPECT_TRUE(Form1->ScrollBar1.Focused());
}

TEST_F(RankingPage, BestPlayerRecordAndTheDeveloperScore) {
  Start();
  // A record of the maker never ranks, whatever its score.
  SetScoreRecord(1, Record(5000000, "ZUB SOFT"));
  SetScoreRecord(2, Record(4321, "ALICE"));
  SetScoreRecord(3, Record(999, "BOB"));
  struct Case {
    const char* edit5;
    const char* score;
    int32_t proof_of;
  };
  // An empty Edit5 sends the best player's score; any other text replaces it, and text that is not
  // a whole number counts as 0. The name stays ALICE in each case, and the proof is made from the
  // score that is sent, not from the record.
  const Case cases[] = {{"", "4321", 4321}, {"123", "123", 123}, {"12x", "0", 0}, {"-7", "-7", -7}};
  for (const Case& c : cases) {
    Form1->Edit5.Text = c.edit5;
    Form1->BitBtn4.Click();
    const auto page = PageLines();
    ASSERT_EQ(page.size(), 69u);
    EXPECT_EQ(page[21], "ALICE") << c.edit5;
    EXPECT_EQ(page[27], c.score) << c.edit5;
    EXPECT_EQ(page[30], c.score);
    EXPECT_EQ(page[34], Code(c.proof_of, 0)) << c.edit5;
  }

  // Only characters 16 to 31 are the name; a damaged record ranks as 0.
  Form1->Edit5.Text = "";
  // Slot 1 now holds 77 while ALICE's 4321 is still in slot 2, yet slot 1 is sent: the first
  // record that is not the maker's counts, not the highest number. Of the 19 letters, Q, R and S
  // fall outside the 16 characters of the name.
  SetScoreRecord(1, Record(77, "ABCDEFGHIJKLMNOPQRS") + "   ");
  Form1->BitBtn4.Click();
  EXPECT_EQ(PageLines()[21], "ABCDEFGHIJKLMNOP");
  // An error row in slot 1 is not passed over in favour of slot 2. It is the record taken, with
  // score 0 and no name.
  SetScoreRecord(1, kErrorScoreRow);
  Form1->BitBtn4.Click();
  EXPECT_EQ(PageLines()[21], "");
  EXPECT_EQ(PageLines()[27], "0");
}

TEST_F(RankingPage, ValuesCannotChangeThePage) {
  Start();
  SetScoreRecord(1, Record(50, "\"><B>&'x"));
  Form1->BitBtn4.Click();
  const auto page = PageLines();
  ASSERT_EQ(page.size(), 69u);
  EXPECT_EQ(page[21], "&quot;&gt;&lt;B&gt;&amp;&#39;x");
  // The identity travels as letters and digits only.
  IdentityName = "<\"&> \x01\xff";
  Form1->BitBtn4.Click();
  const std::string id = PageLines()[40];
  // Seven bytes of name, among them a control byte and 0xFF, must give seven characters after the
  // dash: each byte becomes exactly one.
  ASSERT_EQ(id.size(), IdentityCode.size() + 1 + IdentityName.size());
  // The cast matters because isalnum is undefined for a negative char other than EOF.
  for (char ch : id.substr(IdentityCode.size() + 1)) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << id;
}

TEST_F(RankingPage, FormAddressFollowsTheEditionAndTheLocalBox) {
  setenv("QM_RANKING_SERVER", "https://rank.example.org", 1);
  setenv("QM_RANKING_TEST", "http://127.0.0.1:9000", 1);
  Start();
  struct Case {
    int32_t edition;
    bool loc;
    const char* action;
  };
  // With CheckBox3 set, the test address is used with one path for both editions. Without it, the
  // edition picks the path. The proof number follows the edition either way.
  const Case cases[] = {
      {0, false, "https://rank.example.org/world/zub/vordu/score.cgi"},
      {1, false, "https://rank.example.org/world/zub/vordu_f/score_f.cgi"},
      {0, true, "http://127.0.0.1:9000/vordu_f/score.cgi"},
      {1, true, "http://127.0.0.1:9000/vordu_f/score.cgi"},
  };
  for (const Case& c : cases) {
    ScoreAttackEdition = c.edition;
    Form1->CheckBox3.SetChecked(c.loc);
    Form1->BitBtn4.Click();
    const auto page = PageLines();
    ASSERT_EQ(page.size(), 69u);
    EXPECT_EQ(page[15], Form(c.action)) << c.edition << c.loc;
    EXPECT_EQ(page[52], Form(c.action));
    EXPECT_EQ(page[34], Code(0, c.edition));
  }
  // The environment belongs to the whole process, so values left here could reach tests that run
  // later.
  unsetenv("QM_RANKING_SERVER");
  unsetenv("QM_RANKING_TEST");
}

TEST_F(RankingPage, NoBrowserAndUnsavablePageAreReported) {
  Start();
  platform::headless::SetShellOpenFails(true);
  Form1->BitBtn4.Click();
  ASSERT_EQ(platform::headless::Messages().size(), 1u);
  EXPECT_EQ(platform::headless::Messages()[0].text, "インターネットで送信ができないようです。");
  EXPECT_EQ(platform::headless::Messages()[0].caption, "ＺＵＢ　ＳＯＦＴ");
  EXPECT_EQ(platform::headless::Messages()[0].flags, platform::MB_OK);
  // The page is saved before the shell is asked to open it, so it is complete even when no browser
  // answers.
  EXPECT_EQ(PageLines().size(), 69u);

  // A page that cannot be written is reported and not opened.
  platform::headless::SetShellOpenFails(false);
  // The count is compared before and after, because the earlier click may have left requests of
  // its own.
  const size_t opened = platform::headless::ShellOpenRequests().size();
  std::filesystem::remove(kRankingPage);
  // A directory under the page's name makes the write fail. The file has to be removed first,
  // since a directory cannot be made over it.
  std::filesystem::create_directory(kRankingPage);
  Form1->BitBtn4.Click();
  ASSERT_EQ(platform::headless::Messages().size(), 2u);
  EXPECT_NE(platform::headless::Messages()[1].text.find("score.htm"), std::string::npos);
  EXPECT_EQ(platform::headless::Messages()[1].flags, platform::MB_OK | platform::MB_ICONERROR);
  EXPECT_EQ(platform::headless::ShellOpenRequests().size(), opened);
}

TEST(RankingTemplateFill, PlaceholdersAreWholeLinesTestedInTurn) {
  const std::vector<std::string> tmpl = RankingTemplate();
  ASSERT_EQ(tmpl.size(), 69u);
  for (int n : {16, 22, 28, 31, 35, 38, 41, 53}) EXPECT_EQ(tmpl[n - 1][0], '!') << n;
  EXPECT_EQ(tmpl[19], "<INPUT TYPE=\"text\" NAME=\"name\" SIZE=\"40\" ");
  EXPECT_EQ(tmpl[65], "");

  RankingValues v{"N", "7", "C", "I", "A"};
  // Blanks, tabs and a CR around a placeholder are ignored, but the rest must match exactly: a
  // trailing mark, leading text or small letters leave the line as it was.
  const std::vector<std::string> lines = {"  !NAME ", "\t!SCORE\r", "!CODE!", "x !ID", "!ADDR", "!id", "", " !ID"};
  const std::vector<std::string> want = {"N", "7", "!CODE!", "x !ID", "A", "!id", "", "I"};
  EXPECT_EQ(FillRankingTemplate(lines, v), want);
}

// A value that reads as a placeholder is put in as it is, never replaced
// again: each value stands in for each placeholder in turn.
TEST(RankingTemplateFill, ValuesThatLookLikePlaceholdersStayAsTheyAre) {
  const std::vector<std::string> tmpl = {"!NAME", "!SCORE", "!CODE", "!ADDR", "!ID"};
  for (const char* look : {"!NAME", "!SCORE", "!CODE", "!ADDR", "!ID", " !ADDR ", "\t!CODE"}) {
    for (size_t i = 0; i < tmpl.size(); ++i) {
      std::vector<std::string> parts = {"N", "7", "C", "A", "I"};
      parts[i] = look;
      // The last two arguments are swapped because RankingValues takes the identity before the
      // address, while tmpl lists !ADDR before !ID.
      const RankingValues v{parts[0], parts[1], parts[2], parts[4], parts[3]};
      // Filling placeholder by placeholder over the same line would fail here: a name of !NAME's
      // place holding "!SCORE" would turn into 7. Blanks inside a value, as in " !ADDR ", must
      // also survive.
      EXPECT_EQ(FillRankingTemplate(tmpl, v), parts) << look << " as the value of " << tmpl[i];
    }
  }
}

TEST_F(RankingPage, APlayerNamedLikeAPlaceholderKeepsTheName) {
  Start();
  for (const char* name : {"!ADDR", "!CODE", "!NAME", "!SCORE", "!ID"}) {
    SetScoreRecord(1, Record(321, name));
    Form1->BitBtn4.Click();
    const auto page = PageLines();
    ASSERT_EQ(page.size(), 69u) << name;
    EXPECT_EQ(page[21], name);
    EXPECT_EQ(page[27], "321") << name;
    // rfind with position 0 tests only the start of the line, so this asks whether the form tag is
    // still in its place.
    EXPECT_EQ(page[15].rfind("<FORM ACTION=", 0), 0u) << name;
  }
}

// Each edition's ranking server checks the proof number with its own copy
// of the function: these values must never change.
TEST(RankingIntegrity, ProofNumbersOfEachEditionArePinned) {
  struct Case {
    int32_t score;
    uint32_t normal, score_attack;
  } cases[] = {
      {0, 193863, 209791},      {1, 345088, 356224},           {12340, 897742, 914090},
      {1000000, 723098, 724678}, {99999999, 406172, 421400}, {-1, 585957, 598245},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RankingProofNumber(c.score, 0), c.normal) << c.score;
    EXPECT_EQ(RankingProofNumber(c.score, 1), c.score_attack) << c.score;
  }
}

TEST(RankingIntegrity, ValuesAreFixedFunctionsOfTheirInputs) {
  int differ = 0;
  for (int32_t score : {0, 1, 2, 100, 12340, 99999999, -1}) {
    EXPECT_EQ(RankingProofNumber(score, 0), RankingProofNumber(score, 0));
    EXPECT_LT(RankingProofNumber(score, 0), 1000000u);
    EXPECT_LT(RankingProofNumber(score, 1), 1000000u);
    // Each score whose two editions give different numbers adds 1. Of the seven scores, one chance
    // match is allowed.
    differ += RankingProofNumber(score, 0) != RankingProofNumber(score, 1);
  }
  EXPECT_GE(differ, 6);
  EXPECT_NE(RankingProofNumber(1, 0), RankingProofNumber(2, 0));

  // Leading zeros do not matter: 123456 % 9973 is 3780.
  EXPECT_EQ(IdentityCodeSuffix("00000123456"), 123456 % 9973);
  EXPECT_EQ(IdentityCodeSuffix("31415926535"), 0);  // not a 32-bit number
  EXPECT_EQ(IdentityCodeSuffix(""), 0);

  const std::string s = ScrambleIdentityName("aaaa");
  EXPECT_EQ(s.size(), 4u);
  // The same letter at two positions must come out differently, so the scrambling depends on the
  // position as well as on the letter.
  EXPECT_NE(s[0], s[1]);
  EXPECT_NE(ScrambleIdentityName("a"), ScrambleIdentityName("b"));
  EXPECT_EQ(ScrambleIdentityName(""), "");

  struct Num {
    const char* text;
    int32_t value;
  };
  // Both ends of the 32-bit range are accepted, and one past the upper end gives 0 instead of
  // wrapping. Trailing letters, a lone sign and empty text also give 0, so a result of 0 does not
  // tell a bad text from a real zero.
  for (const Num& n : {Num{"123", 123}, Num{" 42", 42}, Num{"-7", -7}, Num{"+8", 8}, Num{"2147483647", 2147483647},
                       Num{"-2147483648", INT32_MIN}, Num{"2147483648", 0}, Num{"12x", 0}, Num{"", 0}, Num{"-", 0},
                       Num{"99999999999999999999", 0}})
    EXPECT_EQ(TextToInt32(n.text), n.value) << n.text;

  EXPECT_EQ(Utf8ToShiftJis("「Q」"), "\x81\x75Q\x81\x76");
  EXPECT_EQ(ShiftJisToUtf8("\x81\x75Q"), "「Q");
  // The literal is split because B is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(ShiftJisToUtf8("A\xff" "B"), "A?B");
  EXPECT_EQ(Utf8ToShiftJis("A\xe2\x82\xac" "B"), "A?B");  // the euro sign has no place in it
}

}  // namespace
