/*
 * Pins down what applyDefaults puts into Settings, in two situations. On a fresh object the tests
 * compare the values with literal tables. On an object where the settings have been changed, they
 * check which values are reset and which survive. The second case matters because applyDefaults
 * works on the object it is given and deliberately passes over some fields, so calling it twice is
 * not the same as starting anew.
 */
#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "config/configuration_file.h"

namespace bilvano {
namespace {

const CalendarDate kToday{5, 3, 1995};

// Starts from a newly constructed object, so fields that applyDefaults passes over show their
// initial values here.
Settings defaultSettings() {
  Settings settings;
  applyDefaults(settings, "/srv/firma", kToday);
  return settings;
}

TEST(ConfigDefaults, FormsTableNamesEveryDefaultFileInTheProgramDirectory) {
  const Settings s = defaultSettings();
  // Pairs of slot number and file name. The numbering has gaps, such as 24 to 36, where no file
  // belongs.
  const std::pair<std::size_t, const char*> files[] = {
      {2, "Rechnung.FOR"},  {3, "Liefersc.FOR"},  {4, "Quittung.FOR"},  {5, "Auftrag.FOR"},
      {6, "Mahnung1.FOR"},  {7, "Mahnung2.FOR"},  {8, "Mahnung3.FOR"},  {9, "ZahlSch.FOR"},
      {10, "PaketKar.FOR"}, {11, "Br_A4_N.FOR"},  {12, "Br_A5_N.FOR"},  {13, "Br_A4_W.FOR"},
      {14, "Br_A5_W.FOR"},  {15, "PaketAuf.FOR"}, {16, "Ku_Auf.FOR"},   {17, "Ku_Lis.FOR"},
      {18, "Ar_Auf.FOR"},   {19, "Ar_Lis.FOR"},   {20, "La_Auf.FOR"},   {21, "La_Lis.FOR"},
      {22, "Auf_Lis.FOR"},  {23, "Auf_Auf.FOR"},  {37, "Angebot.FOR"},  {38, "Brief_A4.FOR"},
      {39, "Brief_A5.FOR"}, {40, "Mahnung4.FOR"}, {41, "Mahnung5.FOR"}, {42, "Mahnung6.FOR"},
      {44, "Mah_Lis.FOR"},  {45, "Off_Lis.FOR"},  {46, "Abs_Lis.FOR"},  {47, "Bestell.FOR"},
      {48, "Inv_Lis.FOR"},  {50, "Ku_WORD.EXP"},  {51, "Ku_AMI.EXP"},   {52, "Ku_ASCF.EXP"},
      {53, "Ku_ASCK.EXP"},  {54, "Ar_WORD.EXP"},  {55, "Ar_AMI.EXP"},   {56, "Ar_ASCF.EXP"},
      {57, "Ar_ASCK.EXP"},  {58, "La_WORD.EXP"},  {59, "La_AMI.EXP"},   {60, "La_ASCF.EXP"},
      {61, "La_ASCK.EXP"},  {62, "Auf_WORD.EXP"}, {63, "Auf_AMI.EXP"},  {64, "Auf_ASCF.EXP"},
      {65, "Auf_ASCK.EXP"}, {66, "Bestell2.FOR"}, {67, "BestMah.FOR"},  {68, "BestLis.FOR"},
      {69, "AboLis.FOR"},   {70, "ProLis.FOR"},   {71, "AUFMIT.FOR"},
  };
  // The program directory is given without a trailing slash, so the separator must be added: slot
  // 2 becomes "/srv/firma/Rechnung.FOR".
  for (const auto& [slot, name] : files)
    EXPECT_EQ(s.forms[slot], std::string("/srv/firma/") + name) << "slot " << slot;

  EXPECT_EQ(s.forms[slot::Currency], "EUR");
  EXPECT_EQ(s.forms[slot::DefaultUnit], cp1252("Stück"));
  // Built from kToday, with day and month padded to two digits.
  EXPECT_EQ(s.forms[slot::Today], "05.03.1995");
  // A sample of the slots without a default; they stay empty on a fresh object.
  for (std::size_t slot : {24u, 30u, 36u, 49u, 72u, 75u}) EXPECT_EQ(s.forms[slot], "") << slot;
}

TEST(ConfigDefaults, OtherSettingsGetTheirDefaults) {
  const Settings s = defaultSettings();
  EXPECT_EQ(s.decimals, 2);
  EXPECT_EQ(s.vatRates, (std::array<std::string, kVatClasses>{"19", "7", "0", "0", "0", "0", "0", "0", "0", "0"}));
  // The list covers the first 14 bytes. Aggregate initialisation sets the rest to 0, so the
  // comparison demands zeros there as well.
  EXPECT_EQ(s.bytes, (std::array<std::uint8_t, kSettingsBytes>{0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(s.directArticle, "0");
  EXPECT_EQ(s.directVatClass, "0");
  EXPECT_EQ(s.directUnit, cp1252("Stück"));
  EXPECT_EQ(s.dunningDays, (std::array<std::int32_t, kDunningLevels>{30, 30, 30, 30, 30, 30}));
  EXPECT_EQ(s.dunningFees, (std::array<double, kDunningLevels>{0, 0, 5, 10, 15, 20}));
  EXPECT_FALSE(s.countryField);
  // The ampersands are part of the stored text and have to match too.
  EXPECT_EQ(s.captions[0], "telefonische Bestellun&g");
  EXPECT_EQ(s.captions[3], cp1252("p&ersönliche Bestellung"));
  EXPECT_EQ(s.captions[caption::CompanyLogo], "");
  EXPECT_EQ(s.captions[10], cp1252("Händ&ler"));
  EXPECT_EQ(s.captions[19], cp1252("Stü&ck"));
  EXPECT_EQ(s.captions[23], "&Menge");
  EXPECT_EQ(s.backupDirectory, "A:\\");
  EXPECT_FALSE(s.autoBackup);
  EXPECT_EQ(s.backupIntervals, (std::array<double, 3>{100, 100, 100}));
  EXPECT_EQ(s.backupCounts, (std::array<double, 3>{0, 0, 0}));
  // Not an empty string: the record has its full length from the start, filled with NULs.
  EXPECT_EQ(s.company, std::string(kCompanyRecordLength, '\0'));
  for (const auto& printer : s.printers) EXPECT_EQ(printer, PrinterSetup{});
}

// Applying the defaults after a damaged file must not take the user's own choices: the
// settings that are never reset keep what they hold, everything else is as on a fresh start.
TEST(ConfigDefaults, LeaveTheSettingsThatAreNeverResetAlone) {
  Settings changed = defaultSettings();
  for (auto& text : changed.forms) text = "X";
  changed.decimals = 4;
  // The first rate is "19" by default anyway, so the reset shows in the other nine, for example in
  // "7" at index 1.
  changed.vatRates.fill("19");
  changed.bytes.fill(9);
  changed.directArticle = "D1";
  changed.directVatClass = "2";
  changed.directUnit = "Kiste";
  changed.lastCustomer = 11;
  changed.lastArticle = 12;
  changed.lastOrder = 13;
  // Unlike the counters around it, this one does not appear among the expected survivors below, so
  // it must go back to its default.
  changed.lastLineItem = 14;
  changed.lastPartsListItem = 15;
  changed.lastSupplement = 16;
  changed.lastOrderScan = 17;
  changed.dunningDays.fill(7);
  changed.dunningFees.fill(1.5);
  changed.countryField = true;
  changed.captions.fill("C");
  changed.nextCustomer = 101;
  changed.nextArticle = 102;
  changed.nextStock = 103;
  changed.nextOrder = 104;
  changed.nextSubscription = 105;
  changed.nextPurchase = 106;
  changed.startupSwitches = startup::OrderAtStart | startup::DunAtStart;
  changed.backupDirectory = "B:\\";
  changed.autoBackup = true;
  changed.backupIntervals.fill(50);
  changed.backupCounts.fill(3);
  changed.company = std::string(kCompanyRecordLength, 'F');
  changed.printers[1] = PrinterSetup{"names", "device"};

  // Built as a fresh set of defaults plus the survivors. Any setting not named below, such as
  // decimals, captions or dunning fees, therefore has to be reset, and a new field in Settings
  // that is to survive needs a line in both lists.
  Settings expected = defaultSettings();
  // Both ends belong to the range: slots 24 and 36 keep their text.
  for (std::size_t slot = 24; slot <= 36; ++slot) expected.forms[slot] = "X";
  for (std::size_t slot : {49u, 72u, 73u, 74u, 75u}) expected.forms[slot] = "X";
  // The other bytes return to their defaults: 1 and 4 become 1 and 2, 10 to 13 become 1, 1, 1 and
  // 2, and those from 14 on become 0.
  for (std::size_t byte : {0u, 2u, 3u, 5u, 6u, 7u, 8u, 9u}) expected.bytes[byte] = 9;
  expected.directArticle = "D1";
  expected.directVatClass = "2";
  expected.directUnit = "Kiste";
  expected.lastCustomer = 11;
  expected.lastArticle = 12;
  expected.lastOrder = 13;
  expected.lastPartsListItem = 15;
  expected.lastSupplement = 16;
  expected.lastOrderScan = 17;
  expected.nextCustomer = 101;
  expected.nextArticle = 102;
  expected.nextStock = 103;
  expected.nextOrder = 104;
  expected.nextSubscription = 105;
  expected.nextPurchase = 106;
  expected.startupSwitches = startup::OrderAtStart | startup::DunAtStart;
  // The switch survives although the backup directory, intervals and counts go back to their
  // defaults.
  expected.autoBackup = true;
  expected.company = changed.company;

  // The whole objects are compared afterwards, so a field wrongly kept and a field wrongly reset
  // both fail the test.
  applyDefaults(changed, "/srv/firma", kToday);
  EXPECT_EQ(changed, expected);
}

} // namespace
} // namespace bilvano
