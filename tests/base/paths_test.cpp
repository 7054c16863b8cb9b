/*
 * Checks that stored names with backslashes and drive letters lead to real files, whatever letter
 * case the directory uses.
 */
#include "base/paths.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

TEST(Paths, StoredNamesBecomeNativePaths) {
  // The drive letter is dropped and backslashes turn into slashes, so "A:\" is the root.
  EXPECT_EQ(programFileName("/srv/firma", "\\Kunden.ARD"), "/srv/firma/Kunden.ARD");
  EXPECT_EQ(nativePath("C:\\ZAV\\RECHNUNG.FOR"), std::filesystem::path("/ZAV/RECHNUNG.FOR"));
  EXPECT_EQ(nativePath("A:\\"), std::filesystem::path("/"));
}

TEST(Paths, NamesDifferingOnlyInLetterCaseAreFoundUmlautsIncluded) {
  testing::TempDir dir;
  testing::writeFile(dir / "KUNDEN.ARD", "");
  testing::writeFile(dir / "übersicht.FOR", "");
  EXPECT_EQ(nativePath(programFileName(dir.text(), "\\Kunden.ARD")).filename(), "KUNDEN.ARD");
  // Folding ASCII letters alone would miss this file, as Ü and ü must match too.
  EXPECT_EQ(nativePath(programFileName(dir.text(), cp1252("\\ÜBERSICHT.FOR"))).filename(), "übersicht.FOR");
  // A file that does not exist keeps the spelling it was given.
  EXPECT_EQ(nativePath(programFileName(dir.text(), "\\Neu.ARD")).filename(), "Neu.ARD");
}

} // namespace
} // namespace bilvano
