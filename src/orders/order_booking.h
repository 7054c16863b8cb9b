#pragma once
// "Auftrag buchen": booking the payment of an order whose invoice was printed, and
// undoing it ("Zurückbuchen"). The dialog shows the invoice amount; the paid amount and
// the booking date are typed; booking closes the order, undoing opens it again. Booking
// never touches stock or turnover: those follow the printed invoice and delivery note.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "config/settings.h"
#include "platform/desktop.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

enum class BookingMode {
  Book, // "&Abschließen...", "&Buchen"
  Undo, // "Abschluß auf&heben...", "&Zurückbuchen"
};

struct BookingServices {
  RecordStore& store; // the order pair of its current family
  Settings& settings; // the last booking date is kept in forms-table slot 43
  Desktop& desktop;
  CalendarDate today;
};

class OrderBooking {
public:
  // The booking of order record n. An order whose invoice was not printed (or that is
  // deleted, or not there) cannot be booked: message 43, nullopt. Throws Failure.
  static std::optional<OrderBooking> open(BookingServices services, BookingMode mode, std::int64_t n);

  BookingMode mode() const { return mode_; }
  std::int64_t record() const { return n_; }
  const Record& order() const { return order_; }

  // "Rechnungsbetrag:": the amount payable with 2 decimals; the currency beside it.
  std::string invoiceAmount() const;
  const std::string& currency() const;
  // "gezahlter Betrag:": preset to the amount payable (undo: 0), with 2 decimals.
  const std::string& paid() const { return paid_; }
  void setPaid(std::string_view typed) { paid_ = typed; }
  // "Buchungsdatum:": preset to the last booking date used.
  const std::string& bookingDate() const { return bookingDate_; }
  void setBookingDate(std::string_view typed) { bookingDate_ = typed; }
  // The button under "letztes Bearbeitungsdatum" shows the order's last processing date
  // and copies it into the booking date; "&Heute" puts today's date there.
  std::string lastProcessingDate() const;
  void takeLastProcessingDate() { bookingDate_ = lastProcessingDate(); }
  void takeToday() { bookingDate_ = formatDate(services_.today); }

  // "&Buchen" / "&Zurückbuchen". The paid amount must be a number of 0 or more (a decimal
  // comma is read as the point) and the booking date a real date DD.MM.YYYY; otherwise a
  // message says why, nothing is written and the dialog stays (false). Booking closes the
  // order, undoing opens it; the paid amount is stored, the open amount is what remains
  // of the amount payable (never below 0); the booking date becomes the order's last
  // processing date and the last booking date. Writes the order. Throws Failure.
  bool book();

  // The help topic of "&Hilfe".
  const char* helpTopic() const;

private:
  OrderBooking(BookingServices services, BookingMode mode, std::int64_t n, Record order, double payable);

  BookingServices services_;
  BookingMode mode_;
  std::int64_t n_;
  Record order_;
  double payable_;
  std::string paid_;
  std::string bookingDate_;
};

// A date as typed into `inputName` (Windows-1252): exactly DD.MM.YYYY and a day the
// calendar has ("31.02.2027" has none). Otherwise the German message saying so
// (Windows-1252, "|" between lines); nullopt when it is fine.
std::optional<std::string> dateProblem(std::string_view typed, std::string_view inputName);

// A paid amount as typed: a number (decimal comma allowed) of 0 or more. Otherwise the
// German message (Windows-1252), naming `inputName`.
std::optional<std::string> paidAmountProblem(std::string_view typed, std::string_view inputName, double& value);

} // namespace bilvano
