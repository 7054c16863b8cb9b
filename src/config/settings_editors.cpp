/*
 * Carries the logic of the settings dialogs, apart from their windows. An editor copies settings
 * into text inputs, the user's typing changes those inputs, and takeOver moves them back into the
 * settings and writes the configuration file. The base class keeps the inputs and their groups and
 * offers the shared steps: lookup by key, naming an input in a message, saving and rereading.
 * Where takeOver can refuse, it returns false before it has stored anything in the settings.
 * Clearing asks first; some editors then empty their inputs, others go back to the values in the
 * file.
 */
#include "config/settings_editors.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "config/configuration_file.h"
#include "config/country_conversion.h"
#include "store/field_codec.h"
#include "store/record_layout.h"

namespace bilvano {

// ---------------------------------------------------------------------------------------
// What every settings dialog shares.

SettingsEditor::SettingsEditor(SettingsServices services, SettingsButtonRow buttonRow,
                               std::string_view titleUtf8, std::string_view helpKeywordUtf8)
    : services_(std::move(services)), buttonRow_(buttonRow), title_(cp1252(titleUtf8)),
      helpKeyword_(cp1252(helpKeywordUtf8)) {}

SettingsEditor::~SettingsEditor() = default;

Settings& SettingsEditor::settings() { return services_.settings; }

// An unknown key throws instead of returning a position, so a mistyped key cannot lead to a wrong
// input.
std::size_t SettingsEditor::indexOf(std::string_view key) const {
  for (std::size_t i = 0; i < inputs_.size(); ++i)
    if (inputs_[i].key == key) return i;
  throw std::out_of_range("no settings input " + std::string(key));
}

const SettingsInput& SettingsEditor::input(std::string_view key) const { return inputs_[indexOf(key)]; }

// Finds the name a message uses for an input. Its own caption comes first, without access key and
// closing colon: "Umsatzsteuersatz 0:" gives "Umsatzsteuersatz 0". Without a caption the group
// names it, with the row counted from 1: the third input of "Bestelltexte" is "Bestelltexte, 3.
// Zeile", while the single one of "Firmenlogo" needs no row. The key is the last resort.
std::string SettingsEditor::inputName(std::size_t index) const {
  const SettingsInput& in = inputs_.at(index);
  if (!trim(in.caption).empty()) {
    std::string name = withoutAccessKey(in.caption);
    if (!name.empty() && name.back() == ':') name.pop_back();
    return name;
  }
  for (const auto& group : groups_)
    if (index >= group.first && index < group.first + group.count)
      return group.count == 1 ? withoutAccessKey(group.caption)
                              : withoutAccessKey(group.caption) + ", " +
                                    std::to_string(index - group.first + 1) + ". Zeile";
  return in.key;
}

// Cuts the text to the width of the input, counted in bytes, which in Windows-1252 are characters.
// The shown text stays as it was, and an index beyond the inputs throws.
void SettingsEditor::setText(std::size_t index, std::string_view text) {
  SettingsInput& in = inputs_.at(index);
  // A setting is one line of the configuration file: nothing may break it.
  std::string value(text.substr(0, in.width));
  // Each of these characters becomes one blank, so the length found by the cut stays the same.
  std::replace_if(value.begin(), value.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; },
                  ' ');
  in.text = std::move(value);
}

// Reads the file into the settings again, so changes not yet written are dropped.
void SettingsEditor::cancel() { readConfigurationAgain(); }

// The text is stored twice, as current and as shown, so a new input starts out unchanged. It is
// not cut to the width: a longer stored value stays whole until someone types.
void SettingsEditor::addInput(std::string key, std::string_view captionUtf8, std::size_t width,
                              std::string text) {
  inputs_.push_back({std::move(key), cp1252(captionUtf8), width, text, text});
}

// Unlike addInput this takes a caption already in Windows-1252. The range counts positions in
// inputs_ and may be given before those inputs exist.
void SettingsEditor::addGroup(std::string caption, std::size_t first, std::size_t count) {
  groups_.push_back({std::move(caption), first, count});
}

// Makes the present texts the ones that later changes are measured against; called after loading
// or saving.
void SettingsEditor::markShown() {
  for (auto& in : inputs_) in.shown = in.text;
}

