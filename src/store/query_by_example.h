#pragma once
// Query by example: the record forms' search. The form's buffer is the template; its
// filled fields are the criteria.
#include <cstdint>
#include <span>
#include <vector>

#include "base/dates.h"
#include "store/record.h"
#include "store/record_file.h"

namespace bilvano {

enum class ExampleMatch {
  SubstringInCapitals,      // the template text occurs in the field, both in capitals
  SubstringAsTyped,         // the template text occurs in the field as it is (telephone numbers)
  EqualInCapitals,          // the field equals the template text, both in capitals, untrimmed
  EqualNumberUnlessZero,    // doubles: equal to the template value when that is not 0
  DateSubstringUnlessToday, // as SubstringInCapitals, but today's date is no criterion
};

struct ExampleCriterion {
  const char* field;
  ExampleMatch match;
};

// What a record kind searches by: its layout, the number field that decides alone when it
// is filled, and the criteria of the other fields.
struct ExampleKind {
  const RecordLayout* layout;
  const char* numberField;
  std::span<const ExampleCriterion> criteria;
};

namespace example {
extern const ExampleKind customers;
extern const ExampleKind articles;
extern const ExampleKind stock;
} // namespace example

struct ExampleHit {
  bool found = false;
  std::int64_t record = -1;
};

// Searches `file` from `start` (from 0 unless `continueSearch`) for the first record that
// matches `pattern`. A filled number field decides alone: the record where that number
// usually lives (number - 1) is probed first, then the file is scanned for an exact match.
ExampleHit findByExample(const RecordFile& file, const ExampleKind& kind, const Record& pattern,
                         std::int64_t start, bool continueSearch, const CalendarDate& today);

// Every hit in file order (the search command collects them this way).
std::vector<std::int64_t> findAllByExample(const RecordFile& file, const ExampleKind& kind,
                                           const Record& pattern, const CalendarDate& today);

// The export selection of a record form: the records matching `pattern` from record 0
// on. Two words in the number field (in capitals) change it: "VON" drops the number
// criterion and starts at `current`; "AB" takes every record from `current` on, without
// criteria.
std::vector<std::int64_t> selectForExport(const RecordFile& file, const ExampleKind& kind, Record pattern,
                                          std::int64_t current, const CalendarDate& today);

} // namespace bilvano
