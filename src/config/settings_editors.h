#pragma once
// What the settings dialogs of the "&Einstellungen" menu show, accept and do, without
// windows. Each dialog edits a working copy of its values; taking them over stores them in
// the settings and writes the configuration file at once, "&Abbruch" reads the file again.
// The windows in config/ui only show an editor and hand it what was typed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/captions.h"
#include "config/settings.h"
#include "config/settings_services.h"

namespace bilvano {

// One text input of a settings dialog. Texts are Windows-1252.
struct SettingsInput {
  std::string key;     // the setting's key ("company.NAME1", "vat.0"); also names the input
  std::string caption; // the label beside it; empty where its group's heading says enough
  std::size_t width;   // the characters it takes
  std::string text;    // what it shows now
  std::string shown;   // what it showed when the dialog opened or was last refreshed

  bool changed() const { return text != shown; }
};

// A heading over consecutive inputs.
struct SettingsGroup {
  std::string caption; // Windows-1252
  std::size_t first;   // index of its first input
  std::size_t count;
};

enum class SettingsButtonRow {
  ClearTakeOverCancel, // " &Säubern ", " Ü&bernehmen ", " &Abbruch " and a small "?"
  OkHelpCancel,        // "&OK", "&Hilfe", "&Abbruch"
};

class SettingsEditor {
public:
  virtual ~SettingsEditor();
  SettingsEditor(const SettingsEditor&) = delete;
  SettingsEditor& operator=(const SettingsEditor&) = delete;

  const std::string& title() const { return title_; }             // Windows-1252
  const std::string& helpKeyword() const { return helpKeyword_; } // Windows-1252
  SettingsButtonRow buttonRow() const { return buttonRow_; }

  const std::vector<SettingsInput>& inputs() const { return inputs_; }
  const std::vector<SettingsGroup>& groups() const { return groups_; }
  // The input of that key; throws std::out_of_range for an unknown key.
  const SettingsInput& input(std::string_view key) const;
  std::size_t indexOf(std::string_view key) const;
  // How a message names an input: its caption, or its group's heading and its line there.
  std::string inputName(std::size_t index) const;

  // What the user typed (Windows-1252): line breaks and tabs become blanks, and the text
  // is cut to the input's width.
  void setText(std::size_t index, std::string_view text);
  void setText(std::string_view key, std::string_view text) { setText(indexOf(key), text); }

  // " Ü&bernehmen " / "&OK": stores the values and writes the configuration file. False
  // when the dialog stays open (a value was refused, or the lock was not available).
  // Throws Failure when writing fails.
  virtual bool takeOver() = 0;

  // " &Säubern ": asks message 17; on "Ja" clears or resets the values as the dialog
  // does. Returns true when the values changed (the window shows them again). Dialogs
  // without " &Säubern " do nothing.
  virtual bool clear() { return false; }

  // "&Abbruch", Esc and the close box: the configuration file is read again, so every
  // change not yet written is undone, also changes made elsewhere. Throws Failure.
  void cancel();

protected:
  SettingsEditor(SettingsServices services, SettingsButtonRow buttonRow, std::string_view titleUtf8,
                 std::string_view helpKeywordUtf8);

  Settings& settings();
  void addInput(std::string key, std::string_view captionUtf8, std::size_t width, std::string text);
  void addGroup(std::string caption, std::size_t first, std::size_t count);
  // What every input shows now counts as shown.
  void markShown();
  void writeConfiguration();
  void readConfigurationAgain();
  // Message 17 with "Ja"/"Nein"; true on "Ja".
  bool confirmClearing();

  SettingsServices services_;
  std::vector<SettingsInput> inputs_;
  std::vector<SettingsGroup> groups_;

private:
  SettingsButtonRow buttonRow_;
  std::string title_;
  std::string helpKeyword_;
};

// "Firmeneingabe": the company record, field by field in the input order.
class CompanyEditor : public SettingsEditor {
public:
  explicit CompanyEditor(SettingsServices services);
  // Writes only the fields whose text changed, so an untouched record keeps its bytes.
  bool takeOver() override;
  // On "Ja": the company record becomes 458 blanks, every field empty.
  bool clear() override;

private:
  std::string record_; // the record as it will be stored
};

// "Direktfakturierungseinstellungen": article number, VAT class, unit.
class DirectInvoicingEditor : public SettingsEditor {
public:
  explicit DirectInvoicingEditor(SettingsServices services);
  // Refuses a VAT class whose number is below 0 or above 2 with message 56. Stores the
  // number and the class as typed, the unit trimmed and cut to 7 characters.
  bool takeOver() override;
};

// "Währung eingeben": the currency abbreviation (forms-table slot 0).
class CurrencyEditor : public SettingsEditor {
public:
  explicit CurrencyEditor(SettingsServices services);
  bool takeOver() override;
};

// "Umsatzsteuereingabe": the VAT price mode and the rates of VAT classes 0 to 4.
class VatEditor : public SettingsEditor {
public:
  static constexpr std::size_t kShownClasses = 5;

