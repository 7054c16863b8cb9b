// bilvano-cli print KIND (--order N | --orders FROM-[TO] [--filter CODE]) [--copies C]
// (--pdf FILE | --png PREFIX [--dpi N] | --printer NAME) [--yes]: prints a document of
// one order or a range of orders in one job, as the print commands of the orders menu
// do after the "Drucker-Dialog", and prints the status line of every order printed.
#include <charconv>
#include <string_view>
#include <vector>
#include <memory>
#include <optional>
#include <ostream>

#include "base/cp1252.h"
#include "cli/cli.h"
#include "cli/context.h"
#include "cli/json_line.h"
#include "config/configuration_file.h"
#include "config/net_price_mode.h"
#include "core/application.h"
#include "orders/order_status.h"
#include "platform/render_targets.h"
#include "cli/field_assignments.h"
#include "printing/record_print.h"
#include "printing/document_prints.h"
#include "printing/order_print_run.h"
#include "printing/print_range.h"
#include "printing/printed_documents.h"
#include "printing/printer_roles.h"
#include "printing/stock_order_print.h"
#include "store/record.h"
#include "store/record_store.h"
#include "store/single_user_lock.h"

namespace bilvano::cli {
namespace {

// Turns the arguments of the print verb into one print job and reports written files and JSON
// lines on the output stream. printVerb sorts a call into three paths: customers, one stock
// article, or an order or range of orders. The stock and order paths share the PrintRequest that
// readRequest fills, while the customer path parses its own options. Options are checked before
// the single-user lock is taken, record numbers only after the application has started, because
// they need the open files. A run that gets as far as printing then lists its output, closes the
// store and writes the configuration, in that order.
constexpr int kLowestDpi = 50;
constexpr int kHighestDpi = 600;
// Applied only where the PNG target is made. The request itself keeps an absent --dpi empty, so
// the check that --dpi goes with --png can tell a given value from the default.
constexpr int kDefaultPngDpi = 150;

// None means that no target option has been read yet. Both option loops use it to refuse a second
// target and, at the end, to demand one.
enum class Target { None, Pdf, Png, Printer };

// After readRequest succeeds, either stockOrder is true and article is set, or print is set
// together with exactly one of order and range. The optionals keep "not given" apart from record
// 0, which is a valid number.
struct PrintRequest {
  std::optional<DocumentPrintId> print;
  bool stockOrder = false;             // stock-order --article N
  std::optional<long long> article;
  std::string ownForm; // form:FILE, UTF-8
  std::optional<long long> order;
  std::optional<std::pair<long long, long long>> range; // -1 as its end: to the file's end
  std::string filterCode;                                // UN, AN, ST, SÄ (UTF-8)
  // Empty means that the number of copies comes from the printer role in the settings.
  std::optional<long long> copies;
  Target target = Target::None;
  std::string output;
  std::optional<int> dpi;
  bool yes = false;
};

// The whole text must be a number: "12x" stops at the x, so rest != end gives nullopt, and a value
// too large for long long gives an error code. A minus sign is accepted, so "-5" returns -5 and
// callers have to check the lower limit themselves.
std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
  return value;
}

// FROM-[TO]
std::optional<std::pair<long long, long long>> orderRange(std::string_view text) {
  // The first dash splits the text, so "10-20" gives {10, 20} and "10-" gives {10, -1}. A dash at
  // position 0 is refused, which also keeps the start from being negative.
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos || dash == 0) return std::nullopt;
  const auto from = wholeNumber(text.substr(0, dash));
  if (!from) return std::nullopt;
  if (dash + 1 == text.size()) return std::pair{*from, -1LL};
  const auto to = wholeNumber(text.substr(dash + 1));
  if (!to) return std::nullopt;
  return std::pair{*from, *to};
}

