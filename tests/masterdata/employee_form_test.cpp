/*
 * Drives an EmployeeForm the way a user would, typing into named fields and taking the form over,
 * then reads the raw record back from the store to see what was written. Forms made by one test
 * share the fixture's store, settings and desktop, so a later form sees the records an earlier one
 * appended. The desktop supplies prepared answers to questions and counts the beeps that refusals
 * cause. The employee list is checked against the same file.
 */
#include "masterdata/employee_form.h"

#include <gtest/gtest.h>

#include "base/cp1252.h"
#include "base/message_catalogue.h"
#include "config/configuration_file.h"
#include "masterdata/employee_records.h"
#include "support/scripted_desktop.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::ScriptedDesktop;
using testing::TempDir;

class EmployeeFormTest : public ::testing::Test {
protected:
  EmployeeFormTest() { applyDefaults(settings, dir.text(), {1, 1, 2026}); }

  // A record of -1 opens the form on a new employee; a number of 0 or more opens that slot.
  EmployeeForm form(std::int64_t record = -1) { return EmployeeForm({store, settings, desktop}, record); }

  // Adds an employee as "&Neu" and " Ü&bernehmen " do.
  std::int64_t add(const std::string& number, const std::string& name) {
    EmployeeForm f = form();
    EXPECT_TRUE(f.type("NUMMER", number));
    f.type("NAME1", name);
    EXPECT_TRUE(f.take());
    // The record number is a slot counted from 0, not the employee number: the first add() in a
    // test returns 0 whatever number was typed.
    return f.recordNumber();
  }

  Record stored(std::int64_t n) {
    Record record(layout::employee);
    store.open(RecordFileId::Employees).read(n, record.bytes());
    return record;
  }

  // The store is built from the directory and the desktop, so both must be declared before it.
  TempDir dir;
  ScriptedDesktop desktop;
  Settings settings;
  RecordStore store{dir.text(), desktop};
};

TEST_F(EmployeeFormTest, ANewEmployeeIsAppendedWithItsNumberAndCommission) {
  EmployeeForm f = form();
  EXPECT_TRUE(f.isNew());
  EXPECT_EQ(f.shown("NUMMER"), "1");
  EXPECT_EQ(f.shown("PROVISIONSSATZ"), "0.00");
  EXPECT_FALSE(f.commissionPerOrder());
  EXPECT_TRUE(f.type("NUMMER", "12,5"));
  EXPECT_EQ(f.shown("NUMMER"), "12.5");
  EXPECT_TRUE(f.type("PROVISIONSSATZ", "12,5"));
  EXPECT_EQ(f.shown("PROVISIONSSATZ"), "12.50");
  EXPECT_TRUE(f.type("NAME1", cp1252("Größer")));
  f.setCommissionPerOrder(true);
  EXPECT_TRUE(f.take());
  const Record record = stored(0);
  EXPECT_EQ(record.integer("PERSONALNR"), 12); // rounded, halves to even
  EXPECT_EQ(record.text("NUMMER"), "12.5");
  EXPECT_EQ(record.text("PROVISIONSSATZ"), "12.50");
  EXPECT_EQ(record.integer("MITARBEITERFLAGS"), 1);
  EXPECT_EQ(record.integer("RESERVE619"), 0);
  EXPECT_EQ(form().shown("NUMMER"), "2"); // record count + 1
}

TEST_F(EmployeeFormTest, ANumberOutsideTheRangeIsRefusedAndTheOldOneKept) {
  EmployeeForm f = form();
  ASSERT_TRUE(f.type("NUMMER", "17"));
  // "-0,4" would round to 0, yet it is refused, so the lower limit applies to the number before
  // rounding. 2147483648 is one more than a signed 32-bit integer holds.
  for (const char* typed : {"-1", "-0,4", "2147483648", "1e20", "abc", "1e999"}) {
    SCOPED_TRACE(typed);
    const int beeps = desktop.beeps;
    EXPECT_FALSE(f.type("NUMMER", typed));
    EXPECT_EQ(desktop.beeps, beeps + 1);
    EXPECT_EQ(f.shown("NUMMER"), "17");
  }
  EXPECT_TRUE(f.type("NUMMER", "2147483647"));
  EXPECT_TRUE(f.take());
  EXPECT_EQ(stored(0).integer("PERSONALNR"), 2147483647);
  EXPECT_FALSE(f.type("PROVISIONSSATZ", "abc"));
  EXPECT_FALSE(f.type("PROVISIONSSATZ", "99999999,5")); // 11 characters with its decimals
  EXPECT_EQ(f.shown("PROVISIONSSATZ"), "0.00");
}

TEST_F(EmployeeFormTest, FreedSlotsStayUnusedAndNumberZeroIsNotListed) {
  add("1", "Anna");
  const std::int64_t bert = add("2", "Bert");
  add("0", "Null");
  add("4", "Dora");
  // Freeing keeps the slot in the file: the count stays 4, so the next employee goes to record 4
  // and is offered number 5.
  freeEmployeeSlot(store.open(RecordFileId::Employees), bert);
  EXPECT_TRUE(isFreeSlot(stored(bert)));

  const auto lines = employeeList(store.open(RecordFileId::Employees));
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].record, 0);
  EXPECT_EQ(lines[0].text, "1|Anna||| "); // postal code + " " + town, each trimmed
  EXPECT_EQ(lines[1].record, 3);

  EmployeeForm next = form(); // "&Neu" appends
  EXPECT_EQ(next.recordNumber(), 4);
  EXPECT_EQ(next.shown("NUMMER"), "5");
  EmployeeForm freed = form(bert); // a free slot reads as a new record
  EXPECT_TRUE(freed.isNew());
}

TEST_F(EmployeeFormTest, TheListShowsAtMost101Employees) {
  RecordFile& employees = store.open(RecordFileId::Employees);
  for (int i = 1; i <= 103; ++i) {
    Record employee = newBlankEmployee(employees.count());
    // The number must not be 0 here, or the list would leave the employee out for that reason and
    // not because of its limit.
    employee.setInteger("PERSONALNR", i);
    employee.setText("NAME1", "M" + std::to_string(i));
    employee.setText("PLZ", "1000");
    employee.setText("ORT", "Wien");
    employees.write(employees.count(), employee.bytes());
  }
  const auto lines = employeeList(employees);
  ASSERT_EQ(lines.size(), 101U);
  // The list keeps the first 101 in record order; employees 102 and 103 are dropped.
  EXPECT_EQ(lines.back().text, "101|M101|||1000 Wien");
}

TEST_F(EmployeeFormTest, ClearAsksAndTheCaptionsNameTheDefaultUnit) {
  // The trailing blanks must not reach the caption, which is expected to read "Stk pro Auftrag"
  // with a single blank.
  settings.forms[slot::DefaultUnit] = "Stk  ";
  EmployeeForm f = form();
  f.type("NAME1", "Anna");
  // Answer 2 to the question keeps the typed text, answer 1 empties the form.
  desktop.answers = {2};
  f.clear();
  EXPECT_EQ(f.shown("NAME1"), "Anna");
  desktop.answers = {1};
  f.clear();
  EXPECT_EQ(f.shown("NAME1"), "");
  EXPECT_EQ(desktop.shown.back().text, messageText(17));
  EXPECT_EQ(f.perOrderCaption(), "Provision => Stk pro Auftrag");
  EXPECT_EQ(EmployeeForm::perArticleCaption(), "Provision => % pro Artikel");
}

} // namespace
} // namespace bilvano
