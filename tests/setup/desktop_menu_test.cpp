/*
 * Checks how the program's menu entries are written for a Linux desktop: the quoted command line,
 * the file names made from titles, the directories taken from the environment, and the files
 * createGroup leaves on disk. Command lines are compared as text and also read back by a small
 * parser written here, so an error in the expected text would show as well. The tests that write
 * files each work in a temporary directory, passed in as the menu locations. Input that an entry
 * cannot hold must be refused with nothing half-written.
 */
#include "setup/desktop_menu.h"

#include <gtest/gtest.h>

#include <map>

#include "base/cp1252.h"
#include "setup/installer.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::TempDir;
using testing::writeFile;

// Reads an Exec value back the way a desktop does: first the string escapes of the value,
// then the quoting of the arguments and the "%%" of the field codes.
std::vector<std::string> execArguments(std::string_view value) {
  // First layer: the escapes of the value as a whole. They have to go before the quotes are looked
  // at, since \\$ in the file becomes \$ here and only the second layer makes it $.
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      // Any character other than s, n and t stands for itself, which turns a doubled backslash
      // into one.
      unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
    } else {
      unescaped += value[i];
    }
  }
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < unescaped.size()) {
    if (unescaped[i] == ' ') {
      ++i;
      continue;
    }
    std::string argument;
    // Inside quotes a space belongs to the argument, and a backslash makes the next character
    // literal, so \" does not end the argument.
    if (unescaped[i] == '"') {
      for (++i; i < unescaped.size() && unescaped[i] != '"'; ++i) {
        if (unescaped[i] == '\\') ++i;
        argument += unescaped[i];
      }
      // Steps over the closing quote.
      ++i;
    } else {
      for (; i < unescaped.size() && unescaped[i] != ' '; ++i) argument += unescaped[i];
    }
    std::string expanded;
    for (std::size_t k = 0; k < argument.size(); ++k) {
      expanded += argument[k];
      // The first "%" has been copied already; skipping the second turns "100%%" into "100%".
      if (argument[k] == '%') ++k; // "%%" is a literal "%"; the tests hold no other codes
    }
    // Also reached for a pair of quotes with nothing between them, so an empty argument keeps its
    // place.
    arguments.push_back(expanded);
  }
  return arguments;
}

