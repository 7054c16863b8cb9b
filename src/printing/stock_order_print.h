#pragma once
// The single-article purchase order of the stock form: the article's order form printed
// for its supplier, without a purchase-order record. The article is marked "Artikel
// bestellt" only once the form is out, never for a print that failed or was cancelled.
#include <cstddef>
#include <cstdint>
#include <string>

#include "config/settings.h"
#include "forms/print_job.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/print_device.h"
#include "store/record_store.h"

namespace bilvano {

namespace formslot {
inline constexpr std::size_t StockOrder = 24;        // the single-article purchase order
inline constexpr std::size_t PurchaseOrderLetter = 47; // "\Bestell.FOR" of the forms table
} // namespace formslot

// The form the single-article purchase order prints with: slot 24, or while that is blank
// the forms table's purchase-order form (slot 47, "\Bestell.FOR").
std::string stockOrderForm(const Settings& settings);

// The print job's name.
inline constexpr const char* kStockOrderJobName = "Bestellung";

enum class StockOrderOutcome {
  Printed,    // the form came out; the article is to be marked ordered
  NoForm,     // the form file is missing (the message said so)
  NoRecord,   // stock record n is not in the file: nothing happens
  NoSupplier, // the article names no supplier that can be ordered from (the message said so)
  NotPrinted, // the printer refused the job, a page, or the job was cancelled
};

// Prints `form` `copies` times for stock record n to its supplier on `device`, in one job
// named "Bestellung". Throws Failure from the record files.
StockOrderOutcome printStockOrder(RecordStore& store, const Settings& settings, const Clock& clock,
                                  Desktop& desktop, const std::string& programDirectory, const std::string& form,
                                  std::int64_t n, int copies, PrintDevice& device, PrintJob& job);

// Sets "Artikel bestellt" on stock record n. Throws Failure.
void markStockOrdered(RecordStore& store, std::int64_t n);

} // namespace bilvano
