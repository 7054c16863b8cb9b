/*
 * Checks how form placeholders such as {KUNDEN.NAME.10} turn into printed text. Tests fill record
 * buffers and settings, resolve tokens one at a time through value(), and compare the text, the
 * flags left in the print state and the beeps counted by the scripted desktop. Tokens and expected
 * values are UTF-8 while the resolver works on cp1252, where each character is one byte, so widths
 * count characters. The resolver sees later changes to records and settings, so tests may alter
 * them between calls. The last test runs a form through the fill pass with the same resolver.
 */
#include "forms/form_variables.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/cp1252.h"
#include "config/configuration_file.h"
#include "store/field_codec.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

constexpr CalendarDate kToday{5, 3, 2024};

struct Case {
  const char* token; // UTF-8
  const char* value; // UTF-8
};

// The members depend on one another, so their order counts: directory and desktop come before the
// store, the store before the turnover figures, and these before the resolver. The constructor
// body fills the records only after the resolver is built.
class Variables : public ::testing::Test {
protected:
  Variables() {
    applyDefaults(settings, "/nirgends", kToday);
    records.customer.setText("NUMMER", "10042");
    records.customer.setText("NAME", cp1252("Müller"));
    records.customer.setText("VORNAME", "Hans");
    records.customer.setText("STRASSE", cp1252("Hauptstraße 12"));
    records.customer.setText("PLZ", "80331");
    records.customer.setText("ORT", cp1252("München"));
    records.customer.setText("TELEFON", "089 / 12 34 56");
    records.customer.setText("LAND", "D");
    records.customer.setText("UMSATZ", "1234.5");
  }

  // The value as the fill pass takes it, on a fresh page pass.
  std::string value(const std::string& utf8Token) {
    // A width suffix sets this flag for the rest of a pass, so without the reset a result could
    // depend on the tokens resolved before it.
    state.keepBlanks = false;
    return utf8FromCp1252(variables.resolve(cp1252(utf8Token), state, job));
  }

  // The cases share one state and run in the order listed, so a token that adds to a total affects
  // later ones. After a mismatch the remaining cases still run.
  void expectAll(std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(value(c.token), c.value) << c.token;
  }

  Settings settings;
  FormRecordBuffers records;
  FixedDateClock clock{kToday};
  testing::ScriptedDesktop desktop;
  testing::TempDir dir;
  RecordStore store{dir.text(), desktop};
  TurnoverFigures turnover{store, settings, clock};
  FormVariables variables{records, settings, clock, desktop, turnover};
  FormPrintState state;
  PrintJob job;
};

// Matching ignores case but nothing else: a blank after the brace, one letter too many or a dot
// with no suffix behind it makes a name unknown. Such text comes back whole, braces included.
TEST_F(Variables, NamesMatchInCapitalsAndUnknownNamesStayAsWritten) {
  expectAll({
      {"{KUNDEN.NAME}", "Müller"},
      {"{kunden.name}", "Müller"},
      {"{Kunden.Name}", "Müller"},
      {"[KUNDEN.NAME]", "Müller"}, // list cells come in brackets
      {"{FOO}", "{FOO}"},
      {"{KUNDEN.NAMEN}", "{KUNDEN.NAMEN}"},
      {"{ KUNDEN.NAME}", "{ KUNDEN.NAME}"},
      {"{}", "{}"},
      {"{* Kommentar *}", "{* Kommentar *}"},
      {"{LINIE:10.5,20,30.5,40}", "{LINIE:10.5,20,30.5,40}"},
      {"{KUNDEN.NAME.}", "{KUNDEN.NAME.}"},
      {"{.20}", "{.20}"},
      {"{", "{"},
  });
  EXPECT_EQ(desktop.beeps, 0);
}