TEST(DesktopMenu, ExecCarriesEveryPathExactlyAsItIs) {
  // The literals carry a third layer, that of C++. One backslash in a path is doubled by the
  // quoting and again by the value, giving four in the file and eight in the source. A semicolon
  // or "~" needs only the quotes.
  const struct {
    const char* program;
    std::vector<std::string> arguments;
    const char* exec;
  } cases[] = {
      {"/opt/BILVANO/bilvano", {}, "\"/opt/BILVANO/bilvano\""},
      {"/home/anna/Büro Daten/bilvano", {"/home/anna/Büro Daten/PULTAR0.CFG"},
       "\"/home/anna/Büro Daten/bilvano\" \"/home/anna/Büro Daten/PULTAR0.CFG\""},
      {"/srv/100% \"ZAV\"/bilvano", {"--hilfe", "/srv/$HOME `x`/BILVANO.HLP"},
       "\"/srv/100%% \\\\\"ZAV\\\\\"/bilvano\" \"--hilfe\" \"/srv/\\\\$HOME \\\\`x\\\\`/BILVANO.HLP\""},
      {"/srv/back\\slash;rm -rf ~/bilvano", {}, "\"/srv/back\\\\\\\\slash;rm -rf ~/bilvano\""},
  };
  for (const auto& c : cases) {
    const auto exec = desktopExec(c.program, c.arguments);
    // ASSERT rather than EXPECT, because the next lines dereference the result.
    ASSERT_TRUE(exec) << c.program;
    EXPECT_EQ(*exec, c.exec);
    // The program is the first argument read back, followed by its own.
    std::vector<std::string> expected{c.program};
    expected.insert(expected.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(execArguments(*exec), expected) << c.program;
  }
  // What a menu entry cannot carry safely is refused, not written half-right.
  EXPECT_FALSE(desktopExec("/srv/zwei\nZeilen/bilvano", {}));
  // The literal is split because "b" and "e" are hex digits and would be read as part of \xFC.
  EXPECT_FALSE(desktopExec("/srv/\xFC" "ber/bilvano", {})); // not UTF-8
  EXPECT_FALSE(desktopExec("/srv/bilvano", {"a\tb"}));
}

TEST(DesktopMenu, FileIdsComeFromTheTitlesAndLocationsFromTheEnvironment) {
  // Titles are in code page 1252. Letters become lower case, "ü" becomes "ue" and "ß" becomes
  // "ss", and a run of spaces and signs becomes one hyphen: "Größe / Maß" gives "groesse-mass".
  EXPECT_EQ(menuFileId(cp1252("ZAV-Vizirov für Windows")), "bilvano-zav-vizirov-fuer-windows");
  EXPECT_EQ(menuFileId(cp1252("ZAV - Büro - Anwendungen")), "bilvano-zav-buero-anwendungen");
  EXPECT_EQ(menuFileId(cp1252("Größe / Maß")), "bilvano-groesse-mass");

  // Without the XDG variables the directories lie under HOME. The last case shows that a relative
  // or empty value counts as not set.
  const struct {
    std::map<std::string, std::string> environment;
    const char* applications;
    const char* menus;
  } cases[] = {
      {{{"HOME", "/home/anna"}}, "/home/anna/.local/share/applications",
       "/home/anna/.config/menus/applications-merged"},
      {{{"HOME", "/home/anna"}, {"XDG_DATA_HOME", "/d"}, {"XDG_CONFIG_HOME", "/c"}},
       "/d/applications", "/c/menus/applications-merged"},
      {{{"HOME", "/home/anna"}, {"XDG_DATA_HOME", "relativ"}, {"XDG_CONFIG_HOME", ""}},
       "/home/anna/.local/share/applications", "/home/anna/.config/menus/applications-merged"},
  };
  for (const auto& c : cases) {
    // Stands in for getenv, with null for a variable that is not set, so the real environment
    // plays no part.
    const MenuLocations locations = menuLocations([&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(locations.applications, std::filesystem::path(c.applications));
    EXPECT_EQ(locations.mergedMenus, std::filesystem::path(c.menus));
  }
}

// Only names the paths; createGroup has to make the directories.
MenuLocations locationsIn(const TempDir& dir) {
  return {dir / "data/applications", dir / "data/desktop-directories",
          dir / "config/menus/applications-merged"};
}

TEST(DesktopMenu, WritesOneEntryPerTitleAndTheGroupsSubmenu) {
  TempDir dir;
  DesktopMenu menu(locationsIn(dir));
  // The first call writes both items. The second has the same titles and so the same file names,
  // and therefore overwrites them.
  ASSERT_TRUE(menu.createGroup(bilvanoGroup("/srv/Firma & Co")).created);
  // A workstation's set-up replaces the BILVANO item rather than adding a second one.
  ASSERT_TRUE(menu.createGroup(bilvanoGroup("/srv/Firma & Co", {"/srv/Firma & Co/PULTAR0.CFG"})).created);

  std::vector<std::string> entries;
  for (const auto& file : std::filesystem::directory_iterator(dir / "data/applications"))
    entries.push_back(file.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before the comparison.
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"bilvano-zav-vizirov-fuer-windows.desktop",
                                               "bilvano-zav-vizirov-hilfe.desktop"}));
  const std::string program = readFile(dir / "data/applications/bilvano-zav-vizirov-fuer-windows.desktop");
  EXPECT_NE(program.find("Name=ZAV-Vizirov für Windows\n"), std::string::npos);
  // The argument comes from the second call, which proves the replacement. "&" stays as it is,
  // since this file is not XML.
  EXPECT_NE(program.find("Exec=\"/srv/Firma & Co/bilvano\" \"/srv/Firma & Co/PULTAR0.CFG\"\n"),
            std::string::npos);
  EXPECT_NE(program.find("Type=Application\n"), std::string::npos);
  EXPECT_EQ(readFile(dir / "data/desktop-directories/bilvano-zav-buero-anwendungen.directory"),
            "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=ZAV - Büro - Anwendungen\n");
  const std::string merged = readFile(dir / "config/menus/applications-merged/bilvano-zav-buero-anwendungen.menu");
  EXPECT_NE(merged.find("<Name>ZAV - Büro - Anwendungen</Name>"), std::string::npos);
  // The menu refers to the entries by file name, so these names must match the files written
  // above.
  EXPECT_NE(merged.find("<Filename>bilvano-zav-vizirov-hilfe.desktop</Filename>"), std::string::npos);
  EXPECT_NE(merged.find("<Directory>bilvano-zav-buero-anwendungen.directory</Directory>"), std::string::npos);
}

TEST(DesktopMenu, AMenuDirectoryThatCannotBeWrittenIsNamedAndNoMenuNamesAMissingEntry) {
  TempDir dir;
  std::filesystem::create_directories(dir / "data");
  // A plain file in the directory's place makes the writing fail even for a user whom permissions
  // would not stop.
  writeFile(dir / "data/applications", "a plain file where the entries go");
  DesktopMenu menu(locationsIn(dir));
  const ProgramGroupResult result = menu.createGroup(bilvanoGroup("/srv/bilvano"));
  EXPECT_FALSE(result.created);
  EXPECT_NE(result.problem.find((dir / "data/applications").string()), std::string::npos);
  // The menu must not be written when its entries failed, or it would list items that do not
  // exist.
  EXPECT_FALSE(std::filesystem::exists(dir / "config/menus/applications-merged"));

  TempDir other;
  // The line break makes the command line impossible to write. That has to be found before
  // anything is created, so not even the data directory may exist afterwards.
  const ProgramGroupResult unusable = DesktopMenu(locationsIn(other)).createGroup(
      bilvanoGroup("/srv/zwei\nZeilen"));
  EXPECT_FALSE(unusable.created);
  EXPECT_FALSE(std::filesystem::exists(other / "data"));
}

} // namespace
} // namespace bilvano
