// The stock lists, the stock booking and the stock-keeping mode.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "masterdata/stock_booking.h"
#include "masterdata/stock_lists.h"
#include "masterdata/stock_records.h"
#include "store/list_file.h"
#include "support/scripted_desktop.h"
#include "support/stock_files.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::StockFiles;
using testing::TempDir;

class StockTest : public ::testing::Test {
protected:
  std::vector<std::int64_t> artList() { return readListFile(dir / "ArtList.TMP").records; }

  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store{dir.text(), desktop};
  StockFiles files{store};
};

TEST_F(StockTest, ListsSelectStockArticlesByTheirQuantities) {
  // on hand, minimum, flags
  files.addArticle("A0", {.onHand = 3, .minimum = 10, .flags = stockflag::AutomaticOrdering}); // all three
  files.addArticle("A1", {.onHand = 8, .minimum = 10});                                         // no automatic ordering
  files.addArticle("A2", {.onHand = 0, .minimum = 5, .flags = 3});                              // already ordered
  files.addArticle("A3", {.onHand = 12, .minimum = 10, .flags = 1});                            // enough
  files.addArticle("A4", {.onHand = 1, .minimum = 10, .flags = 1, .stockArticle = false});      // "Lagerartikel" N
  files.addArticle("A5", {.onHand = -2, .minimum = -3, .flags = 1});                            // nothing on hand

  EXPECT_EQ(selectStockList(store, StockList::Minimum), (std::vector<std::int64_t>{0, 1, 2}));
  EXPECT_EQ(selectStockList(store, StockList::Inventory), (std::vector<std::int64_t>{0, 1, 3}));
  EXPECT_EQ(selectStockList(store, StockList::Reorder), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(selectStockList(store, StockList::All), (std::vector<std::int64_t>{0, 1, 2, 3, 5}));
}

TEST_F(StockTest, ListsSkipStockWhoseArticleIsDeletedOrMissing) {
  files.addArticle("A0", {.onHand = 1, .minimum = 5, .flags = 1});
  files.addArticle("A1", {.onHand = 1, .minimum = 5, .flags = 1});
  files.addArticle("A2", {.onHand = 1, .minimum = 5, .flags = 1});
  files.deleteArticleOnly(1); // the stock record stays as it was (an old file's leftover)
  // A stock file longer than the article file: record 3 has no article.
  Record orphan = gapStock();
  orphan.setNumber("BESTAND", 1);
  orphan.setNumber("MINDESTBESTAND", 5);
  orphan.setInteger("LAGERFLAGS", 1);
  store.open(RecordFileId::Stock).write(3, orphan.bytes());
  // A deleted stock record of an existing article is no stock either.
  Record deleted = gapStock();
  deleted.setNumber("BESTAND", 1);
  deleted.markDeleted();
  store.open(RecordFileId::Stock).write(2, deleted.bytes());

  for (StockList list : {StockList::All, StockList::Minimum, StockList::Inventory, StockList::Reorder})
    EXPECT_EQ(selectStockList(store, list), (std::vector<std::int64_t>{0}));
}

TEST_F(StockTest, AnEmptyListIsWrittenSoAStaleProposalIsNeverOrdered) {
  files.addArticle("A0", {.onHand = 3, .minimum = 10, .flags = 1});
  EXPECT_EQ(buildStockList(store, StockList::Reorder, dir.text()).size(), 1U);
  EXPECT_EQ(artList(), (std::vector<std::int64_t>{0}));
  files.setStock(0, 20, 10, 1); // the goods arrived
  EXPECT_TRUE(buildStockList(store, StockList::Reorder, dir.text()).empty());
  EXPECT_TRUE(std::filesystem::exists(dir / "ArtList.TMP"));
  EXPECT_TRUE(artList().empty());
}

TEST_F(StockTest, TheInventoryFormSwapIsUndoneOnEveryPath) {
  Settings settings;
  settings.forms[slot::StockListForm] = "\\La_Lis.FOR";
  settings.forms[slot::InventoryListForm] = "\\Inv_Lis.FOR";
  {
    InventoryFormSwap swap(settings);
    EXPECT_EQ(settings.forms[slot::StockListForm], "\\Inv_Lis.FOR");
  }
  EXPECT_EQ(settings.forms[slot::StockListForm], "\\La_Lis.FOR");
  EXPECT_THROW(
      {
        InventoryFormSwap swap(settings);
        throw std::runtime_error("the list window failed");
      },
      std::runtime_error);
  EXPECT_EQ(settings.forms[slot::StockListForm], "\\La_Lis.FOR");
  EXPECT_EQ(settings.forms[slot::InventoryListForm], "\\Inv_Lis.FOR");
}

TEST_F(StockTest, BookingAnOrderTakesItsItemsAndOneLevelOfPartsLists) {
  const auto desk = files.addArticle("Schreibtisch", {.onHand = 5});
  const auto leg = files.addArticle("Tischbein", {.onHand = 40});
  const auto screw = files.addArticle("Schraube", {.onHand = 100});
  const auto service = files.addArticle("Montage", {.onHand = 0, .stockArticle = false});
  // A desk holds four legs; a leg holds four screws (a second level, not booked).
  files.setPartsList(desk, {{leg, 4}});
  files.setPartsList(leg, {{screw, 4}});
  const double first = files.addLineItems({{desk, 2}, {screw, 10}, {service, 3}, {-1, 7}});

  bookOrderStock(store, first);
  EXPECT_EQ(files.onHand(desk), 3);
  EXPECT_EQ(files.onHand(leg), 32);   // 4 x 2
  EXPECT_EQ(files.onHand(screw), 90); // the item only; the legs' screws are a second level
  EXPECT_EQ(files.onHand(service), 0);

  bookOrderStock(store, first, BookingDirection::Back);
  EXPECT_EQ(files.onHand(desk), 5);
  EXPECT_EQ(files.onHand(leg), 40);
  EXPECT_EQ(files.onHand(screw), 100);
}

TEST_F(StockTest, BookingSurvivesDamagedChainsAndAShortStockFile) {
  const auto a = files.addArticle("A", {.onHand = 10});
  const auto b = files.addArticle("B", {.onHand = 10});
  // Line items 0 -> 1 -> 0 (a circle), and an item naming an article beyond the file.
  RecordFile& positions = store.open(RecordFileId::LineItems);
  for (const auto& [article, next] : std::vector<std::pair<std::int32_t, double>>{{a, 1}, {b, 0}}) {
    Record item(layout::lineItem);
    item.setInteger("ARTIKEL", article);
    item.setNumber("ANZAHL", 1);
    item.setNumber("NAECHSTE", next);
    positions.write(positions.count(), item.bytes());
  }
  const double strayFirst = files.addLineItems({{99, 1}});
  bookOrderStock(store, 0);
  bookOrderStock(store, strayFirst);
  bookOrderStock(store, 12345); // a first item past the end
  EXPECT_EQ(files.onHand(a), 9);
  EXPECT_EQ(files.onHand(b), 9);

  // An article whose stock record lies behind the end of a short stock file gets one, and
  // the gap before it names no supplier.
  const auto c = files.addArticle("C", {});
  const auto d = files.addArticle("D", {});
  files.truncateStock(2);
  bookStock(store, d, 4);
  EXPECT_EQ(store.open(RecordFileId::Stock).count(), 4);
  EXPECT_EQ(files.onHand(d), -4);
  EXPECT_EQ(files.stock(c).integer("LIEFERANT"), -1);
}

TEST_F(StockTest, TheStockModeDecidesWhetherAnOrderBooks) {
  Settings settings;
  const struct {
    std::uint8_t byte;
    std::deque<int> answers;
    bool books;
    bool asks;
  } cases[] = {
      {0, {}, true, false}, {1, {1}, true, true}, {1, {2}, false, true}, {2, {}, false, false}, {7, {}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    ScriptedDesktop asked;
    asked.answers = c.answers;
    settings.bytes[settingsbyte::StockMode] = c.byte;
    EXPECT_EQ(shouldBookStock(settings, asked), c.books);
    ASSERT_EQ(asked.shown.size(), c.asks ? 1U : 0U);
    if (c.asks) {
      EXPECT_EQ(asked.shown[0].text, messageText(25));
    }
  }
  EXPECT_FALSE(stockMode(settings).has_value());

  ConfigurationFile file(dir.text(), "", false);
  storeStockMode(settings, file, StockMode::AskFirst);
  Settings read;
  file.read(read, {1, 1, 2026}, desktop);
  EXPECT_EQ(read.bytes[settingsbyte::StockMode], 1);
}

} // namespace
} // namespace bilvano