void SettingsEditor::writeConfiguration() { services_.configurationFile.write(settings()); }

void SettingsEditor::readConfigurationAgain() {
  services_.configurationFile.read(settings(), services_.clock.today(), services_.desktop);
}

// Any answer but 1 counts as a no, and the callers then leave everything as it is.
bool SettingsEditor::confirmClearing() {
  return showMessage(services_.desktop, 17, ButtonSet::YesNo) == 1;
}

// ---------------------------------------------------------------------------------------
// "Firmeneingabe"

namespace {

struct CompanyInput {
  const char* field;
  const char* captionUtf8;
};

// The input order of the company form.
constexpr CompanyInput kCompanyInputs[] = {
    {"NAME1", "Name 1"},       {"NAME2", "Name 2"},         {"STRASSE", "Straße"},
    {"ORT", "Plz+Ort"},        {"EGID", "EG-ID"},           {"TELEFON", "Telefon"},
    {"TELEFAX", "Telefax"},    {"BTX", "BTX"},              {"TELEX", "Telex"},
    {"BANK1", "Bank"},         {"BANKLEITZAHL1", "BLZ"},    {"KONTONUMMER1", "Kontonummer"},
    {"BANK2", "Bank"},         {"BANKLEITZAHL2", "BLZ"},    {"KONTONUMMER2", "Kontonummer"},
};

// Looks up what follows the first dot, so "company.NAME1" finds NAME1. A key without a dot is
// taken whole, because npos + 1 is 0.
const FieldSpec& companyField(std::string_view key) {
  const FieldSpec* spec = findField(layout::company, key.substr(key.find('.') + 1));
  if (!spec) throw std::logic_error("no company field " + std::string(key));
  return *spec;
}

// Both the filling of the inputs and the comparison in takeOver use this form, so trailing blanks
// in the record do not count as a change.
std::string companyText(const std::string& record, const FieldSpec& spec) {
  return std::string(trimRight(getText(record, spec.offset, spec.width)));
}

} // namespace

CompanyEditor::CompanyEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::ClearTakeOverCancel, "Firmeneingabe", "Firma"),
      record_(services.settings.company) {
  // The field offsets count on the full record length: a shorter record is filled up with NULs, a
  // longer one is cut.
  record_.resize(kCompanyRecordLength, '\0');
  for (const auto& in : kCompanyInputs) {
    const FieldSpec& spec = *findField(layout::company, in.field);
    // Input stops one short of the field, so every stored value ends with its NUL.
    addInput(std::string("company.") + in.field, in.captionUtf8, spec.width - 1, companyText(record_, spec));
  }
}

// Writes back the fields whose text differs from the record. Untouched fields keep their exact
// bytes, padding included, and so do parts of the record that have no input.
bool CompanyEditor::takeOver() {
  for (const auto& in : inputs_) {
    const FieldSpec& spec = companyField(in.key);
    if (in.text != companyText(record_, spec)) putText(record_, spec.offset, spec.width, in.text);
  }
  settings().company = record_;
  writeConfiguration();
  markShown();
  return true;
}

// Blanks the editor's own copy of the record, including parts without an input. The settings keep
// the old company until takeOver.
bool CompanyEditor::clear() {
  if (!confirmClearing()) return false;
  record_.assign(kCompanyRecordLength, ' ');
  for (auto& in : inputs_) in.text.clear();
  return true;
}

// ---------------------------------------------------------------------------------------
// "Direktfakturierungseinstellungen"

namespace {
// The same limit as the unit inputs of the article form, captions 16 … 23.
constexpr std::size_t kDirectUnitLength = 7;
}

DirectInvoicingEditor::DirectInvoicingEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::OkHelpCancel, "Direktfakturierungseinstellungen",
                     "Direktfakturierung") {
  const Settings& s = services.settings;
  // As the article form takes an article number (12) and a VAT class (one digit, room
  // for a sign); the unit may be typed longer, it is cut when taken over.
  addInput("direct.article", "Artikelnummer", 12, s.directArticle);
  addInput("direct.vatclass", "Umsatzsteuersatz (0-2)", 2, s.directVatClass);
  addInput("direct.unit", "Artikeleinheit", 20, s.directUnit);
}