// KOM is a fixed width of 10, while FIX keeps the blanks as stored. A positive number cuts or pads
// on the right, a negative one on the left: .3 gives "Mül", .-3 gives "ler". Zero sets no width,
// and .20abc counts as 20.
TEST_F(Variables, WidthSuffixesCutPadAndKeepBlanks) {
  records.customer.setText("ORT", cp1252("München   ")); // stored with blanks behind it
  expectAll({
      {"{KUNDEN.ORT}", "München"},
      {"{KUNDEN.ORT.FIX}", "München   "},
      {"{KUNDEN.ORT.fix}", "München   "},
      {"{KUNDEN.ORT.KOM}", "München   "},
      {"{KUNDEN.NAME.KOM}", "Müller    "},
      {"{KUNDEN.STRASSE.KOM}", "Hauptstraß"},
      {"{KUNDEN.NAME.10}", "Müller    "},
      {"{KUNDEN.NAME.3}", "Mül"},
      {"{KUNDEN.NAME.-10}", "    Müller"},
      {"{KUNDEN.NAME.-3}", "ler"},
      {"{KUNDEN.ORT.-9}", "  München"}, // right-aligned values are trimmed first
      {"{KUNDEN.NAME.+8}", "Müller  "},
      {"{KUNDEN.NAME.0}", "Müller"},
      {"{KUNDEN.NAME.-0}", "Müller"},
      {"{KUNDEN.NAME.20abc}", "Müller              "},
  });
  // Widths stop at 150, here 6 letters and 144 blanks. Digit strings too long for an integer must
  // end at the same limit and keep their sign.
  EXPECT_EQ(value("{KUNDEN.NAME.200}"), "Müller" + std::string(144, ' '));
  EXPECT_EQ(value("{KUNDEN.NAME.99999}"), "Müller" + std::string(144, ' '));
  EXPECT_EQ(value("{KUNDEN.NAME.-999999999}"), std::string(144, ' ') + "Müller");
  EXPECT_EQ(value("{KUNDEN.NAME.-99999999999999999999999}"), std::string(144, ' ') + "Müller");
}

TEST_F(Variables, ASuffixKeepsTheBlanksOfTheRestOfThePass) {
  value("{KUNDEN.NAME.10}");
  EXPECT_TRUE(state.keepBlanks);
  state.keepBlanks = false;
  value("{KUNDEN.NAME}");
  EXPECT_FALSE(state.keepBlanks);
}

TEST_F(Variables, CustomerFields) {
  // The customer's own days win, and zero or an empty field falls back to the setting for that
  // level: MAHN1 gives 14 and, once emptied, 21, while MAHN2 holds 0 and gives 10.
  records.customer.setText("MAHN1", "14");
  records.customer.setText("MAHN2", "0");
  settings.dunningDays[1] = 21;
  settings.dunningDays[2] = 10;
  expectAll({
      {"{KUNDEN.NUMMER}", "10042"},
      {"{KUNDEN.VORNAME}", "Hans"},
      {"{KUNDEN.TELEFON}", "089 / 12 34 56"},
      {"{KUNDEN.UMSATZ}", "1234.5"},
      {"{KUNDEN.LAND}", "D"},
      {"{KUNDEN.PLZ}", "80331"}, // the country field is off
      {"{KUNDEN.MAHN1}", "14"},
      {"{KUNDEN.MAHN2}", "10"},
      {"{KUNDEN.MWST}", "MwSt"},
  });
  records.customer.setInteger("FLAGS", 1);
  records.customer.setText("VORNAME", "   ");
  records.customer.setText("MAHN1", "");
  EXPECT_EQ(value("{KUNDEN.MWST}"), "frei");
  // A field of blanks only counts as empty, so even FIX returns nothing.
  EXPECT_EQ(value("{KUNDEN.VORNAME.FIX}"), "");
  EXPECT_EQ(value("{KUNDEN.MAHN1}"), "21");
}

TEST_F(Variables, PostalCodeCarriesTheCountryWhenTheCountryFieldIsOn) {
  settings.countryField = true;
  EXPECT_EQ(value("{KUNDEN.PLZ}"), "D-80331");
  records.customer.setText("LAND", "  ");
  EXPECT_EQ(value("{KUNDEN.PLZ}"), "80331");
}

TEST_F(Variables, SecondAddressFallsBackToTheMainAddress) {
  settings.countryField = true;
  expectAll({
      {"{KUNDEN.STRASSE2}", "Hauptstraße 12"},
      {"{KUNDEN.PLZ2}", "80331"}, // the postal code without the country
      {"{KUNDEN.ORT2}", "München"},
      {"{KUNDEN.TELEFON2}", "089 / 12 34 56"},
      {"{KUNDEN.TELEFAX2}", ""},
      {"{KUNDEN.ANSPRECHPARTNER1}", ""},
  });
  records.secondAddress.setText("STRASSE2", "Am Hafen 7");
  // The fallback works field by field: the street now comes from the second address, the blank
  // town still from the main one.
  records.secondAddress.setText("ORT2", "    ");
  records.secondAddress.setText("ANSPRECHPARTNER3", std::string(60, 'X')); // a full field has no NUL
  records.secondAddress.setText("ANTELEFAX3", "0221 / 5");
  expectAll({
      {"{KUNDEN.STRASSE2}", "Am Hafen 7"},
      {"{KUNDEN.ORT2}", "München"},
      {"{KUNDEN.ANTELEFAX3}", "0221 / 5"},
  });
  EXPECT_EQ(value("{KUNDEN.ANSPRECHPARTNER3}"), std::string(60, 'X'));
}

