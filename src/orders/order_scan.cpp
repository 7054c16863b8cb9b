#include "orders/order_scan.h"

#include <optional>

#include "base/dates.h"
#include "base/periods.h"
#include "orders/customer_dunning_terms.h"
#include "orders/dunning_levels.h"
#include "orders/order_status.h"
#include "store/field_codec.h"
#include "store/list_file.h"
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

} // namespace

void visitScanHits(RecordStore& store, const Settings& settings, const CalendarDate& today,
                   const ScanRequest& request, const ScanVisitor& visit) {
  // Mapped: the walk reads the orders where the file cache holds them.
  const MappedRecords orders(store.open(RecordFileId::OrderMain));
  const FieldSpec& customerField = *findField(layout::order, "KUNDE");
  const FieldSpec& entryDate = *findField(layout::order, "DATUM");
  const FieldSpec& processingDate = *findField(layout::order, "BEARDATUM");
  const FieldSpec& openField = *findField(layout::order, "OFFEN");
  const FieldSpec& statusField = *findField(layout::order, "STATUS");
  const PeriodParts period = splitPeriod(request.period);
  const bool overdue = request.mode == ScanMode::EntryDate || request.mode == ScanMode::ProcessingDate;
  const std::int32_t flags = request.flags;

  // The customers' terms count only where an order's age counts.
  CustomerDunningTerms terms(store, settings.dunningDays);
  scanRecords(orders, layout::order, [&](std::int64_t n, std::string_view order) {
    const auto status = static_cast<std::uint16_t>(getInt16(order, statusField.offset));
    if (!(status & orderstatus::InvoicePrinted)) return true;
    const std::string_view date = storedDate(order, request.mode == ScanMode::EntryDate ? entryDate : processingDate);
    const std::optional<DateParts> parts = digitDateParts(date);
    const bool inThePeriod = inPeriod(period, date, parts);

    if (flags == scanflag::AllInvoiced) {
      if (inThePeriod) visit({n, 0, 0}, order);
      return true;
    }
    if (status & orderstatus::Closed) {
      if (!(flags & scanflag::NoClosed) && inThePeriod) visit({n, -2, -1}, order);
      return true;
    }
    if (getDouble(order, openField.offset) <= 0 && (flags & scanflag::OnlyOpenAmounts)) {
      if (!(flags & scanflag::NoPaidUnclosed) && inThePeriod) visit({n, -1, -1}, order);
      return true;
    }
    if (!inThePeriod) return true;

    // A cancelled order is never dunned: a letter would revive it.
    if (!overdue && (status & orderstatus::Cancelled)) return true;
    const std::int32_t customer = getInt32(order, customerField.offset);
    const double age = overdue ? kOverdue : parts ? daysSince(parts->day, parts->month, parts->year, today)
                                                  : daysSince(date, today);
    const auto& levels = dunningLevels();
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const DunningLevel& level = levels[i];
      const bool previousPrinted = i == 0 || (status & levels[i - 1].printed);
      if (!previousPrinted || (status & level.printed)) continue;
      const std::int32_t days = overdue ? settings.dunningDays[level.days] : terms.days(customer, level.days);
      if (!(days < age)) continue;
      if (!(flags & level.excluded)) visit({n, level.kind, static_cast<int>(level.slot), age}, order);
      return true;
    }
    // Every letter up to the lawyer's has been printed: such an order is still open, and
    // the lists show it at the lawyer's level (no further letter is ever due).
    if (overdue && !(flags & scanflag::NoLawyersLetter))
      visit({n, levels.back().kind, static_cast<int>(levels.back().slot), age}, order);
    return true;
  });
}

std::vector<ScanHit> scanOrders(RecordStore& store, const Settings& settings, const CalendarDate& today,
                                const ScanRequest& request) {
  std::vector<ScanHit> hits;
  visitScanHits(store, settings, today, request, [&](const ScanHit& found, std::string_view) { hits.push_back(found); });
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
