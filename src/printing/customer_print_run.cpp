/*
 * Chooses the customers for a form print and prints the form for each of them as one print job.
 * customersInRange turns the chosen range into record numbers, and runCustomerPrint takes such a
 * list through one start of the device to either endJob or abortJob. The PrintJob carries the
 * cancel request and the device's refusal of a page from fillForm back to the loop.
 */
#include "printing/customer_print_run.h"

#include <algorithm>

#include "base/cp1252.h"
#include "forms/document_form_hooks.h"
#include "forms/form_fill.h"
#include "printing/document_prints.h"
#include "store/query_by_example.h"

namespace bilvano {
namespace {

bool trimmedEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

} // namespace

std::string missingPrintFileMessage(const std::string& file) {
  const std::string shown = trimmedEmpty(file) ? cp1252("(keine Datei gewählt)") : file;
  return cp1252("Die Datei|") + shown + cp1252("|gibt es nicht. Es wird nichts gedruckt.");
}

std::vector<std::int64_t> customersInRange(const RecordFile& customers, AddressRange range, const Record& shown,
                                           std::int64_t current, const CalendarDate& today) {
  std::vector<std::int64_t> chosen;
  if (range == AddressRange::ThisOnly) {
    // Record numbers run from 0 to count() - 1; a current number outside them gives an empty list.
    if (current >= 0 && current < customers.count()) chosen.push_back(current);
  } else {
    // Works on a copy, so the words put into NUMMER do not reach the shown record. With current =
    // 7, AllFromHere searches "AB" from 7 and All the same from 0; a negative current also starts
    // at 0.
    Record pattern = shown;
    std::int64_t from = current;
    // The export selection's words in the number field give the ranges beyond a search.
    if (range == AddressRange::SearchFromHere) pattern.setText("NUMMER", "VON");
    if (range == AddressRange::AllFromHere) pattern.setText("NUMMER", "AB");
    if (range == AddressRange::All) {
      pattern.setText("NUMMER", "AB");
      from = 0;
    }
    chosen = selectForExport(customers, example::customers, pattern, std::max<std::int64_t>(from, 0), today);
  }
  // A deleted customer would print a letter to "**gelöscht**".
  Record customer(layout::customer);
  // Applies to ThisOnly as well. One record buffer is refilled for each number, and the order of
  // the rest is kept.
  std::erase_if(chosen, [&](std::int64_t n) {
    customers.read(n, customer.bytes());
    return customer.isDeleted();
  });
  return chosen;
}

CustomerPrintOutcome runCustomerPrint(const CustomerPrintRequest& request, PrintDevice& device, PrintJob& job,
                                      const CustomerPrintServices& services) {
  CustomerPrintOutcome outcome;
  if (trimmedEmpty(request.form) || !findForm(request.form, services.programDirectory)) {
    services.desktop.showMessage(missingPrintFileMessage(request.form), MessageIcon::Exclamation, ButtonSet::Ok);
    return outcome;
  }
  // Checked before startJob, so that an empty choice opens no print job.
  if (request.customers.empty()) return outcome;
  job.restart();
  if (!device.startJob(kDocumentJobName)) return outcome;
  outcome.started = true;

  DocumentFormHooks hooks(services.store, services.settings, services.clock, services.desktop);
  FormEnvironment environment{services.desktop, formSettings(services.settings), services.programDirectory,
                              hooks.hooks()};
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  try {
    for (const std::int64_t n : request.customers) {
      const FormRecordNumbers records{static_cast<double>(n), -1, -1};
      for (int copy = 0; copy < request.copies && !job.cancelled && job.pageAccepted; ++copy)
        fillForm(request.form, output, records, environment, job);
      // A customer counts only after the last copy. With customers 5, 8 and 9, a cancel during 8
      // leaves printed = {5} and ended = false, even if a first copy of 8 was drawn.
      if (job.cancelled || !job.pageAccepted) break;
      outcome.printed.push_back(n);
    }
  } catch (...) {
    // Without this an exception would leave the job open on the caller's device.
    device.abortJob();
    throw;
  }
  if (!job.cancelled && job.pageAccepted) {
    device.endJob();
    // Says only that the job was ended in order; endJob returns nothing, so the device has to be
    // asked whether the output is complete.
    outcome.ended = true;
  } else {
    device.abortJob();
  }
  return outcome;
}

} // namespace bilvano
