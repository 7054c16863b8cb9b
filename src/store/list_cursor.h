#pragma once
// Where a list window stands: the highlighted line and the first line on screen. The keys
// move the highlight and the view follows it; the scroll bars move the view alone. Both
// scroll bars run from 0 to 1000 whatever the list holds, so a list of a million lines
// scrolls as one of ten.
#include <cstdint>

namespace bilvano {

inline constexpr int kListScrollRange = 1000;
// The horizontal scroll bar's full range shifts the text by this many characters.
inline constexpr int kListScrollColumns = 260;

// The first character shown for a horizontal scroll-bar position.
int firstShownColumn(int position);

class ListCursor {
public:
  // Page Up and Page Down move the highlight by this many lines.
  static constexpr std::int64_t kPage = 10;

  // The highlight starts on the first line.
  explicit ListCursor(std::int64_t count);

  std::int64_t count() const { return count_; }
  // The highlighted line, from 1; 0 only when the list is empty.
  std::int64_t highlight() const { return highlight_; }
  // The 0-based index of the first line on screen.
  std::int64_t top() const { return top_; }

  // Highlights `line` (kept within 1 ... count) and scrolls so that it is among the
  // `rows` lines on screen.
  void moveTo(std::int64_t line, std::int64_t rows);
  void moveBy(std::int64_t lines, std::int64_t rows) { moveTo(highlight_ + lines, rows); }

  // The vertical thumb dragged or clicked to `position`: the first line on screen becomes
  // position x count / 1000. The view never leaves the list entirely: the last line stays.
  void scrollToThumb(int position);
  // The mouse wheel: the view moves by `lines`, the highlight stays where it is.
  void scrollBy(std::int64_t lines);
  // Where the vertical thumb stands for the first line on screen.
  int thumb() const;

private:
  void setTop(std::int64_t top);

  std::int64_t count_;
  std::int64_t highlight_;
  std::int64_t top_ = 0;
};

} // namespace bilvano
