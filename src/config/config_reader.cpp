// Reading the configuration file's bytes: the sections in any order, unknown sections
// skipped by their count, and the repair of a damaged file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "config/configuration_file.h"
#include "config/defaults.h"

namespace bilvano {
namespace {

// Ends the reading at once: a value that cannot be read, a count larger than its table,
// or the end of the file inside a section.
struct Unreadable {};

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

class SectionReader {
public:
  explicit SectionReader(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return position_ >= bytes_.size(); }

  // Line input: the whole line. A line ends at LF; a CR right before it (or right before
  // the end of the file) belongs to the line end.
  std::string_view line() {
    if (atEnd()) throw Unreadable{};
    const auto feed = bytes_.find('\n', position_);
    const auto end = feed == std::string_view::npos ? bytes_.size() : feed;
    std::string_view text = bytes_.substr(position_, end - position_);
    position_ = feed == std::string_view::npos ? bytes_.size() : feed + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
  }

  // Value input: the line up to the first comma, or a double-quoted text that may hold
  // commas and loses its quotes. The rest of the line is passed over either way, so the
  // reader stays on the file's lines.
  std::string_view value() {
    const std::string_view text = line();
    if (!text.empty() && text.front() == '"') {
      const auto closing = text.find('"', 1);
      return text.substr(1, closing == std::string_view::npos ? std::string_view::npos : closing - 1);
    }
    return text.substr(0, text.find(','));
  }

  double decimal() {
    const auto number = leadingNumber(value());
    if (!number) throw Unreadable{};
    return *number;
  }

  // Integers in the file are whole; a fraction is rounded to the nearest, halves to even.
  std::int64_t integer(std::int64_t lowest, std::int64_t highest) {
    const double rounded = std::nearbyint(decimal());
    if (!(rounded >= static_cast<double>(lowest) && rounded <= static_cast<double>(highest)))
      throw Unreadable{};
    return static_cast<std::int64_t>(rounded);
  }

  std::int32_t int32() { return static_cast<std::int32_t>(integer(kInt32Min, kInt32Max)); }

  // A switch is on for any value but 0; the file itself writes -1.
  bool switchValue() { return int32() != 0; }

  std::string_view rawBytes(std::int64_t count) {
    if (count > static_cast<std::int64_t>(bytes_.size() - position_)) throw Unreadable{};
    const std::string_view block = bytes_.substr(position_, static_cast<std::size_t>(count));
    position_ += static_cast<std::size_t>(count);
    return block;
  }

