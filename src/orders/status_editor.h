#pragma once
// "Auftrag-Status bearbeiten (ACHTUNG: nur für Profi's)": the status word of an order,
// one check box per bit, with the rules that keep the boxes consistent (a dunning level
// implies the invoice and the levels below, a collective invoice implies the delivery
// note). "&OK" stores the boxes after message 58; a status that now says "storniert"
// cancels the order, one that says an invoice or delivery note was printed books what
// printing would have booked. Unchecking never undoes a booking.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/dates.h"
#include "config/settings.h"
#include "orders/order_records.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

// One box of the frame "interner Bearbeitungsstand": its bit (the control number) and
// its caption (UTF-8), in the order the editor shows them.
struct StatusCheckBox {
  int bit;
  const char* caption;
};
std::span<const StatusCheckBox> statusCheckBoxes();
const StatusCheckBox* findStatusCheckBox(int bit);

struct StatusEditorServices {
  RecordStore& store; // the order pair of its current family
  Settings& settings;
  Desktop& desktop; // messages 58 and 25
  CalendarDate today;
};

class StatusEditor {
public:
  // The editor on order record n; nullopt for a deleted order or a record outside the
  // file. Throws Failure.
  static std::optional<StatusEditor> open(StatusEditorServices services, std::int64_t n);

  std::int64_t record() const { return n_; }
  const Order& order() const { return order_; }
  std::uint16_t boxes() const { return boxes_; } // the bits checked, of orderstatus::EditorBits
  bool isChecked(int bit) const { return (boxes_ >> bit) & 1; }
  // A click on the box of `bit` that leaves it `checked`, with the boxes it carries along.
  void setChecked(int bit, bool checked);
  void toggle(int bit) { setChecked(bit, !isChecked(bit)); }

  // The edit field under "letztes Bearbeitungsdatum", and its button, captioned with
  // today's date, that copies today into it.
  const std::string& date() const { return date_; }
  void setDate(std::string_view typed) { date_ = typed; }
  std::string todayCaption() const { return formatDate(services_.today); }
  void takeToday() { date_ = todayCaption(); }

  // The status word the boxes make: the order's bits outside the editor kept.
  std::uint16_t newStatus() const;

  // "&OK": true when the editor closes. A date that is not empty must be a real date
  // DD.MM.YYYY (message, false). An unchanged status stores the date alone; a changed
  // one asks message 58 ("Nein": false, nothing written) and then stores it with its
  // consequences. Throws Failure.
  bool ok();

private:
  StatusEditor(StatusEditorServices services, std::int64_t n, Order order);
  void set(int bit, bool checked);

  StatusEditorServices services_;
  std::int64_t n_;
  Order order_;
  std::uint16_t boxes_;
  std::string date_;
};

} // namespace bilvano
