#pragma once
// Printing records of the master data with a form of their own: letters, labels, forms and
// serial letters for customers, articles and stock records. The customer form's print mode
// and its "Werk&zeuge" entries, the article and stock forms' print mode ("&Drucken..." of
// the record menus), bilvano-cli print for customers and print-records all print through
// runRecordPrint. Each record is printed copies times, all in one job. A record print is
// no document of an order: nothing is recorded anywhere.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/dates.h"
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

// The customers an address range covers, in file order, deleted ones left out:
// - "&nur diese Adresse": the customer shown (`current`), when it is stored;
// - "alle du&rchsuchen": those matching the form as a search template, from the first on;
// - "ab dieser Adressen alle d&urchsuchen": the same without the number, from `current` on;
// - "alle Adressen a&b dieser": every customer from `current` on;
// - "a&lle Adressen": every customer.
// The words "VON" and "AB" typed into the number field work as in the export selection.
std::vector<std::int64_t> customersInRange(const RecordFile& customers, AddressRange range, const Record& shown,
                                           std::int64_t current, const CalendarDate& today);

// The records an article or stock print covers: the form's content as a search from the
// first record; "VON" in the number field searches from the record shown, "AB" takes every
// record from it on.
std::vector<std::int64_t> recordsToPrint(RecordStore& store, RecordPrintKind kind, const Record& shown,
                                         std::int64_t current, const CalendarDate& today);

// The message that names a form or letter file that is not there (Windows-1252).
std::string missingPrintFileMessage(const std::string& file);
// Whether the form or letter file is there; when not, says so (nothing is printed then).
bool printFileThere(const std::string& file, const std::string& programDirectory, Desktop& desktop);

struct RecordPrintRequest {
  RecordPrintKind kind = RecordPrintKind::Customers;
  std::string form; // the form or serial-letter file as stored or chosen (Windows-1252)
  std::vector<std::int64_t> records;
  int copies = 1; // kept within 1 ... 99
};

struct RecordPrintServices {
  RecordStore& store;
  const Settings& settings;
  const Clock& clock;
  Desktop& desktop;
  std::string programDirectory; // Windows-1252
};

struct RecordPrintOutcome {
  bool started = false;              // the form exists and the printer took the job
  bool ended = false;                // ended normally, not aborted
  std::vector<std::int64_t> printed; // the records whose pages were all taken
};

// Prints the form for every record of the request in one job on `device` ("Lager" for
// stock records, else "ZAV-Vizirov"). A missing form is said (naming it) before the job
// starts; a cancelled job or a refused page ends the run and aborts the job. Throws
// Failure from the record files, after the job was aborted.
RecordPrintOutcome runRecordPrint(const RecordPrintRequest& request, PrintDevice& device, PrintJob& job,
                                  const RecordPrintServices& services);

// The same filled as text (FillMode::Text or FillMode::Oem) into `out`.
RecordPrintOutcome fillRecordsText(const RecordPrintRequest& request, FillMode mode, std::ostream& out, PrintJob& job,
                                   const RecordPrintServices& services);

} // namespace bilvano
