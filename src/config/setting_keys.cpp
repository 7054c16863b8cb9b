/*
 * Gives each walked setting a text key and reads or changes it through that key. One template
 * walks the settings and calls a visitor method that fits the type of the value. Lister turns what
 * it is handed into pairs of key and text; Setter compares keys and stores its value where they
 * match. Both public functions are one such walk and work on the Settings object in memory, so
 * saving a change is up to the caller.
 */
#include "config/setting_keys.h"

#include <cmath>
#include <limits>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "config/configuration_file.h"
#include "store/record.h"

namespace bilvano {
namespace {

// Walks every setting with its key; the same walk serves listing and setting, so the
// two can never disagree about a key.
template <typename SettingsT, typename Visitor>
void visitSettings(SettingsT& s, Visitor& v) {
  // The number in a key is the index in the array, and the order of the calls is the order of the
  // listing. SettingsT becomes const for the listing and plain for setting, which is why one walk
  // can do both.
  for (std::size_t i = 0; i < s.forms.size(); ++i) v.text("forms." + std::to_string(i), s.forms[i]);
  v.integer("decimals", s.decimals);
  for (std::size_t i = 0; i < s.vatRates.size(); ++i) v.text("vat." + std::to_string(i), s.vatRates[i]);
  for (std::size_t i = 0; i < s.bytes.size(); ++i) v.byte("byte." + std::to_string(i), s.bytes[i]);
  v.text("direct.article", s.directArticle);
  v.text("direct.vatclass", s.directVatClass);
  v.text("direct.unit", s.directUnit);
  v.integer("last.0", s.lastCustomer);
  v.integer("last.1", s.lastArticle);
  v.integer("last.2", s.lastOrder);
  v.decimal("last.3", s.lastLineItem);
  v.decimal("last.4", s.lastPartsListItem);
  v.integer("last2.0", s.lastSupplement);
  v.integer("last2.1", s.lastOrderScan);
  for (std::size_t i = 0; i < s.dunningDays.size(); ++i)
    v.integer("dunning.days." + std::to_string(i), s.dunningDays[i]);
  for (std::size_t i = 0; i < s.dunningFees.size(); ++i)
    v.decimal("dunning.fee." + std::to_string(i), s.dunningFees[i]);
  v.flag("countryfield", s.countryField);
  for (std::size_t i = 0; i < s.captions.size(); ++i) v.text("caption." + std::to_string(i), s.captions[i]);
  v.decimal("next.customer", s.nextCustomer);
  v.decimal("next.article", s.nextArticle);
  v.decimal("next.stock", s.nextStock);
  v.decimal("next.order", s.nextOrder);
  v.decimal("next.subscription", s.nextSubscription);
  v.decimal("next.purchase", s.nextPurchase);
  v.integer("startup", s.startupSwitches);
  v.text("backup.dir", s.backupDirectory);
  v.flag("backup.auto", s.autoBackup);
  for (std::size_t i = 0; i < s.backupIntervals.size(); ++i)
    v.decimal("backup.interval." + std::to_string(i), s.backupIntervals[i]);
  for (std::size_t i = 0; i < s.backupCounts.size(); ++i)
    v.decimal("backup.count." + std::to_string(i), s.backupCounts[i]);
  // The company is one raw record, so its visitor gets the whole record and the field description
  // instead of a single value.
  for (const auto& field : layout::company.fields) v.company(std::string("company.") + field.name, s.company, field);
}

// Collects the entries in the order of the walk; every value passes through add as UTF-8 text.
class Lister {
public:
  std::vector<SettingEntry> entries;
  void text(std::string key, const std::string& value) { add(std::move(key), utf8FromCp1252(value)); }
  void integer(std::string key, std::int32_t value) { add(std::move(key), std::to_string(value)); }
  void byte(std::string key, std::uint8_t value) { add(std::move(key), std::to_string(value)); }
  void decimal(std::string key, double value) { add(std::move(key), formatConfigDecimal(value)); }
  void flag(std::string key, bool value) { add(std::move(key), value ? "1" : "0"); }
  void company(std::string key, const std::string& record, const FieldSpec& field) {
    Record view(layout::company);
    view.bytes() = record;
    text(std::move(key), view.text(field.name));
  }

private:
  void add(std::string key, std::string value) { entries.push_back({std::move(key), std::move(value)}); }
};

// Holds views of key and value, so the caller's strings must outlive the walk. The walk does not
// stop at a match; the methods return at once for other keys.
class Setter {
public:
  Setter(std::string_view key, std::string_view value) : key_(key), value_(value) {}
  // Stays UnknownKey when no key of the walk matches.
  SetResult result = SetResult::UnknownKey;

