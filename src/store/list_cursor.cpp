/*
 * Keeps highlight and view within the list; every change of the first line goes through setTop,
 * which clamps it.
 */
#include "store/list_cursor.h"

#include <algorithm>

namespace bilvano {

int firstShownColumn(int position) {
  // Multiplied before dividing: 500 * 260 / 1000 gives 130, while 260 / 1000 alone would be 0.
  return std::clamp(position, 0, kListScrollRange) * kListScrollColumns / kListScrollRange;
}

ListCursor::ListCursor(std::int64_t count)
    : count_(std::max<std::int64_t>(count, 0)), highlight_(count_ > 0 ? 1 : 0) {}

void ListCursor::moveTo(std::int64_t line, std::int64_t rows) {
  if (count_ == 0) return;
  highlight_ = std::clamp<std::int64_t>(line, 1, count_);
  rows = std::max<std::int64_t>(rows, 1);
  const std::int64_t index = highlight_ - 1;
  if (index < top_) setTop(index);
  else if (index >= top_ + rows) setTop(index - rows + 1);
}

void ListCursor::scrollToThumb(int position) {
  setTop(std::clamp(position, 0, kListScrollRange) * count_ / kListScrollRange);
}

void ListCursor::scrollBy(std::int64_t lines) { setTop(top_ + lines); }

int ListCursor::thumb() const {
  if (count_ == 0) return 0;
  return static_cast<int>(top_ * kListScrollRange / count_);
}

void ListCursor::setTop(std::int64_t top) {
  top_ = std::clamp<std::int64_t>(top, 0, std::max<std::int64_t>(count_ - 1, 0));
}

} // namespace bilvano
