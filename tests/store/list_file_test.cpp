/*
 * Checks the text format of record lists by writing a file, looking at its bytes and reading it
 * back through readListFile: one number per line, and for a print list the kind before them.
 */
#include "store/list_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;

TEST(ListFile, WritesOneRecordNumberPerLineAndReadsThemBack) {
  TempDir dir;
  const auto path = listFilePath(dir.text(), listfile::Customers);
  EXPECT_EQ(path.filename(), "KundenList.TMP");
  writeListFile(path, {3, 0, -1, 12});
  EXPECT_EQ(testing::readFile(path), "3\r\n0\r\n-1\r\n12\r\n");
  EXPECT_EQ(readListFile(path).records, (std::vector<std::int64_t>{3, 0, -1, 12}));

  appendToListFile(path, {7});
  EXPECT_EQ(readListFile(path).records.back(), 7);
  writeListFile(path, {});
  EXPECT_EQ(std::filesystem::file_size(path), 0u); // an empty list: all records
}

TEST(ListFile, GarbageLinesAreSkippedAndCounted) {
  TempDir dir;
  const auto path = dir / "ArtList.TMP";
  // Blanks around a number are accepted, a bare line feed ends a line and the last line needs no
  // end. The three counted lines are zwölf, 6x and the number too large for 64 bits; the empty
  // line is skipped without being counted.
  testing::writeFile(path, "4\r\nzwölf\r\n 5 \r\n\r\n6x\r\n99999999999999999999999\n8");
  const ListFileContent content = readListFile(path);
  EXPECT_EQ(content.records, (std::vector<std::int64_t>{4, 5, 8}));
  EXPECT_EQ(content.unreadableLines, 3u);
  EXPECT_TRUE(readListFile(dir / "fehlt.TMP").records.empty());
}

TEST(ListFile, PrintListNamesTheKindOnTheFirstLine) {
  TempDir dir;
  const auto path = listFilePath(dir.text(), listfile::Print);
  EXPECT_EQ(path.filename(), "DruckLst.TMP");
  // With no records the kind line still stands, here 3 for Employees.
  const struct {
    PrintListKind kind;
    std::vector<std::int64_t> records;
    std::string text;
  } cases[] = {
      {PrintListKind::Customers, {4, 0, 7}, "0\r\n4\r\n0\r\n7\r\n"},
      {PrintListKind::ArticlesAndStock, {12}, "1\r\n12\r\n"},
      {PrintListKind::Employees, {}, "3\r\n"},
  };
  for (const auto& c : cases) {
    writePrintList(path, c.kind, c.records);
    EXPECT_EQ(testing::readFile(path), c.text);
  }
}

} // namespace
} // namespace bilvano