// An empty code, the state when --filter was not given, falls through to AnyStatus. Unknown codes
// would do the same, which is why readRequest refuses them first.
StatusChoice statusChoice(const std::string& code) {
  if (code == "UN") return StatusChoice::Unprocessed;
  if (code == "AN") return StatusChoice::Quotations;
  if (code == "ST") return StatusChoice::Cancelled;
  if (code == "SÄ") return StatusChoice::Overdue;
  return StatusChoice::AnyStatus;
}

// Reads the arguments; a German message and nullopt for bad input.
std::optional<PrintRequest> readRequest(Context& context, std::string& problem) {
  PrintRequest request;
  const auto& arguments = context.arguments;
  // rfind with position 0 can match only at the start of the text, so this is a prefix test. An
  // option in first place means that the kind of document was left out.
  if (arguments.empty() || arguments[0].rfind("--", 0) == 0) {
    problem = "print erwartet zuerst die Art des Belegs, z. B. print invoice --order 0 --pdf rechnung.pdf.";
    return std::nullopt;
  }
  const std::string& kind = arguments[0];
  if (kind == "stock-order") {
    request.stockOrder = true;
  } else if (kind.rfind("form:", 0) == 0) {
    // Both form: and the named documents end up in request.print; ownForm is filled only here and
    // later replaces the form from the settings.
    request.print = DocumentPrintId::OwnForm;
    request.ownForm = kind.substr(5);
    if (request.ownForm.empty()) {
      problem = "Zu form: fehlt die Formulardatei.";
      return std::nullopt;
    }
  } else {
    request.print = documentPrintByVerbName(kind);
    if (!request.print) {
      problem = "print kennt den Beleg \"" + kind +
                "\" nicht (invoice, receipt, delivery-note, confirmation, quotation, payment-slip, cod-a4, "
                "cod-a5, goods-a4, goods-a5, parcel-card, parcel-label, order-label, dunning1 ... dunning5, lawyer, "
                "purchase-order, purchase-reminder oder form:DATEI).";
      return std::nullopt;
    }
  }
  // Argument 0 is the kind, so options start at 1. --yes stands alone; the other options take the
  // next argument as their value, and an option given twice keeps its last value unless it names a
  // target.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--yes") {
      request.yes = true;
      continue;
    }
    if (argument.rfind("--", 0) != 0) {
      problem = "print kennt die Angabe \"" + argument + "\" nicht.";
      return std::nullopt;
    }
    if (i + 1 >= arguments.size()) {
      problem = "Zu " + argument + " fehlt der Wert.";
      return std::nullopt;
    }
    // Moves i onto the value, so that the loop's own ++i goes on to the next option. The check
    // above guarantees that this argument exists.
    const std::string& value = arguments[++i];
    // With other kinds than stock-order the condition fails, and --article ends in the last branch
    // as an unknown option.
    if (argument == "--article" && request.stockOrder) {
      request.article = wholeNumber(value);
      if (!request.article || *request.article < 0) {
        problem = "--article erwartet eine Satznummer ab 0, nicht \"" + value + "\".";
        return std::nullopt;
      }
    } else if (argument == "--order") {
      request.order = wholeNumber(value);
      if (!request.order || *request.order < 0) {
        problem = "--order erwartet eine Satznummer ab 0, nicht \"" + value + "\".";
        return std::nullopt;
      }
    } else if (argument == "--orders") {
      request.range = orderRange(value);
      // The order of the two numbers is compared only when an end was given: "5-3" is refused,
      // "5-5" is one record, and "5-" with its end of -1 passes.
      if (!request.range || request.range->first < 0 || (request.range->second >= 0 && request.range->second < request.range->first)) {
        problem = "--orders erwartet VON-BIS oder VON- (Satznummern ab 0), nicht \"" + value + "\".";
        return std::nullopt;
      }
    } else if (argument == "--filter") {
      if (value != "UN" && value != "AN" && value != "ST" && value != "SÄ") {
        problem = "--filter erwartet UN, AN, ST oder SÄ, nicht \"" + value + "\".";
        return std::nullopt;
      }
      request.filterCode = value;
    } else if (argument == "--copies") {
      request.copies = wholeNumber(value);
      if (!request.copies || *request.copies < kFewestCopies || *request.copies > kMostCopies) {
        problem = "--copies erwartet eine Anzahl von 1 bis 99, nicht \"" + value + "\".";
        return std::nullopt;
      }
    } else if (argument == "--pdf" || argument == "--png" || argument == "--printer") {
      // The same option twice is refused as well, since only the target already set is looked at,
      // not which option set it.
      if (request.target != Target::None) {
        problem = "print druckt in genau ein Ziel: --pdf, --png oder --printer.";
        return std::nullopt;
      }
      request.target = argument == "--pdf" ? Target::Pdf : argument == "--png" ? Target::Png : Target::Printer;
      if (value.empty()) {
        problem = "Zu " + argument + " fehlt der Name.";
        return std::nullopt;
      }
      request.output = value;
    } else if (argument == "--dpi") {
      const auto dpi = wholeNumber(value);
      if (!dpi || *dpi < kLowestDpi || *dpi > kHighestDpi) {
        problem = "--dpi erwartet eine Auflösung von 50 bis 600, nicht \"" + value + "\".";
        return std::nullopt;
      }
      // Converted after the limits were checked, so the number fits an int.
      request.dpi = static_cast<int>(*dpi);
    } else {
      problem = "print kennt die Angabe \"" + argument + "\" nicht.";
      return std::nullopt;
    }
  }
  // These rules concern combinations and so have to wait until all options are read. The first
  // broken rule supplies the message. Comparing the two has_value() results catches both cases at
  // once: neither --order nor --orders, or both together.
  if (request.stockOrder && (!request.article || request.order || request.range || !request.filterCode.empty()))
    problem = "print stock-order braucht --article N (die Satznummer des Lagersatzes) und kein --order.";
  else if (!request.stockOrder && request.order.has_value() == request.range.has_value())
    problem = "print braucht entweder --order N oder --orders VON-[BIS].";
  else if (!request.filterCode.empty() && !request.range)
    problem = "--filter gilt nur mit --orders.";
  else if (request.target == Target::None)
    problem = "print braucht ein Ziel: --pdf DATEI, --png PRÄFIX oder --printer NAME.";
  else if (request.dpi && request.target != Target::Png)
    problem = "--dpi gilt nur für --png.";
  // The text doubles as the error flag, so the caller must pass it in empty; a leftover message
  // would turn a good request into a refusal.
  if (!problem.empty()) return std::nullopt;
  return request;
}

