/*
 * Holds one order with its extension record in order_ and runs the form's commands on it. start()
 * chooses the first record by action; after that, moving about writes back a valid order before
 * the next one is read. n_ is the record the next write goes to and valid_ tells that order_ was
 * read from or written to it, so the two have to be kept in step. Commands that hand the order to
 * a dialog pass only its record number, which is why they save first and load again afterwards.
 */
#include "orders/order_form.h"

#include <algorithm>
#include <cmath>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "base/numbers.h"
#include "orders/order_amounts.h"
#include "orders/order_bookings.h"
#include "orders/order_search.h"
#include "orders/order_status.h"
#include "store/list_file.h"
#include "store/position_chain.h"

namespace bilvano {
namespace {

constexpr OrderInput kInputs[] = {
    {"NUMMER", "Auftragsnummer", 12},
    {"ZUSATZ", "", 12},
    {"BESTELLART", "Bestellart", 28},
    {"VERSANDART", "Lieferart", 28},
    {"BESTELLDATUM", "Bestelldatum", 15},
    {"DATUM", "Auftragsdatum", 15},
    {"OFFEN", "offener Betrag", 15},
    {"BEGLICHEN", "beglichener Betrag", 15},
    {"BEMERKUNG1", "1.Bemerkung", 55},
    {"BEMERKUNG2", "2.Bemerkung", 55},
    {"BEMERKUNG3", "3.Bemerkung", 55},
    {"BEMERKUNG4", "4.Bemerkung", 55},
};

// The position is the schedule kind itself: 0 is "jeden Tag", 10 is "einmal pro Monat". Reordering
// would change what a number kept in TURNUS means.
constexpr const char* kScheduleKinds[] = {
    "jeden Tag", "Mo.-Fr.",    "Sa.-So.",  "Sonntags", "Montags",          "Dienstags",
    "Mittwochs", "Donnerstags", "Freitags", "Samstags", "einmal pro Monat",
};

// The input-form captions of the order and delivery kinds, and where the remark
// templates of delivery kinds 4, 5 and 6 begin in the forms table.
constexpr int kFirstOrderKind = 0;
constexpr int kFirstDeliveryKind = 4;
constexpr int kCashOnDelivery = 4;
constexpr int kPrepayment = 6;
constexpr int kCashSale = 7;
constexpr std::size_t kReferenceCaption = 15;
constexpr std::size_t kFirstRemarkTemplate = 25;

bool isAmount(std::string_view field) { return field == "OFFEN" || field == "BEGLICHEN"; }

// For these actions the main button stays greyed and mainButton() falls through to its default
// branch.
bool isPrintAction(OrderAction action) {
  switch (action) {
  case OrderAction::Print:
  case OrderAction::Invoice:
  case OrderAction::FirstDunning:
  case OrderAction::SecondDunning:
  case OrderAction::ThirdDunning:
  case OrderAction::Quotation:
  case OrderAction::FourthDunning:
  case OrderAction::FifthDunning:
  case OrderAction::LawyersLetter:
  case OrderAction::DeliveryNote: return true;
  default: return false;
  }
}

} // namespace

std::span<const OrderInput> orderInputs() { return kInputs; }

// The pointer leads into the constant table and stays valid; an unknown field gives null, which
// setInput() uses to refuse it.
const OrderInput* findOrderInput(std::string_view field) {
  for (const OrderInput& input : kInputs)
    if (field == input.field) return &input;
  return nullptr;
}

std::span<const char* const> scheduleKindCaptions() { return kScheduleKinds; }

// orderFile_ is built from services_, not from the moved-from parameter, so services_ has to stay
// declared before it in the class.
OrderForm::OrderForm(OrderFormServices services, OrderAction action, std::int32_t customer, std::int64_t record)
    : services_(std::move(services)), action_(action), startRecord_(record),
      orderFile_(services_.store, services_.settings, services_.desktop, services_.clock.today()),
      lastChosenCustomer_(customer) {}

RecordFile& OrderForm::file() const { return services_.store.open(RecordFileId::OrderMain); }

std::int64_t OrderForm::count() const { return file().count(); }

void OrderForm::start() {
  file();
  switch (action_) {
  case OrderAction::Entry:
    // One past the last record: with records 0 to 4 the new order gets number 5, and saving it
    // extends the file.
    n_ = count();
    showFresh(lastChosenCustomer_);
    return;
  case OrderAction::Edit: load(startRecord_ < 0 ? count() : startRecord_); return;
  case OrderAction::Print:
  case OrderAction::Invoice:
  case OrderAction::Quotation: load(firstValidFromPrintPosition()); return;
  default: load(startRecord_ < 0 ? count() : startRecord_); return;
  }
}

// Looks for the first undeleted order from the remembered print position onwards and remembers the
// one found, so the next print action starts there.
std::int64_t OrderForm::firstValidFromPrintPosition() {
  const std::int64_t total = count();
  Record order(layout::order);
  // The inner max keeps the upper bound at 0 for an empty file, where the loop then does not run.
  // A position left over from a longer file is pulled back: 9 with 5 records starts at 4.
  for (std::int64_t n = std::clamp<std::int64_t>(services_.printPosition, 0, std::max<std::int64_t>(total - 1, 0));
       n < total; ++n) {
    file().read(n, order.bytes());
    if (order.isDeleted()) continue;
    services_.printPosition = n;
    return n;
  }
  // With no undeleted order left the result is the end position, and printPosition keeps its old
  // value.
  return total;
}

// Negative numbers become 0, but there is no upper limit: callers pass count() on purpose to reach
// the position after the last order.
void OrderForm::load(std::int64_t n) {
  n_ = std::max<std::int64_t>(n, 0);
  valid_ = orderFile_.read(n_, order_, lastChosenCustomer_).valid;
}

// Leaves n_ alone, so the caller sets it first. With valid_ false, moving away drops the fresh
// order instead of writing it.
void OrderForm::showFresh(std::int32_t customer) {
  order_ = orderFile_.fresh(customer);
  valid_ = false;
}

std::string OrderForm::title(const std::string& base) const {
  return base + " [" + std::to_string(n_) + ". Datensatz]";
}

std::string OrderForm::mainButtonCaption() const {
  const bool sales = family() == OrderFamily::Orders;
  switch (action_) {
  case OrderAction::Entry:
  case OrderAction::Edit: return "Ü&bernehmen";
  case OrderAction::Print: return "&Drucken";
  case OrderAction::Invoice: return sales ? "Rechnung &drucken" : "Bestellung &drucken";
  case OrderAction::FirstDunning: return sales ? "1. Mahnung &drucken" : "Bestellmahnung &drucken";
  case OrderAction::SecondDunning: return sales ? "2. Mahnung &drucken" : "Bestellmahnung &drucken";
  case OrderAction::ThirdDunning: return sales ? "3. Mahnung &drucken" : "Bestellmahnung &drucken";
  case OrderAction::Cancel: return "&Stornieren";
  case OrderAction::Close: return "A&bschließen";
  case OrderAction::Reopen: return "Zurück&buchen";
  case OrderAction::Quotation: return "Angebot &drucken";
  case OrderAction::FourthDunning: return "4. Mahnung &drucken";
  case OrderAction::FifthDunning: return "5. Mahnung &drucken";
  case OrderAction::LawyersLetter: return "Anwaltsbrief &drucken";
  case OrderAction::Export: return "E&xportieren";
  case OrderAction::DeliveryNote: return "Lieferschein &drucken";
  }
  return {};
}

bool OrderForm::mainButtonEnabled() const {
  // Printing comes with its own part of the program, the receipt of goods (action 8 of
  // purchase orders) with the purchase orders.
  if (action_ == OrderAction::Close && family() == OrderFamily::Purchases)
    return static_cast<bool>(services_.receipt.chooseDelivery);
  // Closing a purchase order was settled above; what remains of the two booking actions is open to
  // Orders only, so both stay greyed for subscriptions.
  if (action_ == OrderAction::Close || action_ == OrderAction::Reopen) return family() == OrderFamily::Orders;
  return !isPrintAction(action_);
}

// Captions from the settings carry an access key mark that has to go; the built-in labels are
// UTF-8 and are converted.
std::string OrderForm::label(const OrderInput& input) const {
  if (*input.label == '\0') return withoutAccessKey(services_.settings.captions[kReferenceCaption]);
  return cp1252(input.label);
}

std::string OrderForm::shownText(std::string_view field) const {
  if (isAmount(field)) return formatAmount(order_.main.number(field), 2);
  if (field == "ZUSATZ") return std::string(trimRight(order_.extension.text(field)));
  return std::string(trimRight(order_.main.text(field)));
}

bool OrderForm::setInput(std::string_view field, std::string_view typed) {
  if (!findOrderInput(field)) return false;
  if (isAmount(field)) return setAmount(field, typed);
  if (field == "ZUSATZ") order_.extension.setText(field, typed);
  else order_.main.setText(field, typed);
  return true;
}

// Changes one amount and derives the other from their sum; a blank input counts as 0. With 70 open
// and 30 paid, typing 40 as open makes 60 paid. Typing 120 as paid would leave -20 open, which is
// held at 0.
bool OrderForm::setAmount(std::string_view field, std::string_view typed) {
  const std::string text = withDecimalPoint(trim(typed));
  const auto value = text.empty() ? std::optional<double>(0) : wholeNumber(text);
  if (!value || !std::isfinite(*value)) {
    // The lookup cannot give null here: isAmount() lets through just two names, and both are in
    // kInputs.
    const OrderInput& input = *findOrderInput(field);
    services_.desktop.showNotice(notANumberMessage(label(input), std::string(trim(typed))), MessageIcon::Exclamation,
                                 " &OK ");
    return false;
  }
  Record& main = order_.main;
  const int decimals = services_.settings.decimals;
  // The sum has to be taken before either field is written, since both are overwritten below.
  const double total = roundAmount(main.number("OFFEN") + main.number("BEGLICHEN"), decimals);
  if (field == "OFFEN") {
    // A negative open amount would make open + paid differ from the invoice amount.
    const double open = std::max(*value, 0.0);
    main.setNumber("OFFEN", open);
    main.setNumber("BEGLICHEN", roundAmount(total - open, decimals));
  } else {
    main.setNumber("BEGLICHEN", *value);
    main.setNumber("OFFEN", std::max(roundAmount(total - *value, decimals), 0.0));
  }
  return true;
}

// The record keeps the caption's text without its access key mark, not the button's number.
void OrderForm::chooseOrderKind(int caption) {
  const int index = kFirstOrderKind + std::clamp(caption, 0, 3);
  order_.main.setText("BESTELLART", withoutAccessKey(services_.settings.captions[static_cast<std::size_t>(index)]));
}

void OrderForm::chooseDeliveryKind(int caption) {
  const int kind = std::clamp(caption, kFirstDeliveryKind, kCashSale);
  Record& main = order_.main;
  main.setText("VERSANDART", withoutAccessKey(services_.settings.captions[static_cast<std::size_t>(kind)]));
  if (kind <= kPrepayment) {
    // Kinds 4, 5 and 6 bring their remark templates, where one is filled in.
    const std::size_t first = kFirstRemarkTemplate + static_cast<std::size_t>(kind - kCashOnDelivery) * 4;
    // Each kind has a block of four templates: kind 5 starts at 25 + 1 * 4 = 29, so remarks 1 to 4
    // come from forms 29 to 32.
    for (std::size_t r = 0; r < 4; ++r) {
      const std::string& remarkTemplate = services_.settings.forms[first + r];
      // A blank template leaves the remark already in the order as it is.
      if (trim(remarkTemplate).empty()) continue;
      const std::string remark =
          services_.fillRemark ? services_.fillRemark(remarkTemplate, order_) : remarkTemplate;
      main.setText("BEMERKUNG" + std::to_string(r + 1), remark);
    }
  }
  // Prepayment and cash sale count as paid in full: 70 open and 30 paid become 0 and 100.
  // BEGLICHEN is written first because it still needs the old OFFEN. The remarks above were filled
  // from the amounts before this change.
  if (kind == kPrepayment || kind == kCashSale) {
    main.setNumber("BEGLICHEN", main.number("OFFEN") + main.number("BEGLICHEN"));
    main.setNumber("OFFEN", 0);
  }
}

std::string OrderForm::statusLine() const {
  return orderFormStatusName(static_cast<std::uint16_t>(order_.main.integer("STATUS")), family());
}

// All four lines stay empty when the customer number lies outside the file or its record is
// deleted.
std::array<std::string, 4> OrderForm::customerLines() const {
  std::array<std::string, 4> lines;
  const std::int32_t n = customer();
  const RecordFile& customers = services_.store.open(RecordFileId::Customers);
  if (n < 0 || n >= customers.count()) return lines;
  Record record(layout::customer);
  customers.read(n, record.bytes());
  if (record.isDeleted()) return lines;
  const std::string company(trim(record.text("FIRMA")));
  std::string name(trim(record.text("NAME")));
  const std::string firstName(trim(record.text("VORNAME")));
  if (!firstName.empty()) name = firstName + " " + name;
  lines[0] = trim(record.text("NUMMER"));
  lines[1] = company.empty() ? name : company;
  lines[2] = trim(record.text("STRASSE"));
  lines[3] = std::string(trim(record.text("PLZ"))) + " " + std::string(trim(record.text("ORT")));
  // Without postal code and place only the joining blank is left, so the line is emptied.
  if (trim(lines[3]).empty()) lines[3].clear();
  return lines;
}

// A failed write leaves valid_ as it was, so an order that was never stored does not pass for a
// stored one.
bool OrderForm::save() {
  if (!orderFile_.write(n_, order_)) return false;
  valid_ = true;
  return true;
}

void OrderForm::moveTo(std::int64_t n) {
  if (valid_ && !save()) return; // the form stays on an order it could not save
  load(n);
}

void OrderForm::move(Move move) {
  // A fresh order stands at or behind the end, where ten further on leads nowhere.
  if (move == Move::Forward10 && n_ >= count()) {
    services_.desktop.beep();
    return;
  }
  moveTo(moveTarget(move, n_, count()));
}

OrderForm::Outcome OrderForm::mainButton() {
  switch (action_) {
  case OrderAction::Entry:
    if (!save()) return {};
    // Any answer but the first closes the form; the first starts another order for the same
    // customer at the new end of the file.
    if (showMessage(services_.desktop, 32, ButtonSet::YesNo) != 1) return {true};
    n_ = count();
    showFresh(customer());
    return {};
  case OrderAction::Edit:
    if (!save()) return {};
    // Kept before the fresh order replaces order_, so that later loads also have this customer to
    // pass on.
    lastChosenCustomer_ = customer();
    n_ = count();
    showFresh(lastChosenCustomer_);
    return {};
  case OrderAction::Cancel:
    if (showMessage(services_.desktop, 41, ButtonSet::YesNo) == 1)
      valid_ = cancelOrder(orderFile_, services_.store, services_.settings, n_, order_, services_.clock.today());
    return {};
  case OrderAction::Export:
    exportSelection();
    return {true};
  case OrderAction::Close:
  case OrderAction::Reopen:
    if (action_ == OrderAction::Close && family() == OrderFamily::Purchases) {
      if (mainButtonEnabled()) receiveGoods();
      return {};
    }
    if (mainButtonEnabled()) bookPayment(action_ == OrderAction::Close ? BookingMode::Book : BookingMode::Undo);
    return {};
  default: return {}; // printing and booking: not built, the button is greyed
  }
}

void OrderForm::exportSelection() {
  // The copy is taken before the number is cleared, so the selection still sees "VON" while the
  // form no longer shows it.
  const Record pattern = order_.main;
  if (capitals(trim(pattern.text("NUMMER"))) == "VON") order_.main.setText("NUMMER", "");
  appendToListFile(listFilePath(services_.temporaryDirectory, listfile::Export),
                   selectOrdersForExport(file(), pattern, n_));
}

void OrderForm::search() {
  const auto hits = findOrders(file(), order_.main);
  if (hits.empty()) {
    services_.desktop.beep();
    return;
  }
  // Written before the order list is opened, because that list shows this file.
  writeListFile(listFilePath(services_.temporaryDirectory, listfile::Orders), hits);
  if (hits.size() == 1 || !services_.pickFromOrderList) {
    moveTo(hits.front());
    return;
  }
  // Leaving the list without a choice keeps the form on its present order.
  if (const auto picked = services_.pickFromOrderList()) moveTo(*picked);
}

// Number, customer and first line item survive, so the lines stay attached to the order; the rest,
// extension included, starts fresh. Nothing is written until the next save.
void OrderForm::clear() {
  if (showMessage(services_.desktop, 17, ButtonSet::YesNo) != 1) return;
  Order fresh = orderFile_.fresh(customer());
  fresh.main.setText("NUMMER", order_.main.text("NUMMER"));
  fresh.main.setNumber("POSITION", order_.main.number("POSITION"));
  order_ = fresh;
}

// "Kopieren": the copy is a new order with the next number and a copy of the lines. It
// is written as soon as its lines are copied, so they always belong to an order; it
// starts unpaid, with the whole invoice amount open and no processing date, whatever the
// original was paid or printed.
void OrderForm::copy() {
  if (showMessage(services_.desktop, 34, ButtonSet::YesNo) != 1) return;
  RecordFile& positions = services_.store.open(RecordFileId::LineItems);
  // The original has to be stored first, since order_ itself is turned into the copy below. Only
  // then is the end position read, because saving a new order moves it.
  if (!save()) return;
  Record& main = order_.main;
  n_ = count();
  main.setText("NUMMER", proposedOrderNumber(services_.settings, family()));
  main.setNumber("POSITION", copyChainToEnd(positions, main.number("POSITION")));
  main.setInteger("STATUS", 0);
  // An original with 70 open and 30 paid gives a copy with 100 open.
  main.setNumber("OFFEN", roundAmount(main.number("OFFEN") + main.number("BEGLICHEN"), services_.settings.decimals));
  main.setNumber("BEGLICHEN", 0);
  main.setText("BEARDATUM", "");
  if (!save()) {
    // Nothing names the copied lines: they become free again.
    freeChain(positions, main.number("POSITION"), services_.settings.lastLineItem);
    // order_ still names the freed lines; loading replaces it.
    load(n_);
    return;
  }
  if (!services_.chooseCustomer) return;
  const auto chosen = services_.chooseCustomer(customer());
  // The copy is already stored, so leaving the choice keeps it with the original's customer.
  if (!chosen || *chosen == customer()) return;
  lastChosenCustomer_ = static_cast<std::int32_t>(*chosen);
  main.setInteger("KUNDE", lastChosenCustomer_);
  save();
}

void OrderForm::chooseCustomer() {
  if (!services_.chooseCustomer) return;
  const auto chosen = services_.chooseCustomer(customer());
  if (!chosen) return;
  // Remembered even when the question below is declined; it then serves for later fresh orders.
  lastChosenCustomer_ = static_cast<std::int32_t>(*chosen);
  if (*chosen == customer()) return;
  if (showMessage(services_.desktop, 42, ButtonSet::YesNo) != 1) return;
  // The turnover and the stock bookings move with the order to its new customer.
  takeBackBookings(services_.store, services_.settings, order_.main);
  // This has to stand between the two calls: the first works with the old customer, the second
  // with the new one.
  order_.main.setInteger("KUNDE", lastChosenCustomer_);
  reapplyBookings(services_.store, services_.settings, order_.main);
  save();
}

// Löschen frees the lines of an order once, when it stops being valid: a deleted order's
// first position may meanwhile belong to another order's lines.
void OrderForm::remove() {
  const DeleteChoice choice = services_.askDeleteOrCancel ? services_.askDeleteOrCancel() : DeleteChoice::Abort;
  const CalendarDate today = services_.clock.today();
  switch (choice) {
  case DeleteChoice::Abort: return;
  case DeleteChoice::Cancel:
    // A cancel that fails does not take away the validity the order had.
    valid_ = cancelOrder(orderFile_, services_.store, services_.settings, n_, order_, today) || valid_;
    return;
  case DeleteChoice::Delete: break;
  }
  // Only a stored, valid order goes on, which keeps a second deletion from freeing the same lines
  // again.
  if (!valid_ || n_ >= count()) return;
  if (!cancelOrder(orderFile_, services_.store, services_.settings, n_, order_, today)) return;
  freeChain(services_.store.open(RecordFileId::LineItems), order_.main.number("POSITION"),
            services_.settings.lastLineItem);
  order_.main.markDeleted();
  order_.main.setInteger("KUNDE", 0);
  orderFile_.write(n_, order_);
  load(n_);
}

// An order not yet valid is neither saved nor read back, so what was typed stays on the form.
void OrderForm::bookPayment(BookingMode mode) {
  if (valid_ && !save()) return;
  if (services_.bookPayment) services_.bookPayment(mode, n_);
  if (valid_) load(n_);
}

void OrderForm::receiveGoods() {
  if (!valid_ || n_ >= count()) {
    services_.desktop.beep();
    return;
  }
  if (!save()) return;
  // The qualifier is needed: the member function of the same name hides the free one.
  bilvano::receiveGoods({services_.store, services_.settings, services_.desktop, services_.clock.today()}, n_,
                        services_.receipt);
  load(n_);
}

// Unlike bookPayment(), this also saves an order that is not valid yet, so the editor has a record
// to work on.
void OrderForm::editStatus() {
  if (!save()) return;
  if (services_.editStatus) services_.editStatus(n_);
  load(n_);
}

bool OrderForm::prepareLineItemEntry() { return save(); }

// Reads the file again, so changes in order_ that were not saved are lost.
void OrderForm::reload() { load(n_); }

} // namespace bilvano
