#include "store/list_cursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace bilvano {
namespace {

// A move of the highlight and where the list window then stands.
struct Step {
  std::int64_t moveBy;  // lines; kEnd and kHome stand for the keys
  std::int64_t highlight;
  std::int64_t top;
};
constexpr std::int64_t kHome = -1'000'000'000;
constexpr std::int64_t kEnd = 1'000'000'000;

void walk(ListCursor& cursor, std::int64_t rows, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    if (step.moveBy == kHome) cursor.moveTo(1, rows);
    else if (step.moveBy == kEnd) cursor.moveTo(cursor.count(), rows);
    else cursor.moveBy(step.moveBy, rows);
    EXPECT_EQ(cursor.highlight(), step.highlight) << "after moving by " << step.moveBy;
    EXPECT_EQ(cursor.top(), step.top) << "after moving by " << step.moveBy;
  }
}

TEST(ListCursor, TheHighlightStaysInTheListAndOnScreen) {
  ListCursor cursor(25);
  EXPECT_EQ(cursor.highlight(), 1);
  walk(cursor, 5,
       {
           {-1, 1, 0},     // Up on the first line
           {+1, 2, 0},     // Down
           {+10, 12, 7},   // Page Down: the view follows, the line at the bottom
           {+10, 22, 17},
           {+10, 25, 20},  // Page Down near the end stops on the last line
           {+1, 25, 20},   // Down on the last line
           {-10, 15, 14},  // Page Up: the line at the top
           {kHome, 1, 0},
           {kEnd, 25, 20},
           {-3, 22, 20},   // within the screen the view stays
       });
}

TEST(ListCursor, AnEmptyListHasNoHighlightAndDoesNotMove) {
  ListCursor cursor(0);
  walk(cursor, 5, {{+1, 0, 0}, {kEnd, 0, 0}, {-10, 0, 0}});
  cursor.scrollToThumb(1000);
  EXPECT_EQ(cursor.top(), 0);
  EXPECT_EQ(cursor.thumb(), 0);
}

TEST(ListCursor, TheThumbSetsTheFirstLineAndFollowsTheKeys) {
  ListCursor cursor(1'000'000);
  cursor.scrollToThumb(500);
  EXPECT_EQ(cursor.top(), 500'000);
  EXPECT_EQ(cursor.highlight(), 1); // the scroll bar moves the view, not the highlight
  cursor.scrollToThumb(1000);
  EXPECT_EQ(cursor.top(), 999'999); // the last line stays on screen
  cursor.moveTo(1, 30);
  EXPECT_EQ(cursor.top(), 0);
  EXPECT_EQ(cursor.thumb(), 0);
  cursor.moveTo(1'000'000, 30);
  EXPECT_EQ(cursor.top(), 999'970);
  EXPECT_EQ(cursor.thumb(), 999);
  cursor.moveTo(1, 30);
  cursor.scrollBy(-3);
  EXPECT_EQ(cursor.top(), 0);
  cursor.scrollBy(250'000);
  EXPECT_EQ(cursor.thumb(), 250);
}

TEST(ListCursor, TheHorizontalBarShiftsBy260CharactersOverItsRange) {
  const struct {
    int position;
    int column;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {500, 130}, {1000, 260}, {-5, 0}, {2000, 260}};
  for (const auto& c : cases) EXPECT_EQ(firstShownColumn(c.position), c.column) << c.position;
}

} // namespace
} // namespace bilvano