  explicit VatEditor(SettingsServices services);
  // Settings byte 3: 0 "inklusive Umsatzsteuer", anything else "zuzüglich Umsatzsteuer".
  bool exclusive() const { return exclusive_; }
  void setExclusive(bool exclusive) { exclusive_ = exclusive; }
  bool takeOver() override;
  // On "Ja": the configuration file is read again and the dialog shows what it holds.
  bool clear() override;

private:
  void load();
  bool exclusive_ = false;
};

// "allgemeine Einstellung": start-up switches, printer margins, decimals, next numbers.
class GeneralSettingsEditor : public SettingsEditor {
public:
  static constexpr std::size_t kStartupSwitches = 3;

  explicit GeneralSettingsEditor(SettingsServices services);
  // Bits 0, 1, 2: "bei Systemstart bestellen", "bei Systemstart mahnen", "Altkundenvergleich".
  bool startupSwitch(std::size_t bit) const { return startup_.at(bit); }
  void setStartupSwitch(std::size_t bit, bool on) { startup_.at(bit) = on; }
  static std::string_view startupSwitchCaptionUtf8(std::size_t bit);
  bool takeOver() override;
  // On "Ja": both margins 0, the two start-up switches for ordering and dunning off.
  bool clear() override;

private:
  std::array<bool, kStartupSwitches> startup_{};
};

// "Mahnungseinstellungen": the days before each dunning level and the lawyer's letter,
// and the fees of levels 1 to 5, in that order (keys "dunning.days.1" ... "dunning.days.5",
// "dunning.days.0", "dunning.fee.1" ... "dunning.fee.5").
class DunningSettingsEditor : public SettingsEditor {
public:
  // The most days a level waits: the day table holds 16-bit numbers.
  static constexpr double kMostDays = 32767;

  explicit DunningSettingsEditor(SettingsServices services);
  // Each value is stored as the whole part of its absolute value (a decimal comma or point
  // both read), so fees are whole currency units. A day count above 32767 is refused with
  // a message naming its input; nothing is stored then.
  bool takeOver() override;
  // On "Ja": the configuration file is read again and the dialog shows what it holds.
  bool clear() override;
  // The input a refused value stands in (for the window to put the cursor there).
  std::optional<std::size_t> refusedInput() const { return refused_; }

private:
  void load();
  std::optional<std::size_t> refused_;
};

// "Bemerkungseingabe": four remarks for each of the delivery kinds 4, 5 and 6.
class RemarksEditor : public SettingsEditor {
public:
  static constexpr std::size_t kFirstSlot = 25;
  static constexpr std::size_t kRemarksPerKind = 4;

  explicit RemarksEditor(SettingsServices services);
  bool takeOver() override;
  // On "Ja": all twelve remarks empty.
  bool clear() override;
};

// "Einstellungen - Eingabeformulare": the 24 input-form captions, the company logo and the
// country-field switch, whose change converts the customer file.
class InputFormsEditor : public SettingsEditor {
public:
  explicit InputFormsEditor(SettingsServices services);

  bool countryField() const { return countryField_; }
  void setCountryField(bool on) { countryField_ = on; }
  // The file chosen with "Firmenlogo" (Windows-1252 path) becomes caption 8. False when
  // the path is longer than the input takes (then nothing changes).
  bool setLogoFile(std::string_view path);
  std::size_t logoInput() const { return caption::CompanyLogo; }

  // When the switch differs from the stored one and the customer file holds a record:
  // message 59, on "Ja" the conversion (under the single-user lock, busy pointer). Then
  // the switch and the captions are stored and the file written. False when the lock
  // was not available (message 62 shown; nothing stored).
  bool takeOver() override;

private:
  bool countryField_ = false;
};

// Why a file chosen as the company logo is not taken: its path holds a character
// Windows-1252 cannot hold, or it is longer than caption 8 takes.
std::string unstorableLogoPathMessage();
std::string logoPathTooLongMessage(std::size_t width);

} // namespace bilvano