// The VAT class is tested before the first assignment, so after a refusal all three settings still
// have their old values.
bool DirectInvoicingEditor::takeOver() {
  const double vatClass = numericValue(input("direct.vatclass").text);
  if (vatClass < 0 || vatClass > 2) {
    showMessage(services_.desktop, 56, ButtonSet::Abort);
    return false;
  }
  Settings& s = settings();
  s.directArticle = input("direct.article").text;
  s.directVatClass = input("direct.vatclass").text;
  // Trimming comes before the cut, so leading blanks do not use up the seven characters: "
  // Packungen" is stored as "Packung".
  std::string unit(trim(input("direct.unit").text));
  if (unit.size() > kDirectUnitLength) unit.resize(kDirectUnitLength);
  s.directUnit = std::move(unit);
  writeConfiguration();
  return true;
}

// ---------------------------------------------------------------------------------------
// "Währung eingeben"

CurrencyEditor::CurrencyEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::OkHelpCancel, "Währung eingeben", "Währung") {
  addInput("forms.0", "Währungsabkürzung", 5, services.settings.forms[slot::Currency]);
}

bool CurrencyEditor::takeOver() {
  settings().forms[slot::Currency] = inputs_[0].text;
  writeConfiguration();
  return true;
}

// ---------------------------------------------------------------------------------------
// "Umsatzsteuereingabe"

VatEditor::VatEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::ClearTakeOverCancel, "Umsatzsteuereingabe",
                     "Umsatzsteuer") {
  // The inputs are created empty because load fills them, here and again after clear.
  for (std::size_t c = 0; c < kShownClasses; ++c)
    addInput("vat." + std::to_string(c), "Umsatzsteuersatz " + std::to_string(c) + ":", 4, {});
  load();
}

// Any byte other than 0 counts as exclusive. Shared by the constructor and clear, so it also sets
// the new baseline for changes.
void VatEditor::load() {
  const Settings& s = settings();
  exclusive_ = s.bytes[settingsbyte::VatPriceMode] != 0;
  for (std::size_t c = 0; c < kShownClasses; ++c) inputs_[c].text = std::string(trimRight(s.vatRates[c]));
  markShown();
}

// Writes the price mode as exactly 0 or 1. Classes that have no input keep their rates.
bool VatEditor::takeOver() {
  Settings& s = settings();
  s.bytes[settingsbyte::VatPriceMode] = exclusive_ ? 1 : 0;
  for (std::size_t c = 0; c < kShownClasses; ++c) s.vatRates[c] = inputs_[c].text;
  writeConfiguration();
  markShown();
  return true;
}

// Does not empty the inputs: the file is read again and its rates and price mode replace what was
// typed.
bool VatEditor::clear() {
  if (!confirmClearing()) return false;
  readConfigurationAgain();
  load();
  return true;
}

// ---------------------------------------------------------------------------------------
// "Mahnungseinstellungen"

namespace {

// The day table in the order the window shows it: levels 1 to 5, then the lawyer's letter.
constexpr std::size_t kDayOrder[] = {1, 2, 3, 4, 5, 0};

// A typed value as the table stores it: the whole part of its absolute value.
double wholeUnits(std::string_view typed) { return std::floor(std::fabs(typedValue(trim(typed)))); }

// A caption with room for its input ("1. Mahnung nach        Tagen drucken") as a message
// names it: every run of blanks one blank.
std::string withSingleBlanks(std::string_view caption) {
  // A blank is added only when the text does not already end in one. The test for an empty text
  // keeps back() from being called on an empty string.
  std::string text;
  for (char c : trim(caption))
    if (c != ' ' || text.empty() || text.back() != ' ') text += c;
  return text;
}

} // namespace

