/*
 * Checks how a partly filled record serves as a search pattern over a record file. The fixture
 * writes five live customers and one deleted one, and the tests compare the record positions the
 * search returns, counted from 0. Text criteria are combined and matched as substrings, while a
 * customer number overrides them and follows its own lookup. The stock test uses a file of its own
 * to show when a number or a date in the pattern counts as a criterion.
 */
#include "store/query_by_example.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "store/record_store.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

const CalendarDate kToday{16, 12, 2026};

Record customer(const std::string& number, const std::string& name, const std::string& phone = "") {
  Record record(layout::customer);
  record.fillWithBlanks();
  record.setText("NUMMER", number);
  record.setText("NAME", cp1252(name));
  record.setText("TELEFON", phone);
  return record;
}

Record blankPattern() {
  Record pattern(layout::customer);
  pattern.fillWithBlanks();
  return pattern;
}

class CustomerSearch : public ::testing::Test {
protected:
  void SetUp() override {
    const Record records[] = {customer("5", "Müller", "0228 123"), customer("17", "Schmidt", "ABC-1"),
                              customer("3", "MÜLLER"), customer("18", "Meier"),
                              customer("9", "Müllerin")};
    // The positions used here are the ones the tests expect back, so inserting or reordering
    // records changes their results.
    RecordFile& file = store.open(RecordFileId::Customers);
    for (std::int64_t i = 0; i < 5; ++i) file.write(i, records[i].bytes());
    // It carries a name that would match, so position 5 would turn up in the name search if
    // deleted records were not skipped.
    Record deleted = customer("20", "Müller");
    deleted.markDeleted();
    file.write(5, deleted.bytes());
  }
  RecordFile& file() { return store.open(RecordFileId::Customers); }

  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store{dir.text(), desktop};
};

TEST_F(CustomerSearch, NameMatchesInCapitalsAsSubstringAndSkipsDeleted) {
  Record pattern = blankPattern();
  pattern.setText("NAME", cp1252("müller"));
  EXPECT_EQ(findAllByExample(file(), example::customers, pattern, kToday), (std::vector<std::int64_t>{0, 2, 4}));

  // Record 0 matches too, but a search given position 1 has to arrive at the next match, record 2.
  const ExampleHit next = findByExample(file(), example::customers, pattern, 1, true, kToday);
  EXPECT_TRUE(next.found);
  EXPECT_EQ(next.record, 2);
}

TEST_F(CustomerSearch, TelephoneIsComparedAsTyped) {
  Record pattern = blankPattern();
  // Record 1 holds "ABC-1", so only the difference in case keeps this from matching.
  pattern.setText("TELEFON", "abc");
  EXPECT_FALSE(findByExample(file(), example::customers, pattern, 0, false, kToday).found);
  pattern.setText("TELEFON", "ABC");
  EXPECT_EQ(findByExample(file(), example::customers, pattern, 0, false, kToday).record, 1);
}

TEST_F(CustomerSearch, AllCriteriaMustHold) {
  Record pattern = blankPattern();
  pattern.setText("NAME", cp1252("Müller"));
  // The name alone fits records 0, 2 and 4; the number part leaves only record 0.
  pattern.setText("TELEFON", "0228");
  EXPECT_EQ(findAllByExample(file(), example::customers, pattern, kToday), (std::vector<std::int64_t>{0}));
}

// A pattern without criteria must not count as matching every record.
TEST_F(CustomerSearch, EmptyTemplateFindsNothing) {
  EXPECT_FALSE(findByExample(file(), example::customers, blankPattern(), 0, false, kToday).found);
}

TEST_F(CustomerSearch, NumberDecidesAloneProbingTheUsualRecordFirst) {
  Record pattern = blankPattern();
  pattern.setText("NAME", "nobody"); // ignored once a number is given
  // The blanks around the number do not matter. The usual record for 17 would be 16, beyond the
  // six in the file, so record 1 is reached by scanning.
  pattern.setText("NUMMER", "  17 ");
  EXPECT_EQ(findByExample(file(), example::customers, pattern, 0, false, kToday).record, 1);
  pattern.setText("NUMMER", "5"); // the probe (record 4) holds "9": the scan finds record 0
  EXPECT_EQ(findByExample(file(), example::customers, pattern, 0, false, kToday).record, 0);
  pattern.setText("NUMMER", "99");
  EXPECT_FALSE(findByExample(file(), example::customers, pattern, 0, false, kToday).found);
}

TEST(StockSearch, NumbersOnlyWhenNotZeroAndTodayIsNoCriterion) {
  TempDir dir;
  ScriptedDesktop desktop;
  RecordStore store(dir.text(), desktop);
  RecordFile& file = store.open(RecordFileId::Stock);
  for (double amount : {4.0, 7.5}) {
    Record stock(layout::stock);
    stock.fillWithBlanks();
    stock.setNumber("BESTAND", amount);
    stock.setText("LIEFERDATUM", "01.12.2026");
    file.write(file.count(), stock.bytes());
  }
  Record pattern(layout::stock);
  pattern.fillWithBlanks();
  pattern.setNumber("BESTAND", 7.5);
  // Neither stock record has this date, so the result would be empty if today's date were
  // compared.
  pattern.setText("LIEFERDATUM", formatDate(kToday)); // the form's default: no criterion
  EXPECT_EQ(findAllByExample(file, example::stock, pattern, kToday), (std::vector<std::int64_t>{1}));
  // Any date other than today's does count, and both records are dated the first.
  pattern.setText("LIEFERDATUM", "02.12.");
  EXPECT_TRUE(findAllByExample(file, example::stock, pattern, kToday).empty());
}

} // namespace
} // namespace bilvano
