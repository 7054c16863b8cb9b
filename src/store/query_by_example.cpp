/*
 * Finds records that resemble a filled-in template record. The template is first reduced to a list
 * of prepared criteria, and a record is a hit only when all of them hold; a filled number field
 * bypasses that list and is compared alone. The searches for several hits either call
 * findByExample again from the record after the last hit or collect everything in one scan. The
 * tables below tie field names to kinds of match, and each name must exist in the layout of its
 * kind, because the field looked up is used without a further test.
 */
#include "store/query_by_example.h"

#include <algorithm>
#include <cmath>

#include "base/cp1252.h"
#include "base/numbers.h"
#include "store/field_codec.h"
#include "store/record_scan.h"

namespace bilvano {
namespace {

using M = ExampleMatch;

constexpr ExampleCriterion kCustomerCriteria[] = {
    {"KENNUNG", M::SubstringInCapitals},   {"ANREDE", M::SubstringInCapitals},
    {"FIRMA", M::SubstringInCapitals},     {"NAME", M::SubstringInCapitals},
    {"VORNAME", M::SubstringInCapitals},   {"STRASSE", M::SubstringInCapitals},
    {"LAND", M::SubstringInCapitals},      {"PLZ", M::SubstringInCapitals},
    {"ORT", M::SubstringInCapitals},       {"BEMERKUNG1", M::SubstringInCapitals},
    {"BEMERKUNG2", M::SubstringInCapitals}, {"TELEFON", M::SubstringAsTyped},
    {"TELEFAX", M::SubstringAsTyped},
};

// The group must match as a whole, so "A" does not find "AB". Prices are compared as text, not as
// numbers: "12" is found in "112,50".
constexpr ExampleCriterion kArticleCriteria[] = {
    {"WARENGRUPPE", M::EqualInCapitals},        {"BEZEICHNUNG1", M::SubstringInCapitals},
    {"BEZEICHNUNG2", M::SubstringInCapitals},   {"BEZEICHNUNG3", M::SubstringInCapitals},
    {"BEZEICHNUNG4", M::SubstringInCapitals},   {"EINHEIT", M::SubstringInCapitals},
    {"BEMERKUNG", M::SubstringInCapitals},      {"EK", M::SubstringAsTyped},
    {"VK", M::SubstringAsTyped},                {"VK2", M::SubstringAsTyped},
    {"VK3", M::SubstringAsTyped},
};

// Only the two quantities compared as numbers are read as doubles; the ordered quantity is
// searched as text.
constexpr ExampleCriterion kStockCriteria[] = {
    {"BESTAND", M::EqualNumberUnlessZero},      {"MINDESTBESTAND", M::EqualNumberUnlessZero},
    {"ORT1", M::SubstringInCapitals},           {"ORT2", M::SubstringInCapitals},
    {"BESTELLMENGE", M::SubstringInCapitals},   {"LIEFERDATUM", M::DateSubstringUnlessToday},
};

// Only the record's side is converted here, so the wanted text must already be in capitals; a
// small letter in it would match nothing.
bool containsInCapitals(std::string_view have, std::string_view wantedInCapitals) {
  return std::search(have.begin(), have.end(), wantedInCapitals.begin(), wantedInCapitals.end(),
                     [](char a, char b) { return capital(a) == b; }) != have.end();
}

// A template field that is a criterion, ready for the scan.
struct PreparedCriterion {
  // Points into the layout, which must outlive the criterion.
  const FieldSpec* field;
  ExampleMatch match;
  std::string wanted;  // as typed, in capitals where the match ignores case
  double number = 0;   // EqualNumberUnlessZero

