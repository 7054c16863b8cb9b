/*
 * Checks the configuration writer from both sides: its output is compared with fixture files and
 * literal fragments, and is read back to see that nothing is lost. Two sets of settings feed the
 * tests, the plain defaults and one filled with extreme values. sectionHeads walks the output
 * without using readConfigurationContent, so a wrong count shows up as a wrong section list.
 * Comparisons are made on raw bytes, line ends and NULs included.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "config/configuration_file.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

const CalendarDate kToday{5, 3, 1995};
constexpr std::string_view kProgram = "/srv/firma";

Settings defaultSettings() {
  Settings settings;
  applyDefaults(settings, kProgram, kToday);
  return settings;
}

// A file in which every setting differs from its default, with the awkward bytes a
// configuration must carry: Windows-1252 letters, and CR, LF and NUL in the raw blocks.
Settings unusualSettings() {
  Settings s = defaultSettings();
  for (std::size_t i = 0; i < kFormSlots; ++i) s.forms[i] = cp1252("Formular-") + std::to_string(i) + "\xE4";
  s.forms[slot::DefaultUnit] = cp1252("Stück");
  s.forms[slot::Today] = "05.03.1995"; // reading sets today
  s.forms[40] = "";
  s.decimals = 3;
  s.vatRates = {"16", "7.5", cp1252("ermäßigt"), "0", "1", "2", "3", "4", "5", "\xA4"};
  // Twelve times the index stays within a byte up to index 21 (252). Index 20 is then raised from
  // 240 to 255, the largest value a byte holds.
  for (std::size_t i = 0; i < kSettingsBytes; ++i) s.bytes[i] = static_cast<std::uint8_t>(i * 12);
  s.bytes[20] = 255;
  s.directArticle = "DIR-1";
  s.directVatClass = "1";
  s.directUnit = cp1252("Stück");
  s.lastCustomer = -1;
  s.lastArticle = 2147483647;
  // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its negation would
  // not be an int expression.
  s.lastOrder = -2147483647 - 1;
  s.lastLineItem = 123456789012;
  // The smallest power of ten still written in plain form; 1e-7 among the fees below already takes
  // the exponent form.
  s.lastPartsListItem = 0.000001;
  s.lastSupplement = 17;
  s.lastOrderScan = 18;
  s.dunningDays = {14, 21, 28, 35, 42, 0};
  s.dunningFees = {0.5, 2.75, 1e-7, 1e15, -3, 123456.789012345};
  s.countryField = true;
  for (std::size_t i = 0; i < kFormCaptions; ++i) s.captions[i] = cp1252("Überschrift ") + std::to_string(i);
  s.captions[caption::CompanyLogo] = "C:\\LOGO.BMP";
  s.nextCustomer = 10001;
  s.nextArticle = 2.5;
  s.nextStock = 1e13;
  s.nextOrder = 1995000001;
  s.nextSubscription = 7;
  s.nextPurchase = 8;
  s.startupSwitches = startup::OrderAtStart | startup::CompareOldCustomers;
  s.backupDirectory = "B:\\SICHERUNG";
  s.autoBackup = true;
  s.backupIntervals = {50, 75, 200};
  s.backupCounts = {1234, 0, 99};
  s.company.clear();
  // The record is longer than 256 bytes, so every byte value occurs in it, CR, LF and NUL among
  // them.
  for (std::size_t i = 0; i < kCompanyRecordLength; ++i) s.company += static_cast<char>(i % 256);
  // The visible text with its two inner NULs and the CR LF makes 28 bytes; the 29th is the
  // literal's own terminating NUL. The explicit length is needed, since construction from a plain
  // pointer would stop after "HP LaserJet".
  s.printers[0].names = std::string("HP LaserJet\0winspool\0LPT1:\r\n", 29);
  s.printers[0].device = std::string("\r\n\0\xFF", 4);
  // Eight bytes that look exactly like the end of a file. A reader gets past them only by trusting
  // the byte count, not by looking for "EOF".
  s.printers[2].device = "EOF\r\n0\r\n";
  s.printers[3].names = "\n";
  return s;
}

// Reads over whatever `into` already holds and fails the calling test if the reader shows a
// message, so it suits well-formed input only.
ConfigurationReadResult readBack(const std::string& bytes, Settings& into) {
  testing::ScriptedDesktop desktop;
  const auto result = readConfigurationContent(bytes, into, kProgram, kToday, desktop);
  EXPECT_TRUE(desktop.shown.empty());
  return result;
}

TEST(ConfigWriting, DefaultsGiveTheKnownFile) {
  const std::string expected = testing::readFile(BILVANO_FIXTURES "/config/defaults.cfg");
  EXPECT_EQ(serializeConfiguration(defaultSettings()), expected);
}

// A file written before the euro defaults holds its own currency and VAT rate: it reads
// and writes back unchanged.
TEST(ConfigWriting, AFileWithItsOwnCurrencyAndVatRateWritesBackUnchanged) {
  const std::string file = testing::readFile(BILVANO_FIXTURES "/config/dm-era-defaults.cfg");
  Settings s = defaultSettings();
  readBack(file, s);
  // The defaults hold "EUR" and "19", so these two values can only have come from the file.
  EXPECT_EQ(s.forms[slot::Currency], "DM");
  EXPECT_EQ(s.vatRates[0], "15");
  EXPECT_EQ(serializeConfiguration(s), file);
}

struct SectionHead {
  std::string name;
  long long count;
  friend bool operator==(const SectionHead&, const SectionHead&) = default;
};

// Walks a file the way a reader that knows no section does: lines for positive counts,
// bytes for negative ones. Only counts that match what follows keep it in step.
std::vector<SectionHead> sectionHeads(const std::string& file) {
  std::size_t at = 0;
  auto line = [&] {
    // Without a further CR LF, substr takes the rest of the text and the position moves to the
    // end, which stops the outer loop.
    const auto end = file.find("\r\n", at);
    std::string text = file.substr(at, end - at);
    at = end == std::string::npos ? file.size() : end + 2;
    return text;
  };
  for (int i = 0; i < 3; ++i) line();
  std::vector<SectionHead> heads;
  while (at < file.size()) {
    SectionHead head{line(), 0};
    // The end marker keeps the count 0 from its initialisation; the "0" line after it is not read.
    if (head.name == "EOF") {
      heads.push_back(head);
      break;
    }
    head.count = static_cast<long long>(numericValue(line()));
    heads.push_back(head);
    // A block has no line end of its own: "Firma" with -458 moves on exactly 458 bytes, and the
    // next section name starts right there. A count of 0 moves nothing.
    if (head.count > 0)
      for (long long i = 0; i < head.count; ++i) line();
    else
      at += static_cast<std::size_t>(-head.count);
  }
  return heads;
}

TEST(ConfigWriting, SectionsFollowInTheirOrderWithCountsThatKeepAReaderInStep) {
  const std::string file = serializeConfiguration(unusualSettings());
  // Negative counts are the block lengths set in unusualSettings, such as 29 bytes of names for
  // printer 0. Printer 0 has no digit in its section name, printers 2 and 3 have theirs, and empty
  // blocks such as those of printer 1 do not appear.
  const std::vector<SectionHead> expected = {
      {"Version 2.00", 1}, {"ZAV_Fakt$", 76}, {"Komma", 1},       {"MwSt", 10},
      {"ZAV_Fakt|", 21},   {"Direkt", 3},     {"LAST", 5},        {"LAST2", 2},
      {"MAHNWESEN", 6},    {"MAHNGE", 6},     {"FormulEin", 25},  {"Allgemein_V2", 7},
      {"SICHERN", 8},      {"Firma", -458},   {"DruckerNam", -29}, {"DruckerDev", -4},
      {"DruckerDev2", -8}, {"DruckerNam3", -1}, {"EOF", 0},
  };
  EXPECT_EQ(sectionHeads(file), expected);
  EXPECT_TRUE(file.ends_with("EOF\r\n0\r\n"));
}

TEST(ConfigWriting, ValuesAreWrittenInTheirFileForm) {
  const std::string file = serializeConfiguration(unusualSettings());
  // The fragments start with CR LF so that a section name matches only at the start of a line.
  const auto has = [&](const std::string& part) { return file.find(part) != std::string::npos; };
  EXPECT_TRUE(has("\r\nLAST\r\n5\r\n-1\r\n2147483647\r\n-2147483648\r\n123456789012\r\n0.000001\r\n"));
  EXPECT_TRUE(has("\r\nMAHNGE\r\n6\r\n0.5\r\n2.75\r\n1E-007\r\n1E+015\r\n-3\r\n123456.789012345\r\n"));
  // The -1 is countryField set to true; it comes before the captions and is included in the 25.
  EXPECT_TRUE(has("\r\nFormulEin\r\n25\r\n-1\r\n"));
  // The closing 5 is the two start-up flags combined into one number.
  EXPECT_TRUE(has("\r\nAllgemein_V2\r\n7\r\n10001\r\n2.5\r\n1E+013\r\n1995000001\r\n7\r\n8\r\n5\r\n"));
  EXPECT_TRUE(has("\r\nSICHERN\r\n8\r\nB:\\SICHERUNG\r\n-1\r\n50\r\n75\r\n200\r\n1234\r\n0\r\n99\r\nFirma\r\n-458\r\n"));
  // The literal is split because a hex escape takes in all hex digits that follow, and the c of
  // "ck" is one.
  EXPECT_TRUE(has("\r\nDirekt\r\n3\r\nDIR-1\r\n1\r\nSt\xFC" "ck\r\n"));
}

TEST(ConfigWriting, AWrittenFileReadsBackToTheSameSettingsAndTheSameBytes) {
  const Settings original = unusualSettings();
  const std::string first = serializeConfiguration(original);

  Settings read = defaultSettings();
  const auto result = readBack(first, read);
  EXPECT_FALSE(result.missing || result.foreign || result.damaged);
  EXPECT_EQ(read, original);
  EXPECT_EQ(serializeConfiguration(read), first);
}

TEST(ConfigWriting, CompanyRecordAlwaysHasItsLengthAndEmptyPrinterBlocksAreLeftOut) {
  Settings s = defaultSettings();
  s.company = "short";
  s.printers[1].names = "";
  const std::string file = serializeConfiguration(s);
  // Five characters of text, then NULs up to the fixed length. "EOF" directly after the record
  // shows that no printer section was written.
  const std::string record = "short" + std::string(kCompanyRecordLength - 5, '\0');
  EXPECT_NE(file.find("Firma\r\n-458\r\n" + record + "EOF\r\n0\r\n"), std::string::npos);
}

} // namespace
} // namespace bilvano
