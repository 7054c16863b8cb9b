#include "stats/turnover.h"

#include <optional>
#include <vector>

#include "base/cp1252.h"
#include "base/dates.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "orders/order_amounts.h"
#include "orders/order_status.h"
#include "stats/period.h"
#include "store/field_codec.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

constexpr std::int64_t kRecordsPerRead = 4096;

// The last four characters (the year), characters 4 and 5 (the month) of a date text.
std::string_view lastFour(std::string_view date) { return date.size() >= 4 ? date.substr(date.size() - 4) : date; }
std::string_view monthDigits(std::string_view date) { return date.size() >= 5 ? date.substr(3, 2) : std::string_view(); }

// The month 1 ... 12 read from the 4th character on; 0 for a month that is not one of the
// year's twelve.
int monthOf(std::string_view date) {
  const int month = datePartsOf(date).month;
  return month >= 1 && month <= 12 ? month : 0;
}

// The quarter 0 ... 3 of a date's month; -1 for a month that is not one of the year's twelve.
int quarterOf(std::string_view date) { return monthOf(date) ? (monthOf(date) - 1) / 3 : -1; }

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

bool isCountedOrder(std::uint16_t status) {
  return (status & orderstatus::InvoicePrinted) != 0 && (status & orderstatus::Cancelled) == 0;
}

ReferencePeriods::ReferencePeriods(std::string_view reference)
    : date_(trim(reference)), year_(lastFour(date_)), month_(monthDigits(date_)), quarter_(quarterOf(date_)) {
  if (const std::optional<DateParts> parts = digitDateParts(date_)) digits_ = {parts->day, parts->month, parts->year};
}

void ReferencePeriods::add(std::string_view orderDate, double value, PeriodSums& sums) const {
  sums.total += value;
  // A date of ten digits and points has no blanks to trim.
  if (digits_) {
    if (const std::optional<DateParts> parts = digitDateParts(orderDate)) {
      const auto [day, month, year] = *digits_;
      if (parts->year != year || parts->month < 1 || parts->month > 12) return;
      sums.year += value;
      if ((parts->month - 1) / 3 == quarter_) sums.quarter += value;
      if (parts->month != month) return;
      sums.month += value;
      if (parts->day == day) sums.day += value;
      return;
    }
  }
  const std::string_view date = trim(orderDate);
  // A date with a month that is none of the twelve ("15.13.2026") lies in no period.
  if (lastFour(date) != year_) return;
  const int month = monthOf(date);
  if (!month) return;
  sums.year += value;
  if (quarter_ >= 0 && (month - 1) / 3 == quarter_) sums.quarter += value;
  if (monthDigits(date) == month_) sums.month += value;
  if (date == date_) sums.day += value;
}

void forEachCountedOrder(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                         const CountedOrderVisit& visit) {
  // The orders' main file of its own: the store's order pair may be another family's.
  RecordFile orders;
  orders.open(nativePath(programFileName(store.programDirectory(), orderFileName(OrderFamily::Orders, false))),
              layout::order.length);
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

  // Deleted orders are skipped by the scan: their amounts are no turnover.
  scanRecords(orders, layout::order, 0, [&](std::int64_t, std::string_view order) {
    if (!isCountedOrder(static_cast<std::uint16_t>(getInt16(order, status.offset)))) return true;
    if (subject == TurnoverSubject::Customer && getInt32(order, customer.offset) != chosen) return true;
    const double value = ofAnArticle ? articleValues->of(subject, chosen, getInt32(order, customer.offset),
                                                         getDouble(order, firstPosition.offset))
                                     : getDouble(order, open.offset) + getDouble(order, paid.offset);
    // The usual date, ten digits and points ended by the NUL, is its own trimmed text.
    const std::string_view raw = order.substr(date.offset, date.width);
    const bool plain = raw.size() > 10 && raw[10] == '\0' && digitDateParts(raw.substr(0, 10));
    visit(plain ? raw.substr(0, 10) : trim(fieldView(order, date)), value);
    return true;
  });
  orders.close();
}

PeriodSums turnoverSums(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                        std::string_view reference) {
  const ReferencePeriods periods(reference);
  PeriodSums sums;
  forEachCountedOrder(store, settings, subject, chosen,
                      [&](std::string_view date, double value) { periods.add(date, value, sums); });
  return sums;
}

std::string turnoverUnit(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen) {
  if (subject != TurnoverSubject::ArticleQuantities) return settings.forms[slot::Currency];
  const RecordFile& articles = store.open(RecordFileId::Articles);
  if (chosen < 0 || chosen >= articles.count()) return {};
  Record article(layout::article);
  articles.read(chosen, article.bytes());
  return article.isDeleted() ? std::string() : std::string(trim(article.text("EINHEIT")));
}

std::optional<OrderTurnover> orderTurnover(RecordStore& store, const Settings& settings, std::int64_t order) {
  RecordFile orders;
  orders.open(nativePath(programFileName(store.programDirectory(), orderFileName(OrderFamily::Orders, false))),
              layout::order.length);
  if (order < 0 || order >= orders.count()) return std::nullopt;
  Record record(layout::order);
  orders.read(order, record.bytes());
  orders.close();
  if (record.isDeleted()) return std::nullopt;
  OrderTurnover turnover;
  turnover.value = record.number("OFFEN") + record.number("BEGLICHEN");
  turnover.date = std::string(trim(record.text("DATUM")));
  turnover.sums = turnoverSums(store, settings, TurnoverSubject::Business, -1, turnover.date);
  return turnover;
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