TEST_F(Variables, SupplementaryRecordMarksItsUse) {
  EXPECT_EQ(value("{KUNDEN.NAME}"), "Müller");
  EXPECT_FALSE(state.specialDataUsed);
  expectAll({
      {"{KUNDEN.VK}", "1"},
      {"{KUNDEN.RABATT}", "0"},
      {"{KUNDEN.RABATT2}", ""},
  });
  // Resolving a supplementary field sets the mark even if the record is empty and only defaults
  // come out. A zero discount prints as 0 under RABATT but as nothing under RABATT2.
  EXPECT_TRUE(state.specialDataUsed);
  records.supplement.setInteger("VK", 3);
  records.supplement.setInteger("RABATT", -5);
  records.supplement.setText("EGID", "DE 123 456 789");
  records.supplement.setText("BANKLEITZAHL", "37050198");
  expectAll({
      {"{KUNDEN.VK}", "3"},
      {"{KUNDEN.RABATT}", "-5"},
      {"{KUNDEN.RABATT2}", "-5"},
      {"{KUNDEN.EGID}", "DE 123 456 789"},
      {"{KUNDEN.BANKLEITZAHL}", "37050198"},
      {"{KUNDEN.ZUSATZ1}", ""},
  });
}

TEST_F(Variables, ArticleFields) {
  settings.decimals = 3;
  records.article.setText("NUMMER", "A-100");
  records.article.setText("UMSATZSTEUERSATZ", "1");
  records.article.setText("BEZEICHNUNG1", "Kabel [3m]");
  records.article.setText("EINHEIT", cp1252("Stück"));
  // The percentages divide each price by EK: 15 / 10 gives 150.00 and 12.5 / 10 gives 125.00.
  // "abc" counts as 0, and an empty EK, which cannot divide, makes the token print nothing.
  records.article.setText("EK", "10");
  records.article.setText("VK", "15");
  records.article.setText("VK2", "12.5");
  records.article.setText("VK3", "abc");
  records.article.setInteger("ARTIKELFLAGS", 5);
  expectAll({
      {"{ARTIKEL.NUMMER}", "A-100"},
      {"{ARTIKEL.BEZEICHNUNG1}", "Kabel [3m]"},
      {"{ARTIKEL.EINHEIT}", "Stück"},
      {"{ARTIKEL.UMSATZSTEUERSATZ}", "1"},
      {"{ARTIKEL.UMSATZSTEUER}", "7"},
      {"{ARTIKEL.EK}", "10.000"},
      {"{ARTIKEL.VK}", "15.000"},
      {"{ARTIKEL.VK3}", "0.000"},
      {"{ARTIKEL.GEWINN%}", "150.00"}, // the price as a share of EK, not the margin
      {"{ARTIKEL.GEWINN2%}", "125.00"},
      {"{ARTIKEL.GEWINN3%}", "0.00"},
      {"{ARTIKEL.RABATTFÄHIG}", "Nein"},
      {"{artikel.rabattfähig}", "Nein"},
      {"{ARTIKEL.LAGERARTIKEL}", "Ja"},
      {"{ARTIKEL.PROVISIONSFÄHIG}", "Nein"},
  });
  records.article.setText("EK", "");
  EXPECT_EQ(value("{ARTIKEL.GEWINN%}"), "");
}

TEST_F(Variables, AVatClassOutsideTheTableCountsAsClassZero) {
  // Class 9 still has its own rate, while 10, -1, 99 and the non-number "x" all get the 19 of
  // class 0. 2.7 gives 0 and not 19, so a fraction does not send the class to zero.
  settings.vatRates[9] = "25";
  for (const auto& [vatClass, rate] : std::initializer_list<std::pair<const char*, const char*>>{
           {"0", "19"}, {"1", "7"}, {"9", "25"}, {"10", "19"}, {"-1", "19"}, {"99", "19"}, {"x", "19"}, {"2.7", "0"}}) {
    records.article.setText("UMSATZSTEUERSATZ", vatClass);
    EXPECT_EQ(value("{ARTIKEL.UMSATZSTEUER}"), rate) << vatClass;
  }
}

