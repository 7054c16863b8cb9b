#pragma once
// The printer of a printer role as the windows print on it, shared by document and list
// printing: set up from the role's set-up, and set up anew through the system's print
// dialog ("Drucker &Einrichtung").
class QPrinter;
class QWidget;

#include "config/settings.h"
#include "platform/desktop.h"
#include "printing/printer_roles.h"

namespace bilvano {

class PrintPreviewDialog;

// A4 on the printer the role's set-up names (else the system's default printer).
void setUpPrinterFor(QPrinter& printer, const Settings& settings, PrinterRole role);

// Sets the printer up for the role; when it cannot be opened, says so and returns false
// (nothing is printed then).
bool openRolePrinter(QPrinter& printer, const Settings& settings, PrinterRole role, Desktop& desktop);

// The system's print dialog on the role's printer; the printer chosen becomes the role's.
void setUpRolePrinter(Settings& settings, PrinterRole role, QWidget* parent);

// For window tests: what every print preview gets before it is shown (its printer and
// PDF-file choosers); set through setPreparePreview (document_print_commands.h).
void preparePreviewForTests(PrintPreviewDialog& preview);

} // namespace bilvano
