#include "store/query_by_example.h"

#include <algorithm>
#include <cmath>

#include "core/cp1252.h"
#include "core/numbers.h"
#include "store/field_codec.h"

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

constexpr ExampleCriterion kArticleCriteria[] = {
    {"WARENGRUPPE", M::EqualInCapitals},        {"BEZEICHNUNG1", M::SubstringInCapitals},
    {"BEZEICHNUNG2", M::SubstringInCapitals},   {"BEZEICHNUNG3", M::SubstringInCapitals},
    {"BEZEICHNUNG4", M::SubstringInCapitals},   {"EINHEIT", M::SubstringInCapitals},
    {"BEMERKUNG", M::SubstringInCapitals},      {"EK", M::SubstringAsTyped},
    {"VK", M::SubstringAsTyped},                {"VK2", M::SubstringAsTyped},
    {"VK3", M::SubstringAsTyped},
};

constexpr ExampleCriterion kStockCriteria[] = {
    {"BESTAND", M::EqualNumberUnlessZero},      {"MINDESTBESTAND", M::EqualNumberUnlessZero},
    {"ORT1", M::SubstringInCapitals},           {"ORT2", M::SubstringInCapitals},
    {"BESTELLMENGE", M::SubstringInCapitals},   {"LIEFERDATUM", M::DateSubstringUnlessToday},
};

// The text of a field as typed: up to its NUL, trailing blanks kept.
std::string typedText(const Record& record, const FieldSpec& field) {
  return getText(record.bytes(), field.offset, field.width);
}

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

// Whether the template field is a criterion at all: empty fields (and a zero number, and
// today's date in a date field) always hold.
bool isCriterion(const ExampleCriterion& criterion, const Record& pattern, const CalendarDate& today) {
  if (criterion.match == M::EqualNumberUnlessZero) {
    const double wanted = pattern.number(criterion.field);
    return wanted != 0 && !std::isnan(wanted);
  }
  const std::string wanted(trim(typedText(pattern, *findField(pattern.layout(), criterion.field))));
  if (wanted.empty()) return false;
  return criterion.match != M::DateSubstringUnlessToday || wanted != formatDate(today);
}

bool criterionHolds(const ExampleCriterion& criterion, const Record& pattern, const Record& record) {
  if (criterion.match == M::EqualNumberUnlessZero)
    return record.number(criterion.field) == pattern.number(criterion.field);
  const FieldSpec& field = *findField(pattern.layout(), criterion.field);
  const std::string wanted = typedText(pattern, field); // as typed, untrimmed
  const std::string have = typedText(record, field);
  switch (criterion.match) {
  case M::SubstringAsTyped: return contains(have, wanted);
  case M::EqualInCapitals: return capitals(have) == capitals(wanted);
  default: return contains(capitals(have), capitals(wanted));
  }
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
  const double guess = std::clamp(value - 1, -1.0, static_cast<double>(count));
  const std::int64_t probe = std::max(start, static_cast<std::int64_t>(guess));
  if (storedNumber(file, number, probe) == key) return {true, probe};
  for (std::int64_t i = start; i < count; ++i)
    if (storedNumber(file, number, i) == key) return {true, i};
  return {};
}

} // namespace

namespace example {
const ExampleKind customers{&layout::customer, "NUMMER", kCustomerCriteria};
const ExampleKind articles{&layout::article, "NUMMER", kArticleCriteria};
const ExampleKind stock{&layout::stock, "NUMMER", kStockCriteria};
} // namespace example

ExampleHit findByExample(const RecordFile& file, const ExampleKind& kind, const Record& pattern,
                         std::int64_t start, bool continueSearch, const CalendarDate& today) {
  const std::int64_t count = file.count();
  start = std::clamp<std::int64_t>(continueSearch ? start : 0, 0, count);

  const FieldSpec& number = *findField(*kind.layout, kind.numberField);
  const std::string key = capitals(trim(getText(pattern.bytes(), number.offset, number.width)));
  if (!key.empty()) return findByNumber(file, number, key, start, count);

  std::vector<const ExampleCriterion*> criteria;
  for (const auto& criterion : kind.criteria)
    if (isCriterion(criterion, pattern, today)) criteria.push_back(&criterion);
  if (criteria.empty()) return {}; // an empty template finds nothing

  // The file is walked in chunks of records: one read for thousands of records.
  constexpr std::int64_t kChunk = 2048;
  Record record(*kind.layout);
  const std::size_t length = kind.layout->length;
  std::string chunk;
  for (std::int64_t first = start; first < count; first += kChunk) {
    const std::int64_t got = file.readRecords(first, kChunk, chunk);
    for (std::int64_t k = 0; k < got; ++k) {
      record.bytes().assign(chunk, static_cast<std::size_t>(k) * length, length);
      if (record.isDeleted()) continue;
      const bool hit = std::all_of(criteria.begin(), criteria.end(), [&](const ExampleCriterion* criterion) {
        return criterionHolds(*criterion, pattern, record);
      });
      if (hit) return {true, first + k};
    }
    if (got < kChunk) break;
  }
  return {};
}

std::vector<std::int64_t> findAllByExample(const RecordFile& file, const ExampleKind& kind,
                                           const Record& pattern, const CalendarDate& today) {
  std::vector<std::int64_t> hits;
  for (ExampleHit hit = findByExample(file, kind, pattern, 0, false, today); hit.found;
       hit = findByExample(file, kind, pattern, hit.record + 1, true, today))
    hits.push_back(hit.record);
  return hits;
}

} // namespace bilvano
