/*
 * Holds one customer record together with its slot number n_ and the flag isNew_, and carries out
 * the form's commands on them. Loading fills the three together; saving writes the record back,
 * settles n_ on the slot really used and raises the customer counter. Commands that hand the
 * customer on or link side records to it save first, because they pass on n_. Side records live in
 * two further files and are tied both ways: they store the customer's slot, and the customer
 * stores theirs.
 */
#include "masterdata/customer_form.h"

#include <algorithm>
#include <cmath>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/failure.h"
#include "base/failure_report.h"
#include "base/message_catalogue.h"
#include "base/numbers.h"
#include "masterdata/customer_records.h"
#include "store/list_file.h"
#include "store/position_chain.h"
#include "store/query_by_example.h"

namespace bilvano {
namespace {

std::string numberText(double value) {
  // The limit also keeps the cast below within the range of long long. The cast drops decimals, so
  // 14.7 gives "14".
  if (!std::isfinite(value) || std::fabs(value) >= 1e15) return "0";
  return std::to_string(static_cast<long long>(value));
}

// Blanks, ".", "(", ")" and "/" removed, in capitals: "St. Georgen" matches "st georgen".
std::string fuzzy(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '.' && c != '(' && c != ')' && c != '/') out += capital(c);
  return out;
}

} // namespace

std::string SideRecordForm::title(const char* utf8Base) const {
  // Only the base needs converting from UTF-8; CustomerForm::title gets its base in Windows-1252
  // already.
  return cp1252(utf8Base) + " [" + std::to_string(slot_) + ". Datensatz]";
}

CustomerForm::CustomerForm(CustomerFormServices services, CustomerFormMode mode)
    : services_(std::move(services)), mode_(mode), customer_(layout::customer) {}

// The store is held by reference, so even const methods get a file they can write to.
RecordFile& CustomerForm::file() const { return services_.store.open(RecordFileId::Customers); }

std::int64_t CustomerForm::count() const { return file().count(); }

void CustomerForm::start(std::int64_t startRecord) {
  const bool mayStartOn = mode_ == CustomerFormMode::Edit || mode_ == CustomerFormMode::Select;
  // Loading slot count(), one past the last record, is how the form comes to show a new blank
  // record.
  load(mayStartOn && startRecord >= 0 ? startRecord : count());
}

std::string CustomerForm::title(const std::string& base) const {
  return base + " [" + std::to_string(n_) + ". Datensatz]";
}

std::string CustomerForm::mainButtonCaption() const {
  switch (mode_) {
  case CustomerFormMode::Edit: return "Ü&bernehmen";
  case CustomerFormMode::OrderEntry:
    return services_.store.orderFamily() == OrderFamily::Subscriptions ? "Abo Au&ftrag" : "Au&ftrag";
  case CustomerFormMode::Print: return "&Drucken";
  case CustomerFormMode::Select: return "Auswa&hl";
  case CustomerFormMode::Export: return "E&xportieren";
  }
  return {};
}

void CustomerForm::load(std::int64_t n) {
  // Set before reading, so that a deleted record shows as a new one at its own slot and a save
  // fills that slot again instead of appending.
  n_ = n;
  if (n >= 0 && n < count()) {
    try {
      file().read(n, customer_.bytes());
      if (!customer_.isDeleted()) {
        isNew_ = false;
        return;
      }
    } catch (const Failure& failure) {
      // An unreadable record shows as a new one; the file itself is left alone.
      reportFailure(services_.desktop, failure);
    }
  }
  becomeNewRecord();
}

// Leaves n_ alone: the caller decides which slot the new record will be written to.
void CustomerForm::becomeNewRecord() {
  customer_ = newBlankCustomer(services_.settings, services_.clock.today());
  isNew_ = true;
}

// Bit 0 of FLAGS set means that no VAT is charged.
std::string CustomerForm::vatField() const { return (customer_.integer("FLAGS") & 1) ? "N" : "J"; }

