#pragma once
// The order scan: one walk over the order file of the current family that picks the
// invoiced orders of a period by their state. The dunning run asks it which letter each
// overdue order is due for; the invoice journal, the open items and the closed orders
// are the same walk with every order counted as overdue.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/calendar_date.h"
#include "store/record_store.h"

namespace bilvano {

// The selection flags: a set bit leaves something out.
namespace scanflag {
inline constexpr std::int32_t OnlyOpenAmounts = 0x0001;    // only orders with something open are dunned
inline constexpr std::int32_t NoLevel1 = 0x0002;           // ... NoLevel1 << 4: no level 5
inline constexpr std::int32_t NoLawyersLetter = 0x0040;
inline constexpr std::int32_t NoClosed = 0x0080;           // closed orders are not listed
inline constexpr std::int32_t NoPaidUnclosed = 0x0100;     // paid, not closed orders are not listed
// Every invoiced order of the period, without any dunning test.
inline constexpr std::int32_t AllInvoiced = -1;
// The flags of the lists: the open items leave out the closed orders only; the closed
// orders list leaves out everything else.
inline constexpr std::int32_t OpenItems = NoClosed;
inline constexpr std::int32_t ClosedOnly = 0xFFFF & ~NoClosed;
} // namespace scanflag

enum class ScanMode {
  Dunning = 0,        // due letters, aged from the last processing date
  DunningLetters = 1, // the same, written as triples for the print run
  EntryDate = 2,      // every order overdue; the period tests the entry date
  ProcessingDate = 3, // every order overdue; the period tests the last processing date
};

struct ScanRequest {
  std::int32_t flags = scanflag::AllInvoiced;
  std::string period; // Windows-1252, a period pattern (base/periods.h)
  ScanMode mode = ScanMode::EntryDate;
};

// One order the scan picked: its record number and, for the dunning letters, the
// document kind and forms-table slot of the letter due (kind -2 for a closed order, -1
// for a paid one, both with slot -1; 0 and 0 where no level was tested).
struct ScanHit {
  std::int64_t record = -1;
  int kind = 0;
  int slot = 0;
  double age = 0; // days since the reference date where a level was tested (modes 2, 3: 9999999999)
};

// Hands each hit with the bytes of its order to the visitor, in file order.
using ScanVisitor = std::function<void(const ScanHit& hit, std::string_view order)>;

// Runs the scan over the order file of the store's current family. The customers' payment
// terms are read where an order's age counts (modes 0 and 1). Throws Failure.
void visitScanHits(RecordStore& store, const Settings& settings, const CalendarDate& today,
                   const ScanRequest& request, const ScanVisitor& visit);

// The same, collecting the hits.
std::vector<ScanHit> scanOrders(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                const ScanRequest& request);

// Writes the hits as the order list file "\AufList.TMP" wants them: the record numbers,
// or in mode 1 three lines per order (record, kind, slot). Throws Failure.
void writeScanList(const std::filesystem::path& path, const std::vector<ScanHit>& hits, ScanMode mode);

} // namespace bilvano
