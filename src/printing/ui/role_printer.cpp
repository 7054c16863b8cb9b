/*
 * Runs a print pass on the printer of a role, either directly or by way of the preview dialog.
 * Both ways go through runPass, which gives each run a new PrintJob and calls afterPass whether
 * the pass returns or throws. The preview calls the same pass repeatedly, first to draw and then
 * to print, and a failure is kept until its dialog is gone.
 */
#include "printing/ui/role_printer.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <exception>
#include <utility>

#include "base/cp1252.h"
#include "forms/form_fill.h"
#include "forms/ui/print_preview_dialog.h"
#include "platform/qt/qt_printer_device.h"
#include "printing/ui/print_progress_window.h"
#include "platform/qt/qt_text.h"
#include "printing/ui/document_print_commands.h"

namespace bilvano {
namespace {

// Empty until setPreparePreview is called, in which case previews are shown unchanged.
PreparePreview& preparePreview() {
  static PreparePreview prepare;
  return prepare;
}

} // namespace

void setPreparePreview(PreparePreview prepare) { preparePreview() = std::move(prepare); }

void preparePreviewForTests(PrintPreviewDialog& preview) {
  if (preparePreview()) preparePreview()(preview);
}

void setUpPrinterFor(QPrinter& printer, const Settings& settings, PrinterRole role) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  if (const auto name = rolePrinterName(settings, role)) printer.setPrinterName(toQString(*name));
}

bool openRolePrinter(QPrinter& printer, const Settings& settings, PrinterRole role, Desktop& desktop) {
  setUpPrinterFor(printer, settings, role);
  if (printer.isValid()) return true;
  desktop.showMessage(cp1252("Der Drucker kann nicht geöffnet werden;|es wird nichts gedruckt."),
                      MessageIcon::Exclamation, ButtonSet::Ok);
  return false;
}

bool formAvailable(const std::string& form, const std::string& programDirectory, Desktop& desktop) {
  if (findForm(form, programDirectory)) return true;
  // A path of nothing but spaces would leave a gap in the message, so a fixed text stands in for
  // it.
  const std::string shown = form.find_first_not_of(' ') == std::string::npos ? cp1252("(kein Formular gewählt)") : form;
  desktop.showMessage(cp1252("Die Formulardatei|") + shown + cp1252("|gibt es nicht. Es wird nichts gedruckt."),
                      MessageIcon::Exclamation, ButtonSet::Ok);
  return false;
}

namespace {

bool runPass(QWidget* parent, PrintDevice& device, const PrintPass& pass, bool drawOnly,
             const std::function<void()>& afterPass) {
  // Declared before the progress window, so it is destroyed after it: the window's destructor may
  // still clear the callbacks in the job.
  PrintJob job;
  PrintProgressWindow progress(parent);
  if (!drawOnly) progress.follow(job);
  bool ended = false;
  try {
    ended = pass(device, job, drawOnly);
  } catch (...) {
    // The window is closed and afterPass has run before the failure travels on, so a caller that
    // reports it does so without the progress window in front.
    progress.finish();
    if (afterPass) afterPass();
    throw;
  }
  progress.finish();
  if (afterPass) afterPass();
  return ended;
}

} // namespace

void runRolePrint(Settings& settings, Desktop& desktop, QWidget* parent, PrinterRole role,
                  PrintDestination destination, const std::string& title, const PrintPass& pass,
                  const std::function<void()>& afterPass) {
  if (destination == PrintDestination::Printer) {
    QPrinter printer(QPrinter::HighResolution);
    if (!openRolePrinter(printer, settings, role, desktop)) return;
    QtPrinterDevice device(printer);
    runPass(parent, device, pass, false, afterPass);
    return;
  }
  std::exception_ptr failure;
  bool previewed = false;
  PrintPreviewDialog preview(
      [&](PrintDevice& device) {
        // exchange returns the old value: the first call gets false and so draws only, the second
        // and later ones get true and print in earnest.
        const bool drawOnly = !std::exchange(previewed, true);
        // A click in the preview reaches this from Qt's event loop, through which no exception may
        // pass.
        try {
          return runPass(parent, device, pass, drawOnly, afterPass);
        } catch (...) {
          failure = std::current_exception(); // thrown on once the preview has closed
          return false;
        }
      },
      toQString(title), parent);
  preparePreviewForTests(preview);
  // A pass may have failed before this point already; the dialog is then not shown at all.
  if (!failure) preview.exec();
  if (failure) std::rethrow_exception(failure);
}

void setUpRolePrinter(Settings& settings, PrinterRole role, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinterFor(printer, settings, role);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
  if (dialog.exec() != QDialog::Accepted) return;
  // Only the printer's name is taken over from the dialog; cancelling leaves the role as it was.
  setRolePrinterName(settings, role, toCp1252Lossy(printer.printerName()));
}

} // namespace bilvano
