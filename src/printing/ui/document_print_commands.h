#pragma once
// Document printing from the windows: the print commands of the orders menu open the
// order form for their document; its main button and its "Fakturieru&ng" entries run the
// order print run on the order shown: the "Drucker-Dialog", then the role's printer or
// the print preview (which prints or saves a PDF), the progress window with "&Abbruch",
// and what printing does to every order printed. Also "Drucker ein&richten..."
// ("Druckereinrichtung") and "F&ormulare..." ("Formulare").
#include <cstdint>
#include <functional>
#include <string>

#include "printing/document_prints.h"

class QWidget;

namespace bilvano {

class Application;
class CommandTable;
class Pictures;
class PrintPreviewDialog;

// One document to print over orders.
struct OrderDocument {
  DocumentKind kind = DocumentKind::Confirmation;
  std::string form;  // the form file (Windows-1252)
  std::string title; // the window title of the command (Windows-1252), the preview's too
  PrinterRole role = PrinterRole::Standard;
};
OrderDocument orderDocument(const DocumentPrint& print, const std::string& form);

// For window tests: what the preview window gets before it is shown (its printer and
// PDF-file choosers).
using PreparePreview = std::function<void(PrintPreviewDialog& preview)>;
void setPreparePreview(PreparePreview prepare);

// The order print run over `current` from a window. Throws Failure (from the record files
// or the effects), after the job was aborted.
void printOrderDocument(Application& application, QWidget* parent, const OrderDocument& document,
                        std::int64_t current);

// The order form's printing (OrderFormWindowHooks::print): its main button when it was
// opened by the print command of `opening` (nullptr: by another command), and its
// "Fakturieru&ng" entries. Whether `command` prints; with `run`, prints over `order`.
bool printFromOrderForm(Application& application, QWidget* parent, const DocumentPrint* opening, int command,
                        bool run, std::int64_t order);

// The print commands of the main menu, "Drucker ein&richten..." and "F&ormulare...".
// "Bestellu&ng drucken": the order form of the purchase orders, whose main button prints
// them; the automatic ordering of "Bestellwesen" ends with it.
void printPurchaseOrders(Application& application, const Pictures& pictures, QWidget* parent);

// The purchase-order picture button of the stock form: the single-article purchase order
// of stock record n, printed after the print dialog; the article is marked "Artikel
// bestellt" once it came out.
void printSingleArticleOrder(Application& application, QWidget* parent, std::int64_t n);

void addDocumentPrintCommands(CommandTable& table, Application& application, const Pictures& pictures,
                              QWidget* parent);

} // namespace bilvano