  // The number case comes first because its field holds a binary double, not text to view. That
  // comparison is exact, without a tolerance. The default branch serves both SubstringInCapitals
  // and DateSubstringUnlessToday: today's date was already sorted out in criteriaOf, so any other
  // date is an ordinary substring.
  bool holds(std::string_view record) const {
    if (match == M::EqualNumberUnlessZero) return getDouble(record, field->offset) == number;
    const std::string_view have = fieldView(record, *field);
    switch (match) {
    case M::SubstringAsTyped: return have.find(wanted) != std::string_view::npos;
    case M::EqualInCapitals:
      return have.size() == wanted.size() &&
             std::equal(have.begin(), have.end(), wanted.begin(), [](char a, char b) { return capital(a) == b; });
    default: return containsInCapitals(have, wanted);
    }
  }
};

// The template's criteria: empty fields (and a zero number, and today's date in a date
// field) give none.
std::vector<PreparedCriterion> criteriaOf(const ExampleKind& kind, const Record& pattern, const CalendarDate& today) {
  std::vector<PreparedCriterion> criteria;
  for (const auto& criterion : kind.criteria) {
    const FieldSpec* field = findField(*kind.layout, criterion.field);
    if (criterion.match == M::EqualNumberUnlessZero) {
      const double wanted = pattern.number(criterion.field);
      // NaN equals nothing, not even itself, so as a criterion it would rule out every record.
      if (wanted != 0 && !std::isnan(wanted)) criteria.push_back({field, criterion.match, {}, wanted});
      continue;
    }
    const std::string typed(fieldView(pattern.bytes(), *field));
    // Trimming only decides whether the field counts as filled. The criterion keeps the text as
    // fieldView gave it, so a leading blank that is still there must occur in the record too.
    if (trim(typed).empty()) continue;
    if (criterion.match == M::DateSubstringUnlessToday && trim(typed) == formatDate(today)) continue;
    criteria.push_back({field, criterion.match, criterion.match == M::SubstringAsTyped ? typed : capitals(typed)});
  }
  return criteria;
}

// The stored number of record n as it stands in the file, read without the record.
std::optional<std::string> storedNumber(const RecordFile& file, const FieldSpec& number, std::int64_t n) {
  auto raw = file.readField(n, number.offset, number.width);
  if (!raw) return std::nullopt;
  return std::string(trimRight(getText(*raw, 0, number.width)));
}

ExampleHit findByNumber(const RecordFile& file, const FieldSpec& number, const std::string& key,
                        std::int64_t start, std::int64_t count) {
  // The number usually lives in the record before it: probe there first.
  const double value = numericValue(key);
  // Clamped while still a double, so that a huge number cannot overflow the cast. Key "12" gives
  // record 11; if the search starts at 20, the probe moves up to 20. A probe at the record count
  // reads nothing and falls through to the scan.
  const double guess = std::clamp(value - 1, -1.0, static_cast<double>(count));
  const std::int64_t probe = std::max(start, static_cast<std::int64_t>(guess));
  if (storedNumber(file, number, probe) == key) return {true, probe};
  for (std::int64_t i = start; i < count; ++i)
    if (storedNumber(file, number, i) == key) return {true, i};
  return {};
}

} // namespace

namespace example {
// The spans refer to the constant tables above, which live as long as the program.
const ExampleKind customers{&layout::customer, "NUMMER", kCustomerCriteria};
const ExampleKind articles{&layout::article, "NUMMER", kArticleCriteria};
const ExampleKind stock{&layout::stock, "NUMMER", kStockCriteria};
} // namespace example

ExampleHit findByExample(const RecordFile& file, const ExampleKind& kind, const Record& pattern,
                         std::int64_t start, bool continueSearch, const CalendarDate& today) {
  const std::int64_t count = file.count();
  // A start past the end becomes the record count, so continuing after a hit in the last record
  // finds nothing instead of failing.
  start = std::clamp<std::int64_t>(continueSearch ? start : 0, 0, count);

  const FieldSpec& number = *findField(*kind.layout, kind.numberField);
  const std::string key = capitals(trim(getText(pattern.bytes(), number.offset, number.width)));
  if (!key.empty()) return findByNumber(file, number, key, start, count);

  const std::vector<PreparedCriterion> criteria = criteriaOf(kind, pattern, today);
  if (criteria.empty()) return {}; // an empty template finds nothing
  ExampleHit hit;
  scanRecords(file, *kind.layout, start, [&](std::int64_t n, std::string_view record) {
    // Returning true asks the scan for the next record, false ends it at the first hit.
    if (!std::all_of(criteria.begin(), criteria.end(), [&](const PreparedCriterion& c) { return c.holds(record); }))
      return true;
    hit = {true, n};
    return false;
  });
  return hit;
}

std::vector<std::int64_t> findAllByExample(const RecordFile& file, const ExampleKind& kind,
                                           const Record& pattern, const CalendarDate& today) {
  std::vector<std::int64_t> hits;
  // A filled number decides alone, as in the form's search; hits follow one another.
  const FieldSpec& number = *findField(*kind.layout, kind.numberField);
  if (!trim(getText(pattern.bytes(), number.offset, number.width)).empty()) {
    // Each search starts one record after the last hit, so the start grows with every round and
    // the loop ends at the end of the file at the latest.
    for (ExampleHit hit = findByExample(file, kind, pattern, 0, false, today); hit.found;
         hit = findByExample(file, kind, pattern, hit.record + 1, true, today))
      hits.push_back(hit.record);
    return hits;
  }
  // Otherwise one pass over the file collects every hit.
  const std::vector<PreparedCriterion> criteria = criteriaOf(kind, pattern, today);
  // Without this test all_of over an empty list would be true and every record would be a hit.
  if (criteria.empty()) return hits;
  scanRecords(file, *kind.layout, 0, [&](std::int64_t n, std::string_view record) {
    if (std::all_of(criteria.begin(), criteria.end(), [&](const PreparedCriterion& c) { return c.holds(record); }))
      hits.push_back(n);
    return true;
  });
  return hits;
}

std::vector<std::int64_t> selectForExport(const RecordFile& file, const ExampleKind& kind, Record pattern,
                                          std::int64_t current, const CalendarDate& today) {
  // Read before the pattern is changed; the pattern is a copy, so the form's buffer keeps its
  // number field.
  const std::string number = capitals(trim(pattern.text(kind.numberField)));
  std::vector<std::int64_t> selection;
  if (number == "AB") {
    // With current 7 in a file of 10 records this selects 7, 8 and 9, deleted ones included, since
    // no record is read.
    for (std::int64_t i = current; i < file.count(); ++i) selection.push_back(i);
    return selection;
  }
  std::int64_t start = 0;
  if (number == "VON") {
    pattern.setText(kind.numberField, "");
    start = current;
  }
  // The search is told to continue even in the first round, because otherwise findByExample would
  // ignore start and begin at 0.
  for (ExampleHit hit = findByExample(file, kind, pattern, start, true, today); hit.found;
       hit = findByExample(file, kind, pattern, hit.record + 1, true, today))
    selection.push_back(hit.record);
  return selection;
}

} // namespace bilvano
