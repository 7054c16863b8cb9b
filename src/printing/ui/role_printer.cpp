#include "printing/ui/role_printer.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include "base/cp1252.h"
#include "forms/ui/print_preview_dialog.h"
#include "platform/qt/qt_text.h"
#include "printing/ui/document_print_commands.h"

namespace bilvano {
namespace {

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

void setUpRolePrinter(Settings& settings, PrinterRole role, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  setUpPrinterFor(printer, settings, role);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
  if (dialog.exec() != QDialog::Accepted) return;
  setRolePrinterName(settings, role, toCp1252Lossy(printer.printerName()));
}

} // namespace bilvano
