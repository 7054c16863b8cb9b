#include "orders/order_scan.h"

#include <array>
#include <optional>

#include "base/cp1252.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/periods.h"
#include "orders/dunning_levels.h"
#include "orders/order_status.h"
#include "store/field_codec.h"
#include "store/list_file.h"
#include "store/mapped_records.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

// A date field's text: a date of ten characters, as nearly every one is, without looking
// for its end (the lists read hundreds of thousands).
std::string_view storedDate(std::string_view record, const FieldSpec& field) {
  const char* at = record.data() + field.offset;
  if (field.width > 10 && at[10] == '\0') return {at, 10};
  return fieldView(record, field);
}

// Modes 2 and 3 take every order as overdue.
constexpr double kOverdue = 9999999999.0;

// The day table for one customer: its payment terms replace the configured days where
// they hold a number of at least 1.
std::array<std::int32_t, kDunningLevels> daysFor(const std::array<std::int32_t, kDunningLevels>& configured,
                                                 std::string_view firstTerm, std::string_view laterTerms) {
  std::array<std::int32_t, kDunningLevels> days = configured;
  const double first = numericValue(trim(firstTerm));
  const double later = numericValue(trim(laterTerms));
  if (first >= 1) days[1] = static_cast<std::int32_t>(first);
  if (later >= 1)
    for (std::size_t level : {std::size_t{0}, std::size_t{2}, std::size_t{3}, std::size_t{4}, std::size_t{5}})
      days[level] = static_cast<std::int32_t>(later);
  return days;
}

// Customer record `n` when the file has it and it is not deleted. The customer file is
// mapped once, on the first order that needs its customer's terms: a read per order
// would cost a system call for each of them.
bool readCustomer(RecordStore& store, std::optional<MappedRecords>& customers, std::int32_t n, Record& customer) {
  if (!customers) customers.emplace(store.open(RecordFileId::Customers));
  if (n < 0 || n >= customers->count()) return false;
  customer.bytes().assign(customers->record(n));
  return !customer.isDeleted();
}

} // namespace

std::vector<ScanHit> scanOrders(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                const ScanRequest& request) {
  const RecordFile& orders = store.open(RecordFileId::OrderMain);
  const FieldSpec& customerField = *findField(layout::order, "KUNDE");
  const FieldSpec& entryDate = *findField(layout::order, "DATUM");
  const FieldSpec& processingDate = *findField(layout::order, "BEARDATUM");
  const FieldSpec& openField = *findField(layout::order, "OFFEN");
  const FieldSpec& statusField = *findField(layout::order, "STATUS");
  const PeriodParts period = splitPeriod(request.period);
  const bool overdue = request.mode == ScanMode::EntryDate || request.mode == ScanMode::ProcessingDate;
  const std::int32_t flags = request.flags;

  std::vector<ScanHit> hits;
  Record customer(layout::customer);
  std::optional<MappedRecords> customers;
  scanRecords(orders, layout::order, 0, [&](std::int64_t n, std::string_view order) {
    const auto status = static_cast<std::uint16_t>(getInt16(order, statusField.offset));
    if (!(status & orderstatus::InvoicePrinted)) return true;
    const std::string_view date = storedDate(order, request.mode == ScanMode::EntryDate ? entryDate : processingDate);
    const bool inThePeriod = inPeriod(period, date);

    if (flags == scanflag::AllInvoiced) {
      if (inThePeriod) hits.push_back({n, 0, 0});
      return true;
    }
    if (status & orderstatus::Closed) {
      if (!(flags & scanflag::NoClosed) && inThePeriod) hits.push_back({n, -2, -1});
      return true;
    }
    if (getDouble(order, openField.offset) <= 0 && (flags & scanflag::OnlyOpenAmounts)) {
      if (!(flags & scanflag::NoPaidUnclosed) && inThePeriod) hits.push_back({n, -1, -1});
      return true;
    }
    if (!inThePeriod) return true;

    // A cancelled order is never dunned: a letter would revive it.
    if (!overdue && (status & orderstatus::Cancelled)) return true;
    std::array<std::int32_t, kDunningLevels> days = settings.dunningDays;
    double age = kOverdue;
    if (!overdue) {
      const std::int32_t c = getInt32(order, customerField.offset);
      if (readCustomer(store, customers, c, customer))
        days = daysFor(settings.dunningDays, customer.text("MAHN1"), customer.text("MAHN2"));
      age = daysSince(date, today);
    }
    const auto& levels = dunningLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const DunningLevel& level = levels[i];
      const bool previousPrinted = i == 0 || (status & levels[i - 1].printed);
      if (!previousPrinted || (status & level.printed) || !(days[level.days] < age)) continue;
      if (!(flags & level.excluded)) hits.push_back({n, level.kind, static_cast<int>(level.slot), age});
      return true;
    }
    // Every letter up to the lawyer's has been printed: such an order is still open, and
    // the lists show it at the lawyer's level (no further letter is ever due).
    if (overdue && !(flags & scanflag::NoLawyersLetter))
      hits.push_back({n, levels.back().kind, static_cast<int>(levels.back().slot), age});
    return true;
  });
  return hits;
}

void writeScanList(const std::filesystem::path& path, const std::vector<ScanHit>& hits, ScanMode mode) {
  std::vector<std::int64_t> lines;
  lines.reserve(hits.size() * (mode == ScanMode::DunningLetters ? 3 : 1));
  for (const ScanHit& hit : hits) {
    lines.push_back(hit.record);
    if (mode != ScanMode::DunningLetters) continue;
    lines.push_back(hit.kind);
    lines.push_back(hit.slot);
  }
  writeListFile(path, lines);
}

} // namespace bilvano
