// Writing the configuration file: every section in its fixed order, each count the
// number of values that follow, so that any reader that skips by count stays in step.
#include <string>

#include "config/configuration_file.h"

namespace bilvano {
namespace {

class ConfigurationWriter {
public:
  void line(std::string_view text) {
    bytes_ += text;
    bytes_ += "\r\n";
  }
  void integer(long long value) { line(std::to_string(value)); }
  void decimal(double value) { line(formatConfigDecimal(value)); }
  void switchValue(bool on) { line(on ? "-1" : "0"); }

  void section(std::string_view name, long long count) {
    line(name);
    integer(count);
  }

  // A raw block: its negative size as the count, then the bytes without a line end.
  void rawSection(std::string_view name, std::string_view block) {
    section(name, -static_cast<long long>(block.size()));
    bytes_ += block;
  }

  template <typename Container, typename Write>
  void table(std::string_view name, const Container& values, Write write) {
    section(name, static_cast<long long>(values.size()));
    for (const auto& value : values) write(*this, value);
  }

  std::string take() { return std::move(bytes_); }

private:
  std::string bytes_;
};

void writeText(ConfigurationWriter& w, const std::string& text) { w.line(text); }
void writeInteger(ConfigurationWriter& w, long long value) { w.integer(value); }
void writeDecimal(ConfigurationWriter& w, double value) { w.decimal(value); }

void writeGeneral(ConfigurationWriter& w, const Settings& s) {
  w.section("Allgemein_V2", 7);
  for (double next : {s.nextCustomer, s.nextArticle, s.nextStock, s.nextOrder,
                      s.nextSubscription, s.nextPurchase})
    w.decimal(next);
  w.integer(s.startupSwitches);
}

void writeBackup(ConfigurationWriter& w, const Settings& s) {
  w.section("SICHERN", 8);
  w.line(s.backupDirectory);
  w.switchValue(s.autoBackup);
  for (double interval : s.backupIntervals) w.decimal(interval);
  for (double count : s.backupCounts) w.decimal(count);
}

void writeCompany(ConfigurationWriter& w, const Settings& s) {
  // The record has its fixed length whatever the string holds.
  std::string record = s.company;
  record.resize(kCompanyRecordLength, '\0');
  w.rawSection("Firma", record);
}

// A role without a stored set-up (or with an empty one) prints on the default printer and
// writes no block.
void writePrinters(ConfigurationWriter& w, const Settings& s) {
  static constexpr std::string_view kSuffixes[kPrinterRoles] = {"", "1", "2", "3"};
  for (std::size_t role = 0; role < kPrinterRoles; ++role) {
    const PrinterSetup& printer = s.printers[role];
    const std::string suffix(kSuffixes[role]);
    if (printer.names && !printer.names->empty()) w.rawSection("DruckerNam" + suffix, *printer.names);
    if (printer.device && !printer.device->empty()) w.rawSection("DruckerDev" + suffix, *printer.device);
  }
}

} // namespace

std::string serializeConfiguration(const Settings& s) {
  ConfigurationWriter w;
  w.line("ZAV-FILEFORMAT");
  w.line("VERSION 1.0");
  w.line("0");

  w.section("Version 2.00", 1);
  w.integer(1);

  w.table("ZAV_Fakt$", s.forms, writeText);
  w.section("Komma", 1);
  w.integer(s.decimals);
  w.table("MwSt", s.vatRates, writeText);
  w.table("ZAV_Fakt|", s.bytes, writeInteger);

  w.section("Direkt", 3);
  w.line(s.directArticle);
  w.line(s.directVatClass);
  w.line(s.directUnit);

  w.section("LAST", 5);
  w.integer(s.lastCustomer);
  w.integer(s.lastArticle);
  w.integer(s.lastOrder);
  w.decimal(s.lastLineItem);
  w.decimal(s.lastPartsListItem);
  w.section("LAST2", 2);
  w.integer(s.lastSupplement);
  w.integer(s.lastOrderScan);

  w.table("MAHNWESEN", s.dunningDays, writeInteger);
  w.table("MAHNGE", s.dunningFees, writeDecimal);

  w.section("FormulEin", 1 + kFormCaptions);
  w.switchValue(s.countryField);
  for (const auto& caption : s.captions) w.line(caption);

  writeGeneral(w, s);
  writeBackup(w, s);
  writeCompany(w, s);
  writePrinters(w, s);

  w.line("EOF");
  w.line("0");
  return w.take();
}

} // namespace bilvano