  void text(const std::string& key, std::string& target) {
    if (key != key_) return;
    if (auto converted = cp1252FromUtf8(value_)) {
      target = *converted;
      result = SetResult::Done;
    } else {
      result = SetResult::BadValue;
    }
  }
  void integer(const std::string& key, std::int32_t& target) {
    if (key != key_) return;
    storeWhole(target, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  }
  void byte(const std::string& key, std::uint8_t& target) {
    if (key == key_) storeWhole(target, 0, 255);
  }
  // Reads into an int first, because storeWhole needs a numeric target; the bool changes only
  // after 0 or 1 was accepted.
  void flag(const std::string& key, bool& target) {
    if (key != key_) return;
    int value = 0;
    storeWhole(value, 0, 1);
    if (result == SetResult::Done) target = value != 0;
  }
  // Takes any finite number, with no range and no demand for a whole one.
  void decimal(const std::string& key, double& target) {
    if (key != key_) return;
    const auto number = wholeNumber();
    result = number ? SetResult::Done : SetResult::BadValue;
    if (number) target = *number;
  }
  // The length is measured after the conversion, where an umlaut is one byte: a field of width 31
  // takes up to 30 characters.
  void company(const std::string& key, std::string& record, const FieldSpec& field) {
    if (key != key_) return;
    const auto converted = cp1252FromUtf8(value_);
    // The company form limits every field to its width less one, so the NUL always fits.
    if (!converted || converted->size() >= field.width) {
      result = SetResult::BadValue;
      return;
    }
    // The field is set in a copy of the record, which then replaces the old one; the other fields
    // come back as they were.
    Record view(layout::company);
    view.bytes() = record;
    view.setText(field.name, *converted);
    record = view.bytes();
    result = SetResult::Done;
  }

private:
  // The value as a number only when it is nothing but a number.
  std::optional<double> wholeNumber() const {
    const auto number = leadingNumber(value_);
    if (!number || !std::isfinite(*number)) return std::nullopt;
    const auto trimmed = trim(value_);
    // Refuses text after the number: "12kg" fails at the k. Blanks around the number are trimmed
    // before.
    if (trimmed.find_first_not_of("+-.0123456789eE") != std::string_view::npos) return std::nullopt;
    return number;
  }
  template <typename T>
  void storeWhole(T& target, double low, double high) {
    const auto number = wholeNumber();
    // For a byte, 2.5 fails the floor test and 256 the upper limit. The limits passed in fit the
    // target type, so the cast below cannot overflow.
    if (!number || *number != std::floor(*number) || *number < low || *number > high) {
      result = SetResult::BadValue;
      return;
    }
    target = static_cast<T>(*number);
    result = SetResult::Done;
  }

  std::string_view key_;
  std::string_view value_;
};

} // namespace

std::vector<SettingEntry> settingEntries(const Settings& settings) {
  Lister lister;
  visitSettings(settings, lister);
  return lister.entries;
}

// With UnknownKey or BadValue the settings are unchanged.
SetResult setSetting(Settings& settings, std::string_view key, std::string_view utf8Value) {
  Setter setter(key, utf8Value);
  visitSettings(settings, setter);
  return setter.result;
}

} // namespace bilvano