// Why order `n` cannot start a print: outside the file or deleted (`mustExist`).
std::optional<std::string> unusableOrder(const RecordFile& orders, long long n, bool mustExist) {
  // Record numbers count from 0, so with 12 records number 12 is already outside and the message
  // names 0 to 11. Negative numbers are not caught here; the callers pass only numbers checked
  // before. An empty file gets its own wording, as "0 bis -1" would make no sense.
  if (n >= orders.count()) {
    return "Es gibt den Auftrag mit der Satznummer " + std::to_string(n) + " nicht (" +
           (orders.count() == 0 ? std::string("die Datei ist leer).")
                                : "die Datei hat die Sätze 0 bis " + std::to_string(orders.count() - 1) + ").");
  }
  // The ends of a range only have to lie inside the file; a deleted record may mark the start or
  // end. The deletion check is for a single order.
  if (!mustExist) return std::nullopt;
  Record order(layout::order);
  orders.read(n, order.bytes());
  if (order.isDeleted()) return "Der Auftrag mit der Satznummer " + std::to_string(n) + " ist gelöscht.";
  return std::nullopt;
}

// Reads the record afresh, so the line shows the status as it is stored after the run. The store's
// order family decides both which file OrderMain opens and which table of status names applies, so
// the family must be set beforehand and the store still be open.
std::string statusLine(RecordStore& store, std::int64_t n) {
  Record order(layout::order);
  store.open(RecordFileId::OrderMain).read(n, order.bytes());
  const auto status = static_cast<std::uint16_t>(order.integer("STATUS"));
  return JsonLine()
      .integer("record", n)
      .text("NUMMER", utf8FromCp1252(order.text("NUMMER")))
      .integer("STATUS", status)
      .text("name", utf8FromCp1252(store.orderFamily() == OrderFamily::Purchases
                                        ? orderFormStatusName(status, OrderFamily::Purchases)
                                        : statusName(status)))
      .str();
}

