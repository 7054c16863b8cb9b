/*
 * Connects the print commands of the menus and the order form to the print runs. A menu command
 * goes through openForPrinting, which sets the job copies and the order family and opens the order
 * form. From there printFromOrderForm picks the document and printOrderDocument asks for range and
 * copies, builds one request and wraps it as a pass; withOrderServices adds the effects on orders
 * unless the pass only draws. Settings carry state between these steps: the job copies and form
 * slots written in one are read in the next. The single-article order has its own, shorter path.
 */
#include "printing/ui/document_print_commands.h"

#include <QPrintDialog>
#include <QPrinter>

#include <exception>
#include <memory>

#include "base/cp1252.h"
#include "config/net_price_mode.h"
#include "core/application.h"
#include "core/command_table.h"
#include "core/menu_definitions.h"
#include "forms/form_fill.h"
#include "forms/print_job.h"
#include "forms/ui/print_preview_dialog.h"
#include "orders/ui/order_commands.h"
#include "platform/qt/qt_printer_device.h"
#include "platform/qt/qt_text.h"
#include "printing/order_print_run.h"
#include "printing/print_range.h"
#include "printing/printed_documents.h"
#include "printing/printer_roles.h"
#include "printing/stock_order_print.h"
#include "printing/ui/print_dialogs.h"
#include "printing/ui/print_progress_window.h"
#include "printing/ui/record_print_commands.h"
#include "printing/ui/role_printer.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {
namespace {

PrintFileChoice systemFileChoice() {
  return {[](const std::string& initial, QWidget* parent) { return chooseFormFile(initial, parent); },
          [](QWidget* parent) { return chooseSerialLetterText(parent); }};
}

// The one choice shared by the whole program, created with the system dialogs on first use.
// setPrintFileChoice replaces its content, and later calls see the replacement.
PrintFileChoice& fileChoice() {
  static PrintFileChoice choice = systemFileChoice();
  return choice;
}

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The returned function keeps a reference to the application, so it must not outlive it.
ShowHelp helpOf(Application& application) {
  return [&application](const std::string& topic) { application.help().topic(topic); };
}

// The order `n` can start a print: it is in the file and not deleted.
bool printableOrder(RecordStore& store, std::int64_t n) {
  // The range is tested before the read, so a number such as -1, or one equal to the count, never
  // reaches the file.
  const RecordFile& orders = store.open(RecordFileId::OrderMain);
  if (n < 0 || n >= orders.count()) return false;
  Record order(layout::order);
  orders.read(n, order.bytes());
  return !order.isDeleted();
}

// Reads without a range check; printOrderDocument calls it only after printableOrder has accepted
// the same number.
std::uint16_t orderStatus(RecordStore& store, std::int64_t n) {
  Record order(layout::order);
  store.open(RecordFileId::OrderMain).read(n, order.bytes());
  return static_cast<std::uint16_t>(order.integer("STATUS"));
}

// What printing does to an order: the status word, stock, turnover and date.
AfterPrinted effectsOf(Application& application) {
  return recordPrintedDocuments(application.records(), application.settings(), application.clock());
}

void printTo(Application& application, QWidget* parent, PrintDestination destination, PrinterRole role,
             const std::string& title, const PrintPass& pass) {
  runRolePrint(application.settings(), application.desktop(), parent, role, destination, title, pass, {});
}

// A job over orders as a pass: the orders printed are handed to the effects unless the
// pass only draws.
PrintPass withOrderServices(Application& application, OrderPrintPass pass) {
  // The services are built anew on each call, since one pass may be run first for a preview and
  // then for the print. The application is held by reference, the pass itself is moved in.
  return [&application, pass = std::move(pass)](PrintDevice& device, PrintJob& job, bool drawOnly) {
    OrderPrintServices services{application.records(), application.settings(), application.clock(),
                                application.desktop(), application.directories().program,
                                EffectTiming::AfterEachOrder, {}, {}, {}};
    // A pass that only draws keeps an empty afterPrinted, so a preview changes no status, stock or
    // turnover. Each real pass gets its own effects object, and with it its own record of the
    // orders already booked.
    if (!drawOnly) services.afterPrinted = effectsOf(application);
    // A PDF file counts as printed once it is written whole.
    if (auto* pdf = dynamic_cast<QtPdfDevice*>(&device)) {
      // With AfterEachOrder, orders could be recorded as printed although the file was never
      // completed. The pointer to the device is good only during this call, which is as long as
      // these services live.
      services.timing = EffectTiming::AfterOutputWritten;
      services.outputWritten = [pdf] { return pdf->written(); };
    }
    return pass(device, job, services);
  };
}

// The order print run as a pass.
PrintPass orderPass(Application& application, const OrderPrintRequest& request) {
  // The request is copied into the pass, so a preview and the print after it work with the same
  // range, copies and stock answer. The pass reports success only when the run ended normally.
  return withOrderServices(application, [request](PrintDevice& device, PrintJob& job, OrderPrintServices& services) {
    return runOrderPrint(request, device, job, services).ended;
  });
}

// The document of an order-form entry of "Fakturieru&ng".
const DocumentPrint* invoicingEntryPrint(int command) {
  // The labels count up from Invoice and down from LawyersLetter, so these command numbers must
  // stay consecutive: LawyersLetter - 5 is the first dunning letter and LawyersLetter - 1 the
  // fifth. An entry outside both groups gives nullptr, which printFromOrderForm answers with
  // false.
  switch (command) {
  case orderform::Invoice: return &documentPrint(DocumentPrintId::Invoice);
  case orderform::Invoice + 1: return &documentPrint(DocumentPrintId::DeliveryNote);
  case orderform::Invoice + 2: return &documentPrint(DocumentPrintId::Confirmation);
  case orderform::Invoice + 3: return &documentPrint(DocumentPrintId::Receipt);
  case orderform::Invoice + 4: return &documentPrint(DocumentPrintId::Quotation);
  case orderform::Invoice + 5: return &documentPrint(DocumentPrintId::OwnForm);
  case orderform::LawyersLetter - 5: return &documentPrint(DocumentPrintId::FirstDunning);
  case orderform::LawyersLetter - 4: return &documentPrint(DocumentPrintId::SecondDunning);
  case orderform::LawyersLetter - 3: return &documentPrint(DocumentPrintId::ThirdDunning);
  case orderform::LawyersLetter - 2: return &documentPrint(DocumentPrintId::FourthDunning);
  case orderform::LawyersLetter - 1: return &documentPrint(DocumentPrintId::FifthDunning);
  case orderform::LawyersLetter: return &documentPrint(DocumentPrintId::LawyersLetter);
  default: return nullptr;
  }
}

// In purchase orders only the first two entries of "Fakturieru&ng" print: "&Bestellung"
// and "Bestell&mahnung".
const DocumentPrint* purchaseEntryPrint(int command) {
  // The same command numbers as in invoicingEntryPrint mean other documents here, so the order
  // family has to be known before either function is asked.
  if (command == orderform::Invoice) return &documentPrint(DocumentPrintId::PurchaseOrder);
  if (command == orderform::DeliveryNote) return &documentPrint(DocumentPrintId::PurchaseReminder);
  return nullptr;
}

// The own form: a form file is chosen first (an empty name to start with); whatever comes
// back, also nothing, is the own form's (and the quotation's) slot. True when one was
// chosen.
bool chooseOwnForm(Application& application, QWidget* parent) {
  std::string& slot = application.settings().forms[formslot::QuotationAndOwnForm];
  slot = fileChoice().form({}, parent);
  return slot.find_first_not_of(' ') != std::string::npos;
}

// The print commands of the orders menu and the menu they sit in.
struct MenuPrint {
  int command;
  DocumentPrintId print;
};
// addDocumentPrintCommands registers one command per row. The second to fifth dunning letters use
// the four numbers directly after FirstDunningLetter.
constexpr MenuPrint kMenuPrints[] = {
    {command::PrintInvoice, DocumentPrintId::Invoice},
    {command::PrintDeliveryNote, DocumentPrintId::DeliveryNote},
    {command::PrintConfirmation, DocumentPrintId::Confirmation},
    {command::PrintReceipt, DocumentPrintId::Receipt},
    {command::PrintQuotation, DocumentPrintId::Quotation},
    {command::PrintOwnForm, DocumentPrintId::OwnForm},
    {command::PaymentForm, DocumentPrintId::PaymentSlip},
    {command::CashOnDeliveryA4, DocumentPrintId::CashOnDeliveryA4},
    {command::CashOnDeliveryA5, DocumentPrintId::CashOnDeliveryA5},
    {command::GoodsConsignmentA4, DocumentPrintId::GoodsConsignmentA4},
    {command::GoodsConsignmentA5, DocumentPrintId::GoodsConsignmentA5},
    {command::ParcelLabel, DocumentPrintId::ParcelLabel},
    {command::ParcelCard, DocumentPrintId::ParcelCard},
    {command::FirstDunningLetter, DocumentPrintId::FirstDunning},
    {command::FirstDunningLetter + 1, DocumentPrintId::SecondDunning},
    {command::FirstDunningLetter + 2, DocumentPrintId::ThirdDunning},
    {command::FirstDunningLetter + 3, DocumentPrintId::FourthDunning},
    {command::FirstDunningLetter + 4, DocumentPrintId::FifthDunning},
    {command::LawyersLetter, DocumentPrintId::LawyersLetter},
    {command::PurchasePrint, DocumentPrintId::PurchaseOrder},
    {command::PurchaseReminder, DocumentPrintId::PurchaseReminder},
};

// A print command: the order form of the document's action, whose main button prints.
void openForPrinting(Application& application, const Pictures& pictures, QWidget* parent,
                     const DocumentPrint& print) {
  // Asked before anything else is set, so backing out leaves the job copies and the order family
  // as they were.
  if (print.id == DocumentPrintId::OwnForm && !chooseOwnForm(application, parent)) return;
  // Done before the form opens, because printFromOrderForm does not set the copies again for the
  // main button. A count changed in between therefore stays in force.
  setJobCopies(application.settings(), roleCopies(application.settings(), print.role));
  const OrderFamily family = documentFamily(print.id);
  // Must come before the order form opens: printFromOrderForm reads the family back to decide
  // which entries print and which document they stand for.
  application.records().setOrderFamily(family);
  // Purchase orders are priced net plus VAT while their form is open.
  std::optional<NetPriceMode> net;
  // The guard lives until this function returns, so it covers the whole call of openOrderForm. For
  // other families it stays empty and the settings are not touched.
  if (family == OrderFamily::Purchases) net.emplace(application.settings());
  openOrderForm(application, pictures, parent, print.orderAction, cp1252(print.windowTitle),
                -1, -1, &print);
}

} // namespace

