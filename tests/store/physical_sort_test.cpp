/*
 * Checks sorting record files in place: deleted records drop out, and numbers in other files that
 * point at the sorted records change to the new positions. The fixture writes small files and
 * keeps their bytes in before; sort() builds a SortEnvironment from the fixture's members, so a
 * test steers a run by setting progress or hook first. The hook is called at the steps of
 * replacing the files, and tests throw or exit from it to stop a run halfway. Reopening the store
 * then settles the switch, after which the files must be all old or all new.
 */
#include "store/physical_sort.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "base/cp1252.h"
#include "base/failure.h"
#include "store/record_store.h"
#include "support/scripted_desktop.h"
#include "support/scripted_progress.h"
#include "support/temp_dir.h"

namespace bilvano {
namespace {

using testing::readFile;
using testing::ScriptedDesktop;
using testing::ScriptedProgress;
using testing::TempDir;

std::string customerRecord(const std::string& number, const std::string& name, const std::string& contact = "") {
  Record record(layout::customer);
  record.fillWithBlanks();
  record.setText("NUMMER", number);
  record.setText("NAME", cp1252(name));
  record.setText("KONTAKT", contact);
  if (number == "**gelöscht**") record.markDeleted();
  return record.bytes();
}

// fields[0] is where the layouts used here hold the number of the record they refer to: a customer
// for stock and orders, an article for line items.
std::string withReference(const RecordLayout& layout, std::int32_t reference) {
  Record record(layout);
  record.fillWithBlanks();
  record.setInteger(layout.fields[0].name, reference);
  return record.bytes();
}

// Reads whole records; bytes short of a full record at the end are left out, so a truncated file
// shows as a shorter vector.
std::vector<std::int32_t> referencesIn(const std::filesystem::path& file, const RecordLayout& layout) {
  const std::string bytes = readFile(file);
  std::vector<std::int32_t> references;
  for (std::size_t at = 0; at + layout.length <= bytes.size(); at += layout.length) {
    Record record(layout);
    record.bytes() = bytes.substr(at, layout.length);
    references.push_back(record.integer(layout.fields[0].name));
  }
  return references;
}

std::vector<std::string> namesIn(const std::filesystem::path& file) {
  const std::string bytes = readFile(file);
  std::vector<std::string> names;
  for (std::size_t at = 0; at + 542 <= bytes.size(); at += 542) {
    Record record(layout::customer);
    record.bytes() = bytes.substr(at, 542);
    names.push_back(utf8FromCp1252(record.text("NAME")));
  }
  return names;
}

// Five customers, record 2 deleted; stock and orders of all three families refer to them.
class CustomerSort : public ::testing::Test {
protected:
  void SetUp() override {
    testing::writeFile(dir / "Kunden.ARD", customerRecord("1", "Zander", "05.03.1995") +
                                               customerRecord("2", "Becker", "01.12.1994") +
                                               customerRecord("**gelöscht**", "") +
                                               customerRecord("10", "Ahrens", "17.01.1995") +
                                               customerRecord("9", "Müller", "05.03.1994"));
    // 3 is a live customer, -1 is no reference, 2 is the deleted record and 77 lies beyond the
    // five records.
    testing::writeFile(dir / "Lager.ARD", withReference(layout::stock, 3) + withReference(layout::stock, -1) +
                                              withReference(layout::stock, 2) + withReference(layout::stock, 77));
    testing::writeFile(dir / "Auftrag.ARD", withReference(layout::order, 0) + withReference(layout::order, 4));
    testing::writeFile(dir / "Bestell.ARD", withReference(layout::order, 1));
    for (const char* name : {"Kunden.ARD", "Lager.ARD", "Auftrag.ARD", "Bestell.ARD"}) before[name] = readFile(dir / name);
  }

  SortResult sort(const SortRequest& request) {
    SortEnvironment env{dir.text(), desktop, progress, [this](const std::string& s) { statuses.push_back(s); }, hook};
    return sortCustomers(env, request);
  }

  void expectUnchanged() {
    for (const auto& [name, bytes] : before) EXPECT_EQ(readFile(dir / name), bytes) << name;
  }