// ---- Prints over customers, as the customer form's print mode makes them.

bool printsForCustomers(const std::vector<std::string>& arguments) {
  // Some kinds, such as parcel-label and form:, exist for orders and for customers alike. For them
  // the options --customer, --range and --search decide, while letters and serial letters go to
  // the customer path by their kind alone.
  if (arguments.empty()) return false;
  const std::string& kind = arguments[0];
  if (kind.rfind("serial-letter:", 0) == 0 || kind == "letter-a4" || kind == "letter-a5") return true;
  for (const std::string& argument : arguments)
    if (argument == "--customer" || argument == "--range" || argument == "--search") return true;
  return false;
}

// Three of the ranges, nur, von and ab, start from a given customer, while suchen and alle run
// over the whole file. suchen and von filter by a search pattern too.
std::optional<AddressRange> addressRangeNamed(const std::string& name) {
  if (name == "nur") return AddressRange::ThisOnly;
  if (name == "suchen") return AddressRange::SearchAll;
  if (name == "von") return AddressRange::SearchFromHere;
  if (name == "ab") return AddressRange::AllFromHere;
  if (name == "alle") return AddressRange::All;
  return std::nullopt;
}

// Expects that printsForCustomers has accepted the arguments, because the first one is read
// without a check. Returns the exit status; input errors leave through badInput, those in the
// options before the lock is taken.
int printForCustomers(Context& context) {
  const auto& arguments = context.arguments;
  const std::string& kind = arguments[0];
  std::optional<CustomerPrintId> id;
  std::string chosenFile; // UTF-8
  // Cuts the prefix off and keeps the rest as the file, so "form:brief" gives OwnForm and "brief".
  // If neither prefix matches, id stays empty and the kind is looked up by name below.
  for (const char* prefix : {"serial-letter:", "form:"})
    if (kind.rfind(prefix, 0) == 0) {
      id = std::string_view(prefix) == "form:" ? CustomerPrintId::OwnForm : CustomerPrintId::SerialLetter;
      chosenFile = kind.substr(std::string_view(prefix).size());
      if (chosenFile.empty()) return context.badInput("Zu " + std::string(prefix) + " fehlt die Datei.");
    }
  if (!id) id = customerPrintByVerbName(kind);
  if (!id)
    return context.badInput("print kennt für Kunden den Druck \"" + kind +
                            "\" nicht (letter-a4, letter-a5, serial-letter:DATEI, parcel-label, parcel-card oder "
                            "form:DATEI).");
  std::optional<long long> customer, copies;
  // With this default, --customer 5 without --range prints just customer 5.
  AddressRange range = AddressRange::ThisOnly;
  std::vector<std::string> search;
  Target target = Target::None;
  std::string output;
  std::optional<int> dpi;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--search") {
      // Takes the following arguments as long as they contain an equals sign. In "--search A=1 B=2
      // --pdf x" it collects two entries and stops at --pdf; i then stands on "B=2", and the outer
      // loop steps on from there.
      for (; i + 1 < arguments.size() && arguments[i + 1].find('=') != std::string::npos; ++i)
        search.push_back(arguments[i + 1]);
      if (search.empty()) return context.badInput("--search erwartet FELD=WERT.");
      continue;
    }
    // One condition covers two errors, and the prefix picks the message: an option in last place
    // lacks its value, while a word without "--" is unknown.
    if (i + 1 >= arguments.size() || argument.rfind("--", 0) != 0)
      return context.badInput(argument.rfind("--", 0) == 0 ? "Zu " + argument + " fehlt der Wert."
                                                          : "print kennt die Angabe \"" + argument + "\" nicht.");
    const std::string& value = arguments[++i];
    if (argument == "--customer") {
      customer = wholeNumber(value);
      if (!customer || *customer < 0) return context.badInput("--customer erwartet eine Satznummer ab 0, nicht \"" + value + "\".");
    } else if (argument == "--range") {
      const auto named = addressRangeNamed(value);
      if (!named) return context.badInput("--range erwartet nur, suchen, von, ab oder alle, nicht \"" + value + "\".");
      range = *named;
    } else if (argument == "--copies") {
      copies = wholeNumber(value);
      if (!copies || *copies < kFewestCopies || *copies > kMostCopies)
        return context.badInput("--copies erwartet eine Anzahl von 1 bis 99, nicht \"" + value + "\".");
    } else if (argument == "--pdf" || argument == "--png" || argument == "--printer") {
      if (target != Target::None) return context.badInput("print druckt in genau ein Ziel: --pdf, --png oder --printer.");
      if (value.empty()) return context.badInput("Zu " + argument + " fehlt der Name.");
      target = argument == "--pdf" ? Target::Pdf : argument == "--png" ? Target::Png : Target::Printer;
      output = value;
    } else if (argument == "--dpi") {
      const auto number = wholeNumber(value);
      if (!number || *number < kLowestDpi || *number > kHighestDpi)
        return context.badInput("--dpi erwartet eine Auflösung von 50 bis 600, nicht \"" + value + "\".");
      dpi = static_cast<int>(*number);
    } else {
      return context.badInput("print kennt die Angabe \"" + argument + "\" nicht.");
    }
  }
  // The remaining ranges, nur, von and ab, need a record to start from.
  const bool needsCustomer = range != AddressRange::SearchAll && range != AddressRange::All;
  if (needsCustomer && !customer) return context.badInput("print braucht für diesen Bereich --customer N.");
  // This check and the next one tie --search and the two searching ranges together, so that
  // neither a pattern without use nor a search without a pattern gets through.
  if (!search.empty() && range != AddressRange::SearchAll && range != AddressRange::SearchFromHere)
    return context.badInput("--search gilt nur mit --range suchen oder --range von.");
  if ((range == AddressRange::SearchAll || range == AddressRange::SearchFromHere) && search.empty())
    return context.badInput("--range suchen und --range von brauchen --search FELD=WERT.");
  if (target == Target::None) return context.badInput("print braucht ein Ziel: --pdf DATEI, --png PRÄFIX oder --printer NAME.");
  if (dpi && target != Target::Png) return context.badInput("--dpi gilt nur für --png.");
  // The pointer is null when the program was set up without printing. It is dereferenced below, so
  // this has to come first.
  if (!context.renderTargets) {
    context.err << "bilvano-cli: Drucken gibt es in diesem Programm nicht.\n";
    return kExitFailure;
  }
  std::optional<std::string> file;
  if (!chosenFile.empty()) {
    // The path arrives as UTF-8 but is used as Windows-1252. A character that this code page lacks
    // gives no value, and the call is refused before the lock is taken.
    file = cp1252FromUtf8(chosenFile);
    if (!file) return context.badInput("Pfade müssen in Windows-1252 darstellbar sein.");
  }

  Application application(context.directories, context.desktop, *context.clock);
  // start() may run only once the lock is held. The guard is declared after the application that
  // owns the lock, so it is destroyed first.
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  Settings& settings = application.settings();
  const CustomerPrint& print = customerPrint(*id);
  const RecordFile& customers = store.open(RecordFileId::Customers);
  // The number must lie in the file for whatever range was chosen. A deleted customer is refused
  // only when it is the one to print; for von and ab it may still serve as the starting point.
  if (customer) {
    if (*customer >= customers.count())
      return context.badInput("Es gibt den Kunden mit der Satznummer " + std::to_string(*customer) + " nicht.");
    Record shown(layout::customer);
    customers.read(*customer, shown.bytes());
    if (range == AddressRange::ThisOnly && shown.isDeleted())
      return context.badInput("Der Kunde mit der Satznummer " + std::to_string(*customer) + " ist gelöscht.");
  }
  // The pattern starts as blanks and then takes the FELD=WERT entries, so that only the fields
  // named after --search carry a value.
  Record pattern(layout::customer);
  pattern.fillWithBlanks();
  if (!assignFields(pattern, search, context)) return kExitBadInput;

  RecordPrintRequest run;
  // A form given in the arguments goes into this run only. settings.forms is left alone, so the
  // configuration written at the end does not pick it up.
  run.form = file ? *file : settings.forms[print.slot];
  // The 0 stands in only for suchen and alle, because the other ranges were refused above without
  // a customer.
  run.records = customersInRange(customers, range, pattern, customer.value_or(0), context.clock->today());
  run.copies = copies ? static_cast<int>(*copies) : roleCopies(settings, print.role);
  setJobCopies(settings, run.copies);
  // Ends before a render target is created, so an empty selection does not reach the output file
  // or printer.
  if (run.records.empty()) {
    context.err << "bilvano-cli: Kein Kunde liegt im Bereich; es wurde nichts gedruckt.\n";
    return kExitFailure;
  }

  std::unique_ptr<RenderTarget> destination =
      target == Target::Pdf   ? context.renderTargets->pdfFile(output)
      : target == Target::Png ? context.renderTargets->pngPages(output, dpi.value_or(kDefaultPngDpi))
                              : context.renderTargets->printer(output);
  // A printer that cannot be used is reported before the run. For PDF and PNG the error is looked
  // at after printing.
  if (target == Target::Printer && !destination->error().empty()) {
    context.err << "bilvano-cli: " << destination->error() << '\n';
    return kExitFailure;
  }
  PrintJob job;
  const RecordPrintOutcome outcome = runRecordPrint(
      run, destination->device(), job, {store, settings, *context.clock, context.desktop, context.directories.program});
  // Files are listed even when the run broke off, since those pages exist. The customer lines
  // below need a run that ended and a target without error.
  for (const std::string& written : destination->writtenFiles()) context.out << written << '\n';
  Record printed(layout::customer);
  if (outcome.ended && destination->error().empty())
    for (const std::int64_t n : outcome.printed) {
      customers.read(n, printed.bytes());
      context.out << JsonLine().integer("customer", n).text("NUMMER", utf8FromCp1252(printed.text("NUMMER"))).str()
                  << '\n';
    }
  // Comes before the failure returns, so that store and configuration are finished for a failed
  // run too. The customer lines above still read from the open file.
  store.closeAll();
  application.configurationFile().write(settings);
  if (!outcome.started) return kExitFailure; // the file is missing (the message said so)
  if (!outcome.ended || !destination->error().empty()) {
    // An empty error at this point means that the target has nothing to report and the run itself
    // did not end, hence the general text about a cancelled print.
    const std::string reason = destination->error();
    context.err << "bilvano-cli: " << (reason.empty() ? std::string("Der Druck wurde abgebrochen.") : reason) << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

// Whatever is neither PDF nor PNG becomes a printer, so the request must have passed readRequest,
// which does not let Target::None through.
std::unique_ptr<RenderTarget> renderTarget(Context& context, const PrintRequest& request) {
  return request.target == Target::Pdf   ? context.renderTargets->pdfFile(request.output)
         : request.target == Target::Png ? context.renderTargets->pngPages(request.output,
                                                                          request.dpi.value_or(kDefaultPngDpi))
                                         : context.renderTargets->printer(request.output);
}

// print stock-order --article N: the single-article purchase order of the stock form;
// prints {"article", "LIEFERANT", "LAGERFLAGS"} once the form is out.
int printStockOrderVerb(Context& context, const PrintRequest& request) {
  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  Settings& settings = application.settings();
  // There is no DocumentPrint entry on this path to name a role, so missing --copies falls back to
  // the Standard role.
  const int copies = request.copies ? static_cast<int>(*request.copies) : roleCopies(settings, PrinterRole::Standard);
  setJobCopies(settings, copies);
  // readRequest has ensured that the article is set and not negative; only the upper end depends
  // on the file. With 40 records, 39 is the last number accepted.
  if (*request.article >= store.open(RecordFileId::Stock).count())
    return context.badInput("Den Lagersatz " + std::to_string(*request.article) + " gibt es nicht.");
  std::unique_ptr<RenderTarget> target = renderTarget(context, request);
  if (request.target == Target::Printer && !target->error().empty()) {
    context.err << "bilvano-cli: " << target->error() << '\n';
    return kExitFailure;
  }
  PrintJob job;
  const StockOrderOutcome outcome =
      printStockOrder(store, settings, *context.clock, context.desktop, context.directories.program,
                      stockOrderForm(settings), *request.article, copies, target->device(), job);
  // Both have to hold, because a form can be printed into a target that then fails to write. Only
  // then is the article marked as ordered, and the record is read after that, so LAGERFLAGS is
  // shown as it stands after marking.
  const bool out = outcome == StockOrderOutcome::Printed && target->error().empty();
  if (out) markStockOrdered(store, *request.article);
  for (const std::string& file : target->writtenFiles()) context.out << file << '\n';
  Record stock(layout::stock);
  store.open(RecordFileId::Stock).read(*request.article, stock.bytes());
  if (out)
    context.out << JsonLine()
                       .integer("article", *request.article)
                       .integer("LIEFERANT", stock.integer("LIEFERANT"))
                       .integer("LAGERFLAGS", stock.integer("LAGERFLAGS"))
                       .str()
                << '\n';
  store.closeAll();
  application.configurationFile().write(settings);
  if (!target->error().empty()) context.err << "bilvano-cli: " << target->error() << '\n';
  return out ? kExitOk : kExitFailure;
}

} // namespace

