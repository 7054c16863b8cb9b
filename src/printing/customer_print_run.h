#pragma once
// Printing over customer records: the customer form's print mode prints a form (a letter,
// a serial-letter text, a parcel label or card, a form of the user's) for the customer
// shown or for the customers the address range names, each `copies` times, in one job.
// A customer print is no document of an order: nothing is recorded anywhere.
#include <cstdint>
#include <string>
#include <vector>

#include "base/dates.h"
#include "config/settings.h"
#include "forms/print_job.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/print_device.h"
#include "printing/print_range.h"
#include "store/record.h"
#include "store/record_store.h"

namespace bilvano {

// The customers an address range covers, in file order, deleted ones left out:
// - "&nur diese Adresse": the customer shown (`current`), when it is stored;
// - "alle du&rchsuchen": those matching the form as a search template, from the first on;
// - "ab dieser Adressen alle d&urchsuchen": the same without the number, from `current` on;
// - "alle Adressen a&b dieser": every customer from `current` on;
// - "a&lle Adressen": every customer.
// The words "VON" and "AB" typed into the number field work as in the export selection.
std::vector<std::int64_t> customersInRange(const RecordFile& customers, AddressRange range, const Record& shown,
                                           std::int64_t current, const CalendarDate& today);

// The message that names a form or letter file that is not there (Windows-1252).
std::string missingPrintFileMessage(const std::string& file);

struct CustomerPrintRequest {
  std::string form; // the form or serial-letter file as stored or chosen (Windows-1252)
  std::vector<std::int64_t> customers;
  int copies = 1;
};

struct CustomerPrintServices {
  RecordStore& store;
  const Settings& settings;
  const Clock& clock;
  Desktop& desktop;
  std::string programDirectory; // Windows-1252
};

struct CustomerPrintOutcome {
  bool started = false;                // the form exists and the printer took the job
  bool ended = false;                  // ended normally, not aborted
  std::vector<std::int64_t> printed;   // the customers whose pages were all taken
};

// Prints the form for every customer of the request in one job "ZAV-Vizirov" on `device`.
// A missing form is said (naming it) before the job starts; a cancelled job or a refused
// page ends the run and aborts the job. Throws Failure from the record files, after the
// job was aborted.
CustomerPrintOutcome runCustomerPrint(const CustomerPrintRequest& request, PrintDevice& device, PrintJob& job,
                                      const CustomerPrintServices& services);

} // namespace bilvano
