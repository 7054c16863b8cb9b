#include "store/position_chain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::TempDir;

class PositionChainTest : public ::testing::Test {
protected:
  PositionChainTest() { file.open(dir / "StListe.ARD", layout::lineItem.length); }

  static Record item(std::int32_t article, double quantity = 1) {
    Record r = freePosition();
    r.setInteger("ARTIKEL", article);
    r.setNumber("ANZAHL", quantity);
    return r;
  }
  // Writes record n with an explicit next link (for damaged chains).
  void put(std::int64_t n, std::int32_t article, double next) {
    Record r = item(article);
    r.setNumber("NAECHSTE", next);
    file.write(n, r.bytes());
  }
  std::vector<std::int32_t> articlesOf(double first) {
    std::vector<std::int32_t> articles;
    Record r(layout::lineItem);
    for (const std::int64_t n : chainPositions(file, first)) {
      file.read(n, r.bytes());
      articles.push_back(r.integer("ARTIKEL"));
    }
    return articles;
  }

  TempDir dir;
  RecordFile file;
  double searchStart = 0;
};

TEST_F(PositionChainTest, AppendKeepsTheOrderAndReusesFreeRecordsOnlyWhenAsked) {
  double head = -1;
  for (std::int32_t article : {7, 8, 9}) appendToChain(file, head, item(article), true, searchStart);
  EXPECT_EQ(head, 0);
  EXPECT_EQ(articlesOf(head), (std::vector<std::int32_t>{7, 8, 9}));

  freeChain(file, head, searchStart = 99);
  EXPECT_EQ(searchStart, 0); // lowered to the first record freed
  EXPECT_EQ(articlesOf(0), (std::vector<std::int32_t>{-1}));

  double other = -1;
  EXPECT_EQ(appendToChain(file, other, item(4), true, searchStart), 0); // a free record again
  EXPECT_EQ(appendToChain(file, other, item(5), false, searchStart), 3); // always appended
  EXPECT_EQ(articlesOf(other), (std::vector<std::int32_t>{4, 5}));
}

TEST_F(PositionChainTest, CopyToTheEndLinksTheCopiesInChainOrder) {
  put(0, 1, 2);
  put(1, 99, -1); // another chain's item between
  put(2, 3, -1);
  EXPECT_EQ(copyChainToEnd(file, 0), 3);
  EXPECT_EQ(file.count(), 5);
  EXPECT_EQ(chainPositions(file, 3), (std::vector<std::int64_t>{3, 4}));
  EXPECT_EQ(articlesOf(3), (std::vector<std::int32_t>{1, 3}));
  EXPECT_EQ(copyChainToEnd(file, -1), -1);
  EXPECT_EQ(file.count(), 5);
}

TEST_F(PositionChainTest, DamagedChainsEndWhereTheyGoAstray) {
  // A circle 0 -> 1 -> 0, a link past the end, a link that is not a record number.
  put(0, 10, 1);
  put(1, 11, 0);
  put(2, 12, 1000);
  put(3, 13, 2.5);
  put(4, 14, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(chainPositions(file, 0), (std::vector<std::int64_t>{0, 1}));
  EXPECT_EQ(chainPositions(file, 2), (std::vector<std::int64_t>{2}));
  EXPECT_EQ(chainPositions(file, 3), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(chainPositions(file, 4), (std::vector<std::int64_t>{4}));
  EXPECT_TRUE(chainPositions(file, -7).empty());
  EXPECT_TRUE(chainPositions(file, 5).empty());

  // Appending to the circle links behind the last record reached; copying copies it once.
  double head = 0;
  EXPECT_EQ(appendToChain(file, head, item(20), false, searchStart), 5);
  EXPECT_EQ(articlesOf(0), (std::vector<std::int32_t>{10, 11, 20}));
  EXPECT_EQ(copyChainToEnd(file, 2), 6);
  EXPECT_EQ(articlesOf(6), (std::vector<std::int32_t>{12}));

  freeChain(file, 0, searchStart);
  EXPECT_FALSE(anyPositionNames(file, 10));
  EXPECT_TRUE(anyPositionNames(file, 12));
  EXPECT_EQ(articlesOf(2), (std::vector<std::int32_t>{12})); // others untouched
}

TEST_F(PositionChainTest, RemovingLinksAroundTheItemAndFreesIt) {
  double head = -1;
  for (std::int32_t article : {7, 8, 9}) appendToChain(file, head, item(article), true, searchStart);
  searchStart = 10;
  removeFromChain(file, head, 1, searchStart); // the middle
  EXPECT_EQ(articlesOf(head), (std::vector<std::int32_t>{7, 9}));
  EXPECT_EQ(searchStart, 1);
  EXPECT_EQ(articlesOf(1), (std::vector<std::int32_t>{-1}));
  removeFromChain(file, head, 0, searchStart); // the head
  EXPECT_EQ(head, 2);
  removeFromChain(file, head, 5, searchStart); // not in the chain: nothing
  EXPECT_EQ(articlesOf(head), (std::vector<std::int32_t>{9}));
  removeFromChain(file, head, 2, searchStart);
  EXPECT_EQ(head, -1);
  EXPECT_EQ(searchStart, 0);

  // Appending at a record chosen before: a free one inside the file.
  appendToChainAt(file, head, 1, item(4));
  appendToChainAt(file, head, 3, item(5));
  EXPECT_EQ(chainPositions(file, head), (std::vector<std::int64_t>{1, 3}));

  // A circle is cut where it is left.
  put(0, 10, 1);
  put(1, 11, 0);
  double circle = 0;
  removeFromChain(file, circle, 0, searchStart);
  EXPECT_EQ(circle, 1);
  EXPECT_EQ(articlesOf(circle), (std::vector<std::int32_t>{11}));
}

} // namespace
} // namespace bilvano
