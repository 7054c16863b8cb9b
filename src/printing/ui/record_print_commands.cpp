#include "printing/ui/record_print_commands.h"

#include "base/cp1252.h"
#include "config/settings.h"
#include "core/application.h"
#include "printing/ui/print_dialogs.h"
#include "printing/ui/role_printer.h"
#include "store/record.h"

namespace bilvano {
namespace {

struct KindTexts {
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
    choice.form = chooseFormFile({}, parent);
    choice.title = cp1252(texts.formTitle);
    break;
  case PrintSelection::SerialLetters:
    choice.form = chooseSerialLetterText(parent);
    choice.title = cp1252("Serienbrief drucken");
    break;
  }
  // No file chosen: nothing is printed.
  if (choice.form.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  setJobCopies(application.settings(), roleCopies(application.settings(), choice.role));
  return choice;
}

void printFromRecordForm(Application& application, QWidget* parent, const RecordPrintChoice& choice,
                         const Record& shown, std::int64_t current) {
  Settings& settings = application.settings();
  if (!formAvailable(choice.form, application.directories().program, application.desktop())) return;
  RangeDialogHooks hooks;
  hooks.setUpPrinter = [&] { setUpRolePrinter(settings, choice.role, parent); };
  hooks.showHelp = helpOf(application);
  std::vector<std::int64_t> selection;
  PrintDestination destination = PrintDestination::Printer;
  const CalendarDate today = application.clock().today();
  if (choice.kind == RecordPrintKind::Customers) {
    const auto answer = runAddressRangeDialog(jobCopies(settings), hooks, parent);
    if (!answer) return;
    setJobCopies(settings, answer->copies);
    destination = answer->destination;
    selection = customersToPrint(application.records(), answer->range, shown, current, today);
  } else {
    const auto answer = runCopiesDialog(jobCopies(settings), hooks, parent);
    if (!answer) return;
    setJobCopies(settings, answer->copies);
    destination = answer->destination;
    selection = recordsToPrint(application.records(), choice.kind, shown, current, today);
  }
  if (selection.empty()) {
    application.desktop().beep();
    return;
  }
  const RecordPrintServices services{application.records(), settings, application.clock(), application.desktop(),
                                     application.directories().program};
  const int copies = jobCopies(settings);
  runRolePrint(
      settings, application.desktop(), parent, choice.role, destination, choice.title,
      [&](PrintDevice& device, PrintJob& job, bool) {
        return printRecords(services, device, choice.kind, selection, choice.form, copies, job);
      },
      {});
}

} // namespace bilvano
