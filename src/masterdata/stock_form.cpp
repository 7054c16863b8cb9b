/*
 * Edits, searches and exports stock records, each of which shares its record number with an
 * article. start() brings in the first record; from then on load() fills the form from the files
 * or with a blank, and save() writes it back if the article still exists. Moving on saves a record
 * that is already stored, but drops one that is still new. The record in the form also serves as
 * the pattern for searching and exporting, so what is typed can be data or a search condition.
 */
#include "masterdata/stock_form.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/failure_report.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "masterdata/stock_records.h"
#include "store/list_file.h"
#include "store/query_by_example.h"

namespace bilvano {
namespace {

constexpr StockInput kInputs[] = {
    {"NUMMER", "Lagernummer", 12},      {"LIEFERDATUM", "Lieferdatum", 13},
    {"BESTAND", "Bestand", 20},         {"MINDESTBESTAND", "Mindestbestand", 20},
    {"ORT1", "Lagerort", 50},           {"ORT2", "Lagerort", 50},
    {"BESTELLNUMMER", "Bestellnummer", 12}, {"BESTELLMENGE", "Bestellmenge", 12},
};

// Quantities from 10^15 on can neither be written plainly nor shown in the lists' columns.
constexpr double kLargestQuantity = 1e15;

// These two fields are kept as numbers. BESTELLMENGE is an amount as well, but stays text.
bool isQuantity(std::string_view field) { return field == "BESTAND" || field == "MINDESTBESTAND"; }

const StockInput* inputOf(std::string_view field) {
  for (const StockInput& input : kInputs)
    if (field == input.field) return &input;
  return nullptr;
}

} // namespace

StockForm::StockForm(StockFormServices services, StockFormMode mode)
    : services_(std::move(services)), mode_(mode), stock_(layout::stock) {}

std::span<const StockInput> StockForm::inputs() { return kInputs; }

RecordFile& StockForm::file() const { return services_.store.open(RecordFileId::Stock); }

// The article file sets the range, because the stock file can be shorter; an article without a
// stock record shows a new one.
std::int64_t StockForm::count() const { return services_.store.open(RecordFileId::Articles).count(); }

void StockForm::start(std::int64_t startRecord) { load(std::clamp<std::int64_t>(startRecord, 0, count())); }

std::string StockForm::title(const std::string& base) const {
  return base + " [" + std::to_string(n_) + ". Datensatz]";
}

std::string StockForm::mainButtonCaption() const {
  switch (mode_) {
  case StockFormMode::Edit: return "Übernehmen";
  case StockFormMode::Show: return "&Zurück";
  case StockFormMode::Print: return "&Drucken";
  case StockFormMode::Export: return "E&xportieren";
  }
  return {};
}

void StockForm::load(std::int64_t n) {
  n_ = n;
  // Emptied first, so that a failed read does not leave the previous article's number and
  // descriptions beside this record.
  article_.reset();
  try {
    article_ = existingArticle(services_.store.open(RecordFileId::Articles), n);
    // When only the stock record is missing, article_ stays set and its texts appear beside the
    // blank stock values.
    if (auto stored = storedStock(file(), n)) {
      stock_ = std::move(*stored);
      isNew_ = false;
      return;
    }
  } catch (const Failure& failure) {
    // An unreadable record shows as a new one; the file itself is left alone.
    reportFailure(services_.desktop, failure);
  }
  // Also reached after a failed read. Being marked as new keeps moveTo() from writing the blank
  // over the record that could not be read.
  becomeNewRecord();
}

// Leaves the typed stock values alone. Unlike load() it does not catch a Failure, which goes on to
// the caller.
void StockForm::reloadArticle() { article_ = existingArticle(services_.store.open(RecordFileId::Articles), n_); }

void StockForm::becomeNewRecord() {
  stock_ = newBlankStock(services_.settings, services_.clock.today());
  isNew_ = true;
}

std::string StockForm::shown(std::string_view field) const {
  if (isQuantity(field)) return formatPlain(stock_.number(field));
  return std::string(trimRight(stock_.text(field)));
}

bool StockForm::type(std::string_view field, std::string_view typed) {
  const StockInput* input = inputOf(field);
  if (!input) return false;
  if (isQuantity(field)) {
    const std::optional<double> value = trim(typed).empty() ? std::optional<double>(0.0) : typedNumber(typed);
    // The limit applies to the magnitude, so negative quantities are accepted, and the negated
    // comparison refuses NaN too. 999999999999999 passes, 10^15 does not.
    if (!value || !(std::fabs(*value) < kLargestQuantity)) {
      services_.desktop.beep();
      return false;
    }
    // Must come before setNumber(), since it compares with the old quantity: going from 5 to 8
    // clears the Ordered mark, going from 5 to 3 leaves it.
    if (field == "BESTAND" && *value > stock_.number("BESTAND")) setChecked(stockflag::Ordered, false);
    stock_.setNumber(field, *value);
    return true;
  }
  const std::string_view text = typed.substr(0, static_cast<std::size_t>(input->characters));
  // Only the decimal comma is changed here, "2,5" to "2.5"; the text is not checked for being a
  // number.
  stock_.setText(field, field == "BESTELLMENGE" ? withDecimalPoint(text) : std::string(text));
  return true;
}

bool StockForm::isChecked(std::int32_t flag) const { return (stock_.integer("LAGERFLAGS") & flag) != 0; }

void StockForm::setChecked(std::int32_t flag, bool on) {
  const std::int32_t flags = stock_.integer("LAGERFLAGS");
  // Changes just the bits in `flag`: with flags 6, switching 2 off leaves 4.
  stock_.setInteger("LAGERFLAGS", on ? flags | flag : flags & ~flag);
}

void StockForm::setDeliveryDateToday() { stock_.setText("LIEFERDATUM", formatDate(services_.clock.today())); }

namespace {

// The customer record of `supplier`; nullopt when it is none, deleted, or beyond a damaged
// customer file: a supplier that no longer exists is no supplier.
std::optional<Record> supplierRecord(const RecordFile& customers, std::int32_t supplier) {
  // The range is tested before the read, so a negative number or one past the end of the customer
  // file never gets as far as reading.
  if (supplier < 0 || supplier >= customers.count()) return std::nullopt;
  Record customer(layout::customer);
  customers.read(supplier, customer.bytes());
  if (customer.isDeleted()) return std::nullopt;
  return customer;
}

} // namespace

bool StockForm::hasSupplier() const {
  return supplierRecord(services_.store.open(RecordFileId::Customers), stock_.integer("LIEFERANT")).has_value();
}

std::vector<std::string> StockForm::supplierLines() const {
  const auto supplier = supplierRecord(services_.store.open(RecordFileId::Customers), stock_.integer("LIEFERANT"));
  if (!supplier) return {cp1252("Noch kein Lieferant für diesen Artikel definiert!")};
  const Record& customer = *supplier;
  const auto joined = [](std::string_view first, std::string_view second) {
    std::string line(trim(first));
    // The space is added only between two filled parts, so a missing first name or postcode leaves
    // no blank at the start.
    if (!line.empty() && !trim(second).empty()) line += ' ';
    return line + std::string(trim(second));
  };
  return {"Nummer: " + customer.text("NUMMER"),
          customer.text("FIRMA"),
          joined(customer.text("VORNAME"), customer.text("NAME")),
          customer.text("STRASSE"),
          joined(customer.text("PLZ"), customer.text("ORT")),
          "Fax:  " + customer.text("TELEFAX")};
}

std::string StockForm::articleNumber() const { return article_ ? article_->text("NUMMER") : std::string(); }

// Gives four lines even without an article, so each description keeps its position.
std::vector<std::string> StockForm::articleDescriptions() const {
  std::vector<std::string> lines;
  for (const char* field : {"BEZEICHNUNG1", "BEZEICHNUNG2", "BEZEICHNUNG3", "BEZEICHNUNG4"})
    lines.push_back(article_ ? article_->text(field) : std::string());
  return lines;
}

bool StockForm::save() {
  try {
    // Read from the file again instead of relying on article_, so that an article deleted since
    // load() is noticed.
    if (!existingArticle(services_.store.open(RecordFileId::Articles), n_)) {
      services_.desktop.showNotice(cp1252("Zu diesem Lagersatz gibt es keinen Artikel.|"
                                          "Er wird deshalb nicht gespeichert."),
                                   MessageIcon::Exclamation, " &OK ");
      return false;
    }
    writeStock(file(), n_, stock_);
  } catch (const Failure& failure) {
    // The user is told why, and the record stays in the form as typed.
    reportFailure(services_.desktop, failure);
    return false;
  }
  isNew_ = false;
  // Comes after the write, so a refused or failed save leaves the numbering as it was.
  raiseNextStockNumber(services_.settings, stock_);
  return true;
}

void StockForm::moveTo(std::int64_t n) {
  // isNew_ is false once a record was loaded or saved. A new one is not written, so paging through
  // articles without stock records creates none.
  if (!isNew_) save();
  load(n);
}

void StockForm::move(Move move) {
  const std::int64_t lastArticle = std::max<std::int64_t>(count() - 1, 0);
  // Stops at the last article, where moveTarget() would go on to the blank place behind it: from
  // record 20 of 25 this gives 24, not 25.
  if (move == Move::Forward10) moveTo(std::min(n_ + 10, lastArticle));
  else moveTo(moveTarget(move, n_, count()));
}

// Scaled to the last article for the same reason: with 101 articles thumb 1000 gives record 100
// and thumb 500 gives 50.
void StockForm::scrollTo(int thumb) { moveTo(scrollTarget(thumb, std::max<std::int64_t>(count() - 1, 0))); }

int StockForm::scrollThumb() const { return scrollThumbOf(n_, count()); }

StockForm::Outcome StockForm::mainButton() {
  switch (mode_) {
  case StockFormMode::Edit:
    // Uses load(), not moveTo(), because the record has just been written and a second save would
    // repeat it. After a failed save the form stays on the record with its typed values.
    if (save()) load(std::min(n_ + 1, count()));
    return {};
  case StockFormMode::Show: return {save()};
  case StockFormMode::Export:
    exportSelection();
    return {true};
  case StockFormMode::Print: break; // printing the stock form belongs to document printing
  }
  return {};
}

void StockForm::exportSelection() {
  // A separate record, so that emptying NUMMER for the search does not change the form.
  Record pattern = stock_;
  const std::string number = capitals(trim(pattern.text("NUMMER")));
  std::vector<std::int64_t> selection;
  // NUMMER can hold a command, in capitals or not. "AB" takes all records from the current one to
  // the end of the stock file without comparing them; "VON" compares the other fields from the
  // current record on. Other text is part of the pattern, and the search starts at 0.
  if (number == "AB") {
    for (std::int64_t i = n_; i < file().count(); ++i) selection.push_back(i);
  } else {
    std::int64_t start = 0;
    if (number == "VON") {
      pattern.setText("NUMMER", "");
      start = n_;
    }
    const CalendarDate today = services_.clock.today();
    for (ExampleHit hit = findByExample(file(), example::stock, pattern, start, true, today); hit.found;
         hit = findByExample(file(), example::stock, pattern, hit.record + 1, true, today))
      selection.push_back(hit.record);
  }
  appendToListFile(listFilePath(services_.temporaryDirectory, listfile::Export), selection);
}

void StockForm::clear() {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  // Nothing is written here. As the form now counts as new, moving away leaves the stored record
  // as it is; only a direct save replaces it.
  becomeNewRecord();
}

void StockForm::search() {
  const auto hits = findAllByExample(file(), example::stock, stock_, services_.clock.today());
  if (hits.empty()) {
    services_.desktop.beep();
    return;
  }
  if (hits.size() == 1) {
    moveTo(hits.front());
    return;
  }
  // Written before the callback runs, so the hits are already in the file when the user is to
  // choose. Without a callback the file is the only result, and without a choice the form stays
  // where it is.
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Articles), hits);
  if (!services_.pickFromList) return;
  if (const auto picked = services_.pickFromList()) moveTo(*picked);
}

void StockForm::setSupplier(std::int64_t customer) { stock_.setInteger("LIEFERANT", static_cast<std::int32_t>(customer)); }

// setSupplier() changes only the form, while this also saves. If the save fails, the new supplier
// remains in the form.
bool StockForm::takeSupplier(std::int64_t customer) {
  setSupplier(customer);
  return save();
}

} // namespace bilvano