void CustomerForm::setVatField(std::string_view input) {
  const std::string answer = capitals(trim(input));
  // Clears bit 0 only, so the other flags survive. Unknown input leaves it cleared, which reads
  // back as "J".
  std::int32_t flags = customer_.integer("FLAGS") & ~1;
  if (answer == "N") flags |= 1;
  else if (answer != "J") services_.desktop.beep();
  customer_.setInteger("FLAGS", flags);
}

void CustomerForm::setTurnover(std::string_view input) {
  std::string text(input);
  // "1234,50" is stored as "1234.50".
  std::replace(text.begin(), text.end(), ',', '.');
  customer_.setText("UMSATZ", text);
}

void CustomerForm::setSalutation(std::string_view caption) { customer_.setText("ANREDE", withoutAccessKey(caption)); }
void CustomerForm::setIdentifier(std::string_view caption) { customer_.setText("KENNUNG", withoutAccessKey(caption)); }

// The near-empty rule depends on the record's state: a stored customer whose fields were emptied
// is silently not written, while a new one is written if the user agrees to message 28. A false
// result therefore does not always mean that a write failed.
bool CustomerForm::save() {
  if (isNearlyEmpty(customer_)) {
    if (!isNew_) return false;
    if (showMessage(services_.desktop, 28, ButtonSet::YesNo) != 1) return false;
  }
  try {
    // A slot past the end is pulled back to count(), so the file grows by one record without a
    // gap.
    file().write(std::min(n_, count()), customer_.bytes());
  } catch (const Failure& failure) {
    // The user is told why, and the record stays in the form as typed: the commands
    // that needed the save go no further.
    reportFailure(services_.desktop, failure);
    return false;
  }
  // After an append, count() has grown by one and the last slot is the one just written: with 5
  // records and n_ = 8, the write goes to slot 5 and n_ becomes 5.
  n_ = std::min(n_, count() - 1);
  isNew_ = false;
  // Runs only after the write, so a failed save does not use up a number.
  raiseNextCustomerNumber(services_.settings, customer_);
  return true;
}

void CustomerForm::moveTo(std::int64_t n) {
  // Only a stored customer is saved on leaving; an unsaved new entry is dropped.
  if (!isNew_) save();
  load(n);
}

void CustomerForm::move(Move move) { moveTo(moveTarget(move, n_, count())); }

void CustomerForm::scrollTo(int thumb) { moveTo(scrollTarget(thumb, count())); }

int CustomerForm::scrollThumb() const { return scrollThumbOf(n_, count()); }

void CustomerForm::showMessage39() { showMessage(services_.desktop, 39, ButtonSet::Abort); }

// Scans the whole file for customers whose postcode, street and town each contain what the form
// holds. A field left empty matches everything. The street "Haupt" finds "Hauptstr. 5", because
// both are compared in capitals and without blanks or points.
std::vector<std::int64_t> CustomerForm::similarCustomers() const {
  const std::string plz = capitals(customer_.text("PLZ"));
  const std::string street = fuzzy(customer_.text("STRASSE"));
  const std::string town = fuzzy(customer_.text("ORT"));
  std::vector<std::int64_t> similar;
  // With all three empty every customer would match, so there is nothing to compare.
  if (trim(plz).empty() && street.empty() && town.empty()) return similar;
  Record other(layout::customer);
  const std::int64_t total = count();
  for (std::int64_t i = 0; i < total; ++i) {
    // The shown record would always match itself.
    if (i == n_) continue;
    file().read(i, other.bytes());
    if (other.isDeleted()) continue;
    const bool plzMatches = trim(plz).empty() || capitals(other.text("PLZ")).find(plz) != std::string::npos;
    const bool streetMatches = street.empty() || fuzzy(other.text("STRASSE")).find(street) != std::string::npos;
    const bool townMatches = town.empty() || fuzzy(other.text("ORT")).find(town) != std::string::npos;
    if (plzMatches && streetMatches && townMatches) similar.push_back(i);
  }
  return similar;
}

