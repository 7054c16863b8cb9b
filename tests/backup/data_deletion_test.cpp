/*
 * Checks the deletion of orders, customers and articles on a directory filled with files of the
 * real names. deleteData takes the chosen groups, asks about the orders first, then the customers,
 * then the articles, and removes the files of a group after a Ja. Customers and articles may go
 * only together with the orders. The tests compare the list of removed files, the boxes on the
 * scripted desktop and the files left over.
 */
#include "backup/data_deletion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "base/cp1252.h"
#include "base/failure.h"
#include "store/record.h"
#include "store/record_store.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedDesktop;
using testing::TempDir;
using testing::writeFile;

constexpr const char* kAllFiles[] = {"Auftrag.ARD", "Auftrag2.ARD", "Positionen.ARD", "ABO.ARD",     "Abo2.ARD",
                                     "Bestell.ARD", "BESTELL2.ARD", "Direkt.ARD",     "Kunden.ARD",  "Kunden2.ARD",
                                     "Spezial.ARD", "Artikel.ARD",  "Lager.ARD",      "StListe.ARD", "Mitarbei.ARD",
                                     "BILVANO.CFG"};

class DataDeletion : public ::testing::Test {
protected:
  void SetUp() override {
    // One byte is no whole record, but enough where a test looks only at names; the supplier test
    // writes a real stock file over it.
    for (const char* name : kAllFiles) writeFile(dir / name, "x");
  }
  std::set<std::string> remaining() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
    return names;
  }
  // The choice lists customers, articles, orders, while the answers follow the order of the
  // questions: orders, customers, articles. 1 is Ja, 2 is Nein.
  DataDeletionResult run(DataDeletionChoice choice, std::initializer_list<int> answers) {
    desktop.answers = answers;
    return deleteData(store, desktop, choice);
  }

  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store{dir.text(), desktop};
};

TEST_F(DataDeletion, AllThreeGroupsLeaveTheEmployeesAndTheConfiguration) {
  const DataDeletionResult result = run({true, true, true}, {1, 1, 1});
  EXPECT_FALSE(result.stopped);
  EXPECT_EQ(result.removed.size(), 14u);
  EXPECT_EQ(result.removed[5], "Bestell.ARD"); // "\BESTELL.ARD" found in its other spelling
  EXPECT_EQ(remaining(), (std::set<std::string>{"Mitarbei.ARD", "BILVANO.CFG"}));
  const auto texts = desktop.shownUtf8();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0].find("Aufträge L Ö S C H E N?"), std::string::npos);
  EXPECT_NE(texts[1].find("Kunden L Ö S C H E N?"), std::string::npos);
  EXPECT_NE(texts[2].find("Artikel L Ö S C H E N?"), std::string::npos);
}

TEST_F(DataDeletion, CustomersOrArticlesWithoutTheOrdersGetTheStopBox) {
  const struct {
    DataDeletionChoice choice;
    std::initializer_list<int> answers;
    std::size_t stopBoxes;
  } cases[] = {
      {{true, false, false}, {}, 1},
      {{false, true, false}, {}, 1},
      {{true, true, false}, {}, 2},
      {{true, true, true}, {2}, 2}, // the orders kept: their customers and articles stay too
  };
  // No case removes a file, so all of them can share one directory. Customers and articles each
  // bring their own stop box, hence 2 when both are chosen without the orders.
  for (const auto& c : cases) {
    desktop.shown.clear();
    const DataDeletionResult result = run(c.choice, c.answers);
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.removed.empty());
    std::size_t boxes = 0;
    // The button text tells the stop boxes from the questions, which are recorded in the same
    // list.
    for (const auto& shown : desktop.shown)
      if (shown.noticeButton == "&Abbruch") {
        ++boxes;
        EXPECT_EQ(shown.icon, MessageIcon::Stop);
        EXPECT_NE(utf8FromCp1252(shown.text).find(" löschen möchten,|müssen Sie auch die Aufträge löschen!"),
                  std::string::npos);
      }
    EXPECT_EQ(boxes, c.stopBoxes);
  }
  // The list now holds the boxes of the last case, where the question about the orders came before
  // the two stop boxes.
  EXPECT_EQ(utf8FromCp1252(desktop.shown.front().text),
            "     Möchten Sie wirklich A L L E|        Aufträge L Ö S C H E N?|Die Daten werden alle gelöscht!!");
  EXPECT_EQ(remaining().size(), std::size(kAllFiles));
}

TEST_F(DataDeletion, NoBoxCheckedAsksNothingAndNeinSkipsOnlyThatGroup) {
  EXPECT_TRUE(run({}, {}).removed.empty());
  EXPECT_TRUE(desktop.shown.empty());

  const DataDeletionResult result = run({true, true, true}, {1, 2, 1});
  EXPECT_TRUE(result.stopped);
  // The second answer, Nein, keeps the three customer files: 14 - 3 = 11. Orders and articles
  // still go.
  EXPECT_EQ(result.removed.size(), 11u);
  EXPECT_TRUE(remaining().count("Kunden.ARD"));
}

TEST_F(DataDeletion, MissingFilesAreSkipped) {
  fs::remove(dir / "Auftrag2.ARD");
  fs::remove(dir / "Direkt.ARD");
  const DataDeletionResult result = run({false, false, true}, {1});
  // Of the eight order files two are missing, which leaves 6 removed; a missing file is no failure
  // and brings no extra box.
  EXPECT_EQ(result.removed.size(), 6u);
  EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST_F(DataDeletion, CustomersGoneWhileArticlesStayLeaveStockWithoutSupplier) {
  Record stock(layout::stock);
  stock.fillWithBlanks();
  std::string content;
  // A supplier number, the value for no supplier, and 0; all three have to end as -1 once the
  // customers are gone.
  for (int supplier : {4, -1, 0}) {
    stock.setInteger("LIEFERANT", supplier);
    content += stock.bytes();
  }
  writeFile(dir / "Lager.ARD", content);
  run({true, false, true}, {1, 1});
  // The stock file must be closed after the deletion, so that the open below reads what is on the
  // disk.
  EXPECT_FALSE(store.isOpen(RecordFileId::Stock));
  RecordFile& file = store.open(RecordFileId::Stock);
  ASSERT_EQ(file.count(), 3);
  for (std::int64_t n = 0; n < 3; ++n) {
    file.read(n, stock.bytes());
    EXPECT_EQ(stock.integer("LIEFERANT"), -1) << n;
  }
}

TEST_F(DataDeletion, AFileThatCannotBeRemovedStopsThereAndKeepsWhatWasRemoved) {
  fs::remove(dir / "Positionen.ARD");
  // A directory under the name of the third order file makes its removal fail. Auftrag.ARD is gone
  // by then and does not come back, while ABO.ARD, next in the order, is not reached.
  fs::create_directory(dir / "Positionen.ARD");
  desktop.answers = {1};
  EXPECT_THROW(deleteData(store, desktop, {false, false, true}), Failure);
  EXPECT_FALSE(fs::exists(dir / "Auftrag.ARD"));
  EXPECT_TRUE(fs::exists(dir / "Positionen.ARD"));
  EXPECT_TRUE(fs::exists(dir / "ABO.ARD"));
}

} // namespace
} // namespace bilvano
