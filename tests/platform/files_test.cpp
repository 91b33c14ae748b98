/*
 * Checks the file calls on real files: names found whatever their case, reads that stop at the
 * buffer's size, and the two ways of writing, one replacing the file and the other overwriting its
 * start.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <string>

#include "test_util.h"

namespace {

TEST(Files, NamesMatchWhateverTheirCase) {
  testutil::TempDir dir;
  ASSERT_TRUE(platform::WriteFileNew("title.ord", "abc", 3));
  EXPECT_TRUE(platform::FileExists("TITLE.ORD"));
  EXPECT_TRUE(platform::FileExists("title.ORD"));
  EXPECT_FALSE(platform::FileExists("title.or"));
  EXPECT_FALSE(platform::FileExists(""));
  char buf[8] = {};
  size_t got = 0;
  ASSERT_TRUE(platform::ReadFileBounded("Title.Ord", buf, sizeof buf, got));
  EXPECT_EQ(std::string(buf, got), "abc");
  EXPECT_TRUE(platform::DeleteFileNamed("TITLE.ord"));
  // Asked with the spelling the file was made with, so the delete by another spelling must have
  // removed that very file.
  EXPECT_FALSE(platform::FileExists("title.ord"));
}

TEST(Files, ReadsAreBoundedAndInPlaceWritesKeepTheTail) {
  testutil::TempDir dir;
  ASSERT_TRUE(platform::WriteFileNew("s.dat", "0123456789", 10));
  // Overwrites bytes 0 and 1 only: the size stays 10 and the first four bytes read "ab23".
  ASSERT_TRUE(platform::WriteFileInPlace("s.dat", "ab", 2));
  bool ok = false;
  EXPECT_EQ(platform::ReadFileAll("s.dat", 100, ok).size(), 10u);
  char buf[4];
  size_t got = 0;
  // A file longer than the buffer is no failure: the read succeeds with got at 4.
  ASSERT_TRUE(platform::ReadFileBounded("s.dat", buf, 4, got));
  EXPECT_EQ(std::string(buf, got), "ab23");
  ASSERT_TRUE(platform::WriteFileNew("s.dat", "xy", 2));
  EXPECT_EQ(platform::ReadFileAll("s.dat", 100, ok).size(), 2u) << "a new file is truncated";
  EXPECT_TRUE(platform::WriteFileInPlace("fresh.dat", "z", 1)) << "created when missing";
  EXPECT_FALSE(platform::ReadFileBounded("none.dat", buf, 4, got));
  EXPECT_FALSE(platform::ReadFileBounded(".", buf, 4, got)) << "a folder is no file";
}

}  // namespace