bool CustomerForm::pickedSimilarCustomer() {
  // Only new entries are compared, and only when the startup switch asks for it.
  if ((services_.settings.startupSwitches & startup::CompareOldCustomers) == 0 || !isNew_) return false;
  const std::vector<std::int64_t> similar = similarCustomers();
  if (similar.empty()) return false;
  // The list must be on disk before pickFromList runs, as its window shows this file.
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Customers), similar);
  // On "no", or when nothing is picked, the result is false and the caller goes on to save the new
  // entry.
  if (showMessage(services_.desktop, 45, ButtonSet::YesNo) != 1 || !services_.pickFromList) return false;
  const auto picked = services_.pickFromList();
  if (!picked) return false;
  load(*picked); // the new entry is discarded
  return true;
}

// An empty Outcome keeps the form open. The modes that choose a customer return n_ only after
// save(), which may have changed it to the slot really written.
CustomerForm::Outcome CustomerForm::mainButton() {
  switch (mode_) {
  case CustomerFormMode::Edit:
    if (pickedSimilarCustomer()) return {};
    save();
    // Makes the form ready for the next entry.
    load(count());
    return {};
  case CustomerFormMode::OrderEntry:
    if (pickedSimilarCustomer()) return {};
    if (save()) return {true, n_};
    showMessage39();
    return {};
  case CustomerFormMode::Select:
    if (save()) return {true, n_};
    return {};
  case CustomerFormMode::Export:
    exportSelection();
    // Closes the form without a chosen customer, as the result is in the list file.
    return {true, -1};
  case CustomerFormMode::Print:
    break; // printing the shown customer belongs to document printing
  }
  return {};
}

std::optional<std::int64_t> CustomerForm::customerForOrders() {
  // Tested before save(), which would otherwise ask message 28 about an untouched blank form.
  if (isNew_ && isNearlyEmpty(customer_)) return std::nullopt;
  if (save()) return n_;
  showMessage39();
  return std::nullopt;
}

// Edits not yet saved are replaced by what the file holds.
void CustomerForm::reload() { load(n_); }

std::optional<std::int64_t> CustomerForm::customerForCollectiveInvoice() {
  if (pickedSimilarCustomer()) return std::nullopt;
  if (save()) return n_;
  showMessage39();
  return std::nullopt;
}

void CustomerForm::exportSelection() {
  // The shown record serves as the search example here, not as a customer to be saved.
  appendToListFile(listFilePath(services_.temporaryDirectory, listfile::Export),
                   selectForExport(file(), example::customers, customer_, n_, services_.clock.today()));
}

void CustomerForm::copy() {
  if (showMessage(services_.desktop, 34, ButtonSet::YesNo) != 1) return;
  // The original is written first, so that edits made in the form reach it as well as the copy.
  if (!save()) {
    showMessage39();
    return;
  }
  Record copied = customer_;
  // Built after the save, because that may have raised the counter: if the original was saved as
  // 500 with 500 next, the copy gets 501. With manual numbering the copy's number is blank.
  const Record fresh = newBlankCustomer(services_.settings, services_.clock.today());
  copied.setText("NUMMER", fresh.text("NUMMER"));
  // The copy starts without side records. If it kept the links, both customers would share one
  // slot, and removing either would free it for the other too.
  copied.setText("KUNDEN2_NR", "-1");
  copied.setInteger("SPEZIAL_NR", -1);
  customer_ = copied;
  // Points past the last record, so the save below appends the copy.
  n_ = count();
  isNew_ = true;
  save();
}

void CustomerForm::clear() {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  // Nothing is written yet. The slot stays the same, so a later save overwrites the customer shown
  // before, while moving away leaves the stored record as it was.
  becomeNewRecord();
}

