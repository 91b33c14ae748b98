/*
 * Checks how the high score table is built, verified, saved and reloaded, with the file's bytes
 * and the table in memory looked at separately. Images made by FileWith() go through
 * LoadHighScores(), which turns a record that fails its proof code into an error row of score 0.
 * In the other direction, InsertHighScore() and SaveHighScores() are checked against the stored
 * bytes. HighScoreTable is global, so several tests empty it before loading again, to prove that
 * the values come from the file.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "launcher_fixture.h"

namespace {

using namespace launcher;
using testutil::ReadBytes;
using testutil::WriteBytes;

class ScoreTable : public testutil::LauncherTest {
 protected:
  // A file image with the given records in slots 1, 2, ...
  static std::vector<uint8_t> FileWith(const std::vector<std::string>& records) {
    std::vector<uint8_t> image(sizeof(HighScoreTableImage), 0);
    for (size_t i = 0; i < records.size(); ++i) {
      // A slot is 101 bytes: a length byte and 100 of text. Slot 0 stays zero, so the first record
      // has its length at byte 101 and its text from 102.
      uint8_t* slot = image.data() + 101 * (i + 1);
      slot[0] = static_cast<uint8_t>(records[i].size());
      std::memcpy(slot + 1, records[i].data(), records[i].size());
    }
    return image;
  }
  static std::string Record(int32_t score, const std::string& name) {
    std::string s = std::to_string(score);
    while (s.size() < 8) s = "0" + s;
    return s + MakeProofCode(score) + " " + name;
  }
  // An error row is known by its first seven characters; what follows them is only blanks.
  static bool IsError(int slot) { return ScoreRecordText(slot).rfind("ERROR!!", 0) == 0; }
};

TEST_F(ScoreTable, FixedRowsHaveTheirLayout) {
  EXPECT_EQ(DefaultScoreRow(1), "00001000000000 ZUB SOFT         ");
  EXPECT_EQ(DefaultScoreRow(10), "00000100000000 ZUB SOFT         ");
  EXPECT_EQ(DefaultScoreRow(1).size(), 32u);
  EXPECT_EQ(std::string(kErrorScoreRow), "ERROR!!" + std::string(22, ' '));
  // Each code must fit its own score and be refused for the next one up. It is always six
  // characters, so stoi may drop leading zeros without loss.
  for (int32_t score : {0, 1, 100, 99999999, -5}) {
    const std::string code = MakeProofCode(score);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_EQ(VerifyProofCode(score, std::stoi(code)), 1) << score;
    EXPECT_EQ(VerifyProofCode(score + 1, std::stoi(code)), -1) << score;
  }
  // An empty slot (score 0, code 0) must not pass as genuine.
  EXPECT_EQ(VerifyProofCode(0, 0), -1);
}

// Records as this program wrote them into score.dat: score, proof code,
// blank, name, padded with blanks to 80 characters. Files kept from earlier
// runs hold exactly these, so the proof code must keep accepting them.
std::string Stored(const std::string& record) { return record + std::string(80 - record.size(), ' '); }
const std::string kStoredBest = Stored("99999999614650 TOP");
const std::string kStoredSecond = Stored("02345670676415 PINNED");

TEST_F(ScoreTable, WrittenRecordsKeepTheirProofCodes) {
  SetDefaultScores();
  // The lower score goes in first, so the second insertion also has to move it down to slot 2 with
  // its code intact.
  ASSERT_EQ(InsertHighScore(2345670, "PINNED"), 1);
  ASSERT_EQ(InsertHighScore(99999999, "TOP"), 1);
  SaveHighScores();
  const auto file = ReadBytes(kScoreFile);
  // 3131 bytes are 31 slots of 101, of which the ten places use slots 1 to 10.
  ASSERT_EQ(file.size(), 3131u);
  EXPECT_EQ(file[101], 80);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[102]), 80), kStoredBest);
  EXPECT_EQ(file[202], 80);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[203]), 80), kStoredSecond);
}

TEST_F(ScoreTable, StoredRecordsKeepVerifyingAndATamperedCopyIsRefused) {
  std::string tampered = kStoredSecond;
  tampered[13] = '6';  // the code's last digit: 676415 -> 676416
  // The third record differs from the second in one digit of the code, so its refusal can only
  // come from the proof check. The two good records must load unharmed beside it.
  WriteBytes(kScoreFile, FileWith({kStoredBest, kStoredSecond, tampered}));
  LoadHighScores();
  EXPECT_FALSE(IsError(1));
  EXPECT_EQ(HighScoreNumber(1), 99999999);
  EXPECT_EQ(ScoreRecordText(1).substr(15, 3), "TOP");
  EXPECT_FALSE(IsError(2));
  EXPECT_EQ(HighScoreNumber(2), 2345670);
  EXPECT_EQ(ScoreRecordText(2).substr(15, 6), "PINNED");
  EXPECT_TRUE(IsError(3));
  EXPECT_EQ(HighScoreNumber(3), 0);
}

TEST_F(ScoreTable, FirstStartWritesTheDefaultTable) {
  LoadHighScores();
  const auto file = ReadBytes(kScoreFile);
  ASSERT_EQ(file.size(), 3131u);
  for (int place = 1; place <= 10; ++place) {
    // The file holds the bare 32 characters of a default row, while the text in memory is at least
    // 80 long: the two lengths are not the same thing.
    EXPECT_EQ(file[101 * place], 32) << place;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[101 * place + 1]), 32), DefaultScoreRow(place));
    // Place 1 gives 1000 and place 10 gives 100.
    EXPECT_EQ(HighScoreNumber(place), 1100 - 100 * place);
    EXPECT_GE(ScoreRecordText(place).size(), 80u);
  }
}

TEST_F(ScoreTable, DamagedRecordsLoadAsErrorRows) {
  std::string edited = Record(5000, "EDITED");
  // 00005000 becomes 00095000, so the kept code is now checked against 95000.
  edited[3] = '9';  // score changed by hand, code kept
  // The maker's name is accepted without a genuine code up to a score of 100000. The default rows,
  // at most 1000 with code 000000, lie within that limit.
  std::string zub_ok = "00100000123456 ZUB SOFT";   // at the exemption's limit
  std::string zub_over = "00100001123456 ZUB SOFT";  // one past it
  WriteBytes(kScoreFile, FileWith({Record(70000, "GOOD"), edited, zub_ok, zub_over,
                                   Record(200000, "ZUB SOFT"), "garbage"}));
  LoadHighScores();
  EXPECT_FALSE(IsError(1));
  EXPECT_EQ(HighScoreNumber(1), 70000);
  EXPECT_TRUE(IsError(2));
  EXPECT_FALSE(IsError(3));
  EXPECT_TRUE(IsError(4));
  EXPECT_FALSE(IsError(5));  // a genuine code needs no exemption
  EXPECT_TRUE(IsError(6));
  for (int slot = 7; slot <= 10; ++slot) EXPECT_TRUE(IsError(slot)) << "empty slot " << slot;
  EXPECT_EQ(HighScoreNumber(2), 0);  // an error row counts as score 0
}

TEST_F(ScoreTable, OddFilesStayInsideTheirSlots) {
  // A length byte above 100 counts as 100; the bytes after the slot belong
  // to the next one and are never part of the text.
  auto image = FileWith({Record(4000, "LONG") + std::string(100, ' ')});
  image[101] = 250;
  image[202] = 'Z';
  WriteBytes(kScoreFile, image);
  LoadHighScores();
  EXPECT_EQ(ScoreRecordText(1).size(), 100u);
  EXPECT_EQ(HighScoreNumber(1), 4000);
  EXPECT_EQ(HighScoreTable.Slot[1].Length, 100);

  // A file cut inside slot 1: the rest of the image stays zero.
  HighScoreTable = {};
  const std::string rec = Record(3000, "CUT");
  image = FileWith({rec});
  // 112 bytes keep the length byte, which still says 18, and ten characters: the score and two
  // digits of its code. The record must fail, not be completed from old memory.
  image.resize(101 + 1 + 10);
  WriteBytes(kScoreFile, image);
  LoadHighScores();
  for (int slot = 1; slot <= 10; ++slot) EXPECT_TRUE(IsError(slot)) << slot;

  HighScoreTable = {};
  // All zeros would read as score 0 with code 0, a pair the proof check refuses, so empty slots
  // become error rows.
  WriteBytes(kScoreFile, std::vector<uint8_t>(3131, 0));
  LoadHighScores();
  for (int slot = 1; slot <= 10; ++slot) EXPECT_TRUE(IsError(slot)) << slot;
}

TEST_F(ScoreTable, InsertKeepsOrderTiesBelowAndDropsTheTenth) {
  SetDefaultScores();
  EXPECT_EQ(InsertHighScore(100, "TIE10"), 0);  // equal to the tenth: no entry
  // A tie goes below the older record. The table is now 1000, 1000, 900 down to 200, which is why
  // 150 finds no place next and 250 pushes out the 200.
  EXPECT_EQ(InsertHighScore(1000, "TIE1"), 2);  // below the equal first
  EXPECT_EQ(HighScoreNumber(10), 200);          // the old tenth (100) is gone
  EXPECT_EQ(InsertHighScore(150, "LOW"), 0);
  EXPECT_EQ(InsertHighScore(250, "LAST"), 10);
  EXPECT_EQ(InsertHighScore(5000, "BEST"), 1);
  const int32_t expected[] = {5000, 1000, 1000, 900, 800, 700, 600, 500, 400, 300};
  for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(HighScoreNumber(slot), expected[slot - 1]) << slot;
  EXPECT_EQ(ScoreRecordText(1).substr(15, 4), "BEST");
  EXPECT_EQ(ScoreRecordText(3).substr(15, 4), "TIE1");
  EXPECT_EQ(VerifyProofCode(RecordScore(1), RecordCode(1)), 1);
  // Slot 11 lies past the ten ranked places but must be padded like the others.
  for (int slot = 1; slot <= 11; ++slot) EXPECT_GE(ScoreRecordText(slot).size(), 80u) << slot;
}

TEST_F(ScoreTable, HugeScoresKeepTheRecordLayout) {
  SetDefaultScores();
  // Nine digits would push the code and the name out of their columns, so the score is capped at
  // 99999999 and the code is made for the capped value.
  EXPECT_EQ(InsertHighScore(123456789, "BIG"), 1);
  const std::string text = ScoreRecordText(1);
  EXPECT_EQ(text.substr(0, 8), "99999999");
  EXPECT_EQ(text.substr(8, 6), MakeProofCode(99999999));
  EXPECT_EQ(text.substr(14, 4), " BIG");
  SaveHighScores();
  HighScoreTable = {};
  LoadHighScores();
  EXPECT_EQ(HighScoreNumber(1), 99999999);
  EXPECT_EQ(ScoreRecordText(1).substr(15, 3), "BIG");
}

TEST_F(ScoreTable, ShutDownWritesTheTableEvenWhenTheFileWasRemoved) {
  LoadHighScores();
  InsertHighScore(7000, "KEEP");
  std::remove(kScoreFile);
  SaveHighScores();
  // Without this the reload could pass on values still in memory.
  HighScoreTable = {};
  LoadHighScores();
  EXPECT_EQ(HighScoreNumber(1), 7000);
  EXPECT_EQ(ScoreRecordText(1).substr(15, 4), "KEEP");
}

TEST_F(ScoreTable, ClearingAsksAndResetsOnlyOnOk) {
  Start();
  InsertHighScore(8000, "MINE");
  SaveHighScores();

  // The answer must be queued before the click, because the box is shown and answered inside it.
  platform::headless::QueueMessageBoxAnswer(platform::IDCANCEL);
  Form1->BitBtn5.Click();
  ASSERT_EQ(platform::headless::Messages().size(), 1u);
  const auto& m = platform::headless::Messages()[0];
  EXPECT_EQ(m.text, "ハイスコアを初期化しますか？");
  EXPECT_EQ(m.caption, "ＺＵＢ　ＳＯＦＴ");
  EXPECT_EQ(m.flags, platform::MB_OKCANCEL | platform::MB_ICONWARNING);
  EXPECT_EQ(HighScoreNumber(1), 8000);

  // A longer file is replaced, not overwritten in place.
  auto file = ReadBytes(kScoreFile);
  file.resize(4000, 'T');
  WriteBytes(kScoreFile, file);
  platform::headless::QueueMessageBoxAnswer(platform::IDOK);
  Form1->BitBtn5.Click();
  EXPECT_EQ(HighScoreNumber(1), 1000);
  file = ReadBytes(kScoreFile);
  // The 869 extra bytes are gone, unlike in the shut-down save, which keeps a longer file's tail.
  ASSERT_EQ(file.size(), 3131u);
  EXPECT_EQ(file[102], '0');
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&file[102]), 32), DefaultScoreRow(1));
}

TEST_F(ScoreTable, ClearingWithoutAFileStillResetsTheTable) {
  Start();
  InsertHighScore(8000, "MINE");
  std::remove(kScoreFile);
  platform::headless::QueueMessageBoxAnswer(platform::IDOK);
  Form1->BitBtn5.Click();
  // The table in memory is reset and a new file is made although there was none to replace. The
  // reload below proves that the file holds the defaults.
  EXPECT_EQ(HighScoreNumber(1), 1000);
  ASSERT_EQ(ReadBytes(kScoreFile).size(), 3131u);
  HighScoreTable = {};
  LoadHighScores();
  EXPECT_EQ(HighScoreNumber(1), 1000);
}

}  // namespace