DunningSettingsEditor::DunningSettingsEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::ClearTakeOverCancel, "Mahnungseinstellungen",
                     "Mahnweseneinstellungen") {
  // Input positions differ from levels: the lawyer's letter is level 0 but sits sixth, after
  // levels 1 to 5. The other methods therefore find their inputs by key.
  for (std::size_t level : kDayOrder)
    addInput("dunning.days." + std::to_string(level),
             level == 0 ? "Anwaltsbrief nach      Tagen drucken"
                        : std::to_string(level) + ". Mahnung nach        Tagen drucken",
             5, {});
  // Fee 0 gets no input, and takeOver leaves its stored value alone.
  for (std::size_t level = 1; level < kDunningLevels; ++level)
    addInput("dunning.fee." + std::to_string(level), std::to_string(level) + ". Mahngebühr         ", 9, {});
  load();
}

// Fees are shown without a fraction, in the same whole units in which takeOver stores them.
void DunningSettingsEditor::load() {
  const Settings& s = settings();
  for (std::size_t level : kDayOrder)
    inputs_[indexOf("dunning.days." + std::to_string(level))].text = std::to_string(s.dunningDays[level]);
  for (std::size_t level = 1; level < kDunningLevels; ++level)
    inputs_[indexOf("dunning.fee." + std::to_string(level))].text =
        std::to_string(static_cast<long long>(s.dunningFees[level]));
  markShown();
}

// Runs in two passes: all day values are checked first and stored only when none is too large, so
// the day table is never half updated. refused_ holds the position of the input that failed and is
// reset first, so it does not keep an earlier refusal.
bool DunningSettingsEditor::takeOver() {
  refused_.reset();
  for (std::size_t level : kDayOrder) {
    const std::size_t i = indexOf("dunning.days." + std::to_string(level));
    // wholeUnits has already removed sign and fraction, so -30.5 counts as 30 and the upper limit
    // is the one test needed.
    if (wholeUnits(inputs_[i].text) > kMostDays) {
      refused_ = i;
      services_.desktop.showMessage(cp1252("Höchstens 32767 Tage sind möglich:|") + withSingleBlanks(inputName(i)),
                                    MessageIcon::Exclamation, ButtonSet::Ok);
      return false;
    }
  }
  Settings& s = settings();
  for (std::size_t level : kDayOrder)
    s.dunningDays[level] =
        static_cast<std::int32_t>(wholeUnits(inputs_[indexOf("dunning.days." + std::to_string(level))].text));
  for (std::size_t level = 1; level < kDunningLevels; ++level)
    s.dunningFees[level] = wholeUnits(inputs_[indexOf("dunning.fee." + std::to_string(level))].text);
  writeConfiguration();
  // Shows the values as stored, not as typed: -30 comes back as 30.
  load();
  return true;
}

// Returns to the values in the file, as the VAT editor does; it sets neither zeros nor defaults.
bool DunningSettingsEditor::clear() {
  if (!confirmClearing()) return false;
  readConfigurationAgain();
  load();
  return true;
}

// ---------------------------------------------------------------------------------------
// "allgemeine Einstellung"

namespace {

// Decimals beyond what a double holds would only print noise.
constexpr std::int32_t kMostDecimals = 15;

// Ties a key and a caption to the member of Settings they stand for. The constructor and takeOver
// walk the same table, so a number is shown from and stored to the same member.
struct NextNumber {
  const char* key;
  const char* captionUtf8;
  double Settings::*value;
};

// In the order the dialog shows them: purchase orders before subscriptions.
constexpr NextNumber kNextNumbers[] = {
    {"next.customer", "nächste Kundennummer:", &Settings::nextCustomer},
    {"next.article", "nächste Artikelnummer:", &Settings::nextArticle},
    {"next.stock", "nächste Lagernummer:", &Settings::nextStock},
    {"next.order", "nächste Auftragnummer:", &Settings::nextOrder},
    {"next.purchase", "nächste Bestellnummer:", &Settings::nextPurchase},
    {"next.subscription", "nächste Abonummer:", &Settings::nextSubscription},
};

// The position is the bit number, so the order must follow the start-up constants 1, 2 and 4.
constexpr const char* kStartupCaptions[] = {"bei Systemstart bestellen", "bei Systemstart mahnen",
                                            "Altkundenvergleich"};

// The number read from a text, cut to lo..hi, its fraction dropped.
std::int32_t wholeNumberIn(std::string_view text, std::int32_t lo, std::int32_t hi) {
  // The limits are applied before the cast, which therefore always fits: with 0..255, 300 becomes
  // 255, -4 becomes 0 and 2.7 becomes 2.
  const double value = std::clamp(numericValue(text), double(lo), double(hi));
  return static_cast<std::int32_t>(std::floor(value));
}

} // namespace

