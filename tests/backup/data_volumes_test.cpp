/*
 * Writes record files of known byte lengths into a temporary directory and checks the eight rows
 * dataVolumes makes of them: the label, a count taken from the file length and the record length,
 * and the size in units of 1024 bytes.
 */
#include "backup/data_volumes.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;
using testing::writeFile;

TEST(DataVolumes, CountsAndSizesAsTheWindowShowsThem) {
  TempDir dir;
  writeFile(dir / "Kunden.ARD", std::string(20 * 542, 'k'));
  writeFile(dir / "STLISTE.ARD", std::string(73, 's')); // not a whole number of items
  writeFile(dir / "Auftrag.ARD", std::string(373 * 3 + 10, 'o'));
  writeFile(dir / "Abo.ARD", std::string(373 * 9, 'a')); // other families are not shown

  const auto volumes = dataVolumes(dir.text());
  ASSERT_EQ(volumes.size(), 8u);
  const char* labels[] = {"Kunden:", "Zusätze:", "Artikel:", "Stückliste:", "Lager:", "Aufträge:", "Posten:", "Direktfak.:"};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(utf8FromCp1252(volumes[i].label), labels[i]);
  EXPECT_EQ(volumes[0].count, "20");
  EXPECT_EQ(volumes[0].size, "10.6 K-Byte");
  EXPECT_EQ(volumes[1].count, "0"); // missing: empty
  EXPECT_EQ(volumes[1].size, "0 K-Byte");
  // 73 bytes at 36 per item give 2.0277..., shown with its fraction, while the 1129 bytes of
  // orders at 373 each show a plain 3.
  EXPECT_EQ(volumes[3].count, "2.02777777777778");
  EXPECT_EQ(volumes[3].size, "0.1 K-Byte");
  EXPECT_EQ(volumes[5].count, "3");
  EXPECT_EQ(volumes[5].size, "1.1 K-Byte");
}

} // namespace
} // namespace bilvano
