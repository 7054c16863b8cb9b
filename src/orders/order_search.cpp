/*
 * Searches the order file by example. The filled fields of a pattern order become a list of tests,
 * and one walk over the file keeps the record numbers that pass them all. The export selection
 * first looks for a keyword in the order number, which sets the starting record and whether the
 * pattern counts at all, and otherwise hands over to the plain search.
 */
#include "orders/order_search.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "base/cp1252.h"
#include "store/field_codec.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

// The second argument must already be in capitals, since only the characters of `have` are
// converted while comparing.
bool containsInCapitals(std::string_view have, std::string_view wantedInCapitals) {
  return std::search(have.begin(), have.end(), wantedInCapitals.begin(), wantedInCapitals.end(),
                     [](char a, char b) { return capital(a) == b; }) != have.end();
}

bool equalInCapitals(std::string_view have, std::string_view wantedInCapitals) {
  // The sizes are compared first because std::equal takes its length from `have` alone and would
  // read past a shorter `wantedInCapitals`.
  return have.size() == wantedInCapitals.size() &&
         std::equal(have.begin(), have.end(), wantedInCapitals.begin(), [](char a, char b) { return capital(a) == b; });
}

using Criterion = std::function<bool(std::string_view record)>;

std::vector<Criterion> criteriaOf(const Record& pattern) {
  std::vector<Criterion> criteria;
  auto textField = [&](const char* name, bool substring) {
    const FieldSpec& field = *findField(layout::order, name);
    const std::string wanted = capitals(trim(pattern.text(name)));
    if (wanted.empty()) return;
    // `wanted` is captured by value because the criterion runs long after this local string is
    // gone.
    criteria.push_back([&field, wanted, substring](std::string_view record) {
      const std::string_view have = trim(fieldView(record, field));
      return substring ? containsInCapitals(have, wanted) : equalInCapitals(have, wanted);
    });
  };
  auto amountField = [&](const char* name) {
    const FieldSpec& field = *findField(layout::order, name);
    const double wanted = pattern.number(name);
    // Zero means "not asked for", so orders with an amount of exactly 0 cannot be searched for
    // this way. NaN equals nothing and would rule out every order.
    if (wanted == 0 || std::isnan(wanted)) return;
    criteria.push_back([&field, wanted](std::string_view record) { return getDouble(record, field.offset) == wanted; });
  };
  textField("NUMMER", false);
  for (const char* name : {"BESTELLART", "VERSANDART", "BEMERKUNG1", "BEMERKUNG2", "BEMERKUNG3", "BEMERKUNG4"})
    textField(name, true);
  textField("BESTELLDATUM", false);
  textField("DATUM", false);
  amountField("OFFEN");
  amountField("BEGLICHEN");
  return criteria;
}

} // namespace

std::vector<std::int64_t> findOrders(const RecordFile& orders, const Record& pattern, std::int64_t start) {
  std::vector<std::int64_t> hits;
  const std::vector<Criterion> criteria = criteriaOf(pattern);
  // Needed because all_of over an empty list is true: without this return a blank pattern would
  // select every order.
  if (criteria.empty()) return hits;
  scanRecords(orders, layout::order, std::max<std::int64_t>(start, 0), [&](std::int64_t n, std::string_view record) {
    if (std::all_of(criteria.begin(), criteria.end(), [&](const Criterion& c) { return c(record); })) hits.push_back(n);
    return true;
  });
  return hits;
}

std::vector<std::int64_t> selectOrdersForExport(const RecordFile& orders, Record pattern, std::int64_t current) {
  const std::string number = capitals(trim(pattern.text("NUMMER")));
  // Both keywords ignore the other pattern fields. With `current` at 40, "ab" selects from record
  // 40 on and "alle" from record 0.
  if (number == "AB" || number == "ALLE") {
    std::vector<std::int64_t> selection;
    scanRecords(orders, layout::order, number == "AB" ? std::max<std::int64_t>(current, 0) : 0,
                [&](std::int64_t n, std::string_view) {
                  selection.push_back(n);
                  return true;
                });
    return selection;
  }
  if (number == "VON") {
    // The keyword must be cleared, or it would be searched for as an order number. `pattern` is a
    // copy, so the caller's order keeps it. If no other field is filled, the selection is empty.
    pattern.setText("NUMMER", "");
    return findOrders(orders, pattern, current);
  }
  return findOrders(orders, pattern, 0);
}

} // namespace bilvano
