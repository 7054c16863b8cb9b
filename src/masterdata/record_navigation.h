#pragma once
// Moving through a record file on a record form: the navigation buttons and the scroll
// bar over the whole file. Record `count` is the new blank record at the end.
#include <cstdint>

namespace bilvano {

enum class RecordMove { Next, Previous, First, Last, Forward10, Back10 };

// Where `move` goes from record n of a file of `count` records: ">" n + 1 up to count,
// "<" n - 1 down to 0, "|<<" 0, ">>|" count - 1 (0 for an empty file), ">>" up to ten
// on, at most count, "<<" ten back, at least 0.
std::int64_t moveTarget(RecordMove move, std::int64_t n, std::int64_t count);

// The record a scroll-bar thumb position (0 ... 1000) names, and the thumb of record n.
std::int64_t scrollTarget(int thumb, std::int64_t count);
int scrollThumbOf(std::int64_t n, std::int64_t count);

} // namespace bilvano
