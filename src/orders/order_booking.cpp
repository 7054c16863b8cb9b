/*
 * Settles or reopens an invoiced order: open reads the record, refuses it unless the
 * invoice-printed bit is set, and works out the amount payable once. That amount presets the paid
 * field and stays the basis for the open amount, so later changes to the line items don't reach an
 * object already open. The typed texts are kept unchecked until book, which validates both before
 * it touches the record, then writes the order and remembers the date.
 */
#include "orders/order_booking.h"

#include <algorithm>

#include "base/captions.h"
#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "base/number_format.h"
#include "orders/line_item_entry.h"
#include "orders/order_amounts.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"

namespace bilvano {

// The shape is tested first, so parseDate sees just ten characters of digits and dots: "5.3.2027"
// has eight and fails here, while "31.02.2027" passes the shape and is stopped by isValidDate.
std::optional<std::string> dateProblem(std::string_view typed, std::string_view inputName) {
  const bool shaped = typed.size() == 10 && typed[2] == '.' && typed[5] == '.' &&
                      std::all_of(typed.begin(), typed.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
  if (shaped && isValidDate(parseDate(typed))) return std::nullopt;
  return cp1252("Im Feld \"") + std::string(inputName) + cp1252("\" steht \"") + std::string(typed) +
         cp1252("\":|das ist kein gültiges Datum.| |Bitte als TT.MM.JJJJ eingeben, z. B. 05.03.2027.");
}

std::optional<std::string> paidAmountProblem(std::string_view typed, std::string_view inputName, double& value) {
  const std::string text(trim(typed));
  switch (readTypedAmount(text, value)) {
  case TypedAmount::NotANumber: return notANumberMessage(inputName, text);
  case TypedAmount::TooLarge: return numberTooLargeMessage(inputName, text);
  case TypedAmount::Ok: break;
  }
  // Zero has to pass, because undoing presets the paid amount to 0.
  if (value < 0)
    return cp1252("Im Feld \"") + std::string(inputName) + cp1252("\" steht \"") + text +
           cp1252("\":|ein gezahlter Betrag kann nicht negativ sein.| |Bitte ändern!");
  return std::nullopt;
}

OrderBooking::OrderBooking(BookingServices services, BookingMode mode, std::int64_t n, Record order, double payable)
    : services_(services), mode_(mode), n_(n), order_(std::move(order)), payable_(payable),
      paid_(formatAmount(mode == BookingMode::Book ? payable : 0.0, 2)),
      bookingDate_(trim(services.settings.forms[slot::Today])) {}

std::optional<OrderBooking> OrderBooking::open(BookingServices services, BookingMode mode, std::int64_t n) {
  const RecordFile& orders = services.store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  if (n >= 0 && n < orders.count()) orders.read(n, order.bytes());
  // The range is tested again because an order that was not read is still a blank record, whose
  // fields say nothing about n.
  const bool printed = n >= 0 && n < orders.count() && !order.isDeleted() &&
                       (order.integer("STATUS") & orderstatus::InvoicePrinted) != 0;
  if (!printed) {
    showMessage(services.desktop, 43, ButtonSet::Ok);
    return std::nullopt;
  }
  // Needs its own statement: the call below moves the order away, and C++ does not fix the order
  // in which arguments are evaluated.
  const double payable = orderPayable(services.store, services.settings, order);
  return OrderBooking(services, mode, n, std::move(order), payable);
}

std::string OrderBooking::invoiceAmount() const { return formatAmount(payable_, 2); }

const std::string& OrderBooking::currency() const { return services_.settings.forms[slot::Currency]; }

std::string OrderBooking::lastProcessingDate() const { return std::string(trim(order_.text("BEARDATUM"))); }

const char* OrderBooking::helpTopic() const {
  return mode_ == BookingMode::Book ? "Abschließen" : "Abschluß aufheben";
}

bool OrderBooking::book() {
  double paid = 0;
  if (const auto problem = paidAmountProblem(paid_, cp1252("gezahlter Betrag"), paid)) {
    services_.desktop.beep();
    services_.desktop.showNotice(*problem, MessageIcon::Exclamation, " &OK ");
    return false;
  }
  if (const auto problem = dateProblem(trim(bookingDate_), "Buchungsdatum")) {
    services_.desktop.beep();
    services_.desktop.showNotice(*problem, MessageIcon::Exclamation, " &OK ");
    return false;
  }
  const std::string date = formatDate(parseDate(trim(bookingDate_)));
  auto status = static_cast<std::uint16_t>(order_.integer("STATUS"));
  // Just the closed bit changes; the bits for printed papers, stock and turnover must survive,
  // since later cancelling relies on them.
  if (mode_ == BookingMode::Book) status |= orderstatus::Closed;
  else status &= static_cast<std::uint16_t>(~orderstatus::Closed);
  order_.setInteger("STATUS", status);
  // With 119.00 payable, paying 100.00 leaves 19.00 open; paying 120.00 gives -1.00, which is
  // stored as 0.
  order_.setNumber("BEGLICHEN", paid);
  // Rounded to the cent: a difference of doubles would store binary noise (3.120000000000001).
  order_.setNumber("OFFEN", std::max(roundAmount(payable_ - paid, services_.settings.decimals), 0.0));
  order_.setText("BEARDATUM", date);
  services_.store.open(RecordFileId::OrderMain).write(n_, order_.bytes());
  // Set after the write, so a write that throws leaves the remembered date as it was.
  services_.settings.forms[slot::Today] = date;
  return true;
}

} // namespace bilvano
