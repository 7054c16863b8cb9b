#include "printing/record_print.h"

#include "base/cp1252.h"
#include "forms/document_form_hooks.h"
#include "printing/document_prints.h"
#include "printing/printer_roles.h"

namespace bilvano {
namespace {

// The stock records print in a job of their own name.
constexpr const char* kStockJobName = "Lager";

FormRecordNumbers numbersOf(RecordPrintKind kind, std::int64_t n) {
  FormRecordNumbers numbers;
  // A stock record belongs to the article of the same number.
  (kind == RecordPrintKind::Customers ? numbers.customer : numbers.article) = static_cast<double>(n);
  return numbers;
}

void fillEveryRecord(const RecordPrintServices& services, const FormOutput& output, RecordPrintKind kind,
                     const std::vector<std::int64_t>& selection, const std::string& form, int copies, PrintJob& job) {
  DocumentFormHooks hooks(services.store, services.settings, services.clock, services.desktop);
  FormEnvironment environment{services.desktop, formSettings(services.settings), services.programDirectory,
                              hooks.hooks()};
  for (const std::int64_t n : selection)
    for (int copy = 0; copy < clampCopies(copies) && !job.cancelled; ++copy) {
      if (output.mode == FillMode::Render && !job.pageAccepted) return;
      fillForm(form, output, numbersOf(kind, n), environment, job);
    }
}

} // namespace

const ExampleKind& exampleOf(RecordPrintKind kind) {
  switch (kind) {
  case RecordPrintKind::Customers: return example::customers;
  case RecordPrintKind::Articles: return example::articles;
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

std::vector<std::int64_t> customersToPrint(RecordStore& store, AddressRange range, Record shown, std::int64_t current,
                                           const CalendarDate& today) {
  const RecordFile& file = store.open(RecordFileId::Customers);
  const char* numberField = example::customers.numberField;
  switch (range) {
  case AddressRange::ThisOnly:
    if (current >= 0 && current < file.count()) return {current};
    return {};
  case AddressRange::SearchAll: break;
  case AddressRange::SearchFromHere: shown.setText(numberField, "VON"); break;
  case AddressRange::AllFromHere: shown.setText(numberField, "AB"); break;
  case AddressRange::All:
    shown.setText(numberField, "AB");
    current = 0;
    break;
  }
  return selectForExport(file, example::customers, shown, current, today);
}

std::vector<std::int64_t> recordsToPrint(RecordStore& store, RecordPrintKind kind, const Record& shown,
                                         std::int64_t current, const CalendarDate& today) {
  return selectForExport(store.open(fileOf(kind)), exampleOf(kind), shown, current, today);
}

bool printRecords(const RecordPrintServices& services, PrintDevice& device, RecordPrintKind kind,
                  const std::vector<std::int64_t>& selection, const std::string& form, int copies, PrintJob& job) {
  job.cancelled = false;
  job.pageAccepted = true;
  job.pageCounter = 1;
  if (!device.startJob(kind == RecordPrintKind::Stock ? kStockJobName : kDocumentJobName)) return false;
  FormOutput output;
  output.mode = FillMode::Render;
  output.device = &device;
  fillEveryRecord(services, output, kind, selection, form, copies, job);
  if (!job.cancelled && job.pageAccepted) {
    device.endJob();
    return true;
  }
  device.abortJob();
  return false;
}

void fillRecordsText(const RecordPrintServices& services, FillMode mode, std::ostream& out, RecordPrintKind kind,
                     const std::vector<std::int64_t>& selection, const std::string& form, int copies, PrintJob& job) {
  FormOutput output;
  output.mode = mode;
  output.text = &out;
  fillEveryRecord(services, output, kind, selection, form, copies, job);
}

} // namespace bilvano
