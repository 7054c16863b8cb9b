/*
 * Drives the settings dialogs without windows: a test opens an editor on the application's
 * settings services, types with setText and ends with takeOver, clear or cancel, while the
 * scripted desktop answers the questions and keeps the messages shown. Results are checked in
 * three places that may differ: the editor's inputs, app.settings() in memory, and BILVANO.CFG as
 * a second Application reads it. An editor works on its own texts until takeOver, so the order of
 * typing, clearing and taking over decides what ends up in memory and in the file.
 */
#include "config/settings_editors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "core/application.h"
#include "store/field_codec.h"
#include "store/record.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::ScriptedDesktop;
using testing::TempDir;
using testing::writeFile;

// Answers handed to the scripted desktop for its yes/no boxes; Ja is the first button and Nein the
// second.
constexpr int kJa = 1;
constexpr int kNein = 2;

// A program directory with a written configuration file, started as BILVANO starts.
class SettingsDialogs : public ::testing::Test {
protected:
  // The initializer of app uses the directory, the desktop and the clock, so these must be
  // declared before it. Destruction runs the other way round: the application goes first, while
  // its directory is still there.
  TempDir dir;
  ScriptedDesktop desktop;
  FixedDateClock clock{{16, 12, 2026}};
  Application app{Directories{dir.text(), dir.text(), "", false}, desktop, clock};

  // start comes first so that the settings are complete when they are written. Without the written
  // file, cancel and the clearing that reads the file again would have nothing to go back to.
  void SetUp() override {
    app.start();
    app.configurationFile().write(app.settings());
  }

  std::string configuration() const { return readFile(dir / "BILVANO.CFG"); }

  // What a later start reads from the file.
  Settings stored() {
    ScriptedDesktop quiet;
    Application later(Directories{dir.text(), dir.text(), "", false}, quiet, clock);
    later.start();
    return later.settings();
  }
};

