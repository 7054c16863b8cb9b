#include "stats/turnover.h"

#include <optional>
#include <vector>

#include "base/cp1252.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "orders/order_amounts.h"
#include "store/field_codec.h"

namespace bilvano {
namespace {

constexpr std::uint16_t kCancelled = 0x0020;
constexpr std::uint16_t kInvoicePrinted = 0x0080;
constexpr std::int64_t kRecordsPerRead = 4096;

// The last four characters (the year), characters 4 and 5 (the month) of a date text.
std::string_view lastFour(std::string_view date) { return date.size() >= 4 ? date.substr(date.size() - 4) : date; }
std::string_view monthDigits(std::string_view date) { return date.size() >= 5 ? date.substr(3, 2) : std::string_view(); }

// A text field as it stands in the record: up to its NUL.
std::string_view textIn(std::string_view record, const FieldSpec& field) {
  const std::string_view bytes = record.substr(field.offset, field.width);
  return bytes.substr(0, bytes.find('\0'));
}

// The quarter 0 ... 3 of a month read from the 4th character on; -1 for a month that is
// not one of the year's twelve.
int quarterOf(std::string_view date) {
  const double month = date.size() >= 4 ? numericValue(date.substr(3)) : 0;
  return month >= 1 && month <= 12 ? (static_cast<int>(month) - 1) / 3 : -1;
}

// Which customers are exempt from VAT, by record number: the rule an order's article
// amounts are computed by. A deleted customer is not exempt.
std::vector<bool> exemptCustomers(RecordStore& store) {
  const RecordFile& customers = store.open(RecordFileId::Customers);
  std::vector<bool> exempt;
  std::string chunk;
  Record customer(layout::customer);
  for (std::int64_t first = 0;; first += kRecordsPerRead) {
    const std::int64_t n = customers.readRecords(first, kRecordsPerRead, chunk);
    if (n <= 0) break;
    for (std::int64_t i = 0; i < n; ++i) {
      customer.bytes().assign(chunk, static_cast<std::size_t>(i) * layout::customer.length, layout::customer.length);
      exempt.push_back(!customer.isDeleted() && (customer.integer("FLAGS") & 1) != 0);
    }
  }
  return exempt;
}

// The value one counted order adds for an article subject: the article's quantity or
// amount over the order's line items, the amount priced for the order's own customer.
class ArticleValues {
public:
  ArticleValues(RecordStore& store, const Settings& settings) : lines_(store, settings), exempt_(exemptCustomers(store)) {
    lines_.readFilesOnce();
  }

  double of(TurnoverSubject subject, std::int64_t article, std::int32_t customer, double firstPosition) {
    const std::vector<PricedLine>& lines = lines_.lines(firstPosition);
    if (subject == TurnoverSubject::ArticleQuantities) return articleQuantity(lines, article);
    const bool exempt = customer >= 0 && static_cast<std::size_t>(customer) < exempt_.size() &&
                        exempt_[static_cast<std::size_t>(customer)];
    return articleAmount(lines, article, lines_.rulesFor(exempt));
  }

private:
  OrderLines lines_;
  std::vector<bool> exempt_;
};

} // namespace

bool isCountedOrder(std::uint16_t status) { return (status & kInvoicePrinted) != 0 && (status & kCancelled) == 0; }

ReferencePeriods::ReferencePeriods(std::string_view reference)
    : date_(trim(reference)), year_(lastFour(date_)), month_(monthDigits(date_)), quarter_(quarterOf(date_)) {}

void ReferencePeriods::add(std::string_view orderDate, double value, PeriodSums& sums) const {
  const std::string_view date = trim(orderDate);
  sums.total += value;
  if (lastFour(date) != year_) return;
  sums.year += value;
  if (quarter_ >= 0 && quarterOf(date) == quarter_) sums.quarter += value;
  if (monthDigits(date) == month_) sums.month += value;
  if (date == date_) sums.day += value;
}

PeriodSums turnoverSums(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                        std::string_view reference) {
  // The orders' main file of its own: the store's order pair may be another family's.
  RecordFile orders;
  orders.open(nativePath(programFileName(store.programDirectory(), orderFileName(OrderFamily::Orders, false))),
              layout::order.length);
  const ReferencePeriods periods(reference);
  const FieldSpec& customer = *findField(layout::order, "KUNDE");
  const FieldSpec& status = *findField(layout::order, "STATUS");
  const FieldSpec& date = *findField(layout::order, "DATUM");
  const FieldSpec& open = *findField(layout::order, "OFFEN");
  const FieldSpec& paid = *findField(layout::order, "BEGLICHEN");
  const FieldSpec& firstPosition = *findField(layout::order, "POSITION");
  const bool ofAnArticle =
      subject == TurnoverSubject::ArticleQuantities || subject == TurnoverSubject::ArticleAmounts;
  std::optional<ArticleValues> articleValues;
  if (ofAnArticle) articleValues.emplace(store, settings);

  PeriodSums sums;
  std::string chunk;
  for (std::int64_t first = 0;; first += kRecordsPerRead) {
    const std::int64_t n = orders.readRecords(first, kRecordsPerRead, chunk);
    if (n <= 0) break;
    for (std::int64_t i = 0; i < n; ++i) {
      const std::string_view order = std::string_view(chunk).substr(static_cast<std::size_t>(i) * layout::order.length,
                                                                    layout::order.length);
      if (!isCountedOrder(static_cast<std::uint16_t>(getInt16(order, status.offset)))) continue;
      if (subject == TurnoverSubject::Customer && getInt32(order, customer.offset) != chosen) continue;
      const double value = ofAnArticle ? articleValues->of(subject, chosen, getInt32(order, customer.offset),
                                                           getDouble(order, firstPosition.offset))
                                       : getDouble(order, open.offset) + getDouble(order, paid.offset);
      periods.add(textIn(order, date), value, sums);
    }
  }
  orders.close();
  return sums;
}

TurnoverFigures::TurnoverFigures(RecordStore& store, const Settings& settings, const Clock& clock)
    : store_(store), settings_(settings), clock_(clock) {}

const PeriodSums& TurnoverFigures::of(TurnoverSubject subject, double chosen) {
  if (!(chosen >= 0)) return none_;
  const auto key = std::make_pair(subject, chosen);
  if (const auto it = computed_.find(key); it != computed_.end()) return it->second;
  const PeriodSums sums =
      turnoverSums(store_, settings_, subject, static_cast<std::int64_t>(chosen), formatDate(clock_.today()));
  return computed_.emplace(key, sums).first->second;
}

} // namespace bilvano
