/*
 * Checks that titlePicture expands the picture from the medium into memory and yields no value
 * when the file is missing or damaged. The cases write a compressed picture into a temporary
 * directory and hand over its path.
 */
#include "setup/title_picture.h"

#include <gtest/gtest.h>

#include "store/szdd_writer.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;
using testing::writeFile;

TEST(TitlePicture, IsExpandedInMemoryFromTheMediumWhateverTheCaseOfItsName) {
  TempDir medium;
  const std::string picture = "BM" + std::string(500, 'x') + "Bild";
  writeFile(medium / "vizirov.bm_", szdd::compress(picture, 'P'));
  EXPECT_EQ(titlePicture(medium.path()), picture);
  // Nothing was written beside it or anywhere else in the medium.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(medium.path()),
                          std::filesystem::directory_iterator()), 1);
}

TEST(TitlePicture, IsLeftOutWhenMissingOrDamaged) {
  const std::string compressed = szdd::compress("BM" + std::string(300, 'y'));
  const struct {
    const char* what;
    // The last case swaps the first 14 bytes, the SZDD header, for one promising 3 GB, which must
    // be refused, not believed.
    std::string bytes;
  } cases[] = {
      {"truncated", compressed.substr(0, compressed.size() - 3)},
      {"overlong", compressed + "zz"},
      {"header promising 3 GB", szdd::header(3000000000u) + compressed.substr(14)},
  };
  for (const auto& c : cases) {
    TempDir medium;
    writeFile(medium / "VIZIROV.BM_", c.bytes);
    EXPECT_FALSE(titlePicture(medium.path())) << c.what;
  }
  TempDir empty;
  EXPECT_FALSE(titlePicture(empty.path()));
}

} // namespace
} // namespace bilvano
