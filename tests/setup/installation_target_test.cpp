/*
 * Checks how a typed folder becomes an absolute installation target and which folders are proposed
 * or refused. The table runs every entry through installationTarget with a fixed current
 * directory, so the results do not depend on where the tests run.
 */
#include "setup/installation_target.h"

#include <gtest/gtest.h>

namespace bilvano {
namespace {

// The pair "ab" and "abc" marks the limit: two characters still get BILVANO joined, three are
// taken as the folder itself.
TEST(InstallationTarget, ShortEntriesGetTheFolderJoinedAndEveryTargetIsAbsolute) {
  const std::filesystem::path here = "/home/anna";
  const struct {
    const char* entered;
    const char* target;
  } cases[] = {
      {"C:\\", "/BILVANO"},               // the drive names the root; never "C:BILVANO"
      {"C:", "/BILVANO"},
      {"/", "/BILVANO"},
      {".", "/home/anna/BILVANO"},        // the current directory's BILVANO
      {"", "/home/anna/BILVANO"},
      {"   ", "/home/anna/BILVANO"},
      {"ab", "/home/anna/ab/BILVANO"},
      {"abc", "/home/anna/abc"},
      {"  /srv/firma/  ", "/srv/firma"},  // blanks and the trailing separator dropped
      {"D:\\Firma\\ZAV\\", "/Firma/ZAV"},
      {"Büro/ZAV", "/home/anna/Büro/ZAV"},
      {"../geteilt/./ZAV", "/home/geteilt/ZAV"},
      {"/srv/mit Leerzeichen", "/srv/mit Leerzeichen"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(installationTarget(c.entered, here), std::filesystem::path(c.target)) << '"' << c.entered << '"';
}

TEST(InstallationTarget, IsProposedInTheHomeDirectoryAndRefusedWhereBilvanoCannotNameItsFiles) {
  EXPECT_EQ(proposedTarget("/home/anna"), std::filesystem::path("/home/anna/BILVANO"));
  // False means the folder is usable: umlauts, blanks and & pass.
  EXPECT_FALSE(unusableDirectory("/srv/Müller & Söhne/BILVANO"));
  EXPECT_TRUE(unusableDirectory("/srv/\xE6\x97\xA5\xE6\x9C\xAC/BILVANO")); // CJK
}

} // namespace
} // namespace bilvano
