#pragma once
// The printer of a printer role as the windows print on it, shared by document, list and
// record printing: set up from the role's set-up, set up anew through the system's print
// dialog ("Drucker &Einrichtung"), and the print job on it or through the preview.
#include <functional>
#include <string>

#include "config/settings.h"
#include "forms/print_job.h"
#include "platform/desktop.h"
#include "platform/print_device.h"
#include "printing/printer_roles.h"
#include "printing/ui/print_dialogs.h"

class QPrinter;
class QWidget;

namespace bilvano {

class PrintPreviewDialog;

// A4 on the printer the role's set-up names (else the system's default printer).
void setUpPrinterFor(QPrinter& printer, const Settings& settings, PrinterRole role);

// Sets the printer up for the role; when it cannot be opened, says so and returns false
// (nothing is printed then).
bool openRolePrinter(QPrinter& printer, const Settings& settings, PrinterRole role, Desktop& desktop);

// The system's print dialog on the role's printer; the printer chosen becomes the role's.
void setUpRolePrinter(Settings& settings, PrinterRole role, QWidget* parent);

// Whether the form file `form` (a stored path) is there; when not, says so (nothing will
// be printed) and returns false.
bool formAvailable(const std::string& form, const std::string& programDirectory, Desktop& desktop);

// One print job as the windows run it: on the role's printer, or drawn in the print preview
// first, whose "Drucken" and "Als PDF speichern…" run it again. `pass` runs a whole job on
// the device it is handed and says whether it ended normally; the progress window with
// "&Abbruch" follows every pass but the preview's drawing, for which `drawOnly` is set (a
// pass over orders records nothing then). A failure in a pass is thrown on once the
// preview has closed. `afterPass` (may be empty) runs after each pass, also a failed one
// (the record files are closed there).
using PrintPass = std::function<bool(PrintDevice& device, PrintJob& job, bool drawOnly)>;
void runRolePrint(Settings& settings, Desktop& desktop, QWidget* parent, PrinterRole role,
                  PrintDestination destination, const std::string& title, const PrintPass& pass,
                  const std::function<void()>& afterPass);

// For window tests: what every print preview gets before it is shown (its printer and
// PDF-file choosers); set through setPreparePreview (document_print_commands.h).
void preparePreviewForTests(PrintPreviewDialog& preview);

} // namespace bilvano
