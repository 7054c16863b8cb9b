/*
 * Runs a print job over orders and hands on those whose pages were all taken. Both runs take the
 * same path: look for the form files, reset the shared PrintJob, start the device's job, fill the
 * form order by order, then end or abort the job. The flags cancelled and pageAccepted in PrintJob
 * link the form filling to the loops here, which stop on either. EffectTiming decides whether an
 * order is handed on inside the loop or held in a list until the output is complete.
 */
#include "printing/order_print_run.h"

#include <algorithm>

#include "base/cp1252.h"
#include "base/failure.h"
#include "base/message_catalogue.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "printing/document_prints.h"
#include "printing/print_range.h"
#include "store/record.h"

namespace bilvano {
namespace {

constexpr int kStockQuestion = 25;
constexpr std::uint8_t kAskBeforeBooking = 1; // stock mode "Vor jedem Abbuchen fragen"

bool trimmedEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Prints `form` for one order, copies times, unless the job is cancelled.
void printOrder(const std::string& form, int copies, std::int64_t n, std::int32_t customer, PrintDevice& device,
                FormEnvironment& environment, PrintJob& job) {
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  const FormRecordNumbers records{static_cast<double>(customer), static_cast<double>(n), -1};
  // Both flags are tested before each copy: with copies = 3 and a page refused in the second, the
  // third is not begun. The callers read the same flags afterwards to tell a complete order from a
  // broken one.
  for (int copy = 0; copy < copies && !job.cancelled && job.pageAccepted; ++copy)
    fillForm(form, output, records, environment, job);
}

} // namespace

// The stock question, asked once per run where the document may book stock.
bool askBookStock(DocumentKind kind, const OrderPrintServices& services) {
  if (!booksStock(kind) || services.store.orderFamily() != OrderFamily::Orders) return false;
  const std::uint8_t mode = services.settings.bytes[settingsbyte::StockMode];
  // Without the question the mode decides alone: 0 books, a value above 1 does not.
  if (mode != kAskBeforeBooking) return mode == 0;
  return showMessage(services.desktop, kStockQuestion, ButtonSet::YesNo) == 1;
}

std::string missingFormMessage(const std::string& form) {
  const std::string shown = form.find_first_not_of(' ') == std::string::npos ? cp1252("(kein Formular gewählt)") : form;
  return cp1252("Die Formulardatei|") + shown + cp1252("|gibt es nicht. Es wird nichts gedruckt|und der Auftrag "
                                                       "bleibt, wie er ist.");
}

OrderPrintOutcome runOrderPrint(const OrderPrintRequest& request, PrintDevice& device, PrintJob& job,
                                OrderPrintServices& services) {
  OrderPrintOutcome outcome;
  // A missing form would print nothing; the order must not claim the document then.
  if (trimmedEmpty(request.form) || !findForm(request.form, services.programDirectory)) {
    services.desktop.showMessage(missingFormMessage(request.form), MessageIcon::Exclamation, ButtonSet::Ok);
    return outcome;
  }
  // Tests whether an answer is present, not what it is: a stored false means no and is not asked
  // again. Asking before startJob means no job stands open while the user decides.
  const bool bookStock = request.bookStock ? *request.bookStock : askBookStock(request.kind, services);

  // A cancel or refused page left over from an earlier run would keep printOrder from its first
  // copy.
  job.restart();
  if (!device.startJob(kDocumentJobName)) return outcome;
  outcome.started = true;

  DocumentFormHooks hooks(services.store, services.settings, services.clock, services.desktop);
  FormEnvironment environment{services.desktop, formSettings(services.settings), services.programDirectory,
                              hooks.hooks()};
  std::vector<std::int64_t> printed;
  const auto handOn = [&](std::int64_t n) {
    if (services.afterPrinted) services.afterPrinted({request.kind, n, bookStock});
    outcome.printed.push_back(n);
  };

  try {
    // A blank filter prints the order at start alone, whatever its status. With " UN" the first
    // accepted order from start on is printed and the run stops; with "AB UN" it goes on up to
    // last or the end of the file.
    const bool unchecked = trimmedEmpty(request.filter);
    const bool continues = filterContinues(request.filter);
    Record order(layout::order);
    for (std::int64_t n = request.start;;) {
      const RecordFile& orders = services.store.open(RecordFileId::OrderMain);
      if (!unchecked) {
        const auto next = nextAcceptedOrder(orders, n, request.last, request.filter);
        if (!next) break;
        n = *next;
      } else if (n >= orders.count()) {
        break;
      }
      orders.read(n, order.bytes());
      if (services.showOrder) services.showOrder(n);
      // showOrder has just run the caller's code, so the job may have been cancelled since the
      // last test.
      if (!job.cancelled) printOrder(request.form, request.copies, n, order.integer("KUNDE"), device, environment, job);
      if (!job.cancelled && job.pageAccepted) {
        if (services.timing == EffectTiming::AfterEachOrder) handOn(n);
        else printed.push_back(n);
      }
      ++n;
      if (!continues || job.cancelled || !job.pageAccepted) break;
      // n is already past the order just done: with last = 10, order 10 is printed, n becomes 11
      // and the loop ends.
      if (request.last >= 0 && n > request.last) break;
    }
  } catch (...) {
    // This ends the device's job only; orders already handed on are not taken back.
    device.abortJob();
    if (services.showOrder) services.showOrder(request.start);
    throw;
  }
  if (services.showOrder) services.showOrder(request.start);

  // The timing fills one of the two lists and leaves the other empty, so both have to be looked
  // at.
  const bool nothingPrinted = outcome.printed.empty() && printed.empty();
  // A cancel during order 7 aborts the job even when 5 and 6 were handed on; the outcome then
  // lists those two while ended stays false.
  if (!job.cancelled && job.pageAccepted && !nothingPrinted) {
    device.endJob();
    outcome.ended = true;
  } else {
    // A range without any order to print ends without a job: no empty PDF, no blank sheet.
    device.abortJob();
  }
  // The order of the tests matters: outputWritten is called only after a normal end. Without such
  // a function the output counts as complete.
  if (services.timing == EffectTiming::AfterOutputWritten && outcome.ended &&
      (!services.outputWritten || services.outputWritten()))
    for (std::int64_t n : printed) handOn(n);
  return outcome;
}

LetterPrintOutcome runLetterPrint(const std::vector<OrderLetter>& letters, const char* jobName, int copies,
                                  PrintDevice& device, PrintJob& job, OrderPrintServices& services) {
  LetterPrintOutcome outcome;
  // The forms are looked for before the job starts: a run whose every form is missing
  // starts no job at all.
  std::vector<const OrderLetter*> printable;
  for (const OrderLetter& letter : letters) {
    if (!trimmedEmpty(letter.form) && findForm(letter.form, services.programDirectory)) {
      // The pointers lead into the caller's vector, which has to stay unchanged until the run
      // returns.
      printable.push_back(&letter);
    } else if (std::find(outcome.missingForms.begin(), outcome.missingForms.end(), letter.form) ==
               outcome.missingForms.end()) {
      // Names are compared as exact text, so ten letters with the same missing file add one entry.
      outcome.missingForms.push_back(letter.form);
    }
  }
  if (printable.empty()) return outcome;

  job.restart();
  if (!device.startJob(jobName)) return outcome;
  outcome.started = true;

  DocumentFormHooks hooks(services.store, services.settings, services.clock, services.desktop);
  FormEnvironment environment{services.desktop, formSettings(services.settings), services.programDirectory,
                              hooks.hooks()};
  std::vector<const OrderLetter*> printed;
  const auto handOn = [&](const OrderLetter& letter) {
    // Stock is not booked for letters, so the flag is fixed and the stock question is not asked.
    if (services.afterPrinted) services.afterPrinted({letter.kind, letter.record, false});
    outcome.printed.push_back(letter.record);
  };
  try {
    Record order(layout::order);
    for (const OrderLetter* letter : printable) {
      if (job.cancelled || !job.pageAccepted) break;
      const RecordFile& orders = services.store.open(RecordFileId::OrderMain);
      // A number outside the file, like a deleted order below, skips this letter without an entry
      // in the outcome, and the run goes on with the next.
      if (letter->record < 0 || letter->record >= orders.count()) continue;
      orders.read(letter->record, order.bytes());
      if (order.isDeleted()) continue;
      if (services.showOrder) services.showOrder(letter->record);
      printOrder(letter->form, copies, letter->record, order.integer("KUNDE"), device, environment, job);
      // Tested again after printing, so that an interrupted letter is not handed on.
      if (job.cancelled || !job.pageAccepted) break;
      if (services.timing == EffectTiming::AfterEachOrder) handOn(*letter);
      else printed.push_back(letter);
    }
  } catch (...) {
    device.abortJob();
    throw;
  }
  const bool nothingPrinted = outcome.printed.empty() && printed.empty();
  if (!job.cancelled && job.pageAccepted && !nothingPrinted) {
    device.endJob();
    outcome.ended = true;
  } else {
    device.abortJob();
  }
  if (services.timing == EffectTiming::AfterOutputWritten && outcome.ended &&
      (!services.outputWritten || services.outputWritten()))
    for (const OrderLetter* letter : printed) handOn(*letter);
  return outcome;
}

} // namespace bilvano