GeneralSettingsEditor::GeneralSettingsEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::ClearTakeOverCancel, "allgemeine Einstellung",
                     "Allgemein") {
  const Settings& s = services.settings;
  // Splits the switches into one bool per bit: 5 sets the first and the third, ordering at start
  // and the comparison of old customers.
  for (std::size_t bit = 0; bit < kStartupSwitches; ++bit)
    startup_[bit] = (s.startupSwitches & (1 << bit)) != 0;
  addInput("byte.5", "Druckerrand oben:", 2, std::to_string(s.bytes[settingsbyte::TopMargin]));
  addInput("byte.6", "Druckerrand links:", 2, std::to_string(s.bytes[settingsbyte::LeftMargin]));
  addInput("decimals", "Nachkommastellen:", 2, std::to_string(s.decimals));
  // A number with more than 12 digits before the point appears in exponent form: 1234567890123 as
  // "1.234567890123E+012", which is longer than the input's 12 characters.
  for (const auto& next : kNextNumbers)
    addInput(next.key, next.captionUtf8, 12, formatConfigDecimal(s.*next.value));
}

// The caption is UTF-8, unlike those of the inputs, which are already converted. The bit must be
// 0, 1 or 2.
std::string_view GeneralSettingsEditor::startupSwitchCaptionUtf8(std::size_t bit) {
  return kStartupCaptions[bit];
}

bool GeneralSettingsEditor::takeOver() {
  Settings& s = settings();
  // Clears the bits this dialog shows and keeps the higher ones. With three switches a stored 13
  // becomes 8, and ticking just the second then gives 10.
  std::int32_t switches = s.startupSwitches & ~std::int32_t{(1 << kStartupSwitches) - 1};
  for (std::size_t bit = 0; bit < kStartupSwitches; ++bit)
    if (startup_[bit]) switches |= 1 << bit;
  s.startupSwitches = switches;

  // A value the user left alone is kept exactly as it was, not as it reads back.
  if (input("byte.5").changed())
    s.bytes[settingsbyte::TopMargin] = static_cast<std::uint8_t>(wholeNumberIn(input("byte.5").text, 0, 255));
  if (input("byte.6").changed())
    s.bytes[settingsbyte::LeftMargin] = static_cast<std::uint8_t>(wholeNumberIn(input("byte.6").text, 0, 255));
  // Decimals are limited to 0..15 without a message; 20 is stored as 15.
  if (input("decimals").changed()) s.decimals = wholeNumberIn(input("decimals").text, 0, kMostDecimals);
  for (const auto& next : kNextNumbers)
    if (input(next.key).changed()) s.*next.value = numericValue(input(next.key).text);
  writeConfiguration();
  markShown();
  return true;
}

// Resets the two margins and the first two switches. The third switch, the decimals and the next
// numbers stay, and nothing reaches the settings before takeOver.
bool GeneralSettingsEditor::clear() {
  if (!confirmClearing()) return false;
  inputs_[indexOf("byte.5")].text = "0";
  inputs_[indexOf("byte.6")].text = "0";
  startup_[0] = false;
  startup_[1] = false;
  return true;
}

// ---------------------------------------------------------------------------------------
// "Bemerkungseingabe"

RemarksEditor::RemarksEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::ClearTakeOverCancel, "Bemerkungseingabe",
                     "Bemerkungen") {
  const Settings& s = services.settings;
  for (std::size_t kind = 0; kind < 3; ++kind) {
    // The captions 4, 5 and 6 name the three delivery kinds. The group is added before its inputs,
    // so the present size of inputs_ is the position of its first one.
    addGroup(cp1252("Versandart: ") + withoutAccessKey(s.captions[4 + kind]), inputs_.size(),
             kRemarksPerKind);
    for (std::size_t line = 0; line < kRemarksPerKind; ++line) {
      // The slots of one kind lie side by side, followed by those of the next kind, with no gap
      // between them.
      const std::size_t slotNumber = kFirstSlot + kind * kRemarksPerKind + line;
      addInput("forms." + std::to_string(slotNumber), std::to_string(line + 1) + ".Bemerkung", 55,
               s.forms[slotNumber]);
    }
  }
}

