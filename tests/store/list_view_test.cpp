/*
 * Checks how a list file and a record file combine into the lines of a ListView and into a print
 * list. Each test writes a list of record numbers and builds a view on it, with three customers
 * stored by the fixture; line() renders the record behind a position. A list without numbers
 * stands for every record.
 */
#include "store/list_view.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

class ListViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    RecordFile& customers = store.open(RecordFileId::Customers);
    for (const char* name : {"Anton", "Berta", "Cäsar"}) {
      Record customer(layout::customer);
      customer.fillWithBlanks();
      // count() is the index just past the last record, so the write below appends, and customer
      // numbers run one ahead of the indexes: 1, 2, 3 for records 0, 1, 2.
      customer.setText("NUMMER", std::to_string(customers.count() + 1));
      customer.setText("NAME", cp1252(name));
      if (std::string(name) == "Berta") customer.markDeleted();
      customers.write(customers.count(), customer.bytes());
    }
  }
  TempDir dir;
  ScriptedDesktop desktop;
  // Declared last because it is built from dir and desktop; it is also destroyed before them.
  RecordStore store{dir.text(), desktop};
};

TEST_F(ListViewTest, EmptyListShowsEveryRecordDeletedOnesIncluded) {
  testing::writeFile(dir / "KundenList.TMP", "");
  const ListView view(store, ListKind::Customers, dir / "KundenList.TMP");
  ASSERT_EQ(view.count(), 3);
  EXPECT_EQ(view.recordAt(1), 1);
  EXPECT_EQ(view.line(1, ListMode::TrueLength), "**gel\xF6scht**||Berta||||");
  EXPECT_EQ(undeletedRecords(store.open(RecordFileId::Customers), layout::customer),
            (std::vector<std::int64_t>{0, 2}));
}

TEST_F(ListViewTest, ListedNumbersPastTheEndShowEmptyLines) {
  testing::writeFile(dir / "KundenList.TMP", "2\r\n99\r\nquatsch\r\n-1\r\n");
  const ListView view(store, ListKind::Customers, dir / "KundenList.TMP");
  // The word quatsch takes no position, so position 2 is the -1.
  ASSERT_EQ(view.count(), 3);
  EXPECT_EQ(view.unreadableLines(), 1u);
  EXPECT_EQ(view.line(0, ListMode::TrueLength), "3||C\xE4sar||||");
  EXPECT_EQ(view.line(1, ListMode::TrueLength), "||||||");
  EXPECT_EQ(view.line(2, ListMode::TrueLength), "||||||");
  EXPECT_EQ(view.allRecords(), (std::vector<std::int64_t>{2, 99, -1}));
}

TEST_F(ListViewTest, PrintListHoldsTheListedRecordsOrEveryRecordOfTheFile) {
  // The printed text starts with the kind, 0 for customers and 1 for stock and articles alike.
  // Listed numbers keep their order and are not checked: 5 is printed though no stock record was
  // written.
  const struct {
    ListKind kind;
    const char* list;
    const char* printed;
  } cases[] = {
      {ListKind::Customers, "2\r\n0\r\n", "0\r\n2\r\n0\r\n"},
      {ListKind::Customers, "", "0\r\n0\r\n1\r\n2\r\n"}, // deleted record 1 included, as listed
      {ListKind::Stock, "5\r\n", "1\r\n5\r\n"},
      {ListKind::Articles, "", "1\r\n"}, // no article file: nothing to print
  };
  for (const auto& c : cases) {
    testing::writeFile(dir / "List.TMP", c.list);
    writePrintListOf(ListView(store, c.kind, dir / "List.TMP"), dir.text());
    EXPECT_EQ(testing::readFile(dir / "DruckLst.TMP"), c.printed) << c.list;
  }
}

} // namespace
} // namespace bilvano