const PrintFileChoice& printFileChoice() { return fileChoice(); }

// A member left empty falls back to the system dialog, so passing an empty PrintFileChoice
// restores both. The fallback is built afresh, not taken from the choice in force, which may
// itself be a replacement.
void setPrintFileChoice(PrintFileChoice choice) {
  const PrintFileChoice system = systemFileChoice();
  fileChoice() = {choice.form ? std::move(choice.form) : system.form,
                  choice.serialLetterText ? std::move(choice.serialLetterText) : system.serialLetterText};
}

// The form is passed in and not read from the print's slot, because a file chosen for this one
// print can take the slot's place.
OrderDocument orderDocument(const DocumentPrint& print, const std::string& form) {
  return {print.kind, form, cp1252(print.windowTitle), print.role};
}

void printOrderDocument(Application& application, QWidget* parent, const OrderDocument& document,
                        std::int64_t current) {
  RecordStore& store = application.records();
  Settings& settings = application.settings();
  // An order that is out of range or deleted gets just a beep. This test also protects orderStatus
  // below, which reads the same number unchecked.
  if (!printableOrder(store, current)) {
    application.desktop().beep();
    return;
  }
  // A missing form would print nothing: said before anything is asked.
  if (!findForm(document.form, application.directories().program)) {
    application.desktop().showMessage(missingFormMessage(document.form), MessageIcon::Exclamation, ButtonSet::Ok);
    return;
  }
  // The hooks refer to local variables and are used only while the range dialog runs.
  RangeDialogHooks hooks;
  hooks.setUpPrinter = [&] { setUpRolePrinter(settings, document.role, parent); };
  hooks.showHelp = helpOf(application);
  // The proposal depends on the order's status and the kind of document. Cancelling returns before
  // the copies are stored and before the stock question is asked.
  const auto answer = runOrderRangeDialog(proposedOrderRange(orderStatus(store, current), document.kind),
                                          jobCopies(settings), hooks, parent);
  if (!answer) return;
  setJobCopies(settings, answer->copies);

  OrderPrintRequest request;
  request.kind = document.kind;
  request.form = document.form;
  request.start = current;
  // Read back from the settings instead of taken from the answer, so the clamping of setJobCopies
  // applies: 0 becomes 1 and 150 becomes 99.
  request.copies = jobCopies(settings);
  // "From here on" with unprocessed orders gives "AB UN". Without "AB" the run does not go on
  // after the first order.
  request.filter = filterText(answer->range);
  // Asked once, before the preview and the print after it.
  OrderPrintServices asking{store, settings, application.clock(), application.desktop(),
                            application.directories().program, EffectTiming::AfterEachOrder, {}, {}, {}};
  // The answer travels in the request and comes back with each printed order, where
  // recordPrintedDocuments picks it up. The services built for the question carry no effects.
  request.bookStock = askBookStock(document.kind, asking);

  printTo(application, parent, answer->destination, document.role, document.title, orderPass(application, request));
}