TEST_F(Variables, StockFieldsAndTheInventoryTotal) {
  records.article.setText("EK", "2.5");
  records.article.setText("VK", "3.335");
  records.stock.setNumber("BESTAND", 3);
  records.stock.setNumber("MINDESTBESTAND", 0.5);
  records.stock.setText("BESTELLMENGE", "10");
  records.stock.setText("ORT1", "Regal 4");
  // The order matters here: each {EINVENTUR} adds its rounded 3 * 3.335 to the total that
  // {INVENTUR} prints, so that reads 0.00 first and 10.01 + 10.01 = 20.02 at the end. Adding
  // unrounded values would give 20.01.
  expectAll({
      {"{LAGER.BESTAND}", "3"},
      {"{LAGER.MINDESTBESTAND}", "0.5"},
      {"{LAGER.ORT1}", "Regal 4"},
      {"{LAGER.BESTELLMENGE}", "10"},
      {"{BESTELLPREIS}", "25.00"},
      {"{INVENTUR}", "0.00"},
      {"{EINVENTUR}", "10.01"}, // 10.005 rounded half up
      {"{EINVENTUR}", "10.01"},
      {"{INVENTUR}", "20.02"}, // the values as printed add up
  });
}

TEST_F(Variables, OrderFieldsAndTheOpenAmountWithFees) {
  records.order.setText("NUMMER", "5001");
  records.order.setText("DATUM", "01.03.2024");
  records.order.setText("VERSANDART", "per Rechnung");
  // BETRAG is open plus paid, 30.48 + 10 = 40.48. The "+" behind OFFEN takes a fee name or a plain
  // number, 30.48 + 7.50 = 37.98 for MAHNGE2, and adds nothing for other text. A width suffix
  // applies to the finished sum.
  records.order.setNumber("OFFEN", 30.48);
  records.order.setNumber("BEGLICHEN", 10);
  records.orderExtension.setText("ZUSATZ", "B-77");
  settings.dunningFees[2] = 7.5;
  expectAll({
      {"{AUFTRAG.NUMMER}", "5001"},
      {"{AUFTRAG.DATUM}", "01.03.2024"},
      {"{AUFTRAG.VERSANDART}", "per Rechnung"},
      {"{AUFTRAG.ZUSATZ}", "B-77"},
      {"{AUFTRAG.OFFEN}", "30.48"},
      {"{AUFTRAG.BEGLICHEN}", "10.00"},
      {"{AUFTRAG.BETRAG}", "40.48"},
      {"{AUFTRAG.OFFEN+MAHNGE2}", "37.98"},
      {"{auftrag.offen+mahnge2}", "37.98"},
      {"{AUFTRAG.OFFEN+10}", "40.48"},
      {"{AUFTRAG.OFFEN+}", "30.48"},
      {"{AUFTRAG.OFFEN+abc}", "30.48"},
      {"{AUFTRAG.OFFEN-5}", "30.48"}, // no "+": the open amount
      {"{AUFTRAG.OFFEN.-12}", "       30.48"},
      {"{AUFTRAG.OFFEN+MAHNGE2.-8}", "   37.98"},
      {"{MAHNGE2}", "7.50"},
      {"{MAHNGE5}", "20.00"},
  });
  EXPECT_EQ(desktop.beeps, 0);
}

// Several bits may be set at once, and the name follows a ranking: 0x08 outranks 0x80, and 0x02
// outranks both. A bit without a name of its own, such as 0x0001, leaves "unbearbeitet".
TEST_F(Variables, OrderStatusNames) {
  for (const auto& [status, name] : std::initializer_list<std::pair<int, const char*>>{
           {0, "unbearbeitet"},
           {0x80, "Rechnung gedruckt"},
           {0x80 | 0x04 | 0x08, "2. Mahnung gedruckt"},
           {0x80 | 0x04 | 0x08 | 0x02, "abgeschlossen"},
           {0x20, "storniert"},
           {0x2000, "Lieferschein gedruckt"},
           {0x0001, "unbearbeitet"}}) {
    records.order.setInteger("STATUS", status);
    EXPECT_EQ(value("{AUFTRAG.STATUS}"), name) << status;
  }
}

// The name prints without its braces and in the case it was written, whereas an unknown name keeps
// them. In the sum a bad level drops the amount too, so 100.00 does not appear.
TEST_F(Variables, AFeeLevelOutsideOneToFiveBeepsAndPrintsTheName) {
  records.order.setNumber("OFFEN", 100);
  expectAll({
      {"{MAHNGE7}", "MAHNGE7"},
      {"{mahnge0}", "mahnge0"},
      {"{MAHNGE}", "MAHNGE"},
      {"{AUFTRAG.OFFEN+MAHNGE6}", "AUFTRAG.OFFEN+MAHNGE6"},
  });
  EXPECT_EQ(desktop.beeps, 4);
}

