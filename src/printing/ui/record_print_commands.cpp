/*
 * Turns the choice of what to print into a print run over customer, article or stock records. The
 * choosing step settles form file, title and printer role, and loads the role's copies into the
 * job's copies. printFromRecordForm proposes those copies in its dialog, stores the answer,
 * gathers the records and hands a pass to runRolePrint. It does not load the role's copies itself,
 * so a caller that changes the role must do so first.
 */
#include "printing/ui/record_print_commands.h"

#include "base/cp1252.h"
#include "config/settings.h"
#include "core/application.h"
#include "core/menu_definitions.h"
#include "masterdata/customer_form.h"
#include "masterdata/ui/customer_commands.h"
#include "printing/ui/document_print_commands.h"
#include "printing/ui/print_dialogs.h"
#include "printing/ui/role_printer.h"
#include "store/record.h"

namespace bilvano {
namespace {

struct KindTexts {
  // Index into Settings::forms, where the path of the kind's label form is kept.
  std::size_t labelSlot;
  const char* labelTitle; // UTF-8
  const char* formTitle;
};

KindTexts textsOf(RecordPrintKind kind) {
  switch (kind) {
  case RecordPrintKind::Customers: return {16, "Kundenaufkleber drucken", "Kundenformular drucken"};
  case RecordPrintKind::Articles: return {18, "Artikelaufkleber drucken", "Artikelformular drucken"};
  case RecordPrintKind::Stock: break;
  }
  return {20, "Lageraufkleber drucken", "Lagerformular drucken"};
}

ShowHelp helpOf(Application& application) {
  return [&application](const std::string& topic) { application.help().topic(topic); };
}

// Also true for an empty text, where the search finds nothing either.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The customer-form print of a "Werk&zeuge" entry.
const CustomerPrint* customerEntryPrint(int command) {
  switch (command) {
  case customerform::ParcelLabel: return &customerPrint(CustomerPrintId::ParcelLabel);
  case customerform::ParcelCard: return &customerPrint(CustomerPrintId::ParcelCard);
  case customerform::LetterA4: return &customerPrint(CustomerPrintId::LetterA4);
  case customerform::LetterA5: return &customerPrint(CustomerPrintId::LetterA5);
  case customerform::OwnForm: return &customerPrint(CustomerPrintId::OwnForm);
  default: return nullptr;
  }
}

// What a customer print prints: its form slot's file, or the file chosen for it (the
// serial-letter text, the own form); nullopt when none was chosen.
std::optional<RecordPrintChoice> customerPrintChoice(Application& application, QWidget* parent,
                                                     const CustomerPrint& print) {
  RecordPrintChoice choice{RecordPrintKind::Customers, {}, cp1252(print.windowTitle), print.role};
  if (print.id == CustomerPrintId::SerialLetter) choice.form = printFileChoice().serialLetterText(parent);
  else if (print.id == CustomerPrintId::OwnForm) choice.form = printFileChoice().form({}, parent);
  else choice.form = application.settings().forms[print.slot];
  // Only a print with slot 0 stops here. One with another slot passes even a blank path on, and
  // printFileThere gets to see it in printFromRecordForm.
  if (print.slot == 0 && blank(choice.form)) return std::nullopt; // nothing happens without a file
  return choice;
}

} // namespace

std::optional<RecordPrintChoice> chooseRecordPrint(Application& application, QWidget* parent, RecordPrintKind kind) {
  const KindTexts texts = textsOf(kind);
  RecordPrintChoice choice;
  choice.kind = kind;
  switch (runPrintSelectionDialog(helpOf(application), parent)) {
  case PrintSelection::None: return std::nullopt;
  case PrintSelection::Labels:
    choice.form = application.settings().forms[texts.labelSlot];
    choice.title = cp1252(texts.labelTitle);
    choice.role = PrinterRole::Label;
    break;
  case PrintSelection::Forms:
    // The role keeps its default, Standard, here and for serial letters; only labels change it.
    choice.form = printFileChoice().form({}, parent);
    choice.title = cp1252(texts.formTitle);
    break;
  case PrintSelection::SerialLetters:
    choice.form = printFileChoice().serialLetterText(parent);
    choice.title = cp1252(customerPrint(CustomerPrintId::SerialLetter).windowTitle);
    break;
  }
  // No file chosen: nothing is printed.
  if (blank(choice.form)) return std::nullopt;
  // Done only once a file is settled, so a cancelled choice leaves the job's copies as they were.
  // For labels this takes the copies of the label printer.
  setJobCopies(application.settings(), roleCopies(application.settings(), choice.role));
  return choice;
}

void printFromRecordForm(Application& application, QWidget* parent, const RecordPrintChoice& choice,
                         const Record& shown, std::int64_t current) {
  Settings& settings = application.settings();
  if (!printFileThere(choice.form, application.directories().program, application.desktop())) return;
  RangeDialogHooks hooks;
  // The hooks refer to locals of this function, which is enough because the dialogs return before
  // it does.
  hooks.setUpPrinter = [&] { setUpRolePrinter(settings, choice.role, parent); };
  hooks.showHelp = helpOf(application);
  // The empty record list and the single copy only hold the places; both are set after the dialog
  // is answered.
  RecordPrintRequest request{choice.kind, choice.form, {}, 1};
  PrintDestination destination = PrintDestination::Printer;
  // Taken once before the dialog, so a dialog left open past midnight still selects by the day on
  // which printing was started.
  const CalendarDate today = application.clock().today();
  if (choice.kind == RecordPrintKind::Customers) {
    const auto answer = runAddressRangeDialog(jobCopies(settings), hooks, parent);
    if (!answer) return;
    // Stored before the records are looked up, so the number entered stays in the settings even
    // when the range turns out to be empty.
    setJobCopies(settings, answer->copies);
    destination = answer->destination;
    request.records =
        customersInRange(application.records().open(RecordFileId::Customers), answer->range, shown, current, today);
  } else {
    const auto answer = runCopiesDialog(jobCopies(settings), hooks, parent);
    if (!answer) return;
    setJobCopies(settings, answer->copies);
    destination = answer->destination;
    request.records = recordsToPrint(application.records(), choice.kind, shown, current, today);
  }
  if (request.records.empty()) {
    application.desktop().beep(); // no record in the range
    return;
  }
  // Read back from the settings because the answers exist only inside the two branches above.
  request.copies = jobCopies(settings);
  const RecordPrintServices services{application.records(), settings, application.clock(), application.desktop(),
                                     application.directories().program};
  // The pass ignores its third argument: drawing the preview and printing do the same work. It may
  // run several times from the preview, each time over the records gathered above, and refers to
  // locals that live until runRolePrint returns.
  runRolePrint(
      settings, application.desktop(), parent, choice.role, destination, choice.title,
      [&](PrintDevice& device, PrintJob& job, bool) { return runRecordPrint(request, device, job, services).ended; },
      {});
}

void openCustomerFormForPrinting(Application& application, const Pictures& pictures, QWidget* parent,
                                 const CustomerPrint& print) {
  auto printing = customerPrintChoice(application, parent, print);
  if (!printing) return;
  setJobCopies(application.settings(), roleCopies(application.settings(), print.role));
  // The form receives a pointer to this function's local choice, so the pointer holds only until
  // the function returns.
  openCustomerForm(application, pictures, parent, CustomerFormMode::Print, printing->title, -1, &*printing);
}

// With `run` false this is a mere question, answered without dialogs, saving or printing. True
// means that the command belongs to printing, not that pages came out: a file choice that was
// cancelled also gives true.
bool printFromCustomerForm(Application& application, QWidget* parent, RecordPrintChoice* printing, int command,
                           bool run, CustomerForm& form) {
  std::optional<RecordPrintChoice> entry;
  if (command == customerform::Take) {
    if (!printing) return false;
    if (!run) return true;
  } else {
    const CustomerPrint* print = customerEntryPrint(command);
    if (!print) return false;
    // Must come before customerPrintChoice, which can open a file dialog.
    if (!run) return true;
    // The entries print with their own form and printer; the own form is chosen first.
    entry = customerPrintChoice(application, parent, *print);
    if (!entry) return true;
    // An entry's role can differ from that of the print mode, so its copies are loaded anew. The
    // main button does not do this and proposes what the last answer left.
    setJobCopies(application.settings(), roleCopies(application.settings(), print->role));
  }
  // The customer shown is printed as it is shown: a stored one is written first. The form
  // stays open after printing.
  if (!form.isNew()) form.save();
  // `printing` may be null for an entry, but then `entry` is set and is the one used.
  printFromRecordForm(application, parent, entry ? *entry : *printing, form.customer(), form.current());
  return true;
}

// A cancelled choice comes back blank and keeps the file chosen before.
void chooseCustomerFormPrintFile(QWidget* parent, RecordPrintChoice& printing) {
  const std::string chosen = printFileChoice().form(printing.form, parent);
  if (!blank(chosen)) printing.form = chosen;
}

} // namespace bilvano