// Frees the side records, overwrites the customer with a blank deleted record, then deletes the
// orders. The side slots have to be taken from customer_ before becomeNewRecord() wipes them.
void CustomerForm::remove() {
  // A record not yet in the file has nothing to delete.
  if (showMessage(services_.desktop, 10, ButtonSet::YesNo) != 1 || n_ >= count()) return;
  RecordStore& store = services_.store;
  const std::int32_t supplementSlot = customer_.integer("SPEZIAL_NR");
  if (supplementSlot >= 0) {
    RecordFile& supplements = store.open(RecordFileId::Supplements);
    Record supplement(layout::supplement);
    // The supplement's other fields are kept; only its owner changes.
    if (supplementSlot < supplements.count()) supplements.read(supplementSlot, supplement.bytes());
    else supplement = newSupplement(-1);
    supplement.setInteger("KUNDE_NR", -1); // the slot becomes free
    supplements.write(std::min<std::int64_t>(supplementSlot, supplements.count()), supplement.bytes());
  }
  const std::int64_t addressSlot = secondAddressOf(customer_);
  if (addressSlot >= 0) {
    RecordFile& addresses = store.open(RecordFileId::SecondAddresses);
    addresses.write(std::min(addressSlot, addresses.count()), newSecondAddress(-1).bytes());
    // The search for a free second-address slot starts at lastCustomer, so it is lowered to let
    // that search reach the freed slot.
    services_.settings.lastCustomer = std::min<std::int32_t>(services_.settings.lastCustomer,
                                                             static_cast<std::int32_t>(addressSlot));
  }
  becomeNewRecord();
  // The deletion mark keeps the blank record from counting as near-empty, so save() writes it
  // without a question.
  customer_.markDeleted();
  save();
  deleteOrdersOf(n_);
  load(count());
}

void CustomerForm::deleteOrdersOf(std::int64_t customer) {
  RecordStore& store = services_.store;
  RecordFile& orders = store.open(RecordFileId::OrderMain);
  RecordFile& positions = store.open(RecordFileId::LineItems);
  Record order(layout::order);
  // Orders are overwritten in place, so the count holds for the whole loop.
  const std::int64_t total = orders.count();
  for (std::int64_t i = 0; i < total; ++i) {
    orders.read(i, order.bytes());
    // Skipping deleted orders also keeps a chain from being freed twice.
    if (order.integer("KUNDE") != customer || order.isDeleted()) continue;
    // The line items hang on POSITION, so they must be freed before the order is overwritten.
    freeChain(positions, order.number("POSITION"), services_.settings.lastLineItem);
    Record deleted(layout::order);
    deleted.fillWithBlanks();
    deleted.setInteger("KUNDE", static_cast<std::int32_t>(customer));
    deleted.setText("BESTELLDATUM", formatDate(services_.clock.today()));
    deleted.setText("DATUM", formatDate(services_.clock.today()));
    deleted.setNumber("OFFEN", 0);
    deleted.setNumber("BEGLICHEN", 0);
    // No chain of line items hangs on the deleted order.
    deleted.setNumber("POSITION", -1);
    deleted.setInteger("STATUS", 0);
    deleted.markDeleted();
    orders.write(i, deleted.bytes());
  }
}

// Uses the shown record as the example. No hit beeps, a single hit is shown at once, and several
// go through the list window, where picking nothing leaves the form unchanged.
void CustomerForm::search() {
  const auto hits = findAllByExample(file(), example::customers, customer_, services_.clock.today());
  if (hits.empty()) {
    services_.desktop.beep();
    return;
  }
  if (hits.size() == 1) {
    moveTo(hits.front());
    return;
  }
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Customers), hits);
  if (!services_.pickFromList) return;
  if (const auto picked = services_.pickFromList()) moveTo(*picked);
}

namespace {

// Side record `slot` of `file`, or a new one for `owner` when the slot is beyond the file
// or free.
Record sideRecordAt(const RecordFile& file, std::int64_t slot, const Record& fresh) {
  // Starting from a copy of `fresh` gives the buffer the right layout for the read.
  Record record = fresh;
  if (slot < file.count()) {
    file.read(slot, record.bytes());
    // A freed slot can still hold the former owner's fields, so its contents are not offered.
    if (record.integer("KUNDE_NR") == -1) record = fresh;
  }
  return record;
}

} // namespace