  void skipLines(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) line();
  }

private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// A section whose count says it holds more values than its table can take is damaged.
void requireWithin(std::int32_t count, std::size_t tableSize) {
  if (count > static_cast<std::int64_t>(tableSize)) throw Unreadable{};
}

std::int64_t magnitude(std::int32_t count) { return std::abs(static_cast<std::int64_t>(count)); }

// Every value is stored the moment it is read: after a damaged file, what was read before
// the fault counts as read.
struct SectionContext {
  SectionReader& reader;
  std::int32_t count;
  Settings& settings;
};

void readVersion(SectionContext& c) { c.reader.int32(); }

void readFormsTable(SectionContext& c) {
  requireWithin(c.count, kFormSlots);
  for (std::int32_t i = 0; i < c.count; ++i) c.settings.forms[i] = c.reader.line();
}

void readDecimals(SectionContext& c) { c.settings.decimals = c.reader.int32(); }

void readVatRates(SectionContext& c) {
  requireWithin(c.count, kVatClasses);
  for (std::int32_t i = 0; i < c.count; ++i) c.settings.vatRates[i] = c.reader.value();
}

void readSettingsBytes(SectionContext& c) {
  requireWithin(c.count, kSettingsBytes);
  for (std::int32_t i = 0; i < c.count; ++i)
    c.settings.bytes[i] = static_cast<std::uint8_t>(c.reader.integer(0, 255));
}

void readDirectInvoicing(SectionContext& c) {
  c.settings.directArticle = c.reader.value();
  c.settings.directVatClass = c.reader.value();
  // Files from before the direct-invoicing unit hold two values.
  if (c.count > 2) c.settings.directUnit = c.reader.value();
}

void readSearchStarts(SectionContext& c) {
  c.settings.lastCustomer = c.reader.int32();
  c.settings.lastArticle = c.reader.int32();
  c.settings.lastOrder = c.reader.int32();
  c.settings.lastLineItem = c.reader.decimal();
  c.settings.lastPartsListItem = c.reader.decimal();
}

void readFurtherSearchStarts(SectionContext& c) {
  c.settings.lastSupplement = c.reader.int32();
  c.settings.lastOrderScan = c.reader.int32();
}

void readDunningDays(SectionContext& c) {
  for (auto& days : c.settings.dunningDays) days = c.reader.int32();
}

void readDunningFees(SectionContext& c) {
  requireWithin(c.count, kDunningLevels);
  for (std::int32_t i = 0; i < c.count; ++i) c.settings.dunningFees[i] = c.reader.decimal();
}

void readInputForms(SectionContext& c) {
  requireWithin(c.count, kFormCaptions + 1);
  c.settings.countryField = c.reader.switchValue();
  for (std::int32_t i = 0; i + 1 < c.count; ++i) c.settings.captions[i] = c.reader.value();
}

void readGeneral(SectionContext& c) {
  for (double* next : {&c.settings.nextCustomer, &c.settings.nextArticle, &c.settings.nextStock,
                       &c.settings.nextOrder, &c.settings.nextSubscription, &c.settings.nextPurchase})
    *next = c.reader.decimal();
  c.settings.startupSwitches = c.reader.int32();
  // Room for values that later versions may add.
  c.reader.skipLines(static_cast<std::int64_t>(c.count) - 7);
}

void readBackup(SectionContext& c) {
  requireWithin(c.count, 2 + 6);
  c.settings.backupDirectory = c.reader.value();
  c.settings.autoBackup = c.reader.switchValue();
  double* const numbers[] = {&c.settings.backupIntervals[0], &c.settings.backupIntervals[1],
                             &c.settings.backupIntervals[2], &c.settings.backupCounts[0],
                             &c.settings.backupCounts[1],    &c.settings.backupCounts[2]};
  for (std::int32_t i = 0; i + 2 < c.count; ++i) *numbers[i] = c.reader.decimal();
}

// The company record travels as a raw block; a longer block is taken up to the record's
// length, a shorter one replaces only the bytes it has.
void readCompany(SectionContext& c) {
  const std::string_view block = c.reader.rawBytes(magnitude(c.count));
  c.settings.company.resize(kCompanyRecordLength, '\0');
  c.settings.company.replace(0, std::min(block.size(), kCompanyRecordLength),
                             block.substr(0, kCompanyRecordLength));
}

using SectionRead = void (*)(SectionContext&);

struct KnownSection {
  std::string_view name;
  SectionRead read;
};

// Sections of values; a negative count on one of them reads nothing.
constexpr KnownSection kValueSections[] = {
    {"Version 2.00", readVersion},   {"ZAV_Fakt$", readFormsTable},
    {"Komma", readDecimals},         {"MwSt", readVatRates},
    {"ZAV_Fakt|", readSettingsBytes}, {"Direkt", readDirectInvoicing},
    {"LAST", readSearchStarts},      {"LAST2", readFurtherSearchStarts},
    {"MAHNWESEN", readDunningDays},  {"MAHNGE", readDunningFees},
    {"FormulEin", readInputForms},   {"Allgemein_V2", readGeneral},
    {"SICHERN", readBackup},
};

constexpr std::string_view kRoleSuffixes[kPrinterRoles] = {"", "1", "2", "3"};

// "DruckerNam" / "DruckerDev" + role suffix: the role's stored set-up block, or nullptr.
std::optional<std::string>* printerBlock(std::string_view name, Settings& settings) {
  const bool names = name.starts_with("DruckerNam");
  if (!names && !name.starts_with("DruckerDev")) return nullptr;
  const std::string_view suffix = name.substr(10);
  for (std::size_t role = 0; role < kPrinterRoles; ++role) {
    if (suffix != kRoleSuffixes[role]) continue;
    auto& printer = settings.printers[role];
    return names ? &printer.names : &printer.device;
  }
  return nullptr;
}

void readPrinterBlock(SectionReader& reader, std::int32_t count, std::optional<std::string>& block) {
  const std::string_view bytes = reader.rawBytes(magnitude(count));
  if (!bytes.empty()) block = std::string(bytes);
}

void skipUnknownSection(SectionReader& reader, std::int32_t count) {
  if (count > 0) reader.skipLines(count);
  else reader.rawBytes(magnitude(count));
}

void readSection(SectionReader& reader, std::string_view name, std::int32_t count,
                 Settings& settings, ConfigurationParse& parse) {
  // The version section marks the current format by being there, whatever it holds.
  if (name == "Version 2.00") parse.currentFormat = true;
  SectionContext context{reader, count, settings};
  for (const auto& section : kValueSections) {
    if (section.name != name) continue;
    if (count >= 0) section.read(context);
    return;
  }
  if (name == "Firma") return readCompany(context);
  if (auto* block = printerBlock(name, settings)) return readPrinterBlock(reader, count, *block);
  skipUnknownSection(reader, count);
}

void parseSections(SectionReader& reader, Settings& settings, ConfigurationParse& parse) {
  const std::string_view first = reader.line();
  reader.line(); // "VERSION 1.0" and "0" are not checked
  reader.line();
  if (first != "ZAV-FILEFORMAT") {
    parse.status = ConfigurationParseStatus::Foreign;
    return;
  }
  // A file that ends between two sections without "EOF" is complete as far as it goes.
  while (!reader.atEnd()) {
    const std::string_view name = reader.line();
    if (name == "EOF") return;
    const std::int32_t count = reader.int32();
    readSection(reader, name, count, settings, parse);
  }
}

} // namespace

ConfigurationParse parseConfiguration(std::string_view bytes, Settings& settings) {
  ConfigurationParse parse;
  SectionReader reader(bytes);
  try {
    parseSections(reader, settings, parse);
  } catch (const Unreadable&) {
    parse.status = ConfigurationParseStatus::Damaged;
  }
  return parse;
}

ConfigurationReadResult readConfigurationContent(std::optional<std::string_view> content,
                                                 Settings& settings,
                                                 std::string_view programDirectory,
                                                 const CalendarDate& today, Desktop& desktop) {
  ConfigurationReadResult result;
  ConfigurationParse parse;
  if (!content) {
    result.missing = true;
  } else {
    const Settings beforeReading = settings;
    parse = parseConfiguration(*content, settings);
    if (parse.status == ConfigurationParseStatus::Damaged) {
      desktop.showMessage(cp1252("Die ZAV-Konfigdatei ist fehlerhaft|Überprüfen Sie alle Einstellungen"),
                          MessageIcon::Stop, ButtonSet::Ok);
      // Defaults for everything the file did not deliver: start again from the settings
      // as they were, apply the defaults and take the same bytes once more. The reading
      // stops at the same fault, having stored the same values.
      settings = beforeReading;
      applyDefaults(settings, programDirectory, today);
      parse = parseConfiguration(*content, settings);
      result.damaged = true;
    }
    result.foreign = parse.status == ConfigurationParseStatus::Foreign;
  }

  settings.forms[slot::Today] = formatDate(today);
  // After a damaged file these slots already hold their defaults unless the file gave them.
  if (!parse.currentFormat && !result.damaged) applyCurrentFormatSlots(settings, programDirectory);
  return result;
}

} // namespace bilvano
