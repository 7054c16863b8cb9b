#include "forms/ui/list_print_command.h"

#include <QPrinter>

#include <exception>
#include <utility>

#include "base/cp1252.h"
#include "core/application.h"
#include "forms/list_print.h"
#include "forms/print_job.h"
#include "forms/ui/print_preview_dialog.h"
#include "platform/qt/qt_printer_device.h"
#include "platform/qt/qt_text.h"
#include "printing/printer_roles.h"
#include "printing/ui/print_dialogs.h"
#include "printing/ui/print_progress_window.h"
#include "printing/ui/role_printer.h"
#include "store/list_view.h"

namespace bilvano {
namespace {

// One print of the list on `device`; the progress window follows it unless it only draws
// the preview's pages.
bool printPass(Application& application, QWidget* parent, PrintDevice& device, const std::string& form, int copies,
               bool drawOnly) {
  const ListPrintServices services{application.records(), application.settings(), application.clock(),
                                   application.desktop(), application.directories().program,
                                   application.directories().temporary};
  PrintJob job;
  PrintProgressWindow progress(parent);
  if (!drawOnly) progress.follow(job);
  const bool ended = printList(services, device, form, copies, job);
  progress.finish();
  // The record files the list read are closed as after every print.
  application.records().closeAll();
  return ended;
}

void printOnStandardPrinter(Application& application, QWidget* parent, const std::string& form, int copies) {
  QPrinter printer(QPrinter::HighResolution);
  if (!openRolePrinter(printer, application.settings(), PrinterRole::Standard, application.desktop())) return;
  QtPrinterDevice device(printer);
  printPass(application, parent, device, form, copies, false);
}

// The preview draws the list once; its "Drucken" and "Als PDF speichern…" print it again
// with the progress window.
void printThroughPreview(Application& application, QWidget* parent, const std::string& form, int copies) {
  std::exception_ptr failure;
  bool previewed = false;
  PrintPreviewDialog preview(
      [&](PrintDevice& device) {
        const bool drawOnly = !std::exchange(previewed, true);
        try {
          return printPass(application, parent, device, form, copies, drawOnly);
        } catch (...) {
          failure = std::current_exception(); // thrown on once the preview has closed
          return false;
        }
      },
      toQString(cp1252(kListJobName)), parent);
  preparePreviewForTests(preview);
  if (!failure) preview.exec();
  if (failure) std::rethrow_exception(failure);
}

} // namespace

void printListForm(Application& application, QWidget* parent, const std::string& form) {
  // A missing form would print nothing: said before anything is asked.
  if (!findForm(form, application.directories().program)) {
    const std::string shown = form.find_first_not_of(' ') == std::string::npos ? cp1252("(kein Formular gewählt)") : form;
    application.desktop().showMessage(cp1252("Die Formulardatei|") + shown + cp1252("|gibt es nicht. Es wird nichts gedruckt."),
                                      MessageIcon::Exclamation, ButtonSet::Ok);
    return;
  }
  Settings& settings = application.settings();
  RangeDialogHooks hooks;
  hooks.setUpPrinter = [&] { setUpRolePrinter(settings, PrinterRole::Standard, parent); };
  hooks.showHelp = [&application](const std::string& topic) { application.help().topic(topic); };
  // A list starts at one copy, whatever the printers' copies say.
  const auto answer = runListPrintDialog(1, hooks, parent);
  if (!answer) return;
  const int copies = clampedCopies(answer->copies);
  if (answer->destination == PrintDestination::Printer) printOnStandardPrinter(application, parent, form, copies);
  else printThroughPreview(application, parent, form, copies);
}

std::function<void(const ListView& view, QWidget* window)> listPrinter(Application& application,
                                                                        std::size_t formSlot) {
  return [&application, formSlot](const ListView& view, QWidget* window) {
    writePrintListOf(view, application.directories().temporary);
    printListForm(application, window, application.settings().forms[formSlot]);
  };
}

} // namespace bilvano
