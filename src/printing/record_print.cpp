/*
 * Chooses master data records and fills a form for them, either on a printer or as text.
 * customersInRange and recordsToPrint turn a dialog choice or a search into record numbers, which
 * the caller puts into a RecordPrintRequest. runRecordPrint and fillRecordsText both hand that
 * request to fillEveryRecord and differ in the FormOutput they prepare and in how they finish. The
 * PrintJob is the shared state: its cancelled and pageAccepted flags stop the loops and decide
 * whether the device job is ended or aborted.
 */
#include "printing/record_print.h"

#include <algorithm>

#include "base/cp1252.h"
#include "forms/document_form_hooks.h"
#include "printing/document_prints.h"
#include "printing/printer_roles.h"

namespace bilvano {
namespace {

// The stock records print in a job of their own name.
constexpr const char* kStockJobName = "Lager";

bool trimmedEmpty(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// Sets one number and leaves the others at the defaults of FormRecordNumbers. For Stock, n goes
// into the article number, just as for Articles.
FormRecordNumbers numbersOf(RecordPrintKind kind, std::int64_t n) {
  FormRecordNumbers numbers;
  // A stock record belongs to the article of the same number.
  (kind == RecordPrintKind::Customers ? numbers.customer : numbers.article) = static_cast<double>(n);
  return numbers;
}

// Fills the form copies times for every record until the job is cancelled or a page is
// refused; the records whose pages were all taken.
std::vector<std::int64_t> fillEveryRecord(const RecordPrintRequest& request, const FormOutput& output, PrintJob& job,
                                          const RecordPrintServices& services) {
  DocumentFormHooks hooks(services.store, services.settings, services.clock, services.desktop);
  FormEnvironment environment{services.desktop, formSettings(services.settings), services.programDirectory,
                              hooks.hooks()};
  std::vector<std::int64_t> printed;
  for (const std::int64_t n : request.records) {
    // Both flags are looked at before each copy, so a cancel or a refused page also drops the
    // remaining copies of the same record.
    for (int copy = 0; copy < clampCopies(request.copies) && !job.cancelled && job.pageAccepted; ++copy)
      fillForm(request.form, output, numbersOf(request.kind, n), environment, job);
    // Leaves before push_back, so a record counts as printed only when its last copy went through.
    // With 3 copies and a cancel during the second, the record is missing from the result although
    // one copy was filled.
    if (job.cancelled || !job.pageAccepted) break;
    printed.push_back(n);
  }
  return printed;
}

} // namespace

const ExampleKind& exampleOf(RecordPrintKind kind) {
  switch (kind) {
  case RecordPrintKind::Customers: return example::customers;
  case RecordPrintKind::Articles: return example::articles;
  // Stock leaves the switch for the return below it, which also gives the function a result for a
  // value outside the enum.
  case RecordPrintKind::Stock: break;
  }
  return example::stock;
}

RecordFileId fileOf(RecordPrintKind kind) {
  switch (kind) {
  case RecordPrintKind::Customers: return RecordFileId::Customers;
  case RecordPrintKind::Articles: return RecordFileId::Articles;
  case RecordPrintKind::Stock: break;
  }
  return RecordFileId::Stock;
}

std::string missingPrintFileMessage(const std::string& file) {
  const std::string shown = trimmedEmpty(file) ? cp1252("(keine Datei gewählt)") : file;
  return cp1252("Die Datei|") + shown + cp1252("|gibt es nicht. Es wird nichts gedruckt.");
}

bool printFileThere(const std::string& file, const std::string& programDirectory, Desktop& desktop) {
  if (!trimmedEmpty(file) && findForm(file, programDirectory)) return true;
  desktop.showMessage(missingPrintFileMessage(file), MessageIcon::Exclamation, ButtonSet::Ok);
  return false;
}

std::vector<std::int64_t> customersInRange(const RecordFile& customers, AddressRange range, const Record& shown,
                                           std::int64_t current, const CalendarDate& today) {
  std::vector<std::int64_t> chosen;
  if (range == AddressRange::ThisOnly) {
    // A current outside the file, such as -1 for a customer not yet stored, gives an empty list.
    if (current >= 0 && current < customers.count()) chosen.push_back(current);
  } else {
    // The range words go into a copy, so the record shown keeps its number field. SearchAll
    // changes nothing in it, which lets a "VON" or "AB" typed by the user take effect.
    Record pattern = shown;
    std::int64_t from = current;
    // The export selection's words in the number field give the ranges beyond a search.
    const char* numberField = example::customers.numberField;
    if (range == AddressRange::SearchFromHere) pattern.setText(numberField, "VON");
    if (range == AddressRange::AllFromHere) pattern.setText(numberField, "AB");
    if (range == AddressRange::All) {
      pattern.setText(numberField, "AB");
      from = 0;
    }
    // The start is raised to 0 when no stored customer is shown and current is negative.
    chosen = selectForExport(customers, example::customers, pattern, std::max<std::int64_t>(from, 0), today);
  }
  // A deleted customer would print a letter to "**gelöscht**".
  Record customer(layout::customer);
  // Runs over the result of every range, ThisOnly included. One record buffer is reused for all
  // reads, so its content is valid only until the next read.
  std::erase_if(chosen, [&](std::int64_t n) {
    customers.read(n, customer.bytes());
    return customer.isDeleted();
  });
  return chosen;
}

std::vector<std::int64_t> recordsToPrint(RecordStore& store, RecordPrintKind kind, const Record& shown,
                                         std::int64_t current, const CalendarDate& today) {
  return selectForExport(store.open(fileOf(kind)), exampleOf(kind), shown, current, today);
}

RecordPrintOutcome runRecordPrint(const RecordPrintRequest& request, PrintDevice& device, PrintJob& job,
                                  const RecordPrintServices& services) {
  RecordPrintOutcome outcome;
  // The file check comes first, so a missing form is reported even when there are no records. An
  // empty list then returns silently, before a job is opened on the device.
  if (!printFileThere(request.form, services.programDirectory, services.desktop) || request.records.empty()) return outcome;
  job.restart();
  if (!device.startJob(request.kind == RecordPrintKind::Stock ? kStockJobName : kDocumentJobName)) return outcome;
  outcome.started = true;
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  // A failure while filling must not leave the started job open on the device. It is aborted and
  // the exception passed on, so the caller gets no outcome and no list of printed records.
  try {
    outcome.printed = fillEveryRecord(request, output, job, services);
  } catch (...) {
    device.abortJob();
    throw;
  }
  if (!job.cancelled && job.pageAccepted) {
    device.endJob();
    outcome.ended = true;
  } else {
    device.abortJob();
  }
  return outcome;
}

RecordPrintOutcome fillRecordsText(const RecordPrintRequest& request, FillMode mode, std::ostream& out, PrintJob& job,
                                   const RecordPrintServices& services) {
  RecordPrintOutcome outcome;
  // Unlike runRecordPrint, an empty record list does not return early here; started becomes true
  // and nothing is filled.
  if (!printFileThere(request.form, services.programDirectory, services.desktop)) return outcome;
  job.restart();
  outcome.started = true;
  FormOutput output;
  output.mode = mode;
  output.text = &out;
  outcome.printed = fillEveryRecord(request, output, job, services);
  outcome.ended = !job.cancelled;
  return outcome;
}

} // namespace bilvano
