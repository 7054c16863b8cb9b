#pragma once
// The turnover figures: what the invoiced orders add up to for the whole business, one
// customer or one article, in total and in the year, quarter, month and day of a
// reference date. The statistics draw them; the form variables print them
// ({KUNDEN.JAHRESUMSATZ}, {ARTIKEL.UMSATZ}, ...).
//
// The counted orders are the records of the orders' main file ("\Auftrag.ARD", whatever
// order family is current) that are not deleted, whose invoice was printed and that were
// not cancelled. An
// order's period is read from its entry date DD.MM.YYYY: the same year means the same
// last four characters, the same month the same characters 4 and 5.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "config/settings.h"
#include "platform/clock.h"
#include "store/record_store.h"

namespace bilvano {

// Whose turnover: the value one counted order adds.
enum class TurnoverSubject {
  Business = 0,          // every order: open + paid amount
  ArticleQuantities = 1, // the quantity of the chosen article over the order's line items
  ArticleAmounts = 2,    // the amount of the chosen article over the order's line items
  Customer = 3,          // the orders of the chosen customer: open + paid amount
};

// An order the statistics count: invoice printed, not cancelled (orders/order_status bits).
bool isCountedOrder(std::uint16_t status);

struct PeriodSums {
  double total = 0;
  double year = 0;
  double quarter = 0;
  double month = 0;
  double day = 0;
};

// The periods of a reference date and which of them an order's date falls in.
class ReferencePeriods {
public:
  // `reference`: DD.MM.YYYY.
  explicit ReferencePeriods(std::string_view reference);
  // Adds `value` to the total and to every period that `orderDate` (the field's text)
  // falls in.
  void add(std::string_view orderDate, double value, PeriodSums& sums) const;

private:
  std::string date_;
  std::string year_;
  std::string month_;
  int quarter_ = 0;
  // The reference's parts when it is written DD.MM.YYYY in digits: an order date written
  // so too is then compared by its numbers, which say the same as its characters.
  std::optional<std::array<int, 3>> digits_;
};

// Hands every counted order to `visit`: its entry date (trimmed text) and the value it adds
// for `subject`; `chosen` is the record number of the customer or article (unused for the
// business). Orders of another customer are not handed over. Reads the files of `store`
// and leaves every record buffer of its callers as it was. Throws Failure when a file
// cannot be read.
using CountedOrderVisit = std::function<void(std::string_view date, double value)>;
void forEachCountedOrder(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                         const CountedOrderVisit& visit);

// The sums of `subject` over the counted orders, for the reference date `reference`;
// `chosen` is the record number of the customer or article (unused for the business).
// Reads the files of `store` and leaves every record buffer of its callers as it was.
// Throws Failure when a file cannot be read.
PeriodSums turnoverSums(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen,
                        std::string_view reference);

// The unit of a subject's values: the chosen article's unit ("EINHEIT") for the article
// quantities, the currency (forms-table slot 0) otherwise. Throws Failure.
std::string turnoverUnit(RecordStore& store, const Settings& settings, TurnoverSubject subject, std::int64_t chosen);

// One order of the orders family as its pie compares it: its value (open + paid amount),
// its entry date and the business's sums for that date.
struct OrderTurnover {
  double value = 0;
  std::string date;
  PeriodSums sums;
};
// Nothing when record `order` is no order (outside the file or deleted). Throws Failure.
std::optional<OrderTurnover> orderTurnover(RecordStore& store, const Settings& settings, std::int64_t order);

// The figures of today for the customer and the article of one form print: each subject
// is computed once, when a variable first asks for it, and kept until forget().
class TurnoverFigures {
public:
  TurnoverFigures(RecordStore& store, const Settings& settings, const Clock& clock);
  // A negative record number (none) has no turnover. Throws Failure.
  const PeriodSums& of(TurnoverSubject subject, double chosen);
  void forget() { computed_.clear(); }

private:
  RecordStore& store_;
  const Settings& settings_;
  const Clock& clock_;
  std::map<std::pair<TurnoverSubject, double>, PeriodSums> computed_;
  PeriodSums none_;
};

} // namespace bilvano
