// bilvano-cli settings [--write]: reads the configuration as BILVANO does at start and
// prints every setting as key=value.
#include <ostream>

#include "cli/cli.h"
#include "cli/context.h"
#include "config/configuration_file.h"
#include "core/cp1252.h"
#include "store/record.h"

namespace bilvano::cli {
namespace {

class SettingsPrinter {
public:
  explicit SettingsPrinter(std::ostream& out) : out_(out) {}

  void text(const std::string& key, const std::string& cp1252Value) {
    out_ << key << '=' << utf8FromCp1252(cp1252Value) << '\n';
  }
  void integer(const std::string& key, long long value) { out_ << key << '=' << value << '\n'; }
  void decimal(const std::string& key, double value) {
    out_ << key << '=' << formatConfigDecimal(value) << '\n';
  }
  template <typename Array, typename Print>
  void each(const std::string& prefix, const Array& values, Print print) {
    for (std::size_t i = 0; i < values.size(); ++i) print(prefix + std::to_string(i), values[i]);
  }

private:
  std::ostream& out_;
};

void printSettings(const Settings& s, std::ostream& out) {
  SettingsPrinter p(out);
  auto text = [&](const std::string& k, const std::string& v) { p.text(k, v); };
  auto integer = [&](const std::string& k, long long v) { p.integer(k, v); };
  auto decimal = [&](const std::string& k, double v) { p.decimal(k, v); };

  p.each("forms.", s.forms, text);
  p.integer("decimals", s.decimals);
  p.each("vat.", s.vatRates, text);
  p.each("byte.", s.bytes, integer);
  p.text("direct.article", s.directArticle);
  p.text("direct.vatclass", s.directVatClass);
  p.text("direct.unit", s.directUnit);
  p.integer("last.0", s.lastCustomer);
  p.integer("last.1", s.lastArticle);
  p.integer("last.2", s.lastOrder);
  p.decimal("last.3", s.lastLineItem);
  p.decimal("last.4", s.lastPartsListItem);
  p.integer("last2.0", s.lastSupplement);
  p.integer("last2.1", s.lastOrderScan);
  p.each("dunning.days.", s.dunningDays, integer);
  p.each("dunning.fee.", s.dunningFees, decimal);
  p.integer("countryfield", s.countryField ? 1 : 0);
  p.each("caption.", s.captions, text);
  p.decimal("next.customer", s.nextCustomer);
  p.decimal("next.article", s.nextArticle);
  p.decimal("next.stock", s.nextStock);
  p.decimal("next.order", s.nextOrder);
  p.decimal("next.subscription", s.nextSubscription);
  p.decimal("next.purchase", s.nextPurchase);
  p.integer("startup", s.startupSwitches);
  p.text("backup.dir", s.backupDirectory);
  p.integer("backup.auto", s.autoBackup ? 1 : 0);
  p.each("backup.interval.", s.backupIntervals, decimal);
  p.each("backup.count.", s.backupCounts, decimal);

  Record company(layout::company);
  company.bytes() = s.company;
  for (const auto& field : layout::company.fields)
    p.text(std::string("company.") + field.name, company.text(field.name));
}

} // namespace

int settingsVerb(Context& context) {
  bool write = false;
  for (const auto& argument : context.arguments) {
    if (argument == "--write") write = true;
    else return context.badInput("settings kennt die Angabe \"" + argument + "\" nicht.");
  }

  Application application(context.directories, context.desktop, *context.clock);
  // Start-up reads the record counts; like a command it does so only under the lock.
  if (!application.lock().acquire()) return kExitLocked;
  application.start();
  application.lock().release();

  printSettings(application.settings(), context.out);
  if (write) application.configurationFile().write(application.settings());
  return kExitOk;
}

} // namespace bilvano::cli
