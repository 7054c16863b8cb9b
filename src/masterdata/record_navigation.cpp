/*
 * Turns navigation buttons and scroll-bar positions into record numbers by arithmetic alone,
 * without reading a file. Forward moves may reach the blank record at `count`, while Last stops
 * one before it.
 */
#include "masterdata/record_navigation.h"

#include <algorithm>

namespace bilvano {

std::int64_t moveTarget(RecordMove move, std::int64_t n, std::int64_t count) {
  switch (move) {
  case RecordMove::Next: return std::min(n + 1, count);
  case RecordMove::Previous: return std::max<std::int64_t>(n - 1, 0);
  case RecordMove::First: return 0;
  case RecordMove::Last: return std::max<std::int64_t>(count - 1, 0);
  case RecordMove::Forward10: return std::min(n + 10, count);
  case RecordMove::Back10: return std::max<std::int64_t>(n - 10, 0);
  }
  return n;
}

std::int64_t scrollTarget(int thumb, std::int64_t count) {
  // Thumb 500 of 250 records gives 125; thumb 1000 gives `count` itself.
  return static_cast<std::int64_t>(static_cast<double>(std::clamp(thumb, 0, 1000)) * static_cast<double>(count) /
                                   1000.0);
}

int scrollThumbOf(std::int64_t n, std::int64_t count) {
  // The small addend avoids 0 / 0 in an empty file. The result is cut, not rounded: record 50 of
  // 100 gives 499.
  return static_cast<int>(std::min(1000.0, static_cast<double>(n) / (static_cast<double>(count) + 0.0001) * 1000.0));
}

} // namespace bilvano