TEST_F(SettingsDialogs, EveryDialogsAbbruchReadsTheFileAgainAlsoForChangesMadeElsewhere) {
  // Functions instead of ready editors: each dialog is opened inside the loop, after the next
  // number was changed, as it would be in a running program.
  const std::vector<std::pair<const char*, std::function<std::unique_ptr<SettingsEditor>()>>> dialogs = {
      {"company", [&] { return std::make_unique<CompanyEditor>(app.settingsServices()); }},
      {"direct", [&] { return std::make_unique<DirectInvoicingEditor>(app.settingsServices()); }},
      {"currency", [&] { return std::make_unique<CurrencyEditor>(app.settingsServices()); }},
      {"vat", [&] { return std::make_unique<VatEditor>(app.settingsServices()); }},
      {"general", [&] { return std::make_unique<GeneralSettingsEditor>(app.settingsServices()); }},
      {"remarks", [&] { return std::make_unique<RemarksEditor>(app.settingsServices()); }},
      {"input forms", [&] { return std::make_unique<InputFormsEditor>(app.settingsServices()); }},
  };
  const double written = app.settings().nextCustomer;
  for (const auto& [name, open] : dialogs) {
    // A next number handed out since the last write, and the dialog's own first input.
    app.settings().nextCustomer = written + 41;
    auto editor = open();
    editor->setText(0, "neu");
    editor->cancel();
    EXPECT_EQ(app.settings().nextCustomer, written) << name;
    // Comparing all settings also shows that the typed "neu" got into none of them, whichever
    // input is number 0 in the dialog at hand.
    EXPECT_EQ(app.settings(), stored()) << name;
  }
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(SettingsDialogs, InputsCutWhatIsTypedToTheirWidthAndKeepLineBreaksOut) {
  CurrencyEditor editor(app.settingsServices());
  // The currency input holds 5 characters, so "Euro-Dollar" ends after the hyphen. In the second
  // text CR and LF each become one blank: "E\r\nU" has 4 characters before and after, and nothing
  // is cut.
  editor.setText(0, "Euro-Dollar");
  EXPECT_EQ(editor.input("forms.0").text, "Euro-");
  editor.setText(0, "E\r\nU");
  EXPECT_EQ(editor.input("forms.0").text, "E  U");
}

TEST_F(SettingsDialogs, CompanyShowsItsFieldsInInputOrderOneShortOfTheirWidth) {
  CompanyEditor editor(app.settingsServices());
  const std::vector<std::pair<std::string, std::size_t>> expected = {
      {"company.NAME1", 60},         {"company.NAME2", 60},         {"company.STRASSE", 60},
      {"company.ORT", 60},           {"company.EGID", 15},          {"company.TELEFON", 20},
      {"company.TELEFAX", 20},       {"company.BTX", 20},           {"company.TELEX", 20},
      {"company.BANK1", 30},         {"company.BANKLEITZAHL1", 12}, {"company.KONTONUMMER1", 12},
      {"company.BANK2", 30},         {"company.BANKLEITZAHL2", 12}, {"company.KONTONUMMER2", 12},
  };
  // A wrong count has to end the test here, because the loop below indexes inputs() up to the
  // expected size.
  ASSERT_EQ(editor.inputs().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(editor.inputs()[i].key, expected[i].first);
    // The record keeps one byte of each field for the closing NUL: a field of 61 bytes takes 60
    // characters, one of 16 takes 15 and one of 21 takes 20.
    EXPECT_EQ(editor.inputs()[i].width, expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(editor.inputs()[3].caption, "Plz+Ort");
  EXPECT_EQ(editor.inputs()[2].caption, cp1252("Straße"));
  EXPECT_EQ(editor.title(), "Firmeneingabe");
  EXPECT_EQ(editor.helpKeyword(), "Firma");
  EXPECT_EQ(editor.buttonRow(), SettingsButtonRow::ClearTakeOverCancel);
  for (const auto& in : editor.inputs()) EXPECT_EQ(in.text, "") << in.key; // a record never written
}

TEST_F(SettingsDialogs, CompanyTakeOverWritesTheChangedFieldsAndLeavesTheRestByteForByte) {
  // A record from an old installation: bytes after a value's NUL hold whatever they held.
  std::string record(kCompanyRecordLength, 'x');
  putText(record, 0, 61, "Alt GmbH");
  // This field is filled but never typed into, so it has to come through takeOver unchanged,
  // together with the 'x' bytes around it.
  putText(record, 244, 21, "089 123");
  app.settings().company = record;

  CompanyEditor editor(app.settingsServices());
  // Reading stops at the NUL, so the 'x' bytes behind it do not show up in the input.
  EXPECT_EQ(editor.input("company.NAME1").text, "Alt GmbH");
  editor.setText("company.NAME1", cp1252("Müller & Söhne GmbH"));
  editor.setText("company.EGID", "DE123456789");
  ASSERT_TRUE(editor.takeOver());

  std::string expected = record;
  putText(expected, 0, 61, cp1252("Müller & Söhne GmbH"));
  // EGID is the fifth input but lies behind the others in the record. The nine fields shown after
  // it take 4 × 21 + 2 × (31 + 13 + 13) = 198 bytes, and 244 + 198 = 442.
  putText(expected, 442, 16, "DE123456789");
  EXPECT_EQ(app.settings().company, expected);
  EXPECT_EQ(stored().company, expected);
}

TEST_F(SettingsDialogs, CompanySaeubernAsksMessage17AndOnJaBlanksTheWholeRecord) {
  std::string record(kCompanyRecordLength, '\0');
  putText(record, 0, 61, "Alt GmbH");
  app.settings().company = record;
  CompanyEditor editor(app.settingsServices());

  desktop.answers = {kNein};
  // With Nein, clear returns false and leaves the inputs as they were, so the same editor can be
  // asked again below.
  EXPECT_FALSE(editor.clear());
  EXPECT_EQ(editor.input("company.NAME1").text, "Alt GmbH");
  ASSERT_EQ(desktop.shown.size(), 1u);
  EXPECT_EQ(desktop.shown[0].text, messageText(17));
  EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::YesNo);

  desktop.answers = {kJa};
  EXPECT_TRUE(editor.clear());
  EXPECT_EQ(editor.input("company.NAME1").text, "");
  EXPECT_EQ(app.settings().company, record); // nothing stored before " Ü&bernehmen "
  ASSERT_TRUE(editor.takeOver());
  // Ja sets every byte of the record to a blank, although this one was built from NUL bytes. The
  // emptied inputs alone would not show that difference, which is why the whole record is
  // compared.
  EXPECT_EQ(stored().company, std::string(kCompanyRecordLength, ' '));
}

TEST_F(SettingsDialogs, DirectInvoicingRefusesAVatClassOutside0To2WithMessage56) {
  struct Case {
    const char* vatClass;
    bool accepted;
  };
  const Case cases[] = {{"0", true},   {"2", true},   {"3", false},  {"-1", false},
                        {"9", false},  {" 1", true}, {"x", true}, {"", true}}; // no number reads 0
  for (const auto& c : cases) {
    // All cases share one desktop, so messages of the case before must go, or the counts below
    // would be wrong.
    desktop.shown.clear();
    const std::string before = configuration();
    DirectInvoicingEditor editor(app.settingsServices());
    editor.setText("direct.vatclass", c.vatClass);
    EXPECT_EQ(editor.takeOver(), c.accepted) << c.vatClass;
    if (c.accepted) {
      EXPECT_TRUE(desktop.shown.empty()) << c.vatClass;
      // The number is read only for the range check; what is stored is the text as typed. " 1"
      // passes as 1 and keeps its blank, "x" passes as 0 and stays "x".
      EXPECT_EQ(stored().directVatClass, c.vatClass);
    } else {
      ASSERT_EQ(desktop.shown.size(), 1u) << c.vatClass;
      EXPECT_EQ(desktop.shown[0].text, messageText(56));
      EXPECT_EQ(desktop.shown[0].buttons, ButtonSet::Abort);
      // A refusal must come before anything is written, so the file is compared byte for byte with
      // its state before the dialog opened.
      EXPECT_EQ(configuration(), before) << c.vatClass;
      // A refused takeOver leaves the dialog open. Cancelling it reads the file again, so the next
      // case starts from the last accepted values.
      editor.cancel();
    }
  }
}

TEST_F(SettingsDialogs, DirectInvoicingStoresNumberAndClassAsTypedAndTheUnitTrimmedAndCut) {
  DirectInvoicingEditor editor(app.settingsServices());
  EXPECT_EQ(editor.input("direct.article").text, "0");
  EXPECT_EQ(editor.input("direct.unit").text, cp1252("Stück"));
  editor.setText("direct.article", " 4711 ");
  editor.setText("direct.vatclass", "1");
  // The unit is trimmed first and cut to 7 characters afterwards, giving "Stückza". In the other
  // order "  Stückzahl  " would be cut to "  Stück" and end up as "Stück".
  editor.setText("direct.unit", cp1252("  Stückzahl  "));
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  EXPECT_EQ(s.directArticle, " 4711 ");
  EXPECT_EQ(s.directVatClass, "1");
  EXPECT_EQ(s.directUnit, cp1252("Stückza"));
}

// The key forms.0 and the constant slot::Currency must name the same slot: the test writes through
// the one and reads through the other.
TEST_F(SettingsDialogs, CurrencyIsStoredAsTypedInSlot0) {
  CurrencyEditor editor(app.settingsServices());
  EXPECT_EQ(editor.input("forms.0").text, "EUR");
  editor.setText("forms.0", "CHF");
  ASSERT_TRUE(editor.takeOver());
  EXPECT_EQ(stored().forms[slot::Currency], "CHF");
}

TEST_F(SettingsDialogs, VatShowsClasses0To4TrimmedAndStoresThePriceMode) {
  // Set in memory only, so the editor is seen to show app.settings() and not the file. The blanks
  // behind 16 check the trimming, and the nines mark the classes that have no input.
  app.settings().vatRates = {"16  ", "7", "0", "0", "5,5", "9", "9", "9", "9", "9"};
  app.settings().bytes[settingsbyte::VatPriceMode] = 2; // any value but 0 is "zuzüglich"
  VatEditor editor(app.settingsServices());
  ASSERT_EQ(editor.inputs().size(), 5u);
  EXPECT_EQ(editor.inputs()[0].text, "16");
  EXPECT_EQ(editor.inputs()[0].caption, "Umsatzsteuersatz 0:");
  EXPECT_EQ(editor.inputs()[4].caption, "Umsatzsteuersatz 4:");
  EXPECT_EQ(editor.inputs()[4].width, 4u);
  EXPECT_TRUE(editor.exclusive());

  editor.setText("vat.0", "19");
  editor.setExclusive(false);
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  EXPECT_EQ(s.vatRates[0], "19");
  EXPECT_EQ(s.vatRates[4], "5"); // the file's value input ends at the comma
  EXPECT_EQ(s.vatRates[5], "9"); // classes 5..9 are kept, not shown
  EXPECT_EQ(s.bytes[settingsbyte::VatPriceMode], 0);

  // On reading, any value but 0 means exclusive; on writing, the choice is stored as exactly 1, or
  // as 0 when it is off.
  VatEditor again(app.settingsServices());
  again.setExclusive(true);
  ASSERT_TRUE(again.takeOver());
  EXPECT_EQ(stored().bytes[settingsbyte::VatPriceMode], 1);
}

TEST_F(SettingsDialogs, VatSaeubernReadsTheFileAgainAndShowsWhatItHolds) {
  VatEditor editor(app.settingsServices());
  editor.setText("vat.1", "99");
  editor.setExclusive(true);
  // This value belongs to no typed input. After Ja it has to be 19 again, which shows that
  // clearing here replaces the settings in memory at once and does not wait for takeOver, unlike
  // clearing in the company dialog.
  app.settings().vatRates[0] = "42"; // changed elsewhere, not written

  desktop.answers = {kNein};
  EXPECT_FALSE(editor.clear());
  EXPECT_EQ(editor.input("vat.1").text, "99");

  desktop.answers = {kJa};
  EXPECT_TRUE(editor.clear());
  // 7 and 19 are what SetUp wrote to the file, and the price mode written there is not the
  // exclusive one.
  EXPECT_EQ(editor.input("vat.1").text, "7");
  EXPECT_EQ(editor.input("vat.0").text, "19");
  EXPECT_FALSE(editor.exclusive());
  EXPECT_EQ(app.settings().vatRates[0], "19");
  EXPECT_EQ(desktop.shown.back().text, messageText(17));
}

TEST_F(SettingsDialogs, GeneralSettingsShowPurchaseAndSubscriptionNumbersInTheirPlaces) {
  Settings& s = app.settings();
  s.nextCustomer = 1001;
  s.nextPurchase = 300;
  s.nextSubscription = 7;
  // Next numbers are doubles and may have more digits than a 32-bit integer holds; the input must
  // show all 11 digits, without an exponent or a decimal point.
  s.nextOrder = 12345678901.0;
  s.bytes[settingsbyte::TopMargin] = 3;
  // Bit 8 belongs to none of the three switches of the dialog, so the value must turn on switch 1
  // and leave 0 and 2 off.
  s.startupSwitches = startup::DunAtStart | 8;
  GeneralSettingsEditor editor(app.settingsServices());

  const std::vector<std::pair<std::string, std::string>> shown = {
      {"byte.5", "3"},           {"byte.6", "0"},           {"decimals", "2"},
      {"next.customer", "1001"}, {"next.order", "12345678901"}, {"next.purchase", "300"},
      {"next.subscription", "7"},
  };
  for (const auto& [key, text] : shown) EXPECT_EQ(editor.input(key).text, text) << key;
  EXPECT_EQ(editor.input("next.purchase").caption, cp1252("nächste Bestellnummer:"));
  EXPECT_EQ(editor.input("next.subscription").caption, cp1252("nächste Abonummer:"));
  EXPECT_EQ(editor.input("next.customer").width, 12u);
  EXPECT_EQ(editor.input("byte.5").width, 2u);
  EXPECT_FALSE(editor.startupSwitch(0));
  EXPECT_TRUE(editor.startupSwitch(1));
  EXPECT_FALSE(editor.startupSwitch(2));
}

TEST_F(SettingsDialogs, GeneralSettingsTakeOverReadsNumbersAndKeepsUnknownSwitchBits) {
  struct Case {
    const char* margin;
    std::uint8_t stored;
  };
  // Reading takes the leading whole number: "7x" gives 7, "1.9" gives 1 and an empty input gives
  // 0. A negative number such as -4 is stored as 0, because the byte has no sign.
  const Case margins[] = {{"7", 7}, {"99", 99}, {"-4", 0}, {"7x", 7}, {"", 0}, {"1.9", 1}};
  for (const auto& c : margins) {
    // Starting from 50 makes sure that an expected 0 was really written and was not simply there
    // before.
    app.settings().bytes[settingsbyte::LeftMargin] = 50;
    GeneralSettingsEditor editor(app.settingsServices());
    editor.setText("byte.6", c.margin);
    ASSERT_TRUE(editor.takeOver());
    EXPECT_EQ(stored().bytes[settingsbyte::LeftMargin], c.stored) << c.margin;
  }

  app.settings().startupSwitches = 8 | startup::DunAtStart;
  // The sum is 0.30000000000000004, while 15 digits show 0.3. If takeOver parsed every input, a
  // number nobody touched would change, so an input left as it was shown must not be written back.
  app.settings().nextStock = 0.1 + 0.2; // does not read back from 15 digits: left alone
  GeneralSettingsEditor editor(app.settingsServices());
  editor.setStartupSwitch(0, true);
  editor.setStartupSwitch(1, false);
  editor.setText("decimals", "3");
  editor.setText("next.article", "5000");
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  // The two switches change places while bit 8, for which there is no check box, is carried along.
  // Building the value from the check boxes alone would lose it.
  EXPECT_EQ(s.startupSwitches, 8 | startup::OrderAtStart);
  EXPECT_EQ(s.decimals, 3);
  EXPECT_EQ(s.nextArticle, 5000);
  EXPECT_EQ(app.settings().nextStock, 0.1 + 0.2);
}

TEST_F(SettingsDialogs, GeneralSettingsSaeubernZeroesMarginsAndTheTwoStartRuns) {
  app.settings().bytes[settingsbyte::TopMargin] = 4;
  app.settings().bytes[settingsbyte::LeftMargin] = 6;
  app.settings().startupSwitches = startup::OrderAtStart | startup::DunAtStart | startup::CompareOldCustomers;
  GeneralSettingsEditor editor(app.settingsServices());
  // Typed before clearing and still there afterwards: clearing in this dialog does not read the
  // file again, it only sets the two margins to 0 and turns off switches 0 and 1. Switch 2 stays
  // on, and 77 is stored by the takeOver that follows.
  editor.setText("next.customer", "77");
  desktop.answers = {kJa};
  ASSERT_TRUE(editor.clear());
  EXPECT_EQ(editor.input("byte.5").text, "0");
  EXPECT_EQ(editor.input("byte.6").text, "0");
  EXPECT_EQ(editor.input("next.customer").text, "77");
  EXPECT_FALSE(editor.startupSwitch(0));
  EXPECT_FALSE(editor.startupSwitch(1));
  EXPECT_TRUE(editor.startupSwitch(2));
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  EXPECT_EQ(s.bytes[settingsbyte::TopMargin], 0);
  EXPECT_EQ(s.bytes[settingsbyte::LeftMargin], 0);
  EXPECT_EQ(s.startupSwitches, startup::CompareOldCustomers);
  EXPECT_EQ(s.nextCustomer, 77);
}

TEST_F(SettingsDialogs, RemarksAreHeadedByTheDeliveryKindsWithoutAccessKey) {
  {
    RemarksEditor editor(app.settingsServices());
    ASSERT_EQ(editor.groups().size(), 3u);
    EXPECT_EQ(editor.groups()[0].caption, "Versandart: per Nachnahme");
    EXPECT_EQ(editor.groups()[1].caption, "Versandart: per Rechnung");
    EXPECT_EQ(editor.groups()[2].caption, "Versandart: per Vorkasse");
    EXPECT_EQ(editor.inputs()[0].caption, "1.Bemerkung");
    EXPECT_EQ(editor.inputs()[11].caption, "4.Bemerkung");
    // Three groups of four remarks make 12 inputs that start at slot 25, so the last one, input
    // 11, is slot 25 + 11 = 36.
    EXPECT_EQ(editor.inputs()[11].key, "forms.36");
    EXPECT_EQ(editor.inputs()[11].width, 55u);
  }
  // The headings come from the captions of the input forms, and caption 5 belongs to the second
  // group. Both the blanks around it and the access key mark have to go before the text is put
  // behind "Versandart: ".
  app.settings().captions[5] = cp1252("  &Überweisung ");
  RemarksEditor editor(app.settingsServices());
  EXPECT_EQ(editor.groups()[1].caption, cp1252("Versandart: Überweisung"));
}

TEST_F(SettingsDialogs, RemarksTakeOverAndSaeubern) {
  {
    RemarksEditor editor(app.settingsServices());
    editor.setText("forms.25", "Nachnahmegebühr trägt der Empfänger");
    editor.setText("forms.33", "Bitte im Voraus überweisen");
    ASSERT_TRUE(editor.takeOver());
  }
  EXPECT_EQ(stored().forms[25], "Nachnahmegebühr trägt der Empfänger");
  EXPECT_EQ(stored().forms[33], "Bitte im Voraus überweisen");

  RemarksEditor editor(app.settingsServices());
  desktop.answers = {kJa};
  ASSERT_TRUE(editor.clear());
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  // Both ends of the range are included: slots 25 to 36 are the twelve remarks, among them the two
  // filled above.
  for (std::size_t slot = 25; slot <= 36; ++slot) EXPECT_EQ(s.forms[slot], "") << slot;
  EXPECT_EQ(s.forms[24], app.settings().forms[24]);
  EXPECT_EQ(s.forms[37], app.settings().forms[37]);
}

TEST_F(SettingsDialogs, InputFormsShowTheCaptionsInTheirGroups) {
  InputFormsEditor editor(app.settingsServices());
  ASSERT_EQ(editor.inputs().size(), kFormCaptions);
  struct Group {
    const char* caption;
    // first is the index of the group's first input, and each group starts where the one before
    // ends: 0, 4, 8, 9, 12, 15, 16. The last begins at 16 and has 8 inputs, which makes the 24
    // captions.
    std::size_t first, count, width;
  };
  const Group groups[] = {{"Bestelltexte", 0, 4, 28},           {"Liefertexte", 4, 4, 28},
                          {"Firmenlogo", 8, 1, 255},            {"Adressenformular", 9, 3, 12},
                          {"Adressen-Spezialformular", 12, 3, 20}, {"Auftragsformular", 15, 1, 20},
                          {"Artikelfomular", 16, 8, 7}};
  ASSERT_EQ(editor.groups().size(), std::size(groups));
  for (std::size_t g = 0; g < std::size(groups); ++g) {
    EXPECT_EQ(editor.groups()[g].caption, groups[g].caption);
    EXPECT_EQ(editor.groups()[g].first, groups[g].first);
    EXPECT_EQ(editor.groups()[g].count, groups[g].count);
    EXPECT_EQ(editor.inputs()[groups[g].first].width, groups[g].width) << groups[g].caption;
  }
  EXPECT_EQ(editor.input("caption.19").text, cp1252("Stü&ck"));
  EXPECT_EQ(editor.title(), "Einstellungen - Eingabeformulare");
  EXPECT_EQ(editor.buttonRow(), SettingsButtonRow::OkHelpCancel);
  EXPECT_EQ(editor.inputName(5), "Liefertexte, 2. Zeile");
  EXPECT_EQ(editor.inputName(8), "Firmenlogo");
}

TEST_F(SettingsDialogs, InputFormsTakeOverStoresCaptionsLogoAndSwitch) {
  InputFormsEditor editor(app.settingsServices());
  // A unit caption takes as many characters as the article form's unit field.
  editor.setText("caption.19", cp1252("Stückzahl"));
  EXPECT_EQ(editor.input("caption.19").text, cp1252("Stückza"));
  editor.setText("caption.9", "&Stammkunde");
  EXPECT_TRUE(editor.setLogoFile("/srv/firma/LOGO.BMP"));
  // The logo input holds 255 characters. A longer path is refused whole and not cut, since a cut
  // path would name another file; the path set before stays and is the one stored below.
  EXPECT_FALSE(editor.setLogoFile(std::string(256, 'x')));
  editor.setCountryField(true);
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  EXPECT_EQ(s.captions[19], cp1252("Stückza"));
  EXPECT_EQ(s.captions[9], "&Stammkunde");
  EXPECT_EQ(s.captions[8], "/srv/firma/LOGO.BMP");
  EXPECT_TRUE(s.countryField);
  EXPECT_TRUE(desktop.shown.empty()); // no customer file: no question
}

// One customer with everything blank except number and postal code; the bytes of this record serve
// as the whole customer file.
Record customerWithPostalCode(const char* postalCode) {
  Record record(layout::customer);
  record.fillWithBlanks();
  record.setText("NUMMER", "1");
  record.setText("PLZ", postalCode);
  return record;
}

TEST_F(SettingsDialogs, InputFormsSwitchChangeAsksMessage59AndConvertsOnJa) {
  writeFile(dir / "Kunden.ARD", customerWithPostalCode("A-1010").bytes());
  // Reads the file anew on each call, because the conversion changes the file and not a record
  // held by the test.
  auto customer = [&] {
    Record record(layout::customer);
    record.bytes() = readFile(dir / "Kunden.ARD");
    return record;
  };

  InputFormsEditor on(app.settingsServices());
  on.setCountryField(true);
  desktop.answers = {kJa};
  ASSERT_TRUE(on.takeOver());
  EXPECT_EQ(desktop.shown.at(0).text, messageText(59));
  // Turning the switch on splits "A-1010" at the hyphen into country "A" and postal code "1010".
  // Turning it off further down joins the two to "A-1010" again, so nothing is lost on the way.
  EXPECT_EQ(customer().text("LAND"), "A");
  EXPECT_EQ(customer().text("PLZ"), "1010");
  EXPECT_TRUE(stored().countryField);

  // Unchanged switch: no question, no conversion.
  desktop.shown.clear();
  InputFormsEditor same(app.settingsServices());
  ASSERT_TRUE(same.takeOver());
  EXPECT_TRUE(desktop.shown.empty());
  EXPECT_EQ(customer().text("PLZ"), "1010");

  InputFormsEditor off(app.settingsServices());
  off.setCountryField(false);
  desktop.answers = {kJa};
  ASSERT_TRUE(off.takeOver());
  EXPECT_EQ(customer().text("PLZ"), "A-1010");
  EXPECT_FALSE(stored().countryField);
}

TEST_F(SettingsDialogs, InputFormsSwitchNeinStoresTheSwitchWithoutConverting) {
  writeFile(dir / "Kunden.ARD", customerWithPostalCode("A-1010").bytes());
  const std::string before = readFile(dir / "Kunden.ARD");
  InputFormsEditor editor(app.settingsServices());
  editor.setCountryField(true);
  // Nein refuses only the conversion, not the dialog: takeOver still succeeds and stores the new
  // switch.
  desktop.answers = {kNein};
  ASSERT_TRUE(editor.takeOver());
  EXPECT_EQ(readFile(dir / "Kunden.ARD"), before);
  EXPECT_TRUE(stored().countryField);
}

TEST_F(SettingsDialogs, InputFormsLockElsewhereKeepsTheDialogOpenAndStoresNothing) {
  writeFile(dir / "Kunden.ARD", customerWithPostalCode("A-1010").bytes());
  ScriptedDesktop other;
  // Stands for another user in the same directory, with a desktop of its own so that its messages
  // stay out of desktop.shown. The lock is held while takeOver runs.
  SingleUserLock elsewhere(dir.text(), other);
  ASSERT_TRUE(elsewhere.acquire());
  const std::string before = configuration();

  InputFormsEditor editor(app.settingsServices());
  editor.setCountryField(true);
  editor.setText("caption.0", "Telefon");
  EXPECT_FALSE(editor.takeOver());
  // Message 62 is the first one shown, so the lock is tried before the question about converting
  // is put. The refusal also holds back the caption typed above, in memory as well as in the file.
  EXPECT_EQ(desktop.shown.at(0).text, messageText(62));
  EXPECT_FALSE(app.settings().countryField);
  EXPECT_EQ(app.settings().captions[0], cp1252("telefonische Bestellun&g"));
  EXPECT_EQ(configuration(), before);
}

TEST_F(SettingsDialogs, InputFormsFailedConversionKeepsTheOldSwitch) {
  std::filesystem::remove(dir / "Kunden.ARD");
  // A directory under the name of the customer file cannot be read as a file, which makes the
  // conversion fail. remove does no harm when there is no such file yet.
  std::filesystem::create_directory(dir / "Kunden.ARD");
  const std::string before = configuration();
  InputFormsEditor editor(app.settingsServices());
  editor.setCountryField(true);
  EXPECT_THROW(editor.takeOver(), Failure);
  // The old switch must survive in both places. If it changed before the conversion had succeeded,
  // the settings would no longer agree with the way the customer file is laid out.
  EXPECT_FALSE(app.settings().countryField);
  EXPECT_EQ(configuration(), before);
}

TEST(SettingsTexts, AccessKeysAreRemovedAndInputsNamedForMessages) {
  EXPECT_EQ(withoutAccessKey("&per Nachnahme"), "per Nachnahme");
  EXPECT_EQ(withoutAccessKey(" per Barverka&uf  "), "per Barverkauf");
  EXPECT_EQ(withoutAccessKey(cp1252("Stü&ck")), cp1252("Stück"));
  // The message is made in Windows-1252 like the other texts, so it is turned into UTF-8 before it
  // is compared with the literal.
  EXPECT_EQ(utf8FromCp1252(unstorableInputMessage("Name 1")),
            "Im Feld \"Name 1\" steht ein Zeichen, das BILVANO nicht|speichern kann (es ist markiert).| |"
            "Bitte ändern!");
}

} // namespace
} // namespace bilvano