// The way in for other jobs over orders. They get the same treatment as the order run: no effects
// while only drawing, and effects held back until a PDF file is written.
void printPass(Application& application, QWidget* parent, const OrderPrintPass& pass, const std::string& title,
               PrinterRole role, PrintDestination destination) {
  printTo(application, parent, destination, role, title, withOrderServices(application, pass));
}

void setUpRolePrinter(Application& application, PrinterRole role, QWidget* parent) {
  setUpRolePrinter(application.settings(), role, parent);
}

void printPurchaseOrders(Application& application, const Pictures& pictures, QWidget* parent) {
  openForPrinting(application, pictures, parent, documentPrint(DocumentPrintId::PurchaseOrder));
}

void printSingleArticleOrder(Application& application, QWidget* parent, std::int64_t n) {
  Settings& settings = application.settings();
  RecordStore& store = application.records();
  // The form file: when it is not there, the form-file dialog chooses it (and keeps it).
  std::string form = stockOrderForm(settings);
  if (!findForm(form, application.directories().program)) {
    form = chooseFormFile(form, parent);
    // A blank name means that no file was chosen; slot 24 then keeps its value. A chosen file is
    // stored there, so stockOrderForm returns it the next time.
    if (form.find_first_not_of(' ') == std::string::npos) return;
    settings.forms[formslot::StockOrder] = form;
  }
  // Tested before the print dialog opens, so nobody is asked about a printer for a record that is
  // not there.
  if (n < 0 || n >= store.open(RecordFileId::Stock).count()) return;
  setJobCopies(settings, roleCopies(settings, PrinterRole::Standard));
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinterFor(printer, settings, PrinterRole::Standard);
  // The role's copies are the dialog's starting value. What the user sets there comes back through
  // setJobCopies after acceptance, so printStockOrder receives a clamped number.
  printer.setCopyCount(jobCopies(settings));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Bestellung drucken"));
  if (dialog.exec() != QDialog::Accepted) return;
  setJobCopies(settings, printer.copyCount());
  // The order of declaration matters: the device is destroyed before the printer it was made from,
  // and the progress window before the job it follows, also when printing throws.
  QtPrinterDevice device(printer);
  PrintJob job;
  PrintProgressWindow progress(parent);
  // The window has to follow the job before printing starts, since printStockOrder returns only
  // when the job is over.
  progress.follow(job);
  const StockOrderOutcome outcome = printStockOrder(store, settings, application.clock(), application.desktop(),
                                                    application.directories().program, form, n,
                                                    jobCopies(settings), device, job);
  progress.finish();
  if (outcome == StockOrderOutcome::Printed) markStockOrdered(store, n);
}