bool RemarksEditor::takeOver() {
  // Relies on the constructor adding the inputs in slot order without a gap, so that input i
  // belongs to slot kFirstSlot + i.
  for (std::size_t i = 0; i < inputs_.size(); ++i) settings().forms[kFirstSlot + i] = inputs_[i].text;
  writeConfiguration();
  markShown();
  return true;
}

// Empties the inputs alone; the remarks in the settings last until takeOver.
bool RemarksEditor::clear() {
  if (!confirmClearing()) return false;
  for (auto& in : inputs_) in.text.clear();
  return true;
}

// ---------------------------------------------------------------------------------------
// "Einstellungen - Eingabeformulare"

namespace {

// first and count are caption numbers and at the same time positions in inputs_; width is the
// longest text an input of the group takes.
struct CaptionGroup {
  const char* captionUtf8;
  std::size_t first;
  std::size_t count;
  std::size_t width;
};

// A caption is stored without its "&" into a field of the form that uses it, so its input
// takes as many characters as that form's input: order and delivery kinds 28, customer
// identifiers 12, units 7. The logo is a path.
constexpr CaptionGroup kCaptionGroups[] = {
    {"Bestelltexte", 0, 4, 28},
    {"Liefertexte", 4, 4, 28},
    {"Firmenlogo", 8, 1, 255},
    {"Adressenformular", 9, 3, 12},
    {"Adressen-Spezialformular", 12, 3, 20},
    {"Auftragsformular", 15, 1, 20},
    {"Artikelfomular", 16, 8, 7},
};

} // namespace

InputFormsEditor::InputFormsEditor(SettingsServices services)
    : SettingsEditor(services, SettingsButtonRow::OkHelpCancel, "Einstellungen - Eingabeformulare",
                     "Eingabeformulare") {
  const Settings& s = services.settings;
  countryField_ = s.countryField;
  // The groups follow one another without a gap from caption 0 to 23, which makes the position of
  // an input equal to its caption number. takeOver depends on that, so a new group must keep the
  // sequence.
  for (const auto& group : kCaptionGroups) {
    addGroup(cp1252(group.captionUtf8), group.first, group.count);
    for (std::size_t c = group.first; c < group.first + group.count; ++c)
      addInput("caption." + std::to_string(c), "", group.width, s.captions[c]);
  }
}

// A path longer than the input is refused here, because setText would cut it and the rest would
// name a different file. One of exactly 255 characters is accepted.
bool InputFormsEditor::setLogoFile(std::string_view path) {
  if (path.size() > inputs_[logoInput()].width) return false;
  setText(logoInput(), path);
  return true;
}

std::string unstorableLogoPathMessage() {
  return cp1252("Der Name der gewählten Datei enthält ein Zeichen,|das BILVANO nicht speichern kann.| |"
                "Bitte benennen Sie die Datei um oder|wählen Sie eine andere.");
}

std::string logoPathTooLongMessage(std::size_t width) {
  return cp1252("Der Pfad der gewählten Datei ist länger als|") + std::to_string(width) +
         cp1252(" Zeichen.| |Bitte wählen Sie eine Datei mit kürzerem Pfad.");
}

bool InputFormsEditor::takeOver() {
  Settings& s = settings();
  // The conversion runs only when the country switch differs from the stored one, and before any
  // setting is assigned. If it reports a lock, the switch and all captions in the settings stay as
  // they were.
  if (countryField_ != s.countryField) {
    const CountryFieldConversion conversion = convertForCountryField(services_.desktop, services_.lock, services_.programDirectory,
                                                                     countryField_, false);
    if (conversion.locked) return false;
  }
  s.countryField = countryField_;
  // Input c holds caption c, the logo path at 8 included.
  for (std::size_t c = 0; c < kFormCaptions; ++c) s.captions[c] = inputs_[c].text;
  writeConfiguration();
  markShown();
  return true;
}

} // namespace bilvano
