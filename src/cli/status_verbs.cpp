// The verbs of an order's status: pay, close and unpay (the booking dialog "Auftrag
// buchen"), cancel, status (the status editor) and collective-invoice. Each works on the
// sales orders, as the dialogs do, and prints the order's status line afterwards.
#include <cmath>
#include <ostream>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/common_options.h"
#include "cli/json_line.h"
#include "cli/order_session.h"
#include "orders/collective_invoice.h"
#include "orders/order_booking.h"
#include "orders/order_bookings.h"
#include "orders/order_status.h"
#include "orders/purchase_orders.h"
#include "orders/status_editor.h"

namespace bilvano::cli {
namespace {

// Bounded so that the casts to int and std::int32_t further down keep the value; 2147483647 itself
// is refused, as is a fraction such as 2.5.
std::optional<std::int64_t> recordNumber(const std::string& text) {
  const auto value = wholeNumber(text);
  if (!value || *value < 0 || *value >= 2147483647.0 || std::floor(*value) != *value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

// Starts with one part and adds another at each comma, so empty parts are kept: "4,,7" gives 4, an
// empty text and 7, and an empty text gives one empty part.
std::vector<std::string> commaSeparated(const std::string& text) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// The arguments of a status verb: the record, up to one further word, the options.
struct Request {
  std::int64_t record = -1;
  std::optional<std::string> amount; // UTF-8 as typed
  std::optional<std::string> date;
  bool yes = false;
  // One entry per box in the order typed, and applied in that order, so a box named after both
  // --check and --uncheck gets both clicks and the later one comes last.
  std::vector<std::pair<int, bool>> clicks; // status: box, checked
  std::optional<OrderFamily> family;        // cancel and status: --family
};

// Reads "VERB N [WORD] [options]"; `word` says whether the further word is taken. False
// after a message.
bool readRequest(Context& context, const char* verb, bool word, bool clicks, Request& request,
                 bool family = false) {
  const auto& arguments = context.arguments;
  // Prints the problem and yields false, so that a refusal is one return statement. The exit code
  // from badInput is dropped here; the verbs return kExitBadInput themselves.
  const auto usage = [&](const std::string& problem) {
    context.badInput(problem);
    return false;
  };
  const auto record = arguments.empty() ? std::nullopt : recordNumber(arguments[0]);
  if (!record) return usage(std::string(verb) + " erwartet die Satznummer eines Auftrags (ab 0), z. B. " + verb + " 3.");
  request.record = *record;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // An option that needs a value but stands last fails its own test and the one for a plain
    // word, and so ends in the final refusal as an unknown argument.
    const bool hasValue = i + 1 < arguments.size();
    if (argument == "--date" && hasValue) {
      request.date = arguments[++i];
    } else if (family && argument == "--family" && hasValue) {
      request.family = familyOption(context, arguments[++i]);
      if (!request.family) return false;
    } else if (argument == "--yes") {
      request.yes = true;
    } else if (clicks && (argument == "--check" || argument == "--uncheck") && hasValue) {
      const bool checked = argument == "--check";
      for (const std::string& box : commaSeparated(arguments[++i])) {
        const auto bit = recordNumber(box);
        // Each number is looked up among the editor's boxes before it becomes a click. A single
        // unknown one refuses the whole command, and the message lists the boxes there are.
        if (!bit || !findStatusCheckBox(static_cast<int>(*bit))) {
          std::string offered;
          for (const StatusCheckBox& known : statusCheckBoxes())
            offered += " " + std::to_string(known.bit) + " (" + utf8FromCp1252(cp1252(known.caption)) + ")";
          return usage("Der Status-Editor hat kein Kästchen \"" + box + "\"; er kennt:" + offered + ".");
        }
        request.clicks.emplace_back(static_cast<int>(*bit), checked);
      }
    } else if (word && !request.amount && argument.rfind("--", 0) != 0) {
      request.amount = argument; // "-5" too: refused with its own message

    } else {
      return usage("Unbekannte Angabe \"" + argument + "\" für " + verb + ".");
    }
  }
  return true;
}

// Record n of the sales orders exists and is not deleted; exit 2 otherwise.
bool orderExists(Context& context, OrderSession& session, std::int64_t n) {
  // n is not negative here, as recordNumber saw to that. The count is tested twice: once so that
  // read() is not called past the end, and again because the record then holds nothing from the
  // file and its deletion mark says nothing.
  const RecordFile& orders = session.store.open(RecordFileId::OrderMain);
  Record order(layout::order);
  if (n < orders.count()) orders.read(n, order.bytes());
  if (n < orders.count() && !order.isDeleted()) return true;
  context.badInput("Den Auftrag " + std::to_string(n) + " gibt es nicht (mehr).");
  return false;
}

// A text the logic can hold; exit 2 otherwise.
std::optional<std::string> storable(Context& context, const std::string& utf8, const char* what) {
  auto text = cp1252FromUtf8(utf8);
  if (!text) context.badInput(std::string(what) + " \"" + utf8 + "\" enthält Zeichen, die nicht gespeichert werden können.");
  return text;
}

// The status line of order record n: {"record", "NUMMER", "STATUS", "bits", "name",
// "BEARDATUM", "OFFEN", "BEGLICHEN", "payable"}.
void printStatusLine(Context& context, OrderSession& session, std::int64_t n) {
  Record order(layout::order);
  session.store.open(RecordFileId::OrderMain).read(n, order.bytes());
  // Taken as 16 unsigned bits, so a stored -32768 becomes 32768 and counts as bit 15 in the loop
  // below. A status of 5 gives the bits 0 and 2.
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  std::vector<std::int64_t> bits;
  for (int bit = 0; bit < 16; ++bit)
    if ((status >> bit) & 1) bits.push_back(bit);
  JsonLine line;
  line.integer("record", n)
      .text("NUMMER", utf8FromCp1252(std::string(trim(order.text("NUMMER")))))
      .integer("STATUS", status)
      .integers("bits", bits)
      .text("name", utf8FromCp1252(session.store.orderFamily() == OrderFamily::Purchases
                                        ? orderFormStatusName(status, OrderFamily::Purchases)
                                        : statusName(status)))
      .text("BEARDATUM", utf8FromCp1252(std::string(trim(order.text("BEARDATUM")))))
      .number("OFFEN", order.number("OFFEN"))
      .number("BEGLICHEN", order.number("BEGLICHEN"))
      .number("payable", orderPayable(session.store, session.application.settings(), order));
  context.out << line.str() << '\n';
}

// Ends a verb that changed the order: the configuration written, the status line shown,
// exit 1 when a question was answered "Nein".
int finish(Context& context, OrderSession& session, std::int64_t n) {
  // The session is finished before the record is read again, so the line shows the order as stored
  // and not as the verb meant it to be. A declined question gives the failure exit although the
  // line is printed.
  session.finish();
  printStatusLine(context, session, n);
  return context.desktop.declinedQuestions() > 0 ? kExitFailure : kExitOk;
}

BookingServices bookingServices(Context& context, OrderSession& session) {
  return {session.store, session.application.settings(), context.desktop, context.clock->today()};
}

// The common course of pay, close and unpay. What can be judged from the arguments alone is
// refused before the session takes the lock; then the order is checked, the booking opened, amount
// and date entered, and the booking made. An amount or date that was not given is left as the
// opened booking has it.
int runBooking(Context& context, const char* verb, BookingMode mode, bool amountRequired) {
  Request request;
  if (!readRequest(context, verb, true, false, request)) return kExitBadInput;
  if (amountRequired && !request.amount)
    return context.badInput(std::string(verb) + " erwartet den gezahlten Betrag, z. B. " + verb + " 3 40,00.");
  // The parameters tell the three verbs apart: pay must have an amount, close must have none, and
  // unpay may have one.
  if (!amountRequired && mode == BookingMode::Book && request.amount)
    return context.badInput(std::string(verb) + " bucht den Rechnungsbetrag; für einen anderen Betrag: pay.");
  if (request.yes) return context.badInput(std::string(verb) + " stellt keine Frage: --yes gehört nicht dazu.");
  std::optional<std::string> amount, date;
  if (request.amount && !(amount = storable(context, *request.amount, "Der Betrag"))) return kExitBadInput;
  if (request.date && !(date = storable(context, *request.date, "Das Datum"))) return kExitBadInput;

  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  if (!orderExists(context, session, request.record)) return kExitBadInput;
  auto booking = OrderBooking::open(bookingServices(context, session), mode, request.record);
  if (!booking) return kExitFailure; // message 43
  if (amount) booking->setPaid(*amount);
  if (date) booking->setBookingDate(*date);
  if (!booking->book()) return kExitBadInput; // the message said why
  return finish(context, session, request.record);
}

} // namespace

int payVerb(Context& context) { return runBooking(context, "pay", BookingMode::Book, true); }
int closeVerb(Context& context) { return runBooking(context, "close", BookingMode::Book, false); }
int unpayVerb(Context& context) { return runBooking(context, "unpay", BookingMode::Undo, false); }

int cancelVerb(Context& context) {
  Request request;
  if (!readRequest(context, "cancel", false, false, request, true)) return kExitBadInput;
  if (request.date) return context.badInput("cancel datiert den Auftrag auf heute; --date gehört nicht dazu.");
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  // The family is chosen before orderExists opens the order file, so that the check and the form
  // work on the same family.
  session.useFamily(request.family.value_or(OrderFamily::Orders));
  if (!orderExists(context, session, request.record)) return kExitBadInput;
  // Set before the form is started, so that the answer stands ready when the form puts its
  // question to the desktop.
  context.desktop.answerYes(request.yes);
  // The order form's cancel action, message 41 and all.
  OrderForm form(session.services(context, std::nullopt, DeleteChoice::Abort), OrderAction::Cancel, -1,
                 request.record);
  form.start();
  form.mainButton();
  return finish(context, session, request.record);
}

int statusVerb(Context& context) {
  Request request;
  if (!readRequest(context, "status", false, true, request, true)) return kExitBadInput;
  std::optional<std::string> date;
  if (request.date) {
    if (!(date = storable(context, *request.date, "Das Datum"))) return kExitBadInput;
    // A blank date skips the check but is still handed to the editor below. That differs from
    // giving no --date at all, where setDate is not called.
    if (!trim(*date).empty()) {
      if (const auto problem = dateProblem(trim(*date), "letztes Bearbeitungsdatum")) {
        std::string text = utf8FromCp1252(*problem);
        // Each | in the message becomes a blank, so that the text reads as one line on the
        // console.
        for (char& c : text)
          if (c == '|') c = ' ';
        return context.badInput(text);
      }
    }
  }
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  session.useFamily(request.family.value_or(OrderFamily::Orders));
  if (!orderExists(context, session, request.record)) return kExitBadInput;
  context.desktop.answerYes(request.yes);
  auto editor = StatusEditor::open({session.store, session.application.settings(), context.desktop,
                                    context.clock->today()},
                                   request.record);
  for (const auto& [bit, checked] : request.clicks) editor->setChecked(bit, checked);
  if (date) editor->setDate(*date);
  editor->ok(); // "Nein" to message 58 leaves the order as it was
  return finish(context, session, request.record);
}

// Reads its arguments without readRequest, as --partial may be repeated and the order of the
// quantities matters: each one answers a later question. All of them are converted before the lock
// is taken, so a bad one leaves the order as it was.
int receiveVerb(Context& context) {
  const auto& arguments = context.arguments;
  const auto record = arguments.empty() ? std::nullopt : recordNumber(arguments[0]);
  if (!record) return context.badInput("receive erwartet die Satznummer einer Bestellung (ab 0), z. B. receive 3.");
  std::vector<std::string> partial; // Windows-1252, in line order
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] != "--partial" || i + 1 >= arguments.size())
      return context.badInput("receive kennt nur --partial MENGE, nicht \"" + arguments[i] + "\".");
    const auto text = storable(context, arguments[++i], "Die Menge");
    if (!text) return kExitBadInput;
    if (trim(*text).empty()) return context.badInput("--partial erwartet eine Menge; leer fragt das Feld nur erneut.");
    partial.push_back(*text);
  }
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  session.useFamily(OrderFamily::Purchases);
  if (!orderExists(context, session, *record)) return kExitBadInput;
  // "&Vollieferung" unless quantities are given; lines beyond them take their quantity.
  ReceiptQuestions questions;
  // The callbacks hold references to partial and next, so these must live until receiveGoods is
  // done, as the locals of this function do.
  questions.chooseDelivery = [&partial] { return partial.empty() ? Delivery::Full : Delivery::Partial; };
  std::size_t next = 0;
  questions.askQuantity = [&partial, &next](const std::string&, const std::string&, const std::string& preset) {
    // Hands out one quantity per question. With two quantities and three questions, the third
    // question gets its own preset back.
    return next < partial.size() ? partial[next++] : preset;
  };
  receiveGoods({session.store, session.application.settings(), context.desktop, context.clock->today()}, *record,
               questions);
  return finish(context, session, *record);
}