// Customer prints are split off first because readRequest knows none of their options and would
// refuse them. Stock orders leave before request->print is dereferenced, as it is empty for them.
int printVerb(Context& context) {
  if (printsForCustomers(context.arguments)) return printForCustomers(context);
  std::string problem;
  const auto request = readRequest(context, problem);
  if (!request) return context.badInput(problem);
  if (!context.renderTargets) {
    context.err << "bilvano-cli: Drucken gibt es in diesem Programm nicht.\n";
    return kExitFailure;
  }
  if (request->stockOrder) return printStockOrderVerb(context, *request);
  const DocumentPrint& print = documentPrint(*request->print);
  std::optional<std::string> ownForm;
  if (!request->ownForm.empty()) {
    ownForm = cp1252FromUtf8(request->ownForm);
    if (!ownForm) return context.badInput("Pfade müssen in Windows-1252 darstellbar sein.");
  }
  // Tells the desktop how to answer questions before the run can ask one.
  context.desktop.answerYes(request->yes);

  Application application(context.directories, context.desktop, *context.clock);
  SingleUserLockGuard guard(application.lock());
  if (!guard.acquired()) return kExitLocked;
  application.start();
  RecordStore& store = application.records();
  // Must come before OrderMain is opened: sales orders and purchase orders share that file id, and
  // the family selects the file behind it.
  store.setOrderFamily(documentFamily(print.id));
  Settings& settings = application.settings();
  // Purchase orders are priced net plus VAT, whatever the sales side has chosen.
  std::optional<NetPriceMode> net;
  // The mode lasts as long as net holds its object. It is ended by net.reset() before the settings
  // are written.
  if (documentFamily(print.id) == OrderFamily::Purchases) net.emplace(settings);

  OrderPrintRequest run;
  run.kind = print.kind;
  // An own form given here prints without taking the own-form slot.
  run.form = ownForm ? *ownForm : settings.forms[print.slot];
  {
    const RecordFile& orders = store.open(RecordFileId::OrderMain);
    // Exactly one of the two is set, so without an order the range can be dereferenced.
    const long long start = request->order ? *request->order : request->range->first;
    if (const auto why = unusableOrder(orders, start, request->order.has_value())) return context.badInput(*why);
    // An open end of -1 has no record to check and is passed on as it is.
    if (request->range && request->range->second >= 0)
      if (const auto why = unusableOrder(orders, request->range->second, false)) return context.badInput(*why);
    run.start = start;
    // A single order becomes a range of one: --order 7 gives 7 to 7, --orders 10-20 gives 10 to
    // 20, and --orders 10- gives 10 to -1.
    run.last = request->range ? request->range->second : start;
  }
  // Without --filter the code is empty and the choice is AnyStatus. A single order sets no filter
  // at all.
  if (request->range) run.filter = filterText({true, statusChoice(request->filterCode)});
  run.copies = request->copies ? static_cast<int>(*request->copies) : roleCopies(settings, print.role);
  setJobCopies(settings, run.copies);

  std::unique_ptr<RenderTarget> target = renderTarget(context, *request);
  if (request->target == Target::Printer && !target->error().empty()) {
    context.err << "bilvano-cli: " << target->error() << '\n';
    return kExitFailure;
  }

  OrderPrintServices services{store, settings, *context.clock, context.desktop, context.directories.program,
                              EffectTiming::AfterEachOrder, {}, {}, {}};
  // A file counts as printed only once it is written whole.
  if (request->target != Target::Printer) {
    // A printer keeps AfterEachOrder from above. For files the effects wait for the whole output,
    // so that a failed file does not leave orders recorded as printed. The lambda refers to
    // target, which therefore has to live until the run is over.
    services.timing = EffectTiming::AfterOutputWritten;
    services.outputWritten = [&target] { return target->error().empty(); };
  }
  // Each order printed gets its document recorded: status word, stock, turnover, date.
  services.afterPrinted = recordPrintedDocuments(store, settings, *context.clock);
  PrintJob job;
  const OrderPrintOutcome outcome = runOrderPrint(run, target->device(), job, services);

  for (const std::string& file : target->writtenFiles()) context.out << file << '\n';
  // statusLine reads through the store, so these lines must be written before closeAll().
  for (const std::int64_t n : outcome.printed) context.out << statusLine(store, n) << '\n';
  store.closeAll();
  net.reset();
  application.configurationFile().write(settings);

  if (!outcome.started) return kExitFailure; // the form file is missing (the message said so)
  // Tells an empty selection from a failure: no order printed, yet nobody cancelled, the pages
  // were accepted and no file was written. An example is --filter ST on a range without cancelled
  // orders. Cancelled and failed runs go on to the next check.
  if (outcome.printed.empty() && !job.cancelled && job.pageAccepted && target->writtenFiles().empty()) {
    context.err << "bilvano-cli: Kein Auftrag des Bereichs passt; es wurde nichts gedruckt.\n";
    return kExitFailure;
  }
  if (!outcome.ended || !target->error().empty()) {
    const std::string reason = target->error();
    context.err << "bilvano-cli: "
                << (reason.empty() ? std::string("Der Druck wurde abgebrochen; kein Auftrag wurde verändert.") : reason)
                << '\n';
    return kExitFailure;
  }
  // The stock question got "Nein" without --yes: printed, but without booking the stock.
  const bool asked = booksStock(run.kind) && settings.bytes[settingsbyte::StockMode] == 1;
  // The files and status lines are already out by now; only the exit status tells the caller that
  // the booking was left undone.
  if (asked && !request->yes) return kExitFailure;
  return kExitOk;
}

} // namespace bilvano::cli
