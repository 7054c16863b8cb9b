#pragma once
// The order print run: prints one document for one order or a range of orders in one
// print job, each order `copies` times, and hands every order that was printed
// completely to the step that records the printed document in the order (status word,
// stock, turnover, date). An order whose document was not printed completely (form file
// missing, job cancelled, page refused by the printer, file not written) is never handed
// on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "forms/print_job.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/print_device.h"
#include "orders/document_effects.h"
#include "store/record_store.h"

namespace bilvano {

// One order whose document has been printed.
struct PrintedOrder {
  DocumentKind kind;
  std::int64_t record;    // of the order file of the current family
  bool bookStock = false; // the stock question (stock mode 1) was answered "Ja"
};

// Records the printed document in the order. Throws Failure.
using AfterPrinted = std::function<void(const PrintedOrder& printed)>;

// When the printed orders are handed on.
enum class EffectTiming {
  // A printer: each order as soon as its pages were taken, while the job runs on.
  AfterEachOrder,
  // A file (PDF, PNG pages): every order only once the job has ended and the whole output
  // is written; nothing when it was not.
  AfterOutputWritten,
};

struct OrderPrintRequest {
  DocumentKind kind = DocumentKind::Confirmation;
  std::string form;         // the form file as the forms table stores it (Windows-1252)
  std::int64_t start = 0;   // the order shown when the run was started
  std::int64_t last = -1;   // the last order a range may reach (inclusive); -1: the file's end
  int copies = 1;
  std::string filter;       // the range dialog's filter text (print_range.h)
  // The stock question's answer when the caller has asked it already (a preview and the
  // print after it are one run for the user); otherwise the run asks it.
  std::optional<bool> bookStock;
};

struct OrderPrintServices {
  RecordStore& store;
  const Settings& settings;
  const Clock& clock;
  Desktop& desktop;
  std::string programDirectory; // Windows-1252
  EffectTiming timing = EffectTiming::AfterEachOrder;
  AfterPrinted afterPrinted;
  // The order form shows the order being printed, and at the end the order it started on.
  std::function<void(std::int64_t record)> showOrder;
  // AfterOutputWritten: asked after the job ended; true when the output is complete.
  std::function<bool()> outputWritten;
};

struct OrderPrintOutcome {
  bool started = false; // a job was started (the form file exists, the printer took the job)
  bool ended = false;   // the job was ended normally (not aborted; aborted too when no order was printed)
  std::vector<std::int64_t> printed; // the orders handed on, in order
};

// Whether the stock is booked for the orders of a run of `kind`: asks message 25 in stock
// mode "Vor jedem Abbuchen fragen" where the document may book stock.
bool askBookStock(DocumentKind kind, const OrderPrintServices& services);

// The message that names a form file that is not there (Windows-1252).
std::string missingFormMessage(const std::string& form);

// Runs the print on `device`. Starts and ends (or aborts) the job; the job's cancel flag,
// page-accepted flag and page counter are set up here. Throws Failure from the record
// files or the step after printing; the job is aborted first.
OrderPrintOutcome runOrderPrint(const OrderPrintRequest& request, PrintDevice& device, PrintJob& job,
                                OrderPrintServices& services);

// One letter of a run that prints different documents for different orders (the dunning
// run): the order, its document and the form file of that document.
struct OrderLetter {
  std::int64_t record = -1;
  DocumentKind kind = DocumentKind::Confirmation;
  std::string form; // as the forms table stores it (Windows-1252)
};

struct LetterPrintOutcome {
  bool started = false; // the job was started
  bool ended = false;   // the job was ended normally
  std::vector<std::int64_t> printed;   // the orders handed on, in order
  std::vector<std::string> missingForms; // the form files that were not there, each once
};

// Prints `letters` in one job named `jobName`, each `copies` times. A letter whose form
// file is missing prints nothing and leaves its order as it is; the run goes on with the
// next letter. Cancelling stops the run; the order being printed is left as it is. The
// orders printed are handed on as `runOrderPrint` does. No job is started when there is
// nothing to print. Throws Failure as `runOrderPrint`.
LetterPrintOutcome runLetterPrint(const std::vector<OrderLetter>& letters, const char* jobName, int copies,
                                  PrintDevice& device, PrintJob& job, OrderPrintServices& services);

} // namespace bilvano
