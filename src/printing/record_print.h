#pragma once
// Printing records of the master data with a form of their own: labels, forms and serial
// letters for customers, articles and stock records ("&Drucken..." of their menus, the
// record forms' print mode and bilvano-cli print-records). Each record of the selection is
// printed copies times, all in one job.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "config/settings.h"
#include "forms/form_fill.h"
#include "forms/print_job.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/print_device.h"
#include "printing/print_range.h"
#include "store/query_by_example.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

enum class RecordPrintKind { Customers, Articles, Stock };

// The search of the kind (layout, number field, criteria) and the file it searches.
const ExampleKind& exampleOf(RecordPrintKind kind);
RecordFileId fileOf(RecordPrintKind kind);

// The records a customer print covers, from the address range chosen in the
// "Drucker-Dialog": the one shown, every match of the form's content as a search
// (from the first record, or from the one shown), every record from the one shown, or
// every record. `shown` is the customer form's content, `current` its record number.
std::vector<std::int64_t> customersToPrint(RecordStore& store, AddressRange range, Record shown, std::int64_t current,
                                           const CalendarDate& today);

// The records an article or stock print covers: the form's content as a search from the
// first record; "VON" in the number field searches from the record shown, "AB" takes every
// record from it on.
std::vector<std::int64_t> recordsToPrint(RecordStore& store, RecordPrintKind kind, const Record& shown,
                                         std::int64_t current, const CalendarDate& today);

struct RecordPrintServices {
  RecordStore& store;
  const Settings& settings;
  const Clock& clock;
  Desktop& desktop;
  std::string programDirectory; // Windows-1252
};

// Prints `form` (a stored path) for every record of `selection`, `copies` (1 ... 99) times
// each, in one job on `device`, which has not started one. The job is ended unless it was
// cancelled or a page was refused, then aborted; true when ended.
bool printRecords(const RecordPrintServices& services, PrintDevice& device, RecordPrintKind kind,
                  const std::vector<std::int64_t>& selection, const std::string& form, int copies, PrintJob& job);

// The same filled as text (FillMode::Text or FillMode::Oem) into `out`.
void fillRecordsText(const RecordPrintServices& services, FillMode mode, std::ostream& out, RecordPrintKind kind,
                     const std::vector<std::int64_t>& selection, const std::string& form, int copies, PrintJob& job);

} // namespace bilvano
