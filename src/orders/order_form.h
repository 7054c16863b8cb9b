#pragma once
// The order form's behaviour, for every order family and every action it is opened
// with: the order shown, its fields with their rules, moving and saving, search, export
// selection, copy, clear, the customer change, delete and cancel, and the way into the
// line-item entry. The window only shows what this holds and forwards the commands.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/settings.h"
#include "masterdata/record_navigation.h"
#include "orders/order_booking.h"
#include "orders/order_records.h"
#include "orders/purchase_orders.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "store/record_store.h"

namespace bilvano {

// What the form was opened for; the number is the action code.
enum class OrderAction : int {
  Entry = 0,        // "Auftragseingabe" for a chosen customer
  Edit = 1,         // "Auftragsbearbeitung" and the lists
  Print = 2,        // print with a chosen or given form
  Invoice = 3,      // invoice, receipt, purchase order
  FirstDunning = 4, // in purchase orders the purchase reminder
  SecondDunning = 5,
  ThirdDunning = 6,
  Cancel = 7,
  Close = 8,  // booking; in purchase orders the receipt of goods
  Reopen = 9, // undo the booking
  Quotation = 10,
  FourthDunning = 11,
  FifthDunning = 12,
  LawyersLetter = 13,
  Export = 14,
  DeliveryNote = 15,
};

// The delete button's alert: " Löschen | Stornieren | Abbruch ".
enum class DeleteChoice { Delete, Cancel, Abort };

struct OrderFormServices {
  RecordStore& store;
  Settings& settings;
  Desktop& desktop;
  const Clock& clock;
  std::string temporaryDirectory; // Windows-1252
  // Where the print actions start: kept between openings of the form.
  std::int64_t& printPosition;
  // The customer list in choice mode with `preselected` shown; the customer chosen.
  std::function<std::optional<std::int64_t>(std::int64_t preselected)> chooseCustomer;
  // The order list over "\AufList.TMP"; the order picked. Empty while there is no order
  // list: a search with several hits then shows the first.
  std::function<std::optional<std::int64_t>()> pickFromOrderList;
  // The alert of the delete button.
  std::function<DeleteChoice()> askDeleteOrCancel;
  // A remark template with its placeholders filled from the order. Empty: the template
  // is taken as it is.
  std::function<std::string(const std::string& remarkTemplate, const Order& order)> fillRemark;
  // The booking dialog ("Auftrag buchen") on order record n, and the status editor on
  // it. Empty: the commands do nothing.
  std::function<void(BookingMode mode, std::int64_t n)> bookPayment = {};
  std::function<void(std::int64_t n)> editStatus = {};
  // The receipt of goods of a purchase order ("Bestellung erhalten"): its alert and input
  // boxes. Without them the main button of action 8 stays greyed in purchase orders.
  ReceiptQuestions receipt = {};
};

// One input of the form, in keyboard order.
struct OrderInput {
  const char* field;  // of the order record; "ZUSATZ" is the extension's reference number
  const char* label;  // UTF-8; empty for the reference number (input-form caption 15)
  int characters;     // the most the input takes
};
std::span<const OrderInput> orderInputs();
const OrderInput* findOrderInput(std::string_view field);

// The captions of the schedule kinds 0 ... 10 of subscription orders ("wann:"), UTF-8.
std::span<const char* const> scheduleKindCaptions();

class OrderForm {
public:
  // `customer`: the customer the caller gives (-1: none); `record`: the order to show in
  // the edit action (-1: a fresh order).
  OrderForm(OrderFormServices services, OrderAction action, std::int32_t customer, std::int64_t record = -1);

  // Opens the order pair and shows the start record of the action.
  void start();

  OrderAction action() const { return action_; }
  OrderFamily family() const { return services_.store.orderFamily(); }
  std::int64_t current() const { return n_; }
  std::int64_t count() const;
  // The order shown was read from the file (or written since): moving away saves it.
  bool isValid() const { return valid_; }
  Order& order() { return order_; }
  const Order& order() const { return order_; }
  std::int32_t customer() const { return order_.main.integer("KUNDE"); }
  // title + " [" + n + ". Datensatz]" (Windows-1252).
  std::string title(const std::string& base) const;
  // The main button's caption (UTF-8) and whether its part of the program is built.
  std::string mainButtonCaption() const;
  bool mainButtonEnabled() const;

  // The label of an input (Windows-1252).
  std::string label(const OrderInput& input) const;
  // What an input shows: the amounts with 2 decimals, texts as stored.
  std::string shownText(std::string_view field) const;
  // What was typed into an input. Amounts accept a decimal comma; text that is no number
  // is refused with a message (false, nothing changed). The open and the paid amount
  // keep their sum: a new open amount (below 0 taken as 0) leaves the rest paid, a new
  // paid amount leaves the rest open (never below 0).
  bool setInput(std::string_view field, std::string_view typed);
  // The radio buttons beside "Bestellart" (captions 0 ... 3) and "Lieferart" (4 ... 7).
  void chooseOrderKind(int caption);
  void chooseDeliveryKind(int caption);
  // The "Status:" line.
  std::string statusLine() const;
  // The customer block: number, company or name, street, postal code and place.
  std::array<std::string, 4> customerLines() const;

  std::int32_t employee() const { return order_.extension.integer("MITARBEITER"); }
  void setEmployee(std::int32_t record) { order_.extension.setInteger("MITARBEITER", record); }
  std::int32_t scheduleKind() const { return order_.extension.integer("TURNUS"); }
  void setScheduleKind(std::int32_t kind) { order_.extension.setInteger("TURNUS", kind); }

  using Move = RecordMove;
  void move(Move move);
  // Writes the order shown (message 37 without customer, message 2 on a failure). True
  // when written.
  bool save();

  struct Outcome {
    bool close = false;
  };
  Outcome mainButton();

  void search();
  void clear();          // message 17
  void copy();           // message 34
  void chooseCustomer(); // "Kunden auswählen", message 42
  void remove();         // the delete alert

  // "&Abschließen..." and "Abschluß auf&heben..." (and the main button of actions 8 and
  // 9): the order shown, saved when it was read, goes to the booking dialog and is shown
  // again afterwards. "&Status bearbeiten...": the order is saved first (an order that
  // cannot be saved has no status to edit), then the status editor runs on it.
  void bookPayment(BookingMode mode);
  void editStatus();
  // Action 8 of purchase orders: the order shown, saved when it was read, is received
  // ("Bestellung erhalten") and shown again.
  void receiveGoods();

  // "Po&steneingabe": writes the order; true when the entry may run on current().
  bool prepareLineItemEntry();
  // Shows the order again after the entry.
  void reload();

private:
  RecordFile& file() const;
  void load(std::int64_t n);
  void moveTo(std::int64_t n);
  void showFresh(std::int32_t customer);
  std::int64_t firstValidFromPrintPosition();
  void exportSelection();
  bool setAmount(std::string_view field, std::string_view typed);

  OrderFormServices services_;
  OrderAction action_;
  std::int64_t startRecord_;
  OrderFile orderFile_;
  Order order_;
  std::int64_t n_ = 0;
  std::int32_t lastChosenCustomer_;
  bool valid_ = false;
};

} // namespace bilvano
