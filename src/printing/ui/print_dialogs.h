#pragma once
// The dialogs around printing: the two "Drucker-Dialog" windows that choose what a print
// covers (orders, customer addresses) and how many copies, "Druckereinrichtung" with the
// four printers and their copies, "Formulare" with the form file of every forms-table
// slot, the file choice "Formular auswählen" and the choice "Was möchten Sie Ausdrucken".
// Each runs modally over `parent` and returns when it has closed.
#include <functional>
#include <optional>
#include <string>

#include "config/settings.h"
#include "printing/print_range.h"
#include "printing/printer_roles.h"

class QWidget;

namespace bilvano {

using ShowHelp = std::function<void(const std::string& topic)>; // Windows-1252 topic

// Where a print goes after the "Drucker-Dialog": straight to the role's printer
// ("&Drucken"), or first to the print preview ("&Vorschau"), which prints or saves a PDF.
enum class PrintDestination { Printer, Preview };

struct RangeDialogHooks {
  std::function<void()> setUpPrinter; // "Drucker &Einrichtung"
  ShowHelp showHelp;
};

struct OrderRangeAnswer {
  OrderRange range;
  int copies = 1;
  PrintDestination destination = PrintDestination::Printer;
};

// The "Drucker-Dialog" for orders, proposing `proposed` and `copies`; nullopt after
// "&Abbruch", Escape or the close box.
std::optional<OrderRangeAnswer> runOrderRangeDialog(const OrderRange& proposed, int copies,
                                                    const RangeDialogHooks& hooks, QWidget* parent);

struct AddressRangeAnswer {
  AddressRange range = AddressRange::SearchAll;
  int copies = 1;
  PrintDestination destination = PrintDestination::Printer;
};

// The "Drucker-Dialog" for customer addresses ("alle du&rchsuchen" proposed).
std::optional<AddressRangeAnswer> runAddressRangeDialog(int copies, const RangeDialogHooks& hooks, QWidget* parent);

struct CopiesAnswer {
  int copies = 1;
  PrintDestination destination = PrintDestination::Printer;
};

// The "Drucker-Dialog" of a print whose records are chosen already (the dunning letters,
// a list, which prints what its window shows; the article and stock records, chosen by
// the form's content): the copies and the printer only.
std::optional<CopiesAnswer> runCopiesDialog(int copies, const RangeDialogHooks& hooks, QWidget* parent);

struct PrinterRolesHooks {
  // "&Einrichtung": sets up the printer of a role (in `settings`).
  std::function<void(PrinterRole role)> setUp;
  // "&Übernehmen": writes the configuration.
  std::function<void()> save;
  ShowHelp showHelp;
};

// "Druckereinrichtung": "&Übernehmen" takes every copies field (kept within 1 ... 99, a
// field that is no number counts as 1) and saves; "&Abbruch" puts back the printers set
// up in the dialog. True when taken.
bool runPrinterRolesDialog(Settings& settings, const PrinterRolesHooks& hooks, QWidget* parent);

struct FormsDialogHooks {
  // The form-file dialog with the slot's file as the initial name; "" when cancelled.
  std::function<std::string(const std::string& initial)> chooseForm; // Windows-1252
  std::function<void()> save;                                        // "&OK"
  ShowHelp showHelp;
};

// "Formulare": a button per forms-table slot; a file chosen replaces the slot's. "&OK"
// saves, "&Abbruch" puts every slot changed in the dialog back. True after "&OK".
bool runFormsDialog(Settings& settings, const FormsDialogHooks& hooks, QWidget* parent);

// "Formular auswählen": an existing file, "Formulare (*.FOR)" or "Alle Dateien (*.*)";
// its full path (Windows-1252), or "" when cancelled or not representable.
std::string chooseFormFile(const std::string& initial, QWidget* parent);

// The text-file dialog titled `title` (UTF-8): an existing file, "Texte (*.TXT)",
// "Anleitungen (*.DOC)", "Formulare (*.FOR)" or "Alle Dateien (*.*)"; an initial name of
// fewer than 4 characters starts without one. Full path (Windows-1252) or "".
std::string chooseTextFile(const std::string& initial, const char* title, QWidget* parent);
// "Serienbrieftext auswählen": the one choice of a serial-letter text, for the serial
// letters of the customer form and of the record lists. "" when none was chosen.
std::string chooseSerialLetterText(QWidget* parent);

// "Was möchten Sie Ausdrucken": what the "&Drucken..." commands of the record menus print.
enum class PrintSelection { None = 0, Labels = 2, Forms = 3, SerialLetters = 4 };
PrintSelection runPrintSelectionDialog(const ShowHelp& showHelp, QWidget* parent);

} // namespace bilvano
