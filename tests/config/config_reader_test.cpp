/*
 * Feeds configuration texts to the parser and compares the settings that come out. A text is a
 * three-line header followed by sections, each a name, a count and that many values; in some
 * sections a negative count announces raw bytes instead. Most tests parse over the defaults, so a
 * value that was not read shows up as its default. The later tests go through
 * readConfigurationContent, which adds the follow-up steps for today's date, older formats and
 * missing or damaged files.
 */
#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "base/paths.h"
#include "config/config_test_text.h"
#include "config/configuration_file.h"
#include "config/defaults.h"
#include "support/scripted_desktop.h"

namespace bilvano {
namespace {

using configtest::configText;
using configtest::crlfLines;

// Fixed, so that the defaults and the date slot give the same texts on whatever day the tests run.
const CalendarDate kToday{5, 3, 1995};
constexpr std::string_view kProgram = "/srv/firma";

// Parsing changes only what the text names, so each test starts from a complete set of defaults.
Settings defaultSettings() {
  Settings settings;
  applyDefaults(settings, kProgram, kToday);
  return settings;
}

// The settings after reading `text` over the defaults; the parse must get through.
Settings parsed(const std::string& text) {
  Settings settings = defaultSettings();
  const auto parse = parseConfiguration(text, settings);
  EXPECT_EQ(parse.status, ConfigurationParseStatus::Complete) << text;
  return settings;
}

struct ValueCase {
  const char* line;
  const char* value;
};

// A quoted text may hold commas and ends at the closing quote, or at the line end if there is
// none. An unquoted one ends at its first comma, so ",16" gives an empty value.
TEST(ConfigReading, ValueInputStopsAtTheFirstCommaUnlessQuoted) {
  const ValueCase cases[] = {
      {"16", "16"},
      {"Stk, lose", "Stk"},
      {"\"Stk, lose\"", "Stk, lose"},
      {"\"a\"b,c", "a"},        // after the closing quote the line is passed over
      {"\"open, quote", "open, quote"},
      {" 7 ", " 7 "},           // texts are not trimmed
      {",16", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The "8" and the "Komma" section behind the tested line show that the reader goes on at the
    // next line and not at the rest of this one.
    const Settings s = parsed(configText({"MwSt", "2", c.line, "8", "Komma", "1", "3"}));
    EXPECT_EQ(s.vatRates[0], c.value) << c.line;
    EXPECT_EQ(s.vatRates[1], "8") << "the whole line is consumed: " << c.line;
    EXPECT_EQ(s.decimals, 3);
  }
}

TEST(ConfigReading, DirectInvoicingUnitWithCommaReadsBackUpToTheComma) {
  // The unit stands here without quotes, so the comma ends it and "lose" is lost.
  const Settings s = parsed(configText({"Direkt", "3", "4711", "1", "Stk, lose"}));
  EXPECT_EQ(s.directArticle, "4711");
  EXPECT_EQ(s.directVatClass, "1");
  EXPECT_EQ(s.directUnit, "Stk");

  // Files from before the unit hold two values; the unit stays as it was.
  const Settings older = parsed(configText({"Direkt", "2", "4711", "1", "Komma", "1", "3"}));
  EXPECT_EQ(older.directUnit, cp1252("Stück"));
  EXPECT_EQ(older.decimals, 3);
}

// Unlike the other texts, a form entry keeps its commas and quotes. Slot 3 lies beyond the count
// and keeps its default.
TEST(ConfigReading, FormsTableTakesWholeLines) {
  const Settings s = parsed(configText({"ZAV_Fakt$", "3", "EUR", "Stk, lose", "\"quoted\""}));
  EXPECT_EQ(s.forms[0], "EUR");
  EXPECT_EQ(s.forms[1], "Stk, lose");
  EXPECT_EQ(s.forms[2], "\"quoted\"");
  EXPECT_EQ(s.forms[3], "/srv/firma/Liefersc.FOR");
}

TEST(ConfigReading, SwitchIsOnForAnyValueButZero) {
  const std::pair<const char*, bool> cases[] = {{"-1", true}, {"1", true}, {"0", false}, {"  -1", true}};
  for (const auto& [line, on] : cases) {
    // The same line is read by two sections, since the switch stands first in "FormulEin" but
    // second, after the directory, in "SICHERN".
    Settings s = parsed(configText({"FormulEin", "1", line, "SICHERN", "2", "C:\\SICH", line}));
    EXPECT_EQ(s.countryField, on) << line;
    EXPECT_EQ(s.autoBackup, on) << line;
    EXPECT_EQ(s.backupDirectory, "C:\\SICH");
  }
}

TEST(ConfigReading, NumbersAreReadAsFarAsTheyGo) {
  // Leading blanks are passed over and reading stops at the first character that does not fit, so
  // "7abc" is 7. At least one digit is needed: "abc" alone counts as damage.
  const Settings s = parsed(configText({
      "LAST", "5", "  12", "7abc", "2.5", "3.75", "1E+003",
      "LAST2", "2", "3.5", "-4",
      "ZAV_Fakt|", "2", "255", "0.4",
  }));
  EXPECT_EQ(s.lastCustomer, 12);
  EXPECT_EQ(s.lastArticle, 7);
  // 2.5 becomes 2 and 3.5 becomes 4, each the even neighbour. The line item number next to them is
  // not rounded and keeps 3.75.
  EXPECT_EQ(s.lastOrder, 2);  // whole numbers round halves to even
  EXPECT_EQ(s.lastLineItem, 3.75);
  EXPECT_EQ(s.lastPartsListItem, 1000);
  EXPECT_EQ(s.lastSupplement, 4);
  EXPECT_EQ(s.lastOrderScan, -4);
  EXPECT_EQ(s.bytes[0], 255);
  EXPECT_EQ(s.bytes[1], 0);
}

// A count below the table size fills the first entries and leaves the others. In "FormulEin" and
// "SICHERN" the count includes the values before the table: 5 covers directory, switch and three
// intervals.
TEST(ConfigReading, SectionsWithCountsFillTheirTablesFromTheStart) {
  const Settings s = parsed(configText({
      "MAHNGE", "2", "1.5", "2.5",
      "FormulEin", "3", "-1", "A", "B",
      "SICHERN", "5", "D:\\", "0", "10", "20", "30",
      "MAHNWESEN", "6", "1", "2", "3", "4", "5", "6",
  }));
  // Two fees were read; the last four are defaults.
  EXPECT_EQ(s.dunningFees, (std::array<double, kDunningLevels>{1.5, 2.5, 5, 10, 15, 20}));
  EXPECT_EQ(s.captions[0], "A");
  EXPECT_EQ(s.captions[1], "B");
  EXPECT_EQ(s.captions[2], "Fa&xbestellung");
  EXPECT_EQ(s.backupDirectory, "D:\\");
  EXPECT_EQ(s.backupIntervals, (std::array<double, 3>{10, 20, 30}));
  EXPECT_EQ(s.backupCounts, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(s.dunningDays, (std::array<std::int32_t, kDunningLevels>{1, 2, 3, 4, 5, 6}));
}

// Six numbers and the switches make seven values. A count of 9 leaves two lines to pass over, and
// if they were not, "later" would be taken for the next section name.
TEST(ConfigReading, GeneralSectionSkipsValuesBeyondTheSeven) {
  const Settings s = parsed(configText({
      "Allgemein_V2", "9", "101", "102", "103", "104", "105", "106", "3", "later", "values",
      "Komma", "1", "3",
  }));
  EXPECT_EQ(s.nextCustomer, 101);
  EXPECT_EQ(s.nextPurchase, 106);
  // The value 3 sets both of these bits.
  EXPECT_EQ(s.startupSwitches, startup::OrderAtStart | startup::DunAtStart);
  EXPECT_EQ(s.decimals, 3);
}

// Only sections that hold raw bytes read a block for a negative count. Here "Komma" directly
// follows the count and must be found as the next section.
TEST(ConfigReading, NegativeCountOnAValueSectionReadsNothing) {
  const Settings s = parsed(configText({"MwSt", "-2", "Komma", "1", "3"}));
  EXPECT_EQ(s.vatRates[0], "19");
  EXPECT_EQ(s.decimals, 3);
}

TEST(ConfigReading, UnknownSectionsAreSkippedByTheirCount) {
  const std::string lines = configText({"XY", "3", "a", "b", "c", "Komma", "1", "3"});
  EXPECT_EQ(parsed(lines).decimals, 3);

  // The block has exactly 10 bytes: "12", CR, LF, "45", LF and "789". Line ends inside it count as
  // bytes, and the next name starts without a line end before it.
  const std::string raw = configText({"XY", "-10"}) + "12\r\n45\n789" + crlfLines({"Komma", "1", "3"});
  EXPECT_EQ(parsed(raw).decimals, 3);

  // Names are compared exactly: these are unknown sections and skipped.
  const std::string near = configText({"komma", "1", "7", "Komma ", "1", "8", "Komma", "1", "3"});
  EXPECT_EQ(parsed(near).decimals, 3);
}

TEST(ConfigReading, CompanyBlockTakesAtMostTheRecordLength) {
  std::string block;
  // The values 0 to 255 take in NUL, CR, LF and the quote, so the block has to be copied by length
  // and not read as text.
  for (int i = 0; i < 500; ++i) block += static_cast<char>(i % 256);
  const Settings s = parsed(configText({"Firma", "-500"}) + block + crlfLines({"Komma", "1", "3"}));
  EXPECT_EQ(s.company, block.substr(0, kCompanyRecordLength));
  EXPECT_EQ(s.decimals, 3); // the 42 bytes beyond the record were skipped

  // A shorter block overwrites only the start of the record: three bytes are new and the old ones
  // stay behind them.
  Settings shorter = defaultSettings();
  shorter.company = std::string(kCompanyRecordLength, 'F');
  ASSERT_EQ(parseConfiguration(configText({"Firma", "-3"}) + "abc", shorter).status,
            ConfigurationParseStatus::Complete);
  EXPECT_EQ(shorter.company, "abc" + std::string(kCompanyRecordLength - 3, 'F'));
}

TEST(ConfigReading, PrinterBlocksReplaceTheRoleSetUp) {
  // The length is given because the text holds a NUL, where a plain literal would end.
  const std::string device("a\r\nb\0c", 6);
  const Settings s = parsed(configText({"DruckerNam", "-4"}) + "role" +
                            crlfLines({"DruckerDev2", "-6"}) + device +
                            crlfLines({"DruckerDev3", "0", "DruckerNam4", "-2"}) + "xx" +
                            crlfLines({"Komma", "1", "3"}));
  EXPECT_EQ(s.printers[0].names, "role");
  // Names and device are separate blocks, so reading one leaves the other unset.
  EXPECT_EQ(s.printers[0].device, std::nullopt);
  EXPECT_EQ(s.printers[2].device, device);
  EXPECT_EQ(s.printers[3], PrinterSetup{}); // an empty block leaves the role alone
  EXPECT_EQ(s.decimals, 3);                 // "DruckerNam4" is no role: skipped
}

TEST(ConfigReading, LineFeedsWithoutCarriageReturnReadTheSame) {
  // Both kinds of line end are mixed. "AB" runs straight into "Komma" because the two bytes of the
  // block are counted and no line end belongs to them.
  const std::string text = "ZAV-FILEFORMAT\nVERSION 1.0\n0\nMwSt\n2\n16\n8\nFirma\n-2\nAB"
                           "Komma\r\n1\n3\nEOF\n0\n";
  const Settings s = parsed(text);
  EXPECT_EQ(s.vatRates[0], "16");
  EXPECT_EQ(s.company.substr(0, 2), "AB");
  EXPECT_EQ(s.decimals, 3);
}

TEST(ConfigReading, StopsAtEofOrAtTheEndOfTheFile) {
  // Whatever follows "EOF" is ignored, here a second "Komma" with 4 and a stray line.
  EXPECT_EQ(parsed(configText({"Komma", "1", "3", "EOF", "0", "Komma", "1", "4", "garbage"})).decimals, 3);
  EXPECT_EQ(parsed(configText({"Komma", "1", "3"})).decimals, 3); // no "EOF": not damaged
  EXPECT_EQ(parsed(configText({"Komma", "1", "3", "EOF"})).decimals, 3);
}

// The header also has a line "VERSION 1.0", but that says nothing about the format; a section
// named "Version 2.00" has to be there.
TEST(ConfigReading, OnlyTheVersionSectionMarksTheCurrentFormat) {
  Settings s = defaultSettings();
  EXPECT_TRUE(parseConfiguration(configText({"Version 2.00", "1", "1"}), s).currentFormat);
  EXPECT_FALSE(parseConfiguration(configText({"Komma", "1", "3"}), s).currentFormat);
}

// The first member names the case in the failure output, as the texts themselves are hard to tell
// apart.
struct DamagedCase {
  const char* why;
  std::string text;
};

// Damage means that the header was right but the rest cannot be read: a bad count, a count larger
// than its table, a value that is no number or out of range, or an early end of the file.
TEST(ConfigReading, UnreadableFilesAreDamaged) {
  // The forms table has 76 slots, so 77 is refused before any line of it is read. In the general
  // section 9 values are announced and 8 are there. The lowest count is a case of its own because
  // it has no positive counterpart in 32 bits.
  const DamagedCase cases[] = {
      {"empty file", ""},
      {"header cut short", crlfLines({"ZAV-FILEFORMAT", "VERSION 1.0"})},
      {"count not a number", configText({"Komma", "abc", "3"})},
      {"count missing", configText({"Komma"})},
      {"empty number", configText({"Komma", "1", ""})},
      {"letters for a number", configText({"LAST", "5", "abc", "0", "0", "0", "0"})},
      {"number too large for a double", configText({"MAHNGE", "1", "1E+400"})},
      {"integer out of range", configText({"Komma", "1", "2147483648"})},
      {"settings byte above 255", configText({"ZAV_Fakt|", "1", "256"})},
      {"settings byte below 0", configText({"ZAV_Fakt|", "1", "-1"})},
      {"switch not a number", configText({"FormulEin", "1", "ein"})},
      {"forms table count 77", configText({"ZAV_Fakt$", "77"})},
      {"VAT count 11", configText({"MwSt", "11"})},
      {"settings bytes count 22", configText({"ZAV_Fakt|", "22"})},
      {"fees count 7", configText({"MAHNGE", "7"})},
      {"input forms count 26", configText({"FormulEin", "26"})},
      {"backup count 9", configText({"SICHERN", "9"})},
      {"values missing", configText({"MwSt", "3", "16", "7"})},
      {"fixed section cut", configText({"LAST2", "2", "1"})},
      {"general section cut in its extra lines", configText({"Allgemein_V2", "9", "1", "2", "3", "4", "5", "6", "0", "x"})},
      {"raw block longer than the file", configText({"Firma", "-458"}) + "abc"},
      {"printer block longer than the file", configText({"DruckerDev", "-10"}) + "abc"},
      {"unknown section lines missing", configText({"XY", "5", "a", "b"})},
      {"unknown raw block too long", configText({"XY", "-100"}) + "abc"},
      {"lowest count", configText({"XY", "-2147483648"})},
  };
  for (const auto& c : cases) {
    // Starts anew for each text, since a damaged file may already have changed some settings.
    Settings s = defaultSettings();
    EXPECT_EQ(parseConfiguration(c.text, s).status, ConfigurationParseStatus::Damaged) << c.why;
  }
}

TEST(ConfigReading, AFileOfAnotherKindIsForeignAndGivesNothing) {
  // The header is compared with its letter case, so the first text is foreign although its
  // sections could be read.
  for (const std::string& text : {crlfLines({"zav-fileformat", "VERSION 1.0", "0", "Komma", "1", "3"}),
                                  crlfLines({"[Settings]", "a=1", "b=2"})}) {
    Settings s = defaultSettings();
    EXPECT_EQ(parseConfiguration(text, s).status, ConfigurationParseStatus::Foreign);
    EXPECT_EQ(s, defaultSettings());
  }
}

// ---- Reading with its follow-up steps -----------------------------------------------

ConfigurationReadResult readContent(std::optional<std::string_view> content, Settings& settings,
                                    testing::ScriptedDesktop& desktop) {
  // Program directory and date are fixed here, so tests vary only the content; no content stands
  // for a file that does not exist.
  return readConfigurationContent(content, settings, kProgram, kToday, desktop);
}

TEST(ConfigReading, SlotFortyThreeAlwaysHoldsTodayAfterReading) {
  // 43 empty lines, the old date and 32 empty lines fill the 76 slots, which puts the date into
  // slot 43.
  const std::string file = configText({"Version 2.00", "1", "1", "ZAV_Fakt$", "76"}) +
                           std::string(43, '\n') + crlfLines({"01.01.1990"}) + std::string(32, '\n');
  // Once with a file that brings an old date, once with no file at all.
  for (const std::optional<std::string_view> content :
       {std::optional<std::string_view>(file), std::optional<std::string_view>()}) {
    Settings s = defaultSettings();
    // The defaults already hold the date of kToday, so another one is put in to show that reading
    // replaces it.
    s.forms[slot::Today] = "31.12.1989";
    testing::ScriptedDesktop desktop;
    readContent(content, s, desktop);
    EXPECT_EQ(s.forms[slot::Today], "05.03.1995");
  }
}

// Without the "Version 2.00" section, slots 54 to 61 and 66 to 71 get their default form files
// even if the file had entries there. Their neighbours, such as 53, 62 and 72, keep what was read.
TEST(ConfigReading, OlderFormatGetsTheSlotsItDidNotHave) {
  std::string forms = crlfLines({"ZAV_Fakt$", "76"});
  // Each slot gets its own number as text, so a line read into the wrong slot would show.
  for (int i = 0; i < 76; ++i) forms += "slot" + std::to_string(i) + "\r\n";

  Settings older = defaultSettings();
  testing::ScriptedDesktop desktop;
  const auto result = readContent(configText({}) + forms, older, desktop);
  EXPECT_FALSE(result.missing || result.foreign || result.damaged);
  EXPECT_EQ(older.forms[53], "slot53");
  for (std::size_t slot : {54u, 55u, 56u, 57u, 58u, 59u, 60u, 61u, 66u, 67u, 68u, 69u, 70u, 71u})
    EXPECT_EQ(older.forms[slot], programFileName(kProgram, defaultFormFileName(slot))) << slot;
  EXPECT_EQ(older.forms[56], "/srv/firma/Ar_ASCF.EXP");
  EXPECT_EQ(older.forms[62], "slot62");
  EXPECT_EQ(older.forms[66], "/srv/firma/Bestell2.FOR");
  EXPECT_EQ(older.forms[70], "/srv/firma/ProLis.FOR");
  EXPECT_EQ(older.forms[71], "/srv/firma/AUFMIT.FOR");
  EXPECT_EQ(older.forms[72], "slot72");

  // The same 76 lines behind the version section are taken as they stand, slot 70 included.
  Settings current = defaultSettings();
  readContent(configText({"Version 2.00", "1", "1"}) + forms, current, desktop);
  EXPECT_EQ(current.forms[70], "slot70");
  EXPECT_TRUE(desktop.shown.empty());
}

TEST(ConfigReading, MissingAndForeignFilesTakeNothingAndShowNothing) {
  testing::ScriptedDesktop desktop;
  Settings missing = defaultSettings();
  // Slot 70 is one of those refilled for older formats. A missing file is treated in the same way,
  // so "own" gives way to the default and the comparison below holds.
  missing.forms[70] = "own";
  const auto none = readContent(std::nullopt, missing, desktop);
  EXPECT_TRUE(none.missing);
  EXPECT_FALSE(none.foreign || none.damaged);
  EXPECT_EQ(missing, defaultSettings());

  Settings foreign = defaultSettings();
  // The first three lines stand where the header should be. The valid "Komma" section after them
  // must not be read.
  const auto other = readContent(crlfLines({"Hello", "World", "!", "Komma", "1", "4"}), foreign, desktop);
  EXPECT_TRUE(other.foreign);
  EXPECT_FALSE(other.missing || other.damaged);
  EXPECT_EQ(foreign, defaultSettings());
  EXPECT_TRUE(desktop.shown.empty());
}

// A damaged file leaves three kinds of settings: those read before the fault, those put back to
// their defaults, and those that stay as the user had them. The values set here differ from the
// defaults, so that each kind can be told apart.
TEST(ConfigReading, DamagedFileKeepsWhatWasReadAndDefaultsTheRest) {
  Settings s = defaultSettings();
  // The user's settings before reading: some are reset by a damaged file, some never.
  s.decimals = 5;
  s.vatRates[2] = "9";
  s.dunningDays[0] = 10;
  s.captions[0] = "X";
  s.bytes[settingsbyte::TopMargin] = 3;
  s.company = std::string(kCompanyRecordLength, 'F');
  s.nextOrder = 500;
  s.forms[30] = "own form";
  s.printers[0].names = "old";

  // "MwSt" announces three rates and has two, so the fault comes after both were stored. The third
  // must be the default and not the "9" from before.
  const std::string file = configText({"Komma", "1", "3", "DruckerDev1", "-3"}) + "dev" +
                           crlfLines({"MwSt", "3", "16", "8"}); // cut inside "MwSt"
  testing::ScriptedDesktop desktop;
  const auto result = readContent(file, s, desktop);

  EXPECT_TRUE(result.damaged);
  EXPECT_FALSE(result.missing || result.foreign);
  // The user gets one box for the whole file, however much of it was lost.
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, cp1252("Die ZAV-Konfigdatei ist fehlerhaft|Überprüfen Sie alle Einstellungen"));
  EXPECT_EQ(desktop.shown[0].icon, MessageIcon::Stop);
  EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::Ok);

  // Read before the fault:
  EXPECT_EQ(s.decimals, 3);
  // The device read for role 1 stays, while role 0, which the file did not mention, is cleared
  // further down: the reset goes role by role.
  EXPECT_EQ(s.printers[1].device, "dev");
  EXPECT_EQ(s.vatRates[0], "16");
  EXPECT_EQ(s.vatRates[1], "8");
  // Defaults:
  EXPECT_EQ(s.vatRates[2], "0");
  EXPECT_EQ(s.dunningDays[0], 30);
  EXPECT_EQ(s.captions[0], "telefonische Bestellun&g");
  EXPECT_EQ(s.printers[0], PrinterSetup{});
  // Never reset:
  EXPECT_EQ(s.bytes[settingsbyte::TopMargin], 3);
  EXPECT_EQ(s.company, std::string(kCompanyRecordLength, 'F'));
  // Running numbers, the company record and the user's own forms are kept even though this file
  // did not bring them.
  EXPECT_EQ(s.nextOrder, 500);
  EXPECT_EQ(s.forms[30], "own form");
  // The date is set after a damaged read too.
  EXPECT_EQ(s.forms[slot::Today], "05.03.1995");
}

} // namespace
} // namespace bilvano
