/*
 * Puts default values into a Settings object that the caller passes in. applyDefaults works
 * through it in steps: forms table, bytes and the remaining groups. Fields that no step assigns
 * keep what the object held before, so a call on a filled object resets part of it. One table of
 * file names feeds the form defaults, the lookup by slot and the filling of the slots an older
 * format lacks. Texts go in as Windows-1252, file names joined with the program directory.
 */
#include "config/defaults.h"

#include <array>

#include "base/cp1252.h"
#include "base/paths.h"
#include "config/configuration_file.h"

namespace bilvano {
namespace {

// Forms-table slot -> default file name, relative to the program directory.
constexpr std::array<std::string_view, kFormSlots> kFormFileNames = {
    "", "", // currency, default unit
    "\\Rechnung.FOR", "\\Liefersc.FOR", "\\Quittung.FOR", "\\Auftrag.FOR",   // 2..5
    "\\Mahnung1.FOR", "\\Mahnung2.FOR", "\\Mahnung3.FOR", "\\ZahlSch.FOR",   // 6..9
    "\\PaketKar.FOR", "\\Br_A4_N.FOR", "\\Br_A5_N.FOR", "\\Br_A4_W.FOR",     // 10..13
    "\\Br_A5_W.FOR", "\\PaketAuf.FOR", "\\Ku_Auf.FOR", "\\Ku_Lis.FOR",       // 14..17
    "\\Ar_Auf.FOR", "\\Ar_Lis.FOR", "\\La_Auf.FOR", "\\La_Lis.FOR",          // 18..21
    "\\Auf_Lis.FOR", "\\Auf_Auf.FOR",                                        // 22..23
    "", "", "", "", "", "", "", "", "", "", "", "", "",                      // 24..36: user's own
    "\\Angebot.FOR", "\\Brief_A4.FOR", "\\Brief_A5.FOR", "\\Mahnung4.FOR",   // 37..40
    "\\Mahnung5.FOR", "\\Mahnung6.FOR",                                      // 41..42
    "",                                                                      // 43: today
    "\\Mah_Lis.FOR", "\\Off_Lis.FOR", "\\Abs_Lis.FOR", "\\Bestell.FOR",      // 44..47
    "\\Inv_Lis.FOR",                                                         // 48
    "",                                                                      // 49: user's own
    "\\Ku_WORD.EXP", "\\Ku_AMI.EXP", "\\Ku_ASCF.EXP", "\\Ku_ASCK.EXP",       // 50..53
    "\\Ar_WORD.EXP", "\\Ar_AMI.EXP", "\\Ar_ASCF.EXP", "\\Ar_ASCK.EXP",       // 54..57
    "\\La_WORD.EXP", "\\La_AMI.EXP", "\\La_ASCF.EXP", "\\La_ASCK.EXP",       // 58..61
    "\\Auf_WORD.EXP", "\\Auf_AMI.EXP", "\\Auf_ASCF.EXP", "\\Auf_ASCK.EXP",   // 62..65
    "\\Bestell2.FOR", "\\BestMah.FOR", "\\BestLis.FOR", "\\AboLis.FOR",      // 66..69
    "\\ProLis.FOR", "\\AUFMIT.FOR",                                          // 70..71
    "", "", "", "",                                                          // 72..75: user's own
};

// Input-form captions 0 … 23 (UTF-8 here, Windows-1252 in the settings); 8 is the
// company logo file, which has no default.
constexpr std::array<std::string_view, kFormCaptions> kCaptions = {
    "telefonische Bestellun&g", "s&chriftliche Bestellung", "Fa&xbestellung",
    "p&ersönliche Bestellung", "&per Nachnahme", "per &Rechnung", "per &Vorkasse",
    "per Barverka&uf", "", "&Kunde", "Händ&ler", "Liefera&nt", "Ihre Kundennr.",
    "1. Zusatz", "2. Zusatz", "Bestellnummer", "m", "m^2", "m^3", "Stü&ck", "St&unde",
    "&Liter", "k&g", "&Menge",
};

// A slot whose table entry is empty is skipped, not cleared, so texts of the user in 24 … 36, 49
// and 72 … 75 survive a reset. Currency, unit and today are empty in the table too and get their
// values by name.
void applyFormDefaults(Settings& settings, std::string_view programDirectory,
                       const CalendarDate& today) {
  settings.forms[slot::Currency] = "EUR";
  settings.forms[slot::DefaultUnit] = cp1252("Stück");
  for (std::size_t i = 0; i < kFormSlots; ++i)
    if (!kFormFileNames[i].empty())
      settings.forms[i] = programFileName(programDirectory, kFormFileNames[i]);
  settings.forms[slot::Today] = formatDate(today);
}

// Bytes 1, 4 and 10 … 20 are set; the copy counts of printer roles 0 … 3 become 1, 1, 1 and 2.
void applySettingsByteDefaults(Settings& settings) {
  // Bytes 0, 2, 3, 5 … 9 are the user's choices and survive a damaged file.
  settings.bytes[1] = 1;
  settings.bytes[settingsbyte::CopyCount] = 2;
  settings.bytes[settingsbyte::FirstRoleCopyCount + 0] = 1;
  settings.bytes[settingsbyte::FirstRoleCopyCount + 1] = 1;
  settings.bytes[settingsbyte::FirstRoleCopyCount + 2] = 1;
  settings.bytes[settingsbyte::FirstRoleCopyCount + 3] = 2;
  for (std::size_t i = 14; i < kSettingsBytes; ++i) settings.bytes[i] = 0;
}

} // namespace

// A slot beyond the table gives the same empty view as a slot without a default. The view points
// into constant data and stays valid for the whole run.
std::string_view defaultFormFileName(std::size_t slot) {
  return slot < kFormSlots ? kFormFileNames[slot] : std::string_view();
}

// Overwrites without looking at the old content. No test for an empty name is needed, as all
// fourteen slots have one in the table.
void applyCurrentFormatSlots(Settings& settings, std::string_view programDirectory) {
  for (std::size_t i = 54; i <= 61; ++i)
    settings.forms[i] = programFileName(programDirectory, kFormFileNames[i]);
  for (std::size_t i = 66; i <= 71; ++i)
    settings.forms[i] = programFileName(programDirectory, kFormFileNames[i]);
}

// The direct invoicing values, the next numbers, the company record, the start-up switches, the
// automatic backup flag and the other search starts are not touched.
void applyDefaults(Settings& settings, std::string_view programDirectory, const CalendarDate& today) {
  applyFormDefaults(settings, programDirectory, today);
  settings.decimals = 2;

  // The fill must come first: it gives classes 2 … 9 the rate "0", and the next two lines then
  // replace classes 0 and 1.
  settings.vatRates.fill("0");
  settings.vatRates[0] = "19";
  settings.vatRates[1] = "7";

  applySettingsByteDefaults(settings);

  // The other search starts point at records that exist; the line-item start is only a
  // hint and is safe to reset.
  settings.lastLineItem = 0;

  // Both arrays are indexed by dunning level, so level 3 gets 30 days and a fee of 10.
  settings.dunningDays.fill(30);
  settings.dunningFees = {0, 0, 5, 10, 15, 20};

  settings.countryField = false;
  // The empty entry 8 is copied as well, which removes a logo path set before.
  for (std::size_t i = 0; i < kFormCaptions; ++i) settings.captions[i] = cp1252(kCaptions[i]);

  settings.backupDirectory = "A:\\";
  settings.backupIntervals.fill(100);
  settings.backupCounts.fill(0);

  // An empty PrinterSetup has neither block, so printer choices held so far are dropped.
  settings.printers.fill(PrinterSetup{});
}

} // namespace bilvano