namespace bilvano {
namespace {

// Takes over the fixture unchanged and gives the dunning tests a suite name of their own.
class DunningSettings : public SettingsDialogs {};

// A fraction is dropped whether it is typed with a comma or a point, and a minus sign is ignored:
// "2,5" and "2.5" give 2, "-14" gives 14. Only the dialog is this strict; setSetting takes 7.5 for
// the same fee.
TEST_F(DunningSettings, ValuesAreStoredAsWholeUnitsOfTheirAbsoluteValue) {
  DunningSettingsEditor editor(app.settingsServices());
  EXPECT_EQ(editor.input("dunning.days.1").text, "30");
  EXPECT_EQ(editor.input("dunning.fee.2").text, "5");
  editor.setText("dunning.fee.2", "2,5");
  editor.setText("dunning.fee.3", "2.5");
  editor.setText("dunning.days.1", "-14");
  editor.setText("dunning.days.0", "45");
  ASSERT_TRUE(editor.takeOver());
  const Settings s = stored();
  EXPECT_EQ(s.dunningFees[2], 2);
  EXPECT_EQ(s.dunningFees[3], 2);
  EXPECT_EQ(s.dunningDays[1], 14);
  EXPECT_EQ(s.dunningDays[0], 45);
  EXPECT_EQ(s.dunningDays[2], 30);
}

TEST_F(DunningSettings, DayCountsAbove32767AreRefusedAndNothingIsStored) {
  DunningSettingsEditor editor(app.settingsServices());
  editor.setText("dunning.fee.1", "3");
  editor.setText("dunning.days.4", "32768");
  EXPECT_FALSE(editor.takeOver());
  // The refused input is reported by its index, and the message names it by its caption.
  EXPECT_EQ(editor.refusedInput(), editor.indexOf("dunning.days.4"));
  ASSERT_EQ(desktop.shownUtf8().size(), 1u);
  EXPECT_EQ(desktop.shownUtf8()[0], "Höchstens 32767 Tage sind möglich:|4. Mahnung nach Tagen drucken");
  // One refused value holds back the whole dialog: the valid fee of 3 typed before it is not
  // stored either. After the correction the same editor takes over, and 32767 itself is still
  // allowed.
  EXPECT_EQ(stored().dunningFees[1], 0);
  editor.setText("dunning.days.4", "32767");
  EXPECT_TRUE(editor.takeOver());
  EXPECT_EQ(stored().dunningDays[4], 32767);
}

TEST_F(DunningSettings, SaeubernReadsTheFileAgainOnJa) {
  DunningSettingsEditor editor(app.settingsServices());
  editor.setText("dunning.days.2", "99");
  desktop.answers = {kNein};
  EXPECT_FALSE(editor.clear());
  EXPECT_EQ(editor.input("dunning.days.2").text, "99");
  // Ja drops the typed 99 and shows the 30 days that the file holds, without any takeOver.
  desktop.answers = {kJa};
  EXPECT_TRUE(editor.clear());
  EXPECT_EQ(editor.input("dunning.days.2").text, "30");
}

} // namespace
} // namespace bilvano