// The handlers keep references to the application, the pictures and the print descriptions, and a
// plain pointer to the parent. All of these must live as long as the table can run a command.
void addDocumentPrintCommands(CommandTable& table, Application& application, const Pictures& pictures,
                              QWidget* parent) {
  for (const MenuPrint& entry : kMenuPrints) {
    const DocumentPrint& print = documentPrint(entry.print);
    table.add(entry.command, [&application, &pictures, parent, &print] {
      openForPrinting(application, pictures, parent, print);
    });
  }
  // These three open the customer form instead of the order form, and they take their description
  // from customerPrint.
  const std::pair<int, CustomerPrintId> customerMenuPrints[] = {
      {command::SerialLetters, CustomerPrintId::SerialLetter},
      {command::LetterA4, CustomerPrintId::LetterA4},
      {command::LetterA5, CustomerPrintId::LetterA5},
  };
  for (const auto& [number, id] : customerMenuPrints) {
    const CustomerPrint& print = customerPrint(id);
    table.add(number, [&application, &pictures, parent, &print] {
      openCustomerFormForPrinting(application, pictures, parent, print);
    });
  }
  table.add(command::PrinterSetup, [&application, parent] {
    Settings& settings = application.settings();
    PrinterRolesHooks hooks;
    // Works on the same settings object that the dialog edits, so the printer set up for a role is
    // there when the save hook writes the configuration.
    hooks.setUp = [&settings, parent](PrinterRole role) { setUpRolePrinter(settings, role, parent); };
    hooks.save = [&application] { application.configurationFile().write(application.settings()); };
    hooks.showHelp = helpOf(application);
    runPrinterRolesDialog(settings, hooks, parent);
  });
  table.add(command::FormsTable, [&application, parent] {
    FormsDialogHooks hooks;
    hooks.chooseForm = [parent](const std::string& initial) { return chooseFormFile(initial, parent); };
    // Writes the complete settings, not just the forms table, so job copies or form slots changed
    // earlier by a print go to the file as well.
    hooks.save = [&application] { application.configurationFile().write(application.settings()); };
    hooks.showHelp = helpOf(application);
    runFormsDialog(application.settings(), hooks, parent);
  });
}