TEST_F(Variables, CompanyFieldsAndTheBanksKeepingTheirColumns) {
  Record company(layout::company);
  company.bytes().assign(layout::company.length, ' ');
  company.setText("NAME1", cp1252("Berger Büroausstattung GmbH"));
  company.setText("BANK1", "Sparkasse");
  company.setText("BANK2", std::string(20, 'V'));
  company.setText("KONTONUMMER1", "1234567890");
  settings.company = company.bytes();
  // Bank names keep their full 20 characters without any suffix. The temporary string behind
  // c_str() lives until this call ends, which covers the comparison.
  expectAll({
      {"{FIRMA.NAME1}", "Berger Büroausstattung GmbH"},
      {"{FIRMA.KONTONUMMER1}", "1234567890"},
      {"{FIRMA.BANK1}", "Sparkasse           "},
      {"{FIRMA.BANK2}", std::string(20, 'V').c_str()},
  });
  EXPECT_TRUE(state.keepBlanks);
}

TEST_F(Variables, DatePageCurrencyAndVatRates) {
  state.page = 3;
  settings.forms[slot::Currency] = "EUR";
  // The names end at MWST_4, so MWST_5 stays as written although article classes reach 9.
  settings.vatRates[4] = "16";
  expectAll({
      {"{DATUM}", "05.03.2024"},
      {"{TAG}", "5"},
      {"{MONAT}", "3"},
      {"{JAHR}", "2024"},
      {"{SEITE}", "3"},
      {"{WAEHRUNG}", "EUR"},
      {"{MWST_0}", "19"},
      {"{MWST_1}", "7"},
      {"{MWST_4}", "16"},
      {"{MWST_5}", "{MWST_5}"},
  });
}

TEST_F(Variables, OrderListSums) {
  expectAll({{"{AUFOFFEN}", "0.00"}, {"{AUFLISTENETTO}", "0.00"}});
  // The order is open, paid, VAT, 3A. AUFBRUTTO is paid less 3A, 250 - 50 = 200, and AUFNETTO also
  // takes off the VAT, 200 - 30 = 170.
  state.listSums = {100, 250, 30, 50};
  // The net is worked out before rounding: 2 - 0.125 = 1.875 prints as 1.88, while 2.00 less the
  // printed 0.13 would be 1.87.
  state.listBlockSums = {1, 2, 0.125, 0};
  expectAll({
      {"{AUFOFFEN}", "100.00"},
      {"{AUFBEGLICHEN}", "250.00"},
      {"{AUFMWST}", "30.00"},
      {"{AUF3A}", "50.00"},
      {"{AUFBRUTTO}", "200.00"},
      {"{AUFNETTO}", "170.00"},
      {"{AUFLISTEOFFEN}", "1.00"},
      {"{AUFLISTEMWST}", "0.13"},
      {"{AUFLISTENETTO}", "1.88"},
  });
}

TEST_F(Variables, EmployeeValuesAreTrimmedAndTheCommissionIsWhole) {
  // Blanks go on both sides, and {MITARBEITER} trims before it joins, so "Meier  " leaves no gap
  // before "Anna".
  records.employee.setText("NUMMER", "  7");
  records.employee.setText("NAME1", "Meier  ");
  records.employee.setText("NAME2", "Anna");
  records.employee.setText("PROVISION", "1234.56");
  expectAll({
      {"{MITARBEITER.NUMMER}", "7"},
      {"{MITARBEITER}", "Meier Anna"},
      {"{MITARBEITER.PROVISION}", "1234.56"},
      {"{MITARBEITER.ORT}", ""},
  });
  records.employee.setText("PROVISION", "1234567");
  EXPECT_EQ(value("{MITARBEITER.PROVISION}"), "1234567.00");
}

TEST_F(Variables, AFormFilledWithTheResolver) {
  testing::ScriptedDesktop fillDesktop;
  FormEnvironment environment{fillDesktop, FormSettings{}, "/nirgends", FormHooks{nullptr, &variables, nullptr, nullptr}};
  std::ostringstream out;
  FormOutput output;
  output.mode = FillMode::Text;
  output.text = &out;
  fillFormText(cp1252("{KUNDEN.VORNAME} {KUNDEN.NAME}|{KUNDEN.NAME.10}|{KUNDEN.ORT}   |{FOO}"), output, {}, environment,
               job);
  // The fill pass ends the line itself, since the form has no line end. The three blanks behind
  // the town are the form's own, and the unknown name survives with its braces.
  EXPECT_EQ(utf8FromCp1252(out.str()), "Hans Müller|Müller    |München   |{FOO}\r\n");
}

} // namespace
} // namespace bilvano