std::optional<SideRecordForm> CustomerForm::openSupplement() {
  // A side record stores its owner's slot, which is settled only once the customer is in the file.
  if (!save()) {
    showMessage39();
    return std::nullopt;
  }
  const RecordFile& side = services_.store.open(RecordFileId::Supplements);
  std::int64_t slot = customer_.integer("SPEZIAL_NR");
  // The slot is not reserved: it stays free in the file until takeSupplement writes it.
  if (slot < 0) slot = findFreeSideSlot(side, services_.settings.lastSupplement);
  return SideRecordForm(sideRecordAt(side, slot, newSupplement(static_cast<std::int32_t>(n_))), slot);
}

std::optional<SideRecordForm> CustomerForm::openSecondAddress() {
  if (!save()) {
    showMessage39();
    return std::nullopt;
  }
  const RecordFile& side = services_.store.open(RecordFileId::SecondAddresses);
  std::int64_t slot = secondAddressOf(customer_);
  if (slot < 0) slot = findFreeSideSlot(side, services_.settings.lastCustomer);
  return SideRecordForm(sideRecordAt(side, slot, newSecondAddress(static_cast<std::int32_t>(n_))), slot);
}

// Writes the side record before the customer, so that the customer never points to a slot whose
// write failed. The slot written can be lower than the form's, and it is this one that the
// customer stores.
void CustomerForm::takeSupplement(SideRecordForm& form) {
  RecordFile& side = services_.store.open(RecordFileId::Supplements);
  const std::int64_t slot = std::min(form.slot(), side.count()); // never leave a hole
  form.record().setInteger("KUNDE_NR", static_cast<std::int32_t>(n_));
  side.write(slot, form.record().bytes());
  customer_.setInteger("SPEZIAL_NR", static_cast<std::int32_t>(slot));
  save();
}

void CustomerForm::takeSecondAddress(SideRecordForm& form) {
  RecordFile& side = services_.store.open(RecordFileId::SecondAddresses);
  const std::int64_t slot = std::min(form.slot(), side.count());
  form.record().setInteger("KUNDE_NR", static_cast<std::int32_t>(n_));
  side.write(slot, form.record().bytes());
  // This link is a text field, unlike SPEZIAL_NR; secondAddressOf turns it back into a number.
  customer_.setText("KUNDEN2_NR", std::to_string(slot));
  save();
}

void CustomerForm::setDunningDays(int level, std::string_view input) {
  customer_.setText(level == 1 ? "MAHN1" : "MAHN2", numberText(numericValue(input)));
}

std::string CustomerForm::dunningDays(int level) const { return customer_.text(level == 1 ? "MAHN1" : "MAHN2"); }

void CustomerForm::setPriceLevel(SideRecordForm& form, std::string_view input) {
  const double level = numericValue(input);
  // A level of 4 stores 1 instead of keeping the earlier level, and the message follows.
  if (level <= 0 || level > 3) {
    form.record().setInteger("VK", 1);
    showMessage(services_.desktop, 38, ButtonSet::Abort);
    return;
  }
  form.record().setInteger("VK", static_cast<std::int32_t>(level));
}

void CustomerForm::setDiscount(SideRecordForm& form, std::string_view input) {
  // Limited to the range of a signed byte, then cut to a whole number: 200 becomes 127 and 12.9
  // becomes 12.
  form.record().setInteger("RABATT", static_cast<std::int32_t>(std::clamp(numericValue(input), -128.0, 127.0)));
}

void CustomerForm::clearSideRecord(SideRecordForm& form, bool secondAddress) {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  const auto owner = static_cast<std::int32_t>(n_);
  // Replaces the record in the side form only; the file changes when the form is taken over. The
  // slot and the owner stay the same.
  form.record() = secondAddress ? newSecondAddress(owner) : newSupplement(owner);
}

} // namespace bilvano