// Answers two questions with one result. With run false it only tells whether the command prints
// something here and changes nothing; with run true it also carries it out. True means the command
// was dealt with, even if the user cancelled or nothing came out.
bool printFromOrderForm(Application& application, QWidget* parent, const DocumentPrint* opening, int command,
                        bool run, std::int64_t order, const std::string& chosenForm) {
  const OrderFamily family = application.records().orderFamily();
  if (family == OrderFamily::Subscriptions) return false; // subscriptions are never printed
  // The main button prints the document the form was opened for. In a form opened without one,
  // opening is null and the result is false, so the caller can treat the button differently.
  const DocumentPrint* print = command == orderform::Take ? opening
                               : family == OrderFamily::Purchases ? purchaseEntryPrint(command)
                                                                  : invoicingEntryPrint(command);
  if (!print) return false;
  if (!run) return true;
  if (command != orderform::Take) {
    // Returns true although nothing is printed: the command belongs here and was only called off.
    if (print->id == DocumentPrintId::OwnForm && !chooseOwnForm(application, parent)) return true;
    // Menu entries start from the copies of their own printer role. The main button skips this, as
    // openForPrinting has set the copies already.
    setJobCopies(application.settings(), roleCopies(application.settings(), print->role));
  }
  // A file chosen in the form counts for the main button only; the menu entries print with the
  // form in their document's slot.
  const bool chosen = command == orderform::Take && !blank(chosenForm);
  printOrderDocument(application, parent,
                     orderDocument(*print, chosen ? chosenForm : application.settings().forms[print->slot]), order);
  return true;
}

void chooseOrderFormPrintFile(Application& application, QWidget* parent, const DocumentPrint* opening,
                              std::string& chosenForm) {
  // The dialog starts with the file chosen earlier in this form, else with the slot of the
  // document it was opened for, else with no name.
  const std::string initial = !blank(chosenForm) ? chosenForm
                              : opening           ? application.settings().forms[opening->slot]
                                                  : std::string();
  const std::string chosen = fileChoice().form(initial, parent);
  // Cancelling keeps the earlier choice. The slot in the settings is not written, so the chosen
  // file does not become the document's stored form.
  if (!blank(chosen)) chosenForm = chosen;
}

} // namespace bilvano