  TempDir dir;
  ScriptedDesktop desktop;
  ScriptedProgress progress;
  std::vector<std::string> statuses;
  ReplacementSet::StepHook hook;
  std::map<std::string, std::string> before;
};

TEST_F(CustomerSort, DropsDeletedRecordsAndReferencesFollowTheirRecords) {
  ASSERT_EQ(sort({"NAME"}), SortResult::Sorted);
  EXPECT_EQ(namesIn(dir / "Kunden.ARD"), (std::vector<std::string>{"Ahrens", "Becker", "Müller", "Zander"}));
  // Old 3 (Ahrens) is new 0; old 2 was deleted and old 77 never existed: both name nobody.
  EXPECT_EQ(referencesIn(dir / "Lager.ARD", layout::stock), (std::vector<std::int32_t>{0, -1, -1, -1}));
  // The new order is old 3, 1, 4, 0, so Zander moves from 0 to 3, Müller from 4 to 2, and Becker
  // stays at 1.
  EXPECT_EQ(referencesIn(dir / "Auftrag.ARD", layout::order), (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(referencesIn(dir / "Bestell.ARD", layout::order), (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(std::filesystem::exists(dir / "Abo.ARD")); // nothing to rewrite there
  EXPECT_EQ(statuses.size(), 2u);
  EXPECT_FALSE(progress.isOpen);
  EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(CustomerSort, KeyKindsAndDirections) {
  struct Case {
    SortRequest request;
    std::vector<std::string> names;
  };
  // In a request the second value reverses the order and the third compares as numbers instead of
  // text. KONTAKT is ordered as a date: as plain text 01.12.1994 (Becker) would come before
  // 05.03.1994 (Müller).
  const Case cases[] = {
      {{"NUMMER", false, true}, {"Zander", "Becker", "Müller", "Ahrens"}},  // 1, 2, 9, 10
      {{"NUMMER", false, false}, {"Zander", "Ahrens", "Becker", "Müller"}}, // "1", "10", "2", "9"
      {{"NAME", true, false}, {"Zander", "Müller", "Becker", "Ahrens"}},
      {{"KONTAKT", false, false}, {"Müller", "Becker", "Ahrens", "Zander"}}, // year, month, day
  };
  for (const auto& c : cases) {
    // The previous case left the customers sorted and without the deleted record, so each case
    // starts from the original file.
    testing::writeFile(dir / "Kunden.ARD", before["Kunden.ARD"]);
    ASSERT_EQ(sort(c.request), SortResult::Sorted) << c.request.keyField;
    EXPECT_EQ(namesIn(dir / "Kunden.ARD"), c.names) << c.request.keyField;
  }
}

TEST_F(CustomerSort, CancelLeavesEveryFileAsItWas) {
  for (int poll : {0, 3, 6}) { // while reading (5 polls), then while writing
    progress = ScriptedProgress{};
    progress.cancelAtPoll = poll;
    EXPECT_EQ(sort({"NAME"}), SortResult::Cancelled) << poll;
    expectUnchanged();
    EXPECT_FALSE(progress.isOpen);
  }
  // Cancelling must also clear away temporary files: nothing is left to remove.
  EXPECT_EQ(FileReplacement::removeLeftovers(dir / "Kunden.ARD"), 0);
}

TEST_F(CustomerSort, UnknownKeyAndEmptyFileChangeNothing) {
  EXPECT_EQ(sort({"UMSATZ"}), SortResult::UnknownKey);
  expectUnchanged();
  testing::writeFile(dir / "Kunden.ARD", "");
  EXPECT_EQ(sort({"NAME"}), SortResult::EmptyFile);
}

// A full disk at any step: before the switch nothing changes; once the journal is
// written the switch completes when the files are next opened.
TEST_F(CustomerSort, FailureAtAnyStepLeavesTheOldOrTheNewStateWhole) {
  int steps = 0;
  // The first run only counts the steps and supplies the new state for comparison; the loop below
  // then stops a run at each step in turn.
  hook = [&](std::string_view) { ++steps; };
  ASSERT_EQ(sort({"NAME"}), SortResult::Sorted);
  std::map<std::string, std::string> after;
  for (const auto& [name, bytes] : before) after[name] = readFile(dir / name);
  ASSERT_GT(steps, 4);

  for (int failAt = 1; failAt <= steps; ++failAt) {
    for (const auto& [name, bytes] : before) testing::writeFile(dir / name, bytes);
    desktop.shown.clear();
    int step = 0;
    bool journalWritten = false;
    hook = [&](std::string_view name) {
      // The flag is set before the throw, so a failure in the journal step itself already expects
      // the new state: by then the journal is written and reopening completes the switch.
      if (name == "journal") journalWritten = true;
      if (++step == failAt) throw Failure(FailureNumber::DiskFull, "voll");
    };
    const SortResult result = sort({"NAME"});
    // The hook holds references to step and journalWritten, which end with this round.
    hook = {};
    RecordStore reopened(dir.text(), desktop); // the next command
    // Opening the customers alone must settle the switch for all four files and remove the
    // journal.
    reopened.open(RecordFileId::Customers);
    reopened.closeAll();
    const auto& expected = journalWritten ? after : before;
    for (const auto& [name, bytes] : expected) EXPECT_EQ(readFile(dir / name), bytes) << name << " step " << failAt;
    if (result == SortResult::Failed) {
      // The messages were cleared before the sort, so this also means that reopening adds none of
      // its own.
      EXPECT_EQ(desktop.shown.size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "ERSETZEN.JNL"));
  }
}

// A crash (the process dies) at any step: the next program finds the old or the new state.
TEST_F(CustomerSort, CrashAtAnyStepLeavesTheOldOrTheNewStateWhole) {
  int steps = 0;
  hook = [&](std::string_view) { ++steps; };
  ASSERT_EQ(sort({"NAME"}), SortResult::Sorted);
  std::map<std::string, std::string> after;
  for (const auto& [name, bytes] : before) after[name] = readFile(dir / name);

  for (int crashAt = 1; crashAt <= steps; ++crashAt) {
    for (const auto& [name, bytes] : before) testing::writeFile(dir / name, bytes);
    // The child works on the same files but on its own copy of memory, so its hook and counter
    // never reach the parent.
    const pid_t child = ::fork();
    if (child == 0) {
      int step = 0;
      hook = [&](std::string_view) {
        // _exit ends the process without unwinding or destructors, so clean-up code does not run
        // and temporary files stay behind as after a crash.
        if (++step == crashAt) ::_exit(9);
      };
      sort({"NAME"});
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    RecordStore reopened(dir.text(), desktop);
    reopened.open(RecordFileId::Customers);
    reopened.closeAll();
    // How far the child got is unknown here, so the customer file decides which state to expect;
    // the other three files must then match it.
    const bool isNew = readFile(dir / "Kunden.ARD") == after["Kunden.ARD"];
    for (const auto& [name, bytes] : isNew ? after : before)
      EXPECT_EQ(readFile(dir / name), bytes) << name << " crash at " << crashAt;
    EXPECT_EQ(FileReplacement::removeLeftovers(dir / "Lager.ARD"), 0);
  }
}

TEST(ArticleSort, StockStaysInStepAndLineItemsAndPartsListsFollow) {
  TempDir dir;
  auto article = [](const std::string& number) {
    Record record(layout::article);
    record.fillWithBlanks();
    record.setText("NUMMER", number);
    return record.bytes();
  };
  auto stock = [](const std::string& number) {
    Record record(layout::stock);
    record.fillWithBlanks();
    record.setText("NUMMER", number);
    return record.bytes();
  };
  testing::writeFile(dir / "Artikel.ARD", article("B") + article("C") + article("A"));
  // Stock belongs to the article at the same index, so article A, record 2, has none.
  testing::writeFile(dir / "Lager.ARD", stock("lager-B") + stock("lager-C")); // one short
  testing::writeFile(dir / "Positionen.ARD", withReference(layout::lineItem, 2) + withReference(layout::lineItem, -1));
  testing::writeFile(dir / "StListe.ARD", withReference(layout::lineItem, 0));
  ScriptedDesktop desktop;
  ScriptedProgress progress;
  SortEnvironment env{dir.text(), desktop, progress, {}, {}};
  ASSERT_EQ(sortArticles(env, {"NUMMER"}), SortResult::Sorted);

  RecordStore store(dir.text(), desktop);
  RecordFile& articles = store.open(RecordFileId::Articles);
  RecordFile& stockFile = store.open(RecordFileId::Stock);
  ASSERT_EQ(stockFile.count(), 3);
  Record a(layout::article), s(layout::stock);
  // A, B, C come from old records 2, 0, 1. Stock moves the same way, so the missing record becomes
  // a blank one at the front, and references change from 2 to 0 and from 0 to 1.
  const char* expectedStock[] = {"", "lager-B", "lager-C"};
  for (int j = 0; j < 3; ++j) {
    articles.read(j, a.bytes());
    stockFile.read(j, s.bytes());
    EXPECT_EQ(a.text("NUMMER"), std::string(1, static_cast<char>('A' + j)));
    EXPECT_EQ(s.text("NUMMER"), expectedStock[j]);
  }
  EXPECT_EQ(referencesIn(dir / "Positionen.ARD", layout::lineItem), (std::vector<std::int32_t>{0, -1}));
  EXPECT_EQ(referencesIn(dir / "StListe.ARD", layout::lineItem), (std::vector<std::int32_t>{1}));
}

} // namespace
} // namespace bilvano