int collectiveInvoiceVerb(Context& context) {
  const auto& arguments = context.arguments;
  bool all = false;
  bool yes = false;
  std::optional<std::int64_t> customer;
  for (const std::string& argument : arguments) {
    // The number is stored inside the condition of the third branch, so a second one finds
    // customer set and falls through to the refusal, as does a word that is no record number.
    if (argument == "--all") all = true;
    else if (argument == "--yes") yes = true;
    else if (!customer && argument.rfind("--", 0) != 0 && (customer = recordNumber(argument))) continue;
    else return context.badInput("collective-invoice erwartet die Satznummer eines Kunden oder --all, nicht \"" +
                                 argument + "\".");
  }
  // Equal means that both or neither were given: --all with a customer is true on both sides, no
  // argument at all is false on both.
  if (all == customer.has_value())
    return context.badInput("collective-invoice erwartet die Satznummer eines Kunden oder --all (eins von beiden).");
  OrderSession session(context);
  if (!session.lock()) return kExitLocked;
  context.desktop.answerYes(yes);
  CollectiveInvoiceServices services{session.store, session.application.settings(), context.desktop,
                                     context.clock->today()};
  std::vector<std::int64_t> made;
  if (all) {
    // Asked before anything is made; without consent made stays empty and no number is printed.
    if (askAllCollectiveInvoices(context.desktop)) made = makeAllCollectiveInvoices(services);
  } else {
    const RecordFile& customers = session.store.open(RecordFileId::Customers);
    Record record(layout::customer);
    // As in orderExists, the count guards the read and is tested again before the deletion mark is
    // believed.
    if (*customer < customers.count()) customers.read(*customer, record.bytes());
    if (*customer >= customers.count() || record.isDeleted())
      return context.badInput("Den Kunden " + std::to_string(*customer) + " gibt es nicht (mehr).");
    if (const auto n = makeCollectiveInvoice(services, static_cast<std::int32_t>(*customer))) made.push_back(*n);
  }
  // The session ends before the numbers are printed, so a number on the output belongs to finished
  // work.
  session.finish();
  for (const std::int64_t n : made) context.out << n << '\n';
  if (context.desktop.declinedQuestions() > 0) return kExitFailure;
  // An empty result is a failure only for a single customer; --all with nothing to merge ends with
  // kExitOk.
  return made.empty() && !all ? kExitFailure : kExitOk; // message 53: nothing to merge
}

} // namespace bilvano::cli
